#pragma once

#include "domain/records/attendance_summary.h"
#include "widgets/page_scaffold.h"

#include <QColor>

// The student's full attendance page, built from the summary the dashboard
// already holds: the month's figures, every recent class with its mark and
// sweets, and the rate month by month. It fetches nothing.
class StudentDetailedAttendanceScreen : public PageScaffold {
    Q_OBJECT

public:
    explicit StudentDetailedAttendanceScreen(const AttendanceSummary& summary, QWidget* parent = nullptr);

    // Green from 75, amber from 60, red accent below (inclusive thresholds).
    static QColor rateColor(double percentage);
    // The pill: one decimal ("66.7%"); a trend card: none ("67%").
    static QString pillText(double percentage) { return QString::number(percentage, 'f', 1) + u'%'; }
    static QString trendText(double percentage) { return QString::number(percentage, 'f', 0) + u'%'; }

private:
    QWidget* buildOverview(const AttendanceSummary& summary);
    QWidget* buildRecent(const AttendanceSummary& summary);
    QWidget* buildTrend(const AttendanceSummary& summary);
};
