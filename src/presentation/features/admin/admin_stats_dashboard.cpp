#include "presentation/features/admin/admin_stats_dashboard.h"

#include "presentation/features/academic/schedules/schedules_screen.h"
#include "presentation/features/exams/editor/ai_variations/practice_question_trial.h"
#include "widgets/navigation/navigator.h"

AdminStatsDashboard::AdminStatsDashboard(QWidget* parent) : RoleHomePlaceholder(QStringLiteral("Administrator"), parent)
{
    // TEMPORARY: the editor's practice mode until the syllabus editor opens it.
    addAction(QStringLiteral("Practice question (AI)"), QStringLiteral("openPracticeQuestion"), [this] { openPracticeQuestionTrial(this); });

    // Temporary: the schedules, until the console's batch page opens them.
    addAction(QStringLiteral("Schedules"), QStringLiteral("openSchedules"),
              [this] { Navigator::of(this).push(new SchedulesScreen(false)); });
}
