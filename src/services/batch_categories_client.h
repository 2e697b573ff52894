#pragma once

#include "domain/records/batch_category_record.h"
#include "services/api_client.h"

// The "/batch-categories" resource: every category, and creating, editing
// and deleting one.
class BatchCategoriesClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    Task<ApiResult<QList<BatchCategoryRecord>>> categories();
    // POST (201); a refusal carries the server's message, if any.
    Task<ApiResult<Done>> create(const QString& name, qint64 maxMembers, qint64 fees);
    // PUT "/batch-categories/<id>" (200).
    Task<ApiResult<Done>> update(const QString& id, const QString& name, qint64 maxMembers, qint64 fees);
    // DELETE "/batch-categories/<id>" (200 only).
    Task<ApiResult<Done>> remove(const QString& id);
};
