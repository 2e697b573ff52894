#include "services/assessment_submissions_client.h"

Task<Result<QList<AssessmentSubmission>>> AssessmentSubmissionsClient::list(const QString& failure)
{
    return readList<AssessmentSubmission>(ApiService::get(QStringLiteral("/assessment-submissions")),
                                          ReplyRules::expecting({200}, failure));
}

Task<Result<QList<AssessmentSubmission>>> AssessmentSubmissionsClient::list(const QString& failure,
                                                                           const QString& errorPrefix)
{
    ReplyRules rules = ReplyRules::expecting({200}, failure).ignoringMessage();
    rules.error = [errorPrefix](const QString& what) { return errorPrefix + what; };
    return readList<AssessmentSubmission>(ApiService::get(QStringLiteral("/assessment-submissions")), rules);
}
