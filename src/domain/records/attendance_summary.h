#pragma once

#include "core/json/json_record.h"

// One of the latest sessions in a student's attendance summary.
class RecentAttendance : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    QString date() const { return textOf(QLatin1String("date")); }       // shown as sent
    QString status() const { return textOf(QLatin1String("status")); }
    QString remarks() const { return textOf(QLatin1String("remarks")); } // missing: empty
    qint64 sweets() const { return integer(QLatin1String("sweets")); }   // missing: 0
    // Tutors mark a class "Present", "Absent" or "Leave"; the letter case is not relied on.
    bool isPresent() const { return status().compare(QLatin1String("present"), Qt::CaseInsensitive) == 0; }
};

// One month of the attendance trend.
class MonthlyTrend : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    QString month() const { return textOf(QLatin1String("month")); }
    std::optional<double> percentage() const { return optionalNumber(QLatin1String("percentage")); }
    qint64 present() const { return integer(QLatin1String("present")); }
    qint64 total() const { return integer(QLatin1String("total")); }
};

// The signed-in student's attendance figures, from "/schedules/my-attendance-summary".
// Counts are shown as text, "0" when missing; a missing percentage counts as 0.
class AttendanceSummary : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    QString present() const { return textOf(QLatin1String("present"), QStringLiteral("0")); }
    QString absent() const { return textOf(QLatin1String("absent"), QStringLiteral("0")); }
    QString leave() const { return textOf(QLatin1String("leave"), QStringLiteral("0")); }
    QString total() const { return textOf(QLatin1String("total"), QStringLiteral("0")); }
    double percentage() const { return number(QLatin1String("percentage")); }
    QString streak() const { return textOf(QLatin1String("streak"), QStringLiteral("0")); }
    QString totalSweets() const { return textOf(QLatin1String("totalSweets"), QStringLiteral("0")); }
    QList<RecentAttendance> recentAttendance() const { return records<RecentAttendance>(QLatin1String("recentAttendance")); }
    QList<MonthlyTrend> monthlyTrend() const { return records<MonthlyTrend>(QLatin1String("monthlyTrend")); }
};
