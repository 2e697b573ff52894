#include "presentation/features/admin/stores/course_bloc.h"

CourseBloc::CourseBloc() : AdminBloc(CourseInitial{})
{
    on<FetchCourses>([this](const FetchCourses&) {
        emit(CourseLoading{});
        latest(QStringLiteral("courses"), m_client.courses(), [this, sent = ++m_clock](const ApiResult<QList<CourseRecord>>& result) {
            if (result.ok()) {
                QList<CourseRecord> courses = result.value();
                takeSavedCourses(courses, sent);
                return emit(CourseLoaded{courses});
            }
            emit(CourseError{fetchFailure(result.error(), QStringLiteral("Failed to load courses: "),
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
    if (auto running = m_saving.find(event.courseId); running != m_saving.end()) {
        *running = event;   // folded into the next save, which carries the newest tree
        return;
    }
    m_saving.emplace(event.courseId);   // running, no newer tree waiting
    saveSyllabus(event);
}

void CourseBloc::saveSyllabus(const UpdateCourseSyllabus& event)
{
    static const FailureWording failing = changeFailure(QStringLiteral("Failed to update syllabus"), false);
    const QString id = event.courseId;
    m_client.updateSyllabus(id, event.syllabus).then(this, [this, id](const ApiResult<CourseRecord>& result) {
        if (result.ok())
            m_saved.insert(id, {result.value(), ++m_clock});
        // A newer tree waits: it goes next, and this answer is not reported.
        if (std::optional<UpdateCourseSyllabus> next = m_saving.value(id)) {
            m_saving[id].reset();
            return saveSyllabus(*next);
        }
        m_saving.remove(id);
        const std::optional<CourseLoaded> before = snapshot();
        if (!result.ok()) {
            publishOutcome(CourseOperationFailure{failing.of(result.error())});
            if (before)
                restore();
            return;
        }
        publishOutcome(CourseOperationSuccess{QStringLiteral("Syllabus updated successfully")});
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

void CourseBloc::takeSavedCourses(QList<CourseRecord>& courses, quint64 fetchedAfter) const
{
    // Every entry with a saved course's identifier (`id`, else `_id`) becomes
    // the reply of its save, when that save ended after the list was asked for.
    // Only then are the entries looked at: a list of thousands is not read
    // entry by entry on its arrival for nothing.
    QHash<QString, CourseRecord> newer;
    for (auto saved = m_saved.cbegin(); saved != m_saved.cend(); ++saved) {
        if (saved->at > fetchedAfter)
            newer.insert(saved.key(), saved->course);
    }
    if (newer.isEmpty())
        return;
    for (CourseRecord& course : courses) {
        const auto saved = newer.constFind(course.id());
        if (saved != newer.cend())
            course = *saved;
    }
}
