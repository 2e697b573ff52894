#pragma once

#include "domain/records/course_record.h"
#include "services/api_client.h"

// The "/courses" resource: every course with its syllabus (the question
// bank), one course (the learning path), and, for the administration,
// creating, editing and deleting a course and saving its syllabus.
class CoursesClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    Task<ApiResult<QList<CourseRecord>>> courses();
    // GET "/courses/{id}" (200).
    Task<ApiResult<CourseRecord>> course(const QString& id);
    // POST "/courses" (201); a refusal carries the server's message, if any.
    Task<ApiResult<Done>> create(const QString& name, const QString& description, const QString& grade, const QString& subject);
    // PUT "/courses/<id>" with the four facts (200); the syllabus is not sent.
    Task<ApiResult<Done>> update(const QString& id, const QString& name, const QString& description, const QString& grade,
                                 const QString& subject);
    // DELETE "/courses/<id>" (200 only).
    Task<ApiResult<Done>> remove(const QString& id);
    // PUT "/courses/<id>" with the whole syllabus (200): the course as the server now has it.
    Task<ApiResult<CourseRecord>> updateSyllabus(const QString& id, const QList<SyllabusNode>& syllabus);
};
