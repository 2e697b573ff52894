#pragma once

#include "core/json/json_record.h"
#include "core/json/shown_number.h"

// One of the latest sessions in a student's attendance summary.
class RecentAttendance : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    QString date() const { return textOf(QLatin1String("date")); }       // shown as sent
    QString status() const { return textOf(QLatin1String("status")); }
    QString remarks() const { return textOf(QLatin1String("remarks")); } // missing: empty
    qint64 sweets() const { return ShownNumber::countOf(value(QLatin1String("sweets"))); }   // missing: 0
    // Tutors mark a class "Present", "Absent" or "Leave"; the letter case is not relied on.
    bool isPresent() const { return status().compare(QLatin1String("present"), Qt::CaseInsensitive) == 0; }
};

// One month of the attendance trend.
class MonthlyTrend : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    QString month() const { return textOf(QLatin1String("month")); }
    std::optional<double> percentage() const { return ShownNumber::of(value(QLatin1String("percentage")), ShownNumber::percentage); }
    qint64 present() const { return ShownNumber::countOf(value(QLatin1String("present"))); }
    qint64 total() const { return ShownNumber::countOf(value(QLatin1String("total"))); }
};

// The signed-in student's attendance figures, from "/schedules/my-attendance-summary".
// Counts are shown as digits, "0" when missing; a missing percentage counts as 0.
// Every figure is held to what it can mean (ShownNumber): a count is never
// negative, a percentage lies between 0 and 100.
class AttendanceSummary : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    QString present() const { return countText(QLatin1String("present")); }
    QString absent() const { return countText(QLatin1String("absent")); }
    QString leave() const { return countText(QLatin1String("leave")); }
    QString total() const { return countText(QLatin1String("total")); }
    double percentage() const { return ShownNumber::of(value(QLatin1String("percentage")), ShownNumber::percentage).value_or(0); }
    QString streak() const { return countText(QLatin1String("streak")); }
    QString totalSweets() const { return countText(QLatin1String("totalSweets")); }
    QList<RecentAttendance> recentAttendance() const { return records<RecentAttendance>(QLatin1String("recentAttendance")); }
    QList<MonthlyTrend> monthlyTrend() const { return records<MonthlyTrend>(QLatin1String("monthlyTrend")); }

private:
    QString countText(QLatin1String key) const { return ShownNumber::countText(value(key)); }
};
