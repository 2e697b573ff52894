#pragma once

#include "domain/records/performance_report.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

class BarChart;

// What the performance report draws: the score colours, the chart's bars and
// labels, and the chart card itself.
namespace PerformanceLook {

// 85 or more green, 70 blue, 50 orange, 35 orange accent, below red (inclusive).
QColor scoreColor(double score);
// A chapter's name under its bar: its first 8 characters and "..." when longer.
QString axisLabel(const QString& name);
// A left label: the value as a whole number and "%".
QString valueLabel(double value);
// The icon of an overall stat, from its value text with "%" removed read as a
// number (0 when it is none): trophy, thumb up, check, warning or error.
enum class StatIcon { trophy, thumbUp, check, warning, error };
StatIcon statIconOf(const QString& value);

struct Bar {
    double value;   // `combined_score`, 0 when missing
    QColor color;
    QString label;  // the cut name
    QString tooltip;
    bool operator==(const Bar&) const = default;
};
// The bars of `subjects`, each chapter read from a copy let go of at once (so
// the chapters kept hold their text alone); any thread.
QList<Bar> barsOf(const QList<SubjectPerformance>& subjects);

// The chart: 300 pixels high, its names turned in a 60-pixel band under the
// axis, 12 pixels below it.
inline constexpr int chartHeight = 300;
inline constexpr int chartBottomBand = 60;
inline constexpr int chartLabelGap = 12;
// The band under the axis that holds every label of `bars` whole in `font`:
// 60 pixels, or more for a label that needs it.
int labelBand(const QList<Bar>& bars, const QFont& font);

} // namespace PerformanceLook

// The card "Chapter-wise Combined Performance" with the bar chart of every
// chapter's combined score, at least 300 pixels high: rounded bars in their
// score's colour over a faint bar to 100, names cut to 8 characters (and
// "...") and turned a quarter turn, each shown whole, the score in a tooltip.
class PerformanceChartCard : public QWidget {
    Q_OBJECT

public:
    // Over bars made beforehand (PerformanceLook::barsOf, on another thread).
    explicit PerformanceChartCard(QList<PerformanceLook::Bar> bars, QWidget* parent = nullptr);

    const QList<PerformanceLook::Bar>& bars() const { return m_bars; }
    BarChart* chart() const { return m_chart; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyLook();

    QList<PerformanceLook::Bar> m_bars;
    int m_labelBand = PerformanceLook::chartBottomBand;
    BarChart* m_chart;
};
