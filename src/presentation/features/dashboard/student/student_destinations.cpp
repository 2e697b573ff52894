#include "presentation/features/dashboard/student/student_destinations.h"

#include "presentation/features/academic/assignments/student_assignments_screen.h"
#include "presentation/features/academic/learning_path/student_learning_path_screen.h"
#include "presentation/features/academic/notes/batch_notes_screen.h"
#include "presentation/features/academic/schedules/schedules_screen.h"
#include "presentation/features/academic/worksheets/batch_worksheets_screen.h"
#include "presentation/features/chat/screens/chat_list_screen.h"
#include "presentation/features/exams/exam_management/exam_management_screen.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/metrics.h"
#include "widgets/themed_label.h"
#include "widgets/page_scaffold.h"

#include <QVBoxLayout>

namespace {

// Stand-in for a screen whose feature is not built yet: its title and a line
// saying it is on its way.
QWidget* comingSoon(const QString& title, bool isEmbedded, std::function<void()> onBack)
{
    auto* page = new PageScaffold({.title = title, .isEmbedded = isEmbedded, .onBack = std::move(onBack)});
    page->setObjectName(QStringLiteral("comingSoonScreen"));
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setSpacing(Spacing::md);
    layout->addStretch();
    auto* text = new ThemedLabel(QStringLiteral("This page will be available soon."), TextTone::text60);
    text->setFont(AppFonts::font(FontTokens::statusMessage));
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    layout->addStretch();
    page->setBody(body);
    return page;
}

QString batchName(const BatchRecord& batch) { return batch.name().value_or(QString()); }

} // namespace

namespace StudentDestinations {

QWidget* batchScreen(const QString& key, const BatchRecord& batch, bool isEmbedded, std::function<void()> onBack)
{
    if (key == QLatin1String("exams"))
        return new ExamManagementScreen(batch, isEmbedded, std::move(onBack));
    if (key == QLatin1String("Worksheets"))
        return new BatchWorksheetsScreen(batch, isEmbedded, std::move(onBack));
    if (key == QLatin1String("notes"))
        return new BatchNotesScreen(batch, isEmbedded, std::move(onBack));
    if (key == QLatin1String("tutorials")) // Stand-in until the tutorials screen lands.
        return comingSoon(QStringLiteral("Tutorials — ") + batchName(batch), isEmbedded, std::move(onBack));
    if (key == QLatin1String("learning_path"))
        return new StudentLearningPathScreen(batch, isEmbedded, std::move(onBack));
    return nullptr;
}

QWidget* schedules(bool isEmbedded) { return new SchedulesScreen(isEmbedded); }

QWidget* learningPath(const BatchRecord& batch, bool isEmbedded)
{
    return batchScreen(QStringLiteral("learning_path"), batch, isEmbedded, {});
}

QWidget* assignments(bool isEmbedded) { return new StudentAssignmentsScreen(isEmbedded); }

QWidget* chatList(bool isEmbedded) { return new ChatListScreen(isEmbedded); }

} // namespace StudentDestinations
