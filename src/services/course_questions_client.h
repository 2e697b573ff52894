#pragma once

#include "domain/records/course_question.h"
#include "services/api_client.h"

// The "/questions" resource: the course question bank. A creation and a
// bulk upload succeed on 201, everything else on 200.
class CourseQuestionsClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    Task<Result<QList<CourseQuestion>>> ofCourse(const QString& courseId);
    // The form's save: "Failed to create question" or "Failed to update
    // question" when refused (the reply is not read), "Error saving question"
    // when the server could not be reached.
    Task<Result<Done>> create(const CourseQuestion& question);
    Task<Result<Done>> update(const QString& id, const CourseQuestion& question);
    Task<Result<Done>> remove(const QString& id);
    // Many questions in one request: "Failed to upload: " and the server's
    // `message` (else "Error") when refused; "Error connecting to server"
    // when the server could not be reached or its refusal cannot be read.
    Task<Result<Done>> uploadMany(const QList<CourseQuestion>& questions);
};
