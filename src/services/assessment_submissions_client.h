#pragma once

#include "records/assessment_submission.h"
#include "services/api_client.h"

// The "/assessment-submissions" resource: the finished placement tests the
// tutors list. Each call takes the text to show when the server refuses it
// (its `message` comes first).
class AssessmentSubmissionsClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    Task<Result<QList<AssessmentSubmission>>> list(const QString& failure);
    // A refusal fails with `failure` alone (its `message` is not read; an
    // empty `failure` is a failure with nothing to show); an unreachable
    // server, or a reply that is not a JSON list, with `errorPrefix` and the error.
    Task<Result<QList<AssessmentSubmission>>> list(const QString& failure, const QString& errorPrefix);
};
