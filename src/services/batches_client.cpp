/*
 * Reads and changes batches for the administration. batchesOfStudent has no server query of its
 * own: it fetches every batch and filters them here, keeping the server's order. Every other
 * method sends one request, with any id encoded as a segment, and reads it with an ApiClient
 * helper.
 */
#include "services/batches_client.h"

#include <algorithm>

Task<ApiResult<QList<BatchRecord>>> BatchesClient::batches()
{
    return readList<BatchRecord>(ApiService::get(QStringLiteral("/batches")), ReplyRules::expecting({200}));
}

Task<ApiResult<QList<BatchRecord>>> BatchesClient::batchesOfStudent(const QString& studentId)
{
    // studentId is captured by value, so the filter holds its own copy for when the reply is read.
    return readReply(ApiService::get(QStringLiteral("/batches")), [studentId](const ApiResponse& response) {
        const ApiResult<QList<BatchRecord>> all = ApiReply::list<BatchRecord>(response, ReplyRules::expecting({200}));
        if (!all.ok())
            return all;
        QList<BatchRecord> holding;
        for (const BatchRecord& batch : all.value()) {
            const QList<UserRecord> students = batch.students();
            // A batch is kept when any of its students has the id; a batch listing that student
            // twice is still added once, and one with no students is skipped.
            if (std::any_of(students.begin(), students.end(), [&](const UserRecord& student) { return student.id() == studentId; }))
                holding.append(batch);
        }
        return ApiResult<QList<BatchRecord>>::success(holding);
    });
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
    // The ids go out as a JSON array in the given order; an empty list sends {"studentIds": []}.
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
