#include "presentation/features/dashboard/mentor_dashboard.h"

#include "core/app_scope.h"
#include "presentation/features/academic/notes/first_batch_notes.h"
#include "providers/auth_provider.h"

#include <QTimer>

MentorDashboard::MentorDashboard(QWidget* parent) : RoleHomePlaceholder(QStringLiteral("Mentor"), parent)
{
    // Once the screen is shown, refresh the profile.
    QTimer::singleShot(0, this, [this] { AppScope::read<AuthProvider>(this).fetchProfile(); });
    // Temporary: the notes of the first batch, until the dashboard lists the batches.
    addAction(QStringLiteral("Notes"), QStringLiteral("openNotes"), [this] { openFirstBatchNotes(this); });
}
