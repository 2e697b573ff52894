/*
 * Implements the question bank store. Each handler registered in the constructor copies the
 * current state, changes it and emits the result. Requests go through latest under a key per kind
 * of request, and question replies are checked against the course chosen at the time.
 * fetchQuestions is shared by course selection, explicit refetches and successful deletes.
 */
#include "presentation/features/exams/question_bank/question_bank_bloc.h"

QStringList QuestionBankState::chapterTitles() const
{
    const std::optional<CourseRecord> course = selectedCourse();
    // With no chosen course, or an id that matches no course, the list is empty.
    return course ? titlesOf(course->syllabus()) : QStringList();
}

QStringList QuestionBankState::topicTitles() const
{
    const std::optional<CourseRecord> course = selectedCourse();
    return course ? titlesOf(course->topicsOf(selectedChapter)) : QStringList();
}

QuestionBankBloc::QuestionBankBloc(QObject* parent) : Bloc(QuestionBankState{}, parent)
{
    on<FetchCourses>([this](const FetchCourses&) {
        QuestionBankState loading = state();
        loading.isLoading = true;
        emit(loading);
        latest(QStringLiteral("courses"), m_courses.courses(), [this](const ApiResult<QList<CourseRecord>>& result) {
            QuestionBankState next = state();
            next.isLoading = false;
            if (result.ok()) {
                next.courses = result.value();
                if (!next.courses.isEmpty()) {
                    // The first course is chosen automatically. isLoading stays true so loading
                    // shows without a break until the question reply arrives.
                    next.selectedCourseId = next.courses.first().id();
                    next.isLoading = true;   // until its questions are in
                }
            }
            emit(next);
            // Questions are fetched only when a course was chosen; a failure or an empty course
            // list leaves isLoading false.
            if (next.selectedCourseId)
                fetchQuestions();
        });
    });
    on<SelectCourse>([this](const SelectCourse& event) {
        QuestionBankState next = state();
        next.selectedCourseId = event.courseId;
        next.selectedChapter.reset();
        next.selectedTopic.reset();
        // The previous course's questions never show under the new one.
        next.questions.clear();
        emit(next);
        fetchQuestions();
    });
    on<SelectChapter>([this](const SelectChapter& event) {
        QuestionBankState next = state();
        next.selectedChapter = event.chapter;
        // A topic belongs to a chapter, so changing the chapter drops it.
        next.selectedTopic.reset();
        emit(next);
    });
    on<SelectTopic>([this](const SelectTopic& event) {
        QuestionBankState next = state();
        next.selectedTopic = event.topic;
        emit(next);
    });
    on<FetchQuestions>([this](const FetchQuestions&) { fetchQuestions(); });
    on<DeleteQuestion>([this](const DeleteQuestion& event) {
        // The key includes the question id, so deletes of different questions are tracked
        // separately. The list is refetched only on success.
        latest(QStringLiteral("delete ") + event.id, m_questions.remove(event.id), [this](const ApiResult<Done>& result) {
            if (result.ok())
                fetchQuestions();
        });
    });
}

void QuestionBankBloc::fetchQuestions()
{
    const std::optional<QString> courseId = state().selectedCourseId;
    if (!courseId)
        return;
    QuestionBankState loading = state();
    loading.isLoading = true;
    emit(loading);
    // A newer request (another course, a refetch) drops this one's reply.
    latest(QStringLiteral("questions"), m_questions.ofCourse(*courseId),
           [this, courseId](const ApiResult<QList<CourseQuestion>>& result) {
               // The course captured when the request was made is compared with the one chosen
               // now; a mismatch discards the reply.
               if (state().selectedCourseId != courseId)
                   return;
               QuestionBankState next = state();
               next.isLoading = false;
               // On failure the old list stays as it was, but loading still ends.
               if (result.ok())
                   next.questions = result.value();
               emit(next);
           });
}
