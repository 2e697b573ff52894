#pragma once

#include "domain/records/course_question.h"
#include "services/api_client.h"

// The "/questions" resource: the course question bank. A creation and a
// bulk upload succeed on 201, everything else on 200.
class CourseQuestionsClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    Task<ApiResult<QList<CourseQuestion>>> ofCourse(const QString& courseId);
    Task<ApiResult<Done>> create(const CourseQuestion& question);
    Task<ApiResult<Done>> update(const QString& id, const CourseQuestion& question);
    Task<ApiResult<Done>> remove(const QString& id);
    // Many questions in one request. The body of a success is not read; a
    // refusal must be the server's JSON object, or it is unreadable.
    Task<ApiResult<Done>> uploadMany(const QList<CourseQuestion>& questions);
};
