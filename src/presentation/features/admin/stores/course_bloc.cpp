#include "presentation/features/admin/stores/course_bloc.h"

CourseBloc::CourseBloc() : AdminStore(CourseInitial{})
{
    on<FetchCourses>([this](const FetchCourses&) {
        emit(CourseLoading{});
        latest(QStringLiteral("courses"), m_client.courses(), [this](const ApiResult<QList<CourseRecord>>& result) {
            result.ok() ? emit(CourseLoaded{result.value()})
                        : emit(CourseError{fetchFailure(result.error(), QStringLiteral("Failed to load courses: "),
                                                        QStringLiteral("Error fetching courses: "))});
        });
    });
    on<CreateCourse>([this](const CreateCourse& event) {
        change(m_client.create(event.name, event.description, event.grade, event.subject),
               QStringLiteral("Course created successfully"), changeFailure(QStringLiteral("Error creating course"), true));
    });
    on<UpdateCourse>([this](const UpdateCourse& event) {
        change(m_client.update(event.id, event.name, event.description, event.grade, event.subject),
               QStringLiteral("Course updated successfully"), changeFailure(QStringLiteral("Error updating course"), true));
    });
    on<DeleteCourse>([this](const DeleteCourse& event) {
        change(m_client.remove(event.id), QStringLiteral("Course deleted successfully"),
               changeFailure(QStringLiteral("Failed to delete course"), false));
    });
    on<UpdateCourseSyllabus>([this](const UpdateCourseSyllabus& event) { updateSyllabus(event); });
}

void CourseBloc::updateSyllabus(const UpdateCourseSyllabus& event)
{
    static const FailureWording failing = changeFailure(QStringLiteral("Failed to update syllabus"), false);
    m_client.updateSyllabus(event.courseId, event.syllabus).then(this, [this, before = snapshot()](const ApiResult<CourseRecord>& result) {
        if (!result.ok()) {
            emit(CourseOperationFailure{failing.of(result.error())});
            return restore(before);
        }
        emit(CourseOperationSuccess{QStringLiteral("Syllabus updated successfully")});
        if (!before)
            return;
        // Every entry with the reply's identifier (`id`, else `_id`) becomes the reply.
        const CourseRecord& updated = result.value();
        QList<CourseRecord> courses = before->courses;
        for (CourseRecord& course : courses) {
            if (course.id() == updated.id())
                course = updated;
        }
        emit(CourseLoaded{courses});
    });
}
