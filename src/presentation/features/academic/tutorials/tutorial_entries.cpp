/*
 * Opens the tutorial or performance screens for the first batch in the signed-in user's profile.
 * firstBatch reads the profile's batches array, and each entry point pushes its screen on the
 * context's navigator only when a batch comes back. Otherwise the user sees just the warning that
 * firstBatch shows.
 */
#include "presentation/features/academic/tutorials/tutorial_entries.h"

#include "core/app_scope.h"
#include "presentation/features/academic/performances/batch_performances_screen.h"
#include "presentation/features/academic/tutorials/student_tutorials_screen.h"
#include "presentation/features/academic/tutorials/tutor_tutorials_screen.h"
#include "providers/auth_provider.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"

namespace {

// The first batch of the signed-in user's profile; none (and a message) without one.
std::optional<BatchRecord> firstBatch(QWidget* context)
{
    // A missing profile counts as an empty list of batches.
    const auto& profile = AppScope::read<AuthProvider>(context).profile();
    const JsonArray batches = profile ? profile->batches() : JsonArray();
    // Only the first entry is looked at. It must be a map to build a BatchRecord, so a non-map
    // first entry gives the warning even if later entries are maps.
    if (batches.isEmpty() || !batches.first().isMap()) {
        MessageBar::showWarning(context, QStringLiteral("No batches yet"));
        return std::nullopt;
    }
    return BatchRecord(batches.first().toMap());
}

} // namespace

namespace TutorialEntries {

void openFirstBatchStudentTutorials(QWidget* context)
{
    if (const auto batch = firstBatch(context))
        Navigator::of(context).push(new StudentTutorialsScreen(*batch));
}

void openFirstBatchTutorTutorials(QWidget* context)
{
    if (const auto batch = firstBatch(context))
        Navigator::of(context).push(new TutorTutorialsScreen(*batch));
}

void openFirstBatchPerformances(QWidget* context)
{
    if (const auto batch = firstBatch(context))
        Navigator::of(context).push(new BatchPerformancesScreen(*batch));
}

} // namespace TutorialEntries
