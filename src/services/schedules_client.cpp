#include "services/schedules_client.h"

Task<ApiResult<AttendanceSummary>> SchedulesClient::myAttendanceSummary()
{
    return readRecord<AttendanceSummary>(ApiService::get(QStringLiteral("/schedules/my-attendance-summary")),
                                         ReplyRules::expecting({200}));
}
