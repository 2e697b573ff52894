#include "presentation/features/dashboard/mentor_dashboard.h"

#include "core/app_scope.h"
#include "widgets/navigation/navigator.h"
#include "presentation/features/academic/schedules/schedules_screen.h"
#include "providers/auth_provider.h"

#include <QTimer>

MentorDashboard::MentorDashboard(QWidget* parent) : RoleHomePlaceholder(QStringLiteral("Mentor"), parent)
{
    // Once the screen is shown, refresh the profile.
    QTimer::singleShot(0, this, [this] { AppScope::read<AuthProvider>(this).fetchProfile(); });

    // Temporary: the schedules, until the dashboard lists them.
    addAction(QStringLiteral("Schedules"), QStringLiteral("openSchedules"),
              [this] { Navigator::of(this).push(new SchedulesScreen(false)); });
}
