/*
 * Sends the placement-test submission requests and reads their replies. isPhoneTaken reads its own
 * reply so that a refusal becomes a plain no rather than a failure, while list and submit go
 * through the shared ApiClient readers.
 */
#include "services/assessment_submissions_client.h"

Task<ApiResult<QList<AssessmentSubmission>>> AssessmentSubmissionsClient::list()
{
    return readList<AssessmentSubmission>(ApiService::get(QStringLiteral("/assessment-submissions")),
                                          ReplyRules::expecting({200}));
}

Task<ApiResult<bool>> AssessmentSubmissionsClient::isPhoneTaken(const QString& phone)
{
    const QString path = QStringLiteral("/assessment-submissions/check-phone/") + ApiService::segment(phone);
    return readReply(ApiService::get(path), [](const ApiResponse& response) {
            const ApiResult<PhoneCheckReply> reply = ApiReply::record<PhoneCheckReply>(response, ReplyRules::expecting({200}));
            if (reply.ok())
                return ApiResult<bool>::success(reply.value().taken());
            // A refusal is read as not taken and yields success(false); any other failure, such as
            // an unreachable server or an unreadable 200, is passed on unchanged.
            if (reply.error().isRefused())
                return ApiResult<bool>::success(false);
            return ApiResult<bool>::failure(reply.error());
        });
}

Task<ApiResult<Done>> AssessmentSubmissionsClient::submit(const AssessmentSubmission& submission)
{
    return readDone(ApiService::postWithoutSignIn(QStringLiteral("/assessment-submissions/submit"), submission.json()),
                    ReplyRules::expecting({201}).decodingFirst());
}
