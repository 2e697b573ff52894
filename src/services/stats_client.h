#pragma once

#include "domain/records/admin_stats.h"
#include "services/api_client.h"

// The "/stats" resource: the platform's figures for the administration home.
class StatsClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    // GET "/stats/dashboard" (200, a JSON object).
    Task<ApiResult<AdminStats>> dashboard();
};
