#pragma once

#include "domain/records/tutorial.h"
#include "services/api_client.h"

// The "/tutorials" resource: a batch's tutorials (200), adding one (201 only)
// and deleting one (200).
class TutorialsClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    // GET "/tutorials/batch/{id}".
    Task<ApiResult<QList<Tutorial>>> batchTutorials(const QString& batchId);
    // POST "/tutorials"; a refusal carries the server's `message` when it gave one.
    Task<ApiResult<Done>> create(const Tutorial& tutorial);
    // DELETE "/tutorials/{id}".
    Task<ApiResult<Done>> remove(const QString& id);
};
