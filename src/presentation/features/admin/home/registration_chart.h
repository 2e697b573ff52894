#pragma once

#include "domain/records/admin_stats.h"
#include "widgets/bar_chart.h"

// The chart of students registered per period on the administration home:
// one indigo bar per period in the order of their keys, over a value range
// from 0 to the highest count × 1.2 + 1.
namespace RegistrationChart {

// The top of the value range: max × 1.2 + 1 (1 when every count is 0).
double maxY(const QList<AdminStats::Registrations>& periods);
// Grid lines at whole, round steps, at most about ten of them, whatever the counts.
double gridInterval(double maxY);
// The label of a grid line: whole values as integers, none for the others.
QString valueLabel(double value);

// Shows the trends of `stats` on `chart`, in the colours of its theme.
void show(BarChart& chart, const AdminStats& stats);

} // namespace RegistrationChart

// The registration chart on the home: the trends of the statistics it is
// given, in the colours of the theme in effect, drawn again in the other
// theme's colours when the theme changes.
class RegistrationChartView : public BarChart {
    Q_OBJECT

public:
    explicit RegistrationChartView(const AdminStats& stats, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    AdminStats m_stats;
};
