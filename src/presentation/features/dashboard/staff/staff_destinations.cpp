/*
 * Constructs each screen the staff dashboards open and returns it as a plain QWidget, so the
 * dashboards push or embed it without knowing the screen's type. Every screen is created without a
 * parent, so the caller that receives it must place it in a layout, push it, or delete it. The
 * flags and back callbacks are passed straight through to the screens' constructors.
 */
#include "presentation/features/dashboard/staff/staff_destinations.h"

#include "presentation/features/academic/assignments/tutor_assignments_page.h"
#include "presentation/features/academic/learning_path/learning_path_screen.h"
#include "presentation/features/academic/notes/batch_notes_screen.h"
#include "presentation/features/academic/performances/batch_performances_screen.h"
#include "presentation/features/academic/schedules/schedules_screen.h"
#include "presentation/features/academic/tutorials/tutor_tutorials_screen.h"
#include "presentation/features/academic/worksheets/batch_worksheets_screen.h"
#include "presentation/features/chat/screens/chat_list_screen.h"
#include "presentation/features/exams/exam_management/exam_management_screen.h"
#include "presentation/features/exams/question_bank/question_bank_screen.h"
#include "presentation/features/exams/question_management/assessment_question_management_screen.h"
#include "widgets/page_scaffold.h"

namespace StaffDestinations {

// An empty onBack, the default, is moved through unchanged.
QWidget* questionBank(bool isEmbedded, std::function<void()> onBack) { return new QuestionBankScreen(isEmbedded, std::move(onBack)); }

QWidget* assessments(bool isEmbedded, std::function<void()> onBack)
{
    return new AssessmentQuestionManagementScreen(isEmbedded, std::move(onBack));
}

QWidget* schedules(bool isEmbedded) { return new SchedulesScreen(isEmbedded); }

QWidget* chatList(bool isEmbedded) { return new ChatListScreen(isEmbedded); }

QWidget* managedAssignments() { return new TutorAssignmentsPage(true); }

QWidget* managedAssignmentsPage()
{
    // The standalone variant passes false to TutorAssignmentsPage and wraps it in a scaffold with
    // the glass title strip; managedAssignments passes true and has no scaffold.
    auto* page = new PageScaffold({.title = QStringLiteral("Assignments"), .strip = ScreenTitleBar::Strip::glass});
    page->setObjectName(QStringLiteral("managedAssignmentsPage"));
    page->setBody(new TutorAssignmentsPage(false));
    return page;
}

QWidget* learningPath(const BatchRecord& batch, bool isEmbedded, std::function<void()> onBack)
{
    return new LearningPathScreen(batch, isEmbedded, std::move(onBack));
}

// These four pass only the batch, plus false where the screen takes a second flag.
QWidget* exams(const BatchRecord& batch) { return new ExamManagementScreen(batch, false); }

QWidget* notes(const BatchRecord& batch) { return new BatchNotesScreen(batch, false); }

QWidget* worksheets(const BatchRecord& batch) { return new BatchWorksheetsScreen(batch, false); }

QWidget* tutorials(const BatchRecord& batch) { return new TutorTutorialsScreen(batch); }

QWidget* performances(const BatchRecord& batch) { return new BatchPerformancesScreen(batch); }

} // namespace StaffDestinations
