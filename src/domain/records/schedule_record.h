#pragma once

#include "core/json/json_record.h"
#include "domain/records/batch_record.h"

#include <QDate>
#include <QDateTime>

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
    bool isLate() const { return flag(QLatin1String("isLate")); }
    // 0 to 3; out-of-range values are held to that range.
    int sweets() const { return int(qBound<qint64>(0, integer(QLatin1String("sweets")), 3)); }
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
};
