#include "presentation/features/dashboard/tutor_dashboard.h"

#include "presentation/features/chat/screens/chat_list_screen.h"
#include "core/app_scope.h"
#include "presentation/features/academic/notes/first_batch_notes.h"
#include "presentation/features/academic/worksheets/first_batch_worksheets.h"
#include "presentation/features/academic/schedules/schedules_screen.h"
#include "widgets/navigation/navigator.h"
#include "presentation/features/academic/coursework/coursework_entries.h"
#include "presentation/features/academic/tutorials/tutorial_entries.h"
#include "presentation/features/exams/exam_management/first_batch_exams.h"
#include "presentation/features/exams/question_bank/question_bank_screen.h"
#include "presentation/features/exams/question_management/assessment_question_management_screen.h"
#include "providers/auth_provider.h"

#include <QTimer>

TutorDashboard::TutorDashboard(QWidget* parent) : RoleHomePlaceholder(QStringLiteral("Tutor"), parent)
{
    // Once the screen is shown, refresh the profile.
    QTimer::singleShot(0, this, [this] { AppScope::read<AuthProvider>(this).fetchProfile(); });

    // Temporary: until the tutor's dashboard leads to them.
    addAction(QStringLiteral("Assessment questions"), QStringLiteral("openAssessmentQuestions"),
              [this] { Navigator::of(this).push(new AssessmentQuestionManagementScreen); });
    addAction(QStringLiteral("Question Bank"), QStringLiteral("openQuestionBank"),
              [this] { Navigator::of(this).push(new QuestionBankScreen); });
    addAction(QStringLiteral("Exams"), QStringLiteral("openExams"), [this] { openFirstBatchExams(this); });

    // Temporary: the learning path of the first batch and the assignment management, until the dashboard lists them.
    addAction(QStringLiteral("Learning Path"), QStringLiteral("openLearningPath"),
              [this] { CourseworkEntries::openFirstBatchLearningPath(this); });
    addAction(QStringLiteral("Manage Assignments"), QStringLiteral("openManagedAssignments"),
              [this] { CourseworkEntries::openManagedAssignments(this); });

    // Temporary: the tutorials and the performance grid of the first batch, until the dashboard lists them.
    addAction(QStringLiteral("Tutorials"), QStringLiteral("openTutorials"),
              [this] { TutorialEntries::openFirstBatchTutorTutorials(this); });
    addAction(QStringLiteral("Performances"), QStringLiteral("openPerformances"),
              [this] { TutorialEntries::openFirstBatchPerformances(this); });

    // Temporary: the chat list, until the dashboard lists it.
    addAction(QStringLiteral("Messages"), QStringLiteral("openChat"), [this] { Navigator::of(this).push(new ChatListScreen(false)); });

    // Temporary: the notes of the first batch, until the dashboard lists the batches.
    addAction(QStringLiteral("Notes"), QStringLiteral("openNotes"), [this] { openFirstBatchNotes(this); });
    // Temporary: the worksheets of the first batch, until the dashboard lists the batches.
    addAction(QStringLiteral("Worksheets"), QStringLiteral("openWorksheets"), [this] { openFirstBatchWorksheets(this); });
    // Temporary: the schedules, until the dashboard lists them.
    addAction(QStringLiteral("Schedules"), QStringLiteral("openSchedules"),
              [this] { Navigator::of(this).push(new SchedulesScreen(false)); });
}
