#pragma once

#include "domain/records/course_record.h"
#include "services/api_client.h"

// The "/courses" resource as the question bank reads it: every course with
// its syllabus.
class CoursesClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    Task<ApiResult<QList<CourseRecord>>> courses();
};
