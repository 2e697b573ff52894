#pragma once

#include "domain/records/attendance_summary.h"
#include "widgets/page_scaffold.h"

#include <QColor>

// The student's full attendance page, built from the summary the dashboard
// already holds: the month's figures, every recent class with its mark and
// sweets, and the rate month by month. It fetches nothing. The recent
// classes come in slices as the page is scrolled near its end, and the
// months as their row is scrolled near its right end, so a summary of
// thousands builds what is seen.
class StudentDetailedAttendanceScreen : public PageScaffold {
    Q_OBJECT

public:
    explicit StudentDetailedAttendanceScreen(const AttendanceSummary& summary, QWidget* parent = nullptr);

    // Green from 75, amber from 60, red accent below (inclusive thresholds).
    static QColor rateColor(double percentage);
    // The pill: one decimal ("66.7%"); a trend card: none ("67%").
    static QString pillText(double percentage) { return QString::number(percentage, 'f', 1) + u'%'; }
    static QString trendText(double percentage) { return QString::number(percentage, 'f', 0) + u'%'; }

    static constexpr int rowsPerSlice = 30;
    static constexpr int sliceDistance = 600;

private:
    QWidget* buildOverview(const AttendanceSummary& summary);
    QWidget* buildRecent(const AttendanceSummary& summary);
    QWidget* buildTrend(const AttendanceSummary& summary);
    QWidget* recentRow(const RecentAttendance& entry);
    QWidget* trendCard(const MonthlyTrend& month);
    // The next slice of recent classes, or of months, when its end is near.
    void addRecentNearEnd();
    void addMonthsNearEnd();

    QList<RecentAttendance> m_recent;
    qsizetype m_shownRecent = 0;
    class QVBoxLayout* m_recentColumn = nullptr;
    QList<MonthlyTrend> m_months;
    qsizetype m_shownMonths = 0;
    class QHBoxLayout* m_monthRow = nullptr;
    class QScrollArea* m_monthScroll = nullptr;
};
