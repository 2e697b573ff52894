#pragma once

#include "core/async/result.h"
#include "domain/records/note_submission.h"
#include "domain/records/schedule_record.h"

#include <QList>

// The reply of "/schedules/my-schedules": the signed-in user's sessions with
// the attendance records, leave requests and note submissions that belong to
// them, each list in the server's order.
struct MySchedules {
    QList<ScheduleRecord> schedules;
    QList<AttendanceRecord> attendances;
    QList<LeaveRequest> leaveRequests;
    QList<NoteSubmission> noteSubmissions;

    // The four lists of the reply object. A missing or null key is an empty
    // list; a value of any other kind than a list is an error, which says
    // which key held it. Entries that are not objects are left out.
    static Result<MySchedules> read(const JsonObject& reply);

    bool operator==(const MySchedules&) const = default;
};
