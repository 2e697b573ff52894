#include "presentation/features/exams/question_management/assessment_management_bloc.h"

#include <QDebug>

namespace {

// A refusal of a list says nothing; a list that could not be had says what went wrong.
const FailureWording fetchingQuestions{.readsMessage = false, .errorPrefix = QStringLiteral("Error fetching questions: ")};
const FailureWording fetchingSubmissions{.readsMessage = false,
                                         .errorPrefix = QStringLiteral("Error fetching submissions: ")};
const FailureWording deleting{.refusal = QStringLiteral("Failed to delete question"),
                              .readsMessage = false,
                              .error = QStringLiteral("Error deleting question")};

} // namespace

AssessmentManagementBloc::AssessmentManagementBloc(QObject* parent) : Bloc(AssessmentManagementState{}, parent)
{
    on<SelectGrade>([this](const SelectGrade& event) {
        if (event.grade < 1 || event.grade > gradeCount)
            return;
        AssessmentManagementState next = state();
        next.selectedGrade = event.grade;
        // The previous grade's questions never show under the new one.
        next.questions.clear();
        emit(next);
        fetchQuestions();
    });
    on<FetchAssessmentQuestions>([this](const FetchAssessmentQuestions&) { fetchQuestions(); });
    on<FetchSubmissions>([this](const FetchSubmissions&) { fetchSubmissions(); });
    on<DeleteAssessmentQuestion>([this](const DeleteAssessmentQuestion& event) {
        latest(QStringLiteral("delete ") + event.id, m_questions.remove(event.id), [this](const ApiResult<Done>& result) {
            if (!result.ok()) {
                Q_EMIT notice(deleting.of(result.error()), false);
                return;
            }
            Q_EMIT notice(QStringLiteral("Question deleted successfully"), true);
            fetchQuestions();
        });
    });
}

void AssessmentManagementBloc::fetchQuestions()
{
    const int grade = state().selectedGrade;
    AssessmentManagementState loading = state();
    loading.isLoadingQuestions = true;
    emit(loading);
    // A newer request (another grade, a refresh) drops this one's reply.
    latest(QStringLiteral("questions"), m_questions.byGrade(grade),
           [this, grade](const ApiResult<QList<AssessmentQuestion>>& result) {
               if (state().selectedGrade != grade)
                   return;
               AssessmentManagementState next = state();
               next.isLoadingQuestions = false;
               if (result.ok())
                   next.questions = result.value();
               emit(next);
               if (const QString error = result.ok() ? QString() : fetchingQuestions.of(result.error()); !error.isEmpty()) {
                   qDebug().noquote() << error;
                   // A server out of reach is only logged; a reply that cannot be read is shown too.
                   if (!result.error().isUnreachable())
                       Q_EMIT notice(error, false);
               }
           });
}

void AssessmentManagementBloc::fetchSubmissions()
{
    AssessmentManagementState loading = state();
    loading.isLoadingSubmissions = true;
    emit(loading);
    latest(QStringLiteral("submissions"), m_submissions.list(),
           [this](const ApiResult<QList<AssessmentSubmission>>& result) {
               AssessmentManagementState next = state();
               next.isLoadingSubmissions = false;
               if (result.ok())
                   next.submissions = result.value();
               emit(next);
               if (const QString error = result.ok() ? QString() : fetchingSubmissions.of(result.error()); !error.isEmpty()) {
                   qDebug().noquote() << error;
                   // A server out of reach is only logged; a reply that cannot be read is shown too.
                   if (!result.error().isUnreachable())
                       Q_EMIT notice(error, false);
               }
           });
}
