#pragma once

#include "domain/records/assessment_question.h"
#include "services/api_client.h"

#include <optional>

// The reply of an upload to "/assessment-questions/upload": where the server
// stored the file (a path relative to the server origin, or a full address).
class FileUploadReply : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // "" when the reply carries none.
    QString fileUrl() const { return textOf(QLatin1String("fileUrl")); }
};

// The "/assessment-questions" resource: questions by grade, creation,
// update and deletion, and the upload of figures and option pictures.
// Success is status 200, and 201 too for a save.
class AssessmentQuestionsClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    Task<ApiResult<QList<AssessmentQuestion>>> byGrade(int grade);

    // POST a new question, or PUT the question with `id` when one is given.
    // The body of a success is not read; a refusal must be the server's JSON
    // object, or it is unreadable.
    Task<ApiResult<Done>> save(const std::optional<QString>& id, const AssessmentQuestion& question);

    Task<ApiResult<Done>> remove(const QString& id);

    // Sends `bytes` as the part "file" named `fileName`.
    Task<ApiResult<FileUploadReply>> upload(const QByteArray& bytes, const QString& fileName);
};
