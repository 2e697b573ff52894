#pragma once

#include "core/async/result.h"
#include "domain/records/note_submission.h"
#include "domain/records/schedule_record.h"

#include <QByteArray>
#include <QList>

// The attendance records of the loaded sessions, kept by session and built
// only when a session's are read: a year of sessions with a class each
// brings tens of thousands of them, and only the attendance dialog reads
// them, one session at a time.
class SessionAttendance {
public:
    SessionAttendance() = default;
    explicit SessionAttendance(Json::EntryGroups groups) : m_groups(std::move(groups)) {}

    // The records whose `schedule` is `scheduleId`, in the order of the loaded list.
    QList<AttendanceRecord> of(const QString& scheduleId) const
    {
        return JsonRecord::listOf<AttendanceRecord>(m_groups.group(scheduleId));
    }
    // How many sessions have records.
    qsizetype sessionCount() const { return m_groups.groupCount(); }

    bool operator==(const SessionAttendance&) const = default;

private:
    Json::EntryGroups m_groups;
};

// The reply of "/schedules/my-schedules": the signed-in user's sessions with
// the attendance records, leave requests and note submissions that belong to
// them, each list in the server's order.
struct MySchedules {
    QList<ScheduleRecord> schedules;
    SessionAttendance attendances;
    QList<LeaveRequest> leaveRequests;
    QList<NoteSubmission> noteSubmissions;

    // The four lists of the reply, a JSON object. A missing or null key is
    // an empty list; a value of any other kind than a list is an error,
    // which says which key held it. Entries that are not objects are left
    // out, and so are attendance records whose `schedule` is not text.
    static Result<MySchedules> read(const QByteArray& reply);

    bool operator==(const MySchedules&) const = default;
};
