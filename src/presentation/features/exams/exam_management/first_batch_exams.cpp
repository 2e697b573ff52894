/*
 * Reads the signed-in profile's batches and pushes the exam screen for the first one. When there
 * is no profile, the list is empty, or the first entry is not a map, it shows a warning instead.
 */
#include "presentation/features/exams/exam_management/first_batch_exams.h"

#include "core/app_scope.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "presentation/features/exams/exam_management/exam_management_screen.h"
#include "providers/auth_provider.h"

void openFirstBatchExams(QWidget* context)
{
    const auto& profile = AppScope::read<AuthProvider>(context).profile();
    // With no profile the list is empty, so that case also ends in the warning.
    const JsonArray batches = profile ? profile->batches() : JsonArray();
    if (batches.isEmpty() || !batches.first().isMap()) {
        MessageBar::showWarning(context, QStringLiteral("No batches yet"));
        return;
    }
    Navigator::of(context).push(new ExamManagementScreen(BatchRecord(batches.first().toMap())));
}
