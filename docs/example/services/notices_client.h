#pragma once

#include "domain/records/notice.h"
#include "services/api_client.h"

// The "/example/notices" resource: the notices of the board, and dismissing one.
class NoticesClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    // Every notice, newest first.
    Task<ApiResult<QList<Notice>>> notices();
    // Removes the notice `id` from the board (200).
    Task<ApiResult<Done>> dismiss(const QString& id);
};
