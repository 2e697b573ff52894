#include "presentation/features/dashboard/student_dashboard.h"

#include "core/app_scope.h"
#include "core/navigation/navigator.h"
#include "presentation/features/dashboard/student_dashboard_bloc.h"
#include "presentation/widgets/writing_pad/writing_pad_widget.h"
#include "providers/auth_provider.h"

#include <QTimer>
#include <QVBoxLayout>

StudentDashboard::StudentDashboard(QWidget* parent) : RoleHomePlaceholder(QStringLiteral("Student"), parent)
{
    AppScope::read<StudentDashboardBloc>(this).add(FetchStudentDashboardSummary{});
    // Once the screen is shown, refresh the profile.
    QTimer::singleShot(0, this, [this] { AppScope::read<AuthProvider>(this).fetchProfile(); });

    addAction(QStringLiteral("Writing Pad"), QStringLiteral("openWritingPad"), [this] { openWritingPad(); });
}

void StudentDashboard::openWritingPad()
{
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(new WritingPadWidget([page] { Navigator::of(page).pop(); }));
    Navigator::of(this).push(page);
}
