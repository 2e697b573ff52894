#include "services/assessment_submissions_client.h"

Task<Result<QList<AssessmentSubmission>>> AssessmentSubmissionsClient::list(const QString& failure,
                                                                           const QString& errorPrefix)
{
    ReplyRules rules = ReplyRules::expecting({200}, failure).ignoringMessage();
    rules.error = [errorPrefix](const QString& what) { return errorPrefix + what; };
    return readList<AssessmentSubmission>(ApiService::get(QStringLiteral("/assessment-submissions")), rules);
}

Task<Result<bool>> AssessmentSubmissionsClient::isPhoneTaken(const QString& phone, const QString& error)
{
    const QString path = QStringLiteral("/assessment-submissions/check-phone/") + ApiService::segment(phone);
    return ApiService::get(path).then(this, [error](const ApiResponse& response) {
        if (response.failed())
            return Result<bool>::failure(error + response.error);
        if (response.statusCode != 200)
            return Result<bool>::success(false);
        const std::optional<JsonObject> body = Json::parseObject(response.body);
        if (!body)
            return Result<bool>::failure(error + QStringLiteral("the reply is not a JSON object"));
        const JsonValue taken = body->value(QLatin1String("taken"));
        return Result<bool>::success(taken.isTrue());
    });
}

Task<SubmissionReply> AssessmentSubmissionsClient::submit(const AssessmentSubmission& submission)
{
    return ApiService::post(QStringLiteral("/assessment-submissions/submit"), submission.json())
        .then(this, [](const ApiResponse& response) {
            SubmissionReply reply;
            if (response.failed()) {
                reply.error = response.error;
                return reply;
            }
            reply.status = response.statusCode;
            if (response.statusCode == 201) {
                reply.outcome = SubmissionReply::Outcome::accepted;
                return reply;
            }
            const std::optional<JsonObject> body = Json::parseObject(response.body);
            if (!body) {
                reply.error = QStringLiteral("the reply is not a JSON object");
                return reply;
            }
            const JsonValue message = body->value(QLatin1String("message"));
            if (!message.isUndefined() && !message.isNull() && !message.isString()) {
                reply.error = QStringLiteral("the reply's message is not text");
                return reply;
            }
            reply.outcome = SubmissionReply::Outcome::refused;
            if (message.isString())
                reply.message = message.toString();
            return reply;
        });
}
