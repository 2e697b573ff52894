#pragma once

#include "core/json/json_record.h"
#include "domain/records/batch_record.h"

#include <QDate>
#include <QDateTime>
#include <QList>

#include <algorithm>

// One class session of a batch, as "/schedules/my-schedules" and the batches'
// past-session lists carry it.
class ScheduleRecord : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    QString id() const { return text(QLatin1String("_id")); }
    // The session's date-time exactly as the server wrote it.
    QString dateText() const { return text(QLatin1String("date")); }
    // The date-time, read as ISO-8601; invalid when missing or unreadable.
    QDateTime dateTime() const { return QDateTime::fromString(dateText(), Qt::ISODateWithMs); }
    // The calendar day in the local time zone (a "Z" or offset time is converted).
    QDate localDay() const { return dateTime().toLocalTime().date(); }
    // The calendar day as written: the text before "T", read as yyyy-MM-dd.
    QDate writtenDay() const { return QDate::fromString(dateText().section(QLatin1Char('T'), 0, 0), Qt::ISODate); }
    // Start and end in the server's own wording, shown unchanged.
    QString startTime() const { return text(QLatin1String("startTime")); }
    QString endTime() const { return text(QLatin1String("endTime")); }
    // Only the boolean true counts.
    bool isCancelled() const { return value(QLatin1String("isCancelled")).isTrue(); }
    // The session's batch when the server filled it in; an empty record when
    // `batch` is an identifier or missing.
    BatchRecord batch() const { return BatchRecord(object(QLatin1String("batch"))); }
    // The batch's identifier, whether `batch` is the filled-in object (its
    // `_id`) or the identifier itself.
    QString batchId() const
    {
        const JsonValue batch = value(QLatin1String("batch"));
        return batch.isMap() ? BatchRecord(batch.toMap()).id() : Json::textOf(batch);
    }
};

// A student's attendance in a session, as the server names it.
enum class AttendanceStatus { present, absent, leave, unknown };
// Where a leave request stands.
enum class LeaveStatus { pending, approved, rejected, unknown };

namespace ScheduleStatuses {

// "Present", "Absent", "Leave"; anything else is unknown.
inline AttendanceStatus attendanceFromText(const QString& text)
{
    if (text == QLatin1String("Present"))
        return AttendanceStatus::present;
    if (text == QLatin1String("Absent"))
        return AttendanceStatus::absent;
    if (text == QLatin1String("Leave"))
        return AttendanceStatus::leave;
    return AttendanceStatus::unknown;
}
// "Pending", "Approved", "Rejected"; anything else is unknown.
inline LeaveStatus leaveFromText(const QString& text)
{
    if (text == QLatin1String("Pending"))
        return LeaveStatus::pending;
    if (text == QLatin1String("Approved"))
        return LeaveStatus::approved;
    if (text == QLatin1String("Rejected"))
        return LeaveStatus::rejected;
    return LeaveStatus::unknown;
}
// The texts the client sends for a decision on a leave request.
inline QString leaveDecisionText(bool approve) { return approve ? QStringLiteral("Approved") : QStringLiteral("Rejected"); }

} // namespace ScheduleStatuses

// One student's attendance in one session.
class AttendanceRecord : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // The session's `_id`.
    QString scheduleId() const { return text(QLatin1String("schedule")); }
    QString studentId() const { return Json::text(object(QLatin1String("student")), QLatin1String("_id")).value_or(QString()); }
    QString studentName() const { return Json::text(object(QLatin1String("student")), QLatin1String("name")).value_or(QString()); }
    // "Present", "Absent" or "Leave".
    QString status() const { return text(QLatin1String("status")); }
    AttendanceStatus attendanceStatus() const { return ScheduleStatuses::attendanceFromText(status()); }
    bool isLate() const { return flag(QLatin1String("isLate")); }
    // 0 to 3; out-of-range values are held to that range.
    int sweets() const { return int(std::clamp<qint64>(integer(QLatin1String("sweets")), 0, 3)); }
};

// A student's request to miss one session.
class LeaveRequest : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    QString id() const { return text(QLatin1String("_id")); }
    QString scheduleId() const { return text(QLatin1String("schedule")); }
    QString studentName() const { return Json::text(object(QLatin1String("student")), QLatin1String("name")).value_or(QString()); }
    QString reason() const { return text(QLatin1String("reason")); }
    // "Pending", "Approved" or "Rejected".
    QString status() const { return text(QLatin1String("status")); }
    LeaveStatus leaveStatus() const { return ScheduleStatuses::leaveFromText(status()); }
};

// One student's marks in a session, as the attendance list the client sends holds them.
struct AttendanceEntry {
    QString studentId;
    bool present = false;   // sent as "Present" or "Absent"
    bool isLate = false;
    int sweets = 0;         // 0 to 3

    // The entry's keys in the order the server expects.
    JsonObject toJson() const
    {
        return JsonObject{{QStringLiteral("studentId"), studentId},
                          {QStringLiteral("status"), present ? QStringLiteral("Present") : QStringLiteral("Absent")},
                          {QStringLiteral("isLate"), isLate},
                          {QStringLiteral("sweets"), sweets}};
    }

    bool operator==(const AttendanceEntry&) const = default;
};
