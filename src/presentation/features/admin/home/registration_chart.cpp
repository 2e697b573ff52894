/*
 * Turns the registration trends of the admin statistics into bar-chart options and bars. maxY,
 * gridInterval and valueLabel shape the value axis, and show applies them with one bar and one
 * bottom label per period. RegistrationChartView keeps a copy of the statistics so it can call
 * show again when the palette changes.
 */
#include "presentation/features/admin/home/registration_chart.h"

#include "widgets/bar_chart.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

namespace RegistrationChart {

double maxY(const QList<AdminStats::Registrations>& periods)
{
    double highest = 0;
    for (const AdminStats::Registrations& period : periods)
        highest = std::max(highest, period.students);
    // Example: counts 3, 10 and 7 give 10 × 1.2 + 1 = 13. No periods, or all counts zero, give 1,
    // so the top is at least 1.
    return highest * 1.2 + 1;
}

double gridInterval(double maxY) { return BarChart::roundGridInterval(maxY, 10, 1); }

QString valueLabel(double value)
{
    // Only whole values smaller than 1e15 in size get a label, which keeps the conversion to
    // qint64 in range; 2.5 or 1e20 yield an empty string.
    return value == std::floor(value) && std::abs(value) < 1e15 ? QString::number(qint64(value)) : QString();
}

void show(BarChart& chart, const AdminStats& stats)
{
    const QList<AdminStats::Registrations> periods = stats.registrationTrends();
    const ThemeContextExtension theme(&chart);
    BarChart::Options options;
    options.minY = 0;
    options.maxY = maxY(periods);
    options.gridInterval = gridInterval(options.maxY);
    options.gridColor = theme.glassBorder();
    options.barWidth = 16;
    options.topRadius = 4;
    options.bottomRadius = 4;
    options.leftBand = 30;
    options.bottomBand = 22;
    options.leftLabel = valueLabel;
    QStringList labels;
    for (const AdminStats::Registrations& period : periods)
        labels.append(period.label);
    // The labels are copied into the lambda so it outlives show. An index past the list gives an
    // empty string through QList::value.
    options.bottomLabel = [labels](int index) { return labels.value(index); };
    options.bottomLabelGap = 8;
    options.labelColor = theme.textColor54();
    options.labelFont = AppFonts::font(FontTokens::smallPrint);
    options.tooltips = false;
    options.animationMs = 150;
    chart.setOptions(options);

    QList<BarChart::Bar> bars;
    for (const AdminStats::Registrations& period : periods)
        bars.append({period.students, AppColors::primary, std::nullopt, QString()});
    chart.setBars(bars);
}

} // namespace RegistrationChart

RegistrationChartView::RegistrationChartView(const AdminStats& stats, QWidget* parent) : BarChart(parent), m_stats(stats)
{
    setObjectName(QStringLiteral("registrationChart"));
    RegistrationChart::show(*this, m_stats);
}

void RegistrationChartView::changeEvent(QEvent* event)
{
    BarChart::changeEvent(event);
    // The same bars, so nothing moves: only the colours of the labels and the grid change.
    if (event->type() == QEvent::PaletteChange)
        RegistrationChart::show(*this, m_stats);
}
