#pragma once

#include "domain/records/assessment_submission.h"
#include "services/api_client.h"

#include <optional>

// What became of the post of a finished placement test.
struct SubmissionReply {
    enum class Outcome {
        accepted,   // status 201
        refused,    // another status, with a JSON object whose `message` is text or absent
        error,      // no answer, or a refusal that cannot be read
    };
    Outcome outcome = Outcome::error;
    // The status the server answered; 0 when it could not be reached.
    int status = 0;
    // refused: the reply's `message`, when it carries one.
    std::optional<QString> message;
    // error: what went wrong.
    QString error;

    bool reachedServer() const { return status != 0; }
};

// The "/assessment-submissions" resource: the phone check before a placement
// test, the post of a finished test, and the finished tests the tutors list.
class AssessmentSubmissionsClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    // A refusal fails with `failure` alone (its `message` is not read; an
    // empty `failure` is a failure with nothing to show); an unreachable
    // server, or a reply that is not a JSON list, with `errorPrefix` and the error.
    Task<Result<QList<AssessmentSubmission>>> list(const QString& failure, const QString& errorPrefix);

    // Whether a test was already taken with `phone`: true only for status 200
    // with `taken` true, false for any other status. Fails with `error` and
    // the reason when the server cannot be reached or a 200 reply is not a
    // JSON object.
    Task<Result<bool>> isPhoneTaken(const QString& phone, const QString& error);

    Task<SubmissionReply> submit(const AssessmentSubmission& submission);
};
