#include "presentation/features/dashboard/student/performance_chart.h"

#include "presentation/features/dashboard/student/record_widgets.h"
#include "widgets/async_view.h"
#include "widgets/card.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"

#include <QVBoxLayout>

namespace PerformanceLook {

QColor scoreColor(double score)
{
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

QString axisLabel(const QString& name) { return name.size() > 8 ? name.left(8) + QStringLiteral("...") : name; }

QString valueLabel(double value) { return QString::number(qRound(value)) + u'%'; }

StatIcon statIconOf(const QString& value)
{
    bool ok = false;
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
    for (const SubjectPerformance& subject : subjects) {
        const double value = subject.combinedScore();
        bars.append({value, scoreColor(value), axisLabel(subject.name()), QString::number(value, 'f', 1) + u'%'});
    }
    return bars;
}

} // namespace PerformanceLook

PerformanceChartCard::PerformanceChartCard(const QList<SubjectPerformance>& subjects, QWidget* parent)
    : QWidget(parent), m_bars(PerformanceLook::barsOf(subjects))
{
    setObjectName(QStringLiteral("performanceChart"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    Card* card = RecordWidgets::glassCard(&column, Spacing::lg, Spacing::md);
    column->addWidget(RecordWidgets::coloredText(QStringLiteral("Chapter-wise Combined Performance"), FontTokens::cardTitle,
                                                 AppColors::secondary));
    // Stand-in until the shared bar chart lands.
    auto* chart = new AsyncView(new QWidget);
    chart->setEmptyText(QStringLiteral("The chart will be shown here."));
    chart->showEmpty();
    chart->setFixedHeight(300);
    m_chart = chart;
    column->addWidget(chart);
    outer->addWidget(card);
}
