#include "services/schedules_client.h"

Task<ApiResult<AttendanceSummary>> SchedulesClient::myAttendanceSummary()
{
    return readRecord<AttendanceSummary>(ApiService::get(QStringLiteral("/schedules/my-attendance-summary")),
                                         ReplyRules::expecting({200}));
}

Task<ApiResult<QList<ScheduleRecord>>> SchedulesClient::pastSessions(const QString& batchId)
{
    const Task<ApiResult<JsonValue>> reply = readBody(
        ApiService::get(QStringLiteral("/schedules/batch/") + ApiService::segment(batchId) + QStringLiteral("/past")),
        ReplyRules::expecting({200}));
    return reply.then(this, [](const ApiResult<JsonValue>& body) {
        if (!body.ok())
            return ApiResult<QList<ScheduleRecord>>::failure(body.error());
        return ApiResult<QList<ScheduleRecord>>::success(JsonRecord::listOf<ScheduleRecord>(body.value().toArray()));
    });
}
