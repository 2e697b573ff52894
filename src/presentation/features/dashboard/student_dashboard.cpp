#include "presentation/features/dashboard/student_dashboard.h"

#include "core/app_scope.h"
#include "presentation/features/dashboard/student_dashboard_bloc.h"
#include "providers/auth_provider.h"

#include <QTimer>

StudentDashboard::StudentDashboard(QWidget* parent) : RoleHomePlaceholder(QStringLiteral("Student"), parent)
{
    AppScope::read<StudentDashboardBloc>(this).add(FetchStudentDashboardSummary{});
    // Once the screen is shown, refresh the profile.
    QTimer::singleShot(0, this, [this] { AppScope::read<AuthProvider>(this).fetchProfile(); });
}
