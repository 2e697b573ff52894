/*
 * Opens BatchWorksheetsScreen for the first entry of the signed-in profile's batches, or warns
 * when there is no profile, no batch, or the first entry is not a map.
 */
#include "presentation/features/academic/worksheets/first_batch_worksheets.h"

#include "core/app_scope.h"
#include "presentation/features/academic/worksheets/batch_worksheets_screen.h"
#include "providers/auth_provider.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"

void openFirstBatchWorksheets(QWidget* context)
{
    const auto& profile = AppScope::read<AuthProvider>(context).profile();
    const JsonArray batches = profile ? profile->batches() : JsonArray();
    if (batches.isEmpty() || !batches.first().isMap()) {
        MessageBar::showWarning(context, QStringLiteral("No batches yet"));
        return;
    }
    Navigator::of(context).push(new BatchWorksheetsScreen(BatchRecord(batches.first().toMap())));
}
