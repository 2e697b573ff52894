#pragma once

#include "domain/records/assessment_submission.h"
#include "services/api_client.h"

// The reply of the phone check: whether a placement test was taken with the number.
class PhoneCheckReply : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // True only when `taken` is exactly true.
    bool taken() const { return flag(QLatin1String("taken")); }
};

// The "/assessment-submissions" resource: the phone check before a placement
// test, the post of a finished test, and the finished tests the tutors list.
class AssessmentSubmissionsClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    Task<ApiResult<QList<AssessmentSubmission>>> list();

    // Whether a test was already taken with `phone`: true only for status 200
    // with `taken` true; a refusal means it was not. Fails when the server
    // cannot be reached or a 200 reply is not a JSON object.
    Task<ApiResult<bool>> isPhoneTaken(const QString& phone);

    // Posts a finished test; success is status 201 (its body is not read). A
    // refusal must be the server's JSON object with a `message` that is text
    // or none; any other is unreadable. It is sent without any sign-in: the
    // placement test is public, and one finished offline is sent at a later
    // start, when someone else may be signed in.
    Task<ApiResult<Done>> submit(const AssessmentSubmission& submission);
};
