#include "presentation/features/dashboard/tutor_dashboard.h"

#include "core/app_scope.h"
#include "core/navigation/navigator.h"
#include "presentation/features/exams/editor/question_list_page.h"
#include "providers/auth_provider.h"

#include <QTimer>

TutorDashboard::TutorDashboard(QWidget* parent) : RoleHomePlaceholder(QStringLiteral("Tutor"), parent)
{
    // Once the screen is shown, refresh the profile.
    QTimer::singleShot(0, this, [this] { AppScope::read<AuthProvider>(this).fetchProfile(); });

    // TEMPORARY: the way to the question editor until the tutor's dashboard is built.
    addAction(QStringLiteral("Assessment questions"), QStringLiteral("openAssessmentQuestions"),
              [this] { Navigator::of(this).push(new QuestionListPage); });
}
