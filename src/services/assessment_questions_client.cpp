/*
 * Maps each assessment-question operation onto one ApiService request and passes the pending
 * response, with the statuses that count as success, to the ApiClient reader of the wanted result:
 * a list, a record or Done. Ids and the grade are encoded with ApiService::segment before they
 * enter a path.
 */
#include "services/assessment_questions_client.h"

Task<ApiResult<QList<AssessmentQuestion>>> AssessmentQuestionsClient::byGrade(int grade)
{
    return readList<AssessmentQuestion>(
        ApiService::get(QStringLiteral("/assessment-questions/grade/") + ApiService::segment(QString::number(grade))),
        ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> AssessmentQuestionsClient::save(const std::optional<QString>& id, const AssessmentQuestion& question)
{
    // An id picks PUT on that question's own path and no id picks POST on the collection; either
    // call is read by the same rule, which accepts 200 or 201.
    const Task<ApiResponse> call =
        id ? ApiService::put(QStringLiteral("/assessment-questions/") + ApiService::segment(*id), question.json())
           : ApiService::post(QStringLiteral("/assessment-questions"), question.json());
    return readDone(call, ReplyRules::expecting({200, 201}).decodingFirst());
}

Task<ApiResult<Done>> AssessmentQuestionsClient::remove(const QString& id)
{
    return readDone(ApiService::deleteResource(QStringLiteral("/assessment-questions/") + ApiService::segment(id)),
                    ReplyRules::expecting({200}));
}

Task<ApiResult<FileUploadReply>> AssessmentQuestionsClient::upload(const QByteArray& bytes, const QString& fileName)
{
    return readRecord<FileUploadReply>(
        ApiService::uploadFile(QStringLiteral("/assessment-questions/upload"), bytes, fileName, QStringLiteral("file")),
        ReplyRules::expecting({200}));
}
