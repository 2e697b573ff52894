#include "presentation/features/exams/question_management/assessment_management_bloc.h"

#include <QDebug>

namespace {

const QString questionsError = QStringLiteral("Error fetching questions: ");
const QString submissionsError = QStringLiteral("Error fetching submissions: ");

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
        latest(QStringLiteral("delete ") + event.id,
               m_questions.remove(event.id, QStringLiteral("Failed to delete question"),
                                  QStringLiteral("Error deleting question")),
               [this](const Result<Done>& result) {
                   if (!result.ok()) {
                       Q_EMIT notice(result.error(), false);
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
    latest(QStringLiteral("questions"), m_questions.byGrade(grade, QString(), questionsError),
           [this, grade](const Result<QList<AssessmentQuestion>>& result) {
               if (state().selectedGrade != grade)
                   return;
               AssessmentManagementState next = state();
               next.isLoadingQuestions = false;
               if (result.ok())
                   next.questions = result.value();
               emit(next);
               if (!result.ok() && !result.error().isEmpty()) {
                   qDebug().noquote() << result.error();
                   Q_EMIT notice(result.error(), false);
               }
           });
}

void AssessmentManagementBloc::fetchSubmissions()
{
    AssessmentManagementState loading = state();
    loading.isLoadingSubmissions = true;
    emit(loading);
    latest(QStringLiteral("submissions"), m_submissions.list(QString(), submissionsError),
           [this](const Result<QList<AssessmentSubmission>>& result) {
               AssessmentManagementState next = state();
               next.isLoadingSubmissions = false;
               if (result.ok())
                   next.submissions = result.value();
               emit(next);
               if (!result.ok() && !result.error().isEmpty()) {
                   qDebug().noquote() << result.error();
                   Q_EMIT notice(result.error(), false);
               }
           });
}
