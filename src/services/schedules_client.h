#pragma once

#include "domain/records/attendance_summary.h"
#include "domain/records/schedule_record.h"
#include "services/api_client.h"

// The "/schedules" resource: the signed-in student's attendance summary.
class SchedulesClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    Task<ApiResult<AttendanceSummary>> myAttendanceSummary();
    // GET "/schedules/batch/{id}/past": the batch's past sessions. A reply
    // that is JSON but no list holds no sessions.
    Task<ApiResult<QList<ScheduleRecord>>> pastSessions(const QString& batchId);
};
