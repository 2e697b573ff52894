#pragma once

#include "domain/records/attendance_summary.h"
#include "services/api_client.h"

// The "/schedules" resource: the signed-in student's attendance summary.
class SchedulesClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    Task<ApiResult<AttendanceSummary>> myAttendanceSummary();
};
