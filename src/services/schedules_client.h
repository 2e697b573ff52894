#pragma once

#include "domain/records/attendance_summary.h"
#include "domain/records/schedule_record.h"
#include "domain/records/my_schedules.h"
#include "services/api_client.h"

// The "/schedules" resource: the signed-in user's sessions with their
// attendance, leave requests and note submissions, the changes made to one
// session, the student's attendance summary, and the batch's class link
// (PUT "/batches/{id}/link"), which the schedule cards edit.
//
// The changes accept one status each (201 for a leave request, 200 for the
// rest). Those whose failure shows the server's `message` decode a refusal
// first: a refusal that is not the server's JSON object is unreadable.
class SchedulesClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    Task<ApiResult<AttendanceSummary>> myAttendanceSummary();
    // GET "/schedules/batch/{id}/past": the batch's past sessions. A reply
    // that is JSON but no list holds no sessions.
    Task<ApiResult<QList<ScheduleRecord>>> pastSessions(const QString& batchId);

    Task<ApiResult<MySchedules>> mySchedules();
    Task<ApiResult<Done>> applyForLeave(const QString& scheduleId, const QString& reason);
    // `status`: "Approved" or "Rejected".
    Task<ApiResult<Done>> decideLeaveRequest(const QString& scheduleId, const QString& requestId, const QString& status);
    // The refusal's body is not read.
    Task<ApiResult<Done>> markAttendance(const QString& scheduleId, const QList<AttendanceEntry>& entries);
    Task<ApiResult<Done>> cancel(const QString& scheduleId);
    // `newDate`: a local date-time without zone.
    Task<ApiResult<Done>> postpone(const QString& scheduleId, const QString& newDate);
    // An empty link is sent as well: it removes the batch's link.
    Task<ApiResult<Done>> updateClassLink(const QString& batchId, const QString& classLink);
};
