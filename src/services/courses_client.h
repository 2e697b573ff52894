#pragma once

#include "domain/records/course_record.h"
#include "services/api_client.h"

// The "/courses" resource: every course with its syllabus (the question
// bank), and one course (the learning path).
class CoursesClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    Task<ApiResult<QList<CourseRecord>>> courses();
    // GET "/courses/{id}" (200).
    Task<ApiResult<CourseRecord>> course(const QString& id);
};
