/*
 * Reads the administration dashboard figures, accepting status 200 only.
 */
#include "services/stats_client.h"

Task<ApiResult<AdminStats>> StatsClient::dashboard()
{
    return readRecord<AdminStats>(ApiService::get(QStringLiteral("/stats/dashboard")), ReplyRules::expecting({200}));
}
