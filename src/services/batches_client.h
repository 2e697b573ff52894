#pragma once

#include "domain/records/batch_record.h"
#include "services/api_client.h"

// The "/batches" resource as the administration reads and changes it: every
// batch (references populated), creating one and deleting one.
class BatchesClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    Task<ApiResult<QList<BatchRecord>>> batches();
    // POST "/batches" with `batchData` as the body, unchanged (201); a
    // refusal carries the server's message, if any.
    Task<ApiResult<Done>> create(const JsonObject& batchData);
    // DELETE "/batches/<id>" (200 only).
    Task<ApiResult<Done>> remove(const QString& id);
};
