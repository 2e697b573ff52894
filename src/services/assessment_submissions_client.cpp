#include "services/assessment_submissions_client.h"

Task<Result<QList<AssessmentSubmission>>> AssessmentSubmissionsClient::list(const QString& failure)
{
    return readList<AssessmentSubmission>(ApiService::get(QStringLiteral("/assessment-submissions")),
                                          ReplyRules::expecting({200}, failure));
}
