#include "presentation/features/dashboard/mentor_dashboard.h"

#include "presentation/features/chat/screens/chat_list_screen.h"
#include "widgets/navigation/navigator.h"
#include "core/app_scope.h"
#include "presentation/features/academic/notes/first_batch_notes.h"
#include "presentation/features/academic/worksheets/first_batch_worksheets.h"
#include "presentation/features/academic/schedules/schedules_screen.h"
#include "providers/auth_provider.h"

#include <QTimer>

MentorDashboard::MentorDashboard(QWidget* parent) : RoleHomePlaceholder(QStringLiteral("Mentor"), parent)
{
    // Once the screen is shown, refresh the profile.
    QTimer::singleShot(0, this, [this] { AppScope::read<AuthProvider>(this).fetchProfile(); });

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
