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

Task<ApiResult<Done>> BatchesClient::update(const QString& id, const JsonObject& details)
{
    return readDone(ApiService::put(QStringLiteral("/batches/") + ApiService::segment(id), details), ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> BatchesClient::addStudents(const QString& id, const QStringList& studentIds)
{
    JsonArray ids;
    for (const QString& studentId : studentIds)
        ids.append(studentId);
    return readDone(ApiService::post(QStringLiteral("/batches/") + ApiService::segment(id) + QStringLiteral("/students"),
                                     JsonObject{{QStringLiteral("studentIds"), ids}}),
                    ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> BatchesClient::removeStudent(const QString& id, const QString& studentId)
{
    return readDone(ApiService::deleteResource(QStringLiteral("/batches/") + ApiService::segment(id) + QStringLiteral("/students/") +
                                               ApiService::segment(studentId)),
                    ReplyRules::expecting({200}));
}
