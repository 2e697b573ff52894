#pragma once

#include "domain/records/course_record.h"
#include "presentation/features/admin/stores/admin_bloc.h"
#include "services/courses_client.h"

#include <QHash>

#include <optional>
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
//
// A course's syllabus is saved one request at a time. A tree handed over
// while a save of the same course runs waits, and a newer one replaces it, so
// the server always ends with the newest tree and never with an older one.
// Only the last save of a run answers (success or failure); one that is
// overtaken by a waiting tree says nothing. A list fetched while a save ran,
// or before one that has since succeeded, keeps the saved course rather than
// the copy the server sent before the save.
class CourseBloc : public AdminBloc<CourseEvent, CourseState, CourseLoaded, CourseOperationSuccess, CourseOperationFailure> {
public:
    CourseBloc();

private:
    void updateSyllabus(const UpdateCourseSyllabus& event);
    void saveSyllabus(const UpdateCourseSyllabus& event);
    void takeSavedCourses(QList<CourseRecord>& courses, quint64 fetchedAfter) const;

    CoursesClient m_client;
    // The next tree of each course whose save is running.
    QHash<QString, std::optional<UpdateCourseSyllabus>> m_saving;
    // The course each successful save answered, and when (in `m_clock` ticks).
    struct Saved {
        CourseRecord course;
        quint64 at = 0;
    };
    QHash<QString, Saved> m_saved;
    quint64 m_clock = 0;
};
