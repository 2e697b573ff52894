#include "services/exams_client.h"

namespace {

ReplyRules silentRules(int accepted)
{
    return ReplyRules::expecting({accepted}, QStringLiteral("Failed to save exam")).ignoringMessage();
}

} // namespace

Task<Result<QList<Exam>>> ExamsClient::batchExams(const QString& batchId)
{
    return readList<Exam>(ApiService::get(QStringLiteral("/exams/batch/") + ApiService::segment(batchId)),
                          ReplyRules::expecting({200}, QStringLiteral("Failed to load exams")).ignoringMessage());
}

Task<Result<Done>> ExamsClient::create(const JsonObject& body)
{
    return readDone(ApiService::post(QStringLiteral("/exams"), body), silentRules(201));
}

Task<Result<Done>> ExamsClient::update(const QString& examId, const JsonObject& body)
{
    return readDone(ApiService::put(QStringLiteral("/exams/") + ApiService::segment(examId), body), silentRules(200));
}
