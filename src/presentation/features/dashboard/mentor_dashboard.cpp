#include "presentation/features/dashboard/mentor_dashboard.h"

#include "core/app_scope.h"
#include "providers/auth_provider.h"

#include <QTimer>

MentorDashboard::MentorDashboard(QWidget* parent) : RoleHomePlaceholder(QStringLiteral("Mentor"), parent)
{
    // Once the screen is shown, refresh the profile.
    QTimer::singleShot(0, this, [this] { AppScope::read<AuthProvider>(this).fetchProfile(); });
}
