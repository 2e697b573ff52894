#include "services/assessment_questions_client.h"

namespace {

ReplyRules withErrorPrefix(ReplyRules rules, const QString& prefix)
{
    rules.error = [prefix](const QString& what) { return prefix + what; };
    return rules;
}

} // namespace

Task<Result<QList<AssessmentQuestion>>> AssessmentQuestionsClient::byGrade(int grade, const QString& failure,
                                                                          const QString& errorPrefix)
{
    return readList<AssessmentQuestion>(
        ApiService::get(QStringLiteral("/assessment-questions/grade/") + ApiService::segment(QString::number(grade))),
        withErrorPrefix(ReplyRules::expecting({200}, failure).ignoringMessage(), errorPrefix));
}

Task<Result<QList<AssessmentQuestion>>> AssessmentQuestionsClient::byGradeWithFixedTexts(int grade,
                                                                                        const QString& failure,
                                                                                        const QString& error)
{
    return readList<AssessmentQuestion>(
        ApiService::get(QStringLiteral("/assessment-questions/grade/") + ApiService::segment(QString::number(grade))),
        ReplyRules::expecting({200}, failure).ignoringMessage().withError(error));
}

Task<Result<Done>> AssessmentQuestionsClient::save(const std::optional<QString>& id, const AssessmentQuestion& question,
                                                   const QString& failure, const QString& errorPrefix)
{
    const Task<ApiResponse> call =
        id ? ApiService::put(QStringLiteral("/assessment-questions/") + ApiService::segment(*id), question.json())
           : ApiService::post(QStringLiteral("/assessment-questions"), question.json());
    // The body of an accepted reply is not read; a refusal's body is decoded
    // for its message, and one that cannot be decoded counts as an error.
    const ReplyRules rules = withErrorPrefix(ReplyRules::expecting({200, 201}, failure), errorPrefix).decodingFirst();
    return call.then(this, [rules](const ApiResponse& response) {
        if (!response.failed() && rules.accepted.contains(response.statusCode))
            return Result<Done>::success(Done{});
        return ApiReply::done(response, rules);
    });
}

Task<Result<Done>> AssessmentQuestionsClient::remove(const QString& id, const QString& failure, const QString& error)
{
    return readDone(ApiService::deleteResource(QStringLiteral("/assessment-questions/") + ApiService::segment(id)),
                    ReplyRules::expecting({200}, failure).ignoringMessage().withError(error));
}

Task<Result<FileUploadReply>> AssessmentQuestionsClient::upload(const QByteArray& bytes, const QString& fileName,
                                                                const QString& failure, const QString& errorPrefix)
{
    return readRecord<FileUploadReply>(
        ApiService::uploadFile(QStringLiteral("/assessment-questions/upload"), bytes, fileName, QStringLiteral("file")),
        withErrorPrefix(ReplyRules::expecting({200}, failure).ignoringMessage(), errorPrefix));
}
