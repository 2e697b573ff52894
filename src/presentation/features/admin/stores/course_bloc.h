#pragma once

#include "domain/records/course_record.h"
#include "presentation/features/admin/stores/admin_store.h"
#include "services/courses_client.h"

#include <variant>

struct FetchCourses {
    bool operator==(const FetchCourses&) const = default;
};
struct CreateCourse {
    QString name, description, grade, subject;
    bool operator==(const CreateCourse&) const = default;
};
struct UpdateCourse {
    QString id, name, description, grade, subject;
    bool operator==(const UpdateCourse&) const = default;
};
struct DeleteCourse {
    QString id;
    bool operator==(const DeleteCourse&) const = default;
};
// The whole syllabus of the course `courseId`.
struct UpdateCourseSyllabus {
    QString courseId;
    QList<SyllabusNode> syllabus;
    bool operator==(const UpdateCourseSyllabus&) const = default;
};
using CourseEvent = std::variant<FetchCourses, CreateCourse, UpdateCourse, DeleteCourse, UpdateCourseSyllabus>;

struct CourseInitial {
    bool operator==(const CourseInitial&) const = default;
};
struct CourseLoading {
    bool operator==(const CourseLoading&) const = default;
};
struct CourseLoaded {
    QList<CourseRecord> courses;
    bool operator==(const CourseLoaded&) const = default;
};
struct CourseError {
    QString message;
    bool operator==(const CourseError&) const = default;
};
struct CourseOperationSuccess {
    QString message;
    bool operator==(const CourseOperationSuccess&) const = default;
};
struct CourseOperationFailure {
    QString message;
    bool operator==(const CourseOperationFailure&) const = default;
};
using CourseState = std::variant<CourseInitial, CourseLoading, CourseLoaded, CourseError, CourseOperationSuccess, CourseOperationFailure>;

// The courses, the changes to their facts, and saving a syllabus: the course
// the server answers replaces its entry in the list at once.
class CourseBloc : public AdminStore<CourseEvent, CourseState, CourseLoaded, CourseOperationSuccess, CourseOperationFailure> {
public:
    CourseBloc();

private:
    void updateSyllabus(const UpdateCourseSyllabus& event);

    CoursesClient m_client;
};
