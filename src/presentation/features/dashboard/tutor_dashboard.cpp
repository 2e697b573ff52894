#include "presentation/features/dashboard/tutor_dashboard.h"

#include "core/app_scope.h"
#include "providers/auth_provider.h"

#include <QTimer>

TutorDashboard::TutorDashboard(QWidget* parent) : RoleHomePlaceholder(QStringLiteral("Tutor"), parent)
{
    // Once the screen is shown, refresh the profile.
    QTimer::singleShot(0, this, [this] { AppScope::read<AuthProvider>(this).fetchProfile(); });
}
