/*
 * Opens two screens from a widget's navigator. One is the learning path of the first batch in the
 * signed-in profile, with a warning bar when there is none. The other is the tutor's assignment
 * management, wrapped in a titled PageScaffold.
 */
#include "presentation/features/academic/coursework/coursework_entries.h"

#include "core/app_scope.h"
#include "presentation/features/academic/assignments/tutor_manage_assignments_screen.h"
#include "presentation/features/academic/learning_path/student_learning_path_screen.h"
#include "providers/auth_provider.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/page_scaffold.h"

namespace {

// The tutor's list draws no frame of its own: this page gives it a title
// bar with a back arrow and the backdrop.
class ManagedAssignmentsPage : public PageScaffold {
public:
    ManagedAssignmentsPage()
        : PageScaffold({.title = QStringLiteral("Manage Assignments"), .strip = ScreenTitleBar::Strip::glass})
    {
        setObjectName(QStringLiteral("managedAssignmentsPage"));
        setBody(new TutorManageAssignmentsScreen(true));
    }
};

} // namespace

namespace CourseworkEntries {

void openFirstBatchLearningPath(QWidget* context)
{
    // No profile yields an empty batch list, which takes the same warning path as a profile
    // without batches.
    const auto& profile = AppScope::read<AuthProvider>(context).profile();
    const JsonArray batches = profile ? profile->batches() : JsonArray();
    // Only the first batch is considered. If it is not a map, the warning is shown even when later
    // batches exist.
    if (batches.isEmpty() || !batches.first().isMap()) {
        MessageBar::showWarning(context, QStringLiteral("No batches yet"));
        return;
    }
    Navigator::of(context).push(new StudentLearningPathScreen(BatchRecord(batches.first().toMap())));
}

// Each call pushes a fresh page with its own screen, which starts its own load.
void openManagedAssignments(QWidget* context) { Navigator::of(context).push(new ManagedAssignmentsPage); }

} // namespace CourseworkEntries
