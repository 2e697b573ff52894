#include "services/batches_client.h"

Task<ApiResult<QList<BatchRecord>>> BatchesClient::batches()
{
    return readList<BatchRecord>(ApiService::get(QStringLiteral("/batches")), ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> BatchesClient::create(const JsonObject& batchData)
{
    return readDone(ApiService::post(QStringLiteral("/batches"), batchData), ReplyRules::expecting({201}).decodingFirst());
}

Task<ApiResult<Done>> BatchesClient::remove(const QString& id)
{
    return readDone(ApiService::deleteResource(QStringLiteral("/batches/") + ApiService::segment(id)), ReplyRules::expecting({200}));
}
