/*
 * Creates each screen the student's dashboard can open, passing the embedded flag and the back
 * callback straight through to that screen's constructor. batchScreen picks the screen by exact,
 * case-sensitive key, so "Worksheets" must stay capitalised while the other keys are lower case.
 * An unknown key gives null, so callers must check the result. learningPath reuses the
 * "learning_path" branch of batchScreen rather than building its own screen.
 */
#include "presentation/features/dashboard/student/student_destinations.h"

#include "presentation/features/academic/assignments/student_assignments_screen.h"
#include "presentation/features/academic/learning_path/learning_path_screen.h"
#include "presentation/features/academic/notes/batch_notes_screen.h"
#include "presentation/features/academic/schedules/schedules_screen.h"
#include "presentation/features/academic/tutorials/student_tutorials_screen.h"
#include "presentation/features/academic/worksheets/batch_worksheets_screen.h"
#include "presentation/features/chat/screens/chat_list_screen.h"
#include "presentation/features/exams/exam_management/exam_management_screen.h"

namespace StudentDestinations {

QWidget* batchScreen(const QString& key, const BatchRecord& batch, bool isEmbedded, std::function<void()> onBack)
{
    // Keys are tested in order and matched exactly; no parent is passed here, so the caller
    // decides where the new widget lives.
    if (key == QLatin1String("exams"))
        return new ExamManagementScreen(batch, isEmbedded, std::move(onBack));
    if (key == QLatin1String("Worksheets"))
        return new BatchWorksheetsScreen(batch, isEmbedded, std::move(onBack));
    if (key == QLatin1String("notes"))
        return new BatchNotesScreen(batch, isEmbedded, std::move(onBack));
    if (key == QLatin1String("tutorials"))
        return new StudentTutorialsScreen(batch, isEmbedded, std::move(onBack));
    if (key == QLatin1String("learning_path"))
        return new LearningPathScreen(batch, isEmbedded, std::move(onBack));
    return nullptr;
}

// Schedules, assignments and the chat list need no batch or back callback, only whether they sit
// embedded in the dashboard.
QWidget* schedules(bool isEmbedded) { return new SchedulesScreen(isEmbedded); }

QWidget* learningPath(const BatchRecord& batch, bool isEmbedded)
{
    // An empty std::function is passed as onBack; the literal must match the key tested in
    // batchScreen, or this returns null.
    return batchScreen(QStringLiteral("learning_path"), batch, isEmbedded, {});
}

QWidget* assignments(bool isEmbedded) { return new StudentAssignmentsScreen(isEmbedded); }

QWidget* chatList(bool isEmbedded) { return new ChatListScreen(isEmbedded); }

} // namespace StudentDestinations
