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

Task<Result<Exam>> ExamsClient::examToTake(const QString& examId)
{
    const ReplyRules rules = ReplyRules::expecting({200}, QStringLiteral("Failed to load exam."))
                                 .ignoringMessage()
                                 .withError(QStringLiteral("Error loading exam."));
    return ApiService::get(QStringLiteral("/exams/") + ApiService::segment(examId))
        .then(this, [rules](const ApiResponse& response) {
            if (!response.failed() && response.statusCode == 403)
                return Result<Exam>::failure(QStringLiteral("You have already submitted this exam."));
            return ApiReply::record<Exam>(response, rules);
        });
}

Task<Result<Done>> ExamsClient::submit(const QString& examId, const QList<ExamAnswer>& answers)
{
    const ReplyRules rules = ReplyRules::expecting({201}, QStringLiteral("Failed to submit exam."))
                                 .ignoringMessage()
                                 .withError(QStringLiteral("Error submitting exam."));
    return readDone(ApiService::post(QStringLiteral("/exams/") + ApiService::segment(examId) + QStringLiteral("/submit"),
                                     ExamSubmission::submitBody(answers)),
                    rules);
}

Task<Result<QList<ExamSubmission>>> ExamsClient::submissions(const QString& examId)
{
    return readList<ExamSubmission>(
        ApiService::get(QStringLiteral("/exams/") + ApiService::segment(examId) + QStringLiteral("/submissions")),
        ReplyRules::expecting({200}, QStringLiteral("Failed to load submissions.")));
}

Task<Result<Done>> ExamsClient::grade(const QString& examId, const QString& submissionId,
                                      const QList<std::pair<QString, JsonValue>>& grades)
{
    return readDone(ApiService::put(QStringLiteral("/exams/") + ApiService::segment(examId) + QStringLiteral("/grade/")
                                        + ApiService::segment(submissionId),
                                    ExamSubmission::gradesBody(grades)),
                    ReplyRules::expecting({200}, QStringLiteral("Failed to save grades."))
                        .withError(QStringLiteral("Error saving grades.")));
}
