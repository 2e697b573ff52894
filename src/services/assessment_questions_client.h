#pragma once

#include "domain/records/assessment_question.h"
#include "services/api_client.h"

// The reply of an upload to "/assessment-questions/upload": where the server
// stored the file (a path relative to the server origin, or a full address).
class FileUploadReply : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // "" when the reply carries none.
    QString fileUrl() const { return textOf(QLatin1String("fileUrl")); }
};

// The "/assessment-questions" resource: questions by grade, creation,
// update and deletion, and the upload of figures and option pictures. Each
// call takes the texts its screen shows on failure.
class AssessmentQuestionsClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    // A refusal fails with `failure` alone (the reply's message is not
    // shown; an empty `failure` is a failure with nothing to show); an
    // unreachable server, or a reply that is not a JSON list, fails with
    // `errorPrefix` and the error.
    Task<Result<QList<AssessmentQuestion>>> byGrade(int grade, const QString& failure, const QString& errorPrefix);
    // The same with fixed texts: `failure` for any status but 200 (the
    // reply's message is not shown), `error` when the server cannot be
    // reached or the reply is not a JSON list.
    Task<Result<QList<AssessmentQuestion>>> byGradeWithFixedTexts(int grade, const QString& failure,
                                                                  const QString& error);

    // POST a new question, or PUT the question with `id` when one is given.
    // Success is status 200 or 201 for either; any other status fails with the
    // reply's `message` or `failure`; an unreachable server, or a failing
    // reply whose body is not JSON, fails with `errorPrefix` and the error.
    Task<Result<Done>> save(const std::optional<QString>& id, const AssessmentQuestion& question,
                            const QString& failure, const QString& errorPrefix);

    // Success is status 200 alone; any other status fails with `failure`
    // (the reply's message is not shown), an unreachable server with `error`.
    Task<Result<Done>> remove(const QString& id, const QString& failure, const QString& error);

    // Sends `bytes` as the part "file" named `fileName`. Success is status
    // 200 alone; any other status fails with `failure` (the reply's message
    // is not shown); an unreachable server or an unreadable reply fails with
    // `errorPrefix` and the error.
    Task<Result<FileUploadReply>> upload(const QByteArray& bytes, const QString& fileName, const QString& failure,
                                         const QString& errorPrefix);
};
