#include "presentation/features/admin/admin_stats_dashboard.h"

#include "presentation/features/chat/screens/chat_list_screen.h"
#include "widgets/navigation/navigator.h"
#include "presentation/features/exams/editor/ai_variations/practice_question_trial.h"

AdminStatsDashboard::AdminStatsDashboard(QWidget* parent) : RoleHomePlaceholder(QStringLiteral("Administrator"), parent)
{
    // TEMPORARY: the editor's practice mode until the syllabus editor opens it.
    addAction(QStringLiteral("Practice question (AI)"), QStringLiteral("openPracticeQuestion"), [this] { openPracticeQuestionTrial(this); });

    // Temporary: the chat list, until the dashboard lists it.
    addAction(QStringLiteral("Messages"), QStringLiteral("openChat"), [this] { Navigator::of(this).push(new ChatListScreen(false)); });
}
