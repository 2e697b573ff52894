/*
 * Turns a performance report's subjects into chart bars and draws them as a themed card. barsOf
 * gives each bar its value, colour, cut label and one-decimal tooltip. labelBand then sizes the
 * band under the axis from those labels, and the card's constructor fixes the chart's height from
 * that band before giving the bars to BarChart. applyLook rebuilds the chart's options from the
 * current theme and runs again on every palette change. The bar data is set once, while the
 * colours follow the theme.
 */
#include "presentation/features/dashboard/student/performance_chart.h"

#include "domain/records/reading_copy.h"
#include "presentation/features/dashboard/student/record_widgets.h"
#include "widgets/bar_chart.h"
#include "widgets/card.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHash>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace PerformanceLook {

QColor scoreColor(double score)
{
    // Tested from the top down, so a score lands in the first band it reaches: 72 fails 85 and
    // passes 70, so it is blue, and 34.9 falls through to red.
    if (score >= 85)
        return AppColors::success;
    if (score >= 70)
        return AppColors::materialBlue;
    if (score >= 50)
        return AppColors::orange;
    if (score >= 35)
        return AppColors::orangeAccent;
    return AppColors::danger;
}

// size() counts UTF-16 units, so a 9-unit name becomes its first 8 and "...", 11 units in all,
// while a name of exactly 8 is kept as it is.
QString axisLabel(const QString& name) { return name.size() > 8 ? name.left(8) + QStringLiteral("...") : name; }

// qRound takes halves up for positive values, so 59.5 shows as "60%".
QString valueLabel(double value) { return QString::number(qRound(value)) + u'%'; }

StatIcon statIconOf(const QString& value)
{
    bool ok = false;
    // Works on a copy because remove changes the string in place; " 72.5 % " reads as 72.5, and
    // unreadable text falls to 0 and so to the error icon.
    double number = QString(value).remove(u'%').trimmed().toDouble(&ok);
    if (!ok)
        number = 0;
    if (number >= 85)
        return StatIcon::trophy;
    if (number >= 70)
        return StatIcon::thumbUp;
    if (number >= 50)
        return StatIcon::check;
    if (number >= 35)
        return StatIcon::warning;
    return StatIcon::error;
}

QList<Bar> barsOf(const QList<SubjectPerformance>& subjects)
{
    QList<Bar> bars;
    bars.reserve(subjects.size());
    for (const SubjectPerformance& kept : subjects) {
        const SubjectPerformance subject = readingCopy(kept);
        const double value = subject.combinedScore();
        // The axis shows the cut name while the tooltip keeps the score to one decimal: a combined
        // score of 72.46 gives the tooltip "72.5%".
        bars.append({value, scoreColor(value), axisLabel(subject.name()), QString::number(value, 'f', 1) + u'%'});
    }
    return bars;
}

int labelBand(const QList<Bar>& bars, const QFont& font)
{
    // Each label's width as the sum of its characters' (a label is short),
    // each character measured once, so a report of any length is measured
    // in one pass over its labels.
    const QFontMetricsF metrics(font);
    QHash<char16_t, double> advances;
    double widest = 0;
    for (const Bar& bar : bars) {
        double width = 0;
        for (const QChar c : bar.label) {
            auto found = advances.constFind(c.unicode());
            if (found == advances.constEnd())
                found = advances.insert(c.unicode(), metrics.horizontalAdvance(c));
            width += *found;
        }
        widest = std::max(widest, width);
    }
    // The labels are turned a quarter turn, so a label's width becomes its height in the band. A
    // widest label of 80.3 pixels gives 12 + 81 + 1 = 94; labels of 47 pixels or less keep the
    // 60-pixel minimum.
    return std::max(chartBottomBand, chartLabelGap + int(std::ceil(widest)) + 1);
}

} // namespace PerformanceLook

PerformanceChartCard::PerformanceChartCard(QList<PerformanceLook::Bar> chapterBars, QWidget* parent)
    : QWidget(parent), m_bars(std::move(chapterBars)), m_chart(new BarChart)
{
    setObjectName(QStringLiteral("performanceChart"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    // glassCard hands back the card's inner layout through `column`, which is set before its first
    // use on the next line.
    Card* card = RecordWidgets::glassCard(&column, Spacing::lg, Spacing::md);
    column->addWidget(RecordWidgets::coloredText(QStringLiteral("Chapter-wise Combined Performance"), FontTokens::cardTitle,
                                                 AppColors::secondary));
    m_chart->setObjectName(QStringLiteral("chapterChart"));
    // The plot keeps the height a 300-pixel chart with its 60-pixel band
    // has; the band grows where a label needs more, so a cut name is shown
    // whole and never cut again.
    m_labelBand = PerformanceLook::labelBand(m_bars, AppFonts::font(FontTokens::tinyLabel));
    // With a 94-pixel band the chart is 300 - 60 + 94 = 334 pixels high, and the plot above the
    // band stays at 240.
    m_chart->setFixedHeight(PerformanceLook::chartHeight - PerformanceLook::chartBottomBand + m_labelBand);
    column->addWidget(m_chart);
    outer->addWidget(card);
    // applyLook reads m_labelBand for its bottom band, so it must run after the band is measured
    // above.
    applyLook();
    QList<BarChart::Bar> bars;
    bars.reserve(m_bars.size());
    for (const PerformanceLook::Bar& bar : std::as_const(m_bars))
        bars.append({bar.value, bar.color, 100.0, bar.tooltip});
    m_chart->setBars(bars);
}

void PerformanceChartCard::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only palette changes rebuild the options; every other change event just goes to QWidget.
    if (event->type() == QEvent::PaletteChange)
        applyLook();
}

// The chart's colours follow the theme in effect.
void PerformanceChartCard::applyLook()
{
    const ThemeContextExtension theme(this);
    BarChart::Options options;
    options.minY = 0;
    options.maxY = 100;
    options.gridInterval = 20;
    options.gridColor = ThemeTokens::faintLine(theme);
    options.barWidth = 20;
    options.topRadius = 6;
    options.backgroundBarColor = theme.glassBg();
    options.leftBand = 40;
    options.bottomBand = m_labelBand;
    options.leftLabel = [](double value) { return PerformanceLook::valueLabel(value); };
    // The label lambda captures its own copy of the bars, so it does not reach back into the card.
    // An index outside the list gets an empty label.
    const QList<PerformanceLook::Bar> bars = m_bars;
    options.bottomLabel = [bars](int index) { return index >= 0 && index < bars.size() ? bars[index].label : QString(); };
    options.bottomLabelGap = PerformanceLook::chartLabelGap;
    options.bottomLabelAngle = 90;
    options.labelColor = theme.textColor54();
    options.labelFont = AppFonts::font(FontTokens::tinyLabel);
    options.tooltips = true;
    options.animationMs = 150;
    m_chart->setOptions(options);
}
