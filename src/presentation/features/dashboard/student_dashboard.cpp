#include "presentation/features/dashboard/student_dashboard.h"

#include "presentation/features/chat/screens/chat_list_screen.h"
#include "core/app_scope.h"
#include "presentation/features/academic/notes/first_batch_notes.h"
#include "presentation/features/academic/worksheets/first_batch_worksheets.h"
#include "presentation/features/academic/schedules/schedules_screen.h"
#include "widgets/navigation/navigator.h"
#include "presentation/features/academic/coursework/coursework_entries.h"
#include "presentation/features/academic/tutorials/tutorial_entries.h"
#include "presentation/features/assistant/ask_zubbly_dialog.h"
#include "presentation/features/dashboard/student_dashboard_bloc.h"
#include "presentation/features/exams/exam_management/first_batch_exams.h"
#include "presentation/features/exams/taking/practice_run_entry.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/math_keyboard/math_field.h"
#include "platform/math_keyboard/math_field_controller.h"
#include "widgets/math_keyboard/math_keypad.h"
#include "widgets/writing_pad/writing_pad_widget.h"
#include "providers/auth_provider.h"
#include "widgets/icon_button.h"
#include "widgets/latex_rich_text.h"
#include "widgets/themed_label.h"

#include <QTimer>
#include <QVBoxLayout>

StudentDashboard::StudentDashboard(QWidget* parent) : RoleHomePlaceholder(QStringLiteral("Student"), parent)
{
    AppScope::read<StudentDashboardBloc>(this).add(FetchStudentDashboardSummary{});
    // Once the screen is shown, refresh the profile.
    QTimer::singleShot(0, this, [this] { AppScope::read<AuthProvider>(this).fetchProfile(); });

    addAction(QStringLiteral("Writing Pad"), QStringLiteral("openWritingPad"), [this] { openWritingPad(); });
    // Temporary: until the assessment and exam screens host the math keyboard.
    addAction(QStringLiteral("Math keyboard"), QStringLiteral("openMathKeyboard"), [this] { openMathKeyboard(); });
    // Temporary: the exams of the student's first batch, until the dashboard lists the batches.
    addAction(QStringLiteral("Exams"), QStringLiteral("openExams"), [this] { openFirstBatchExams(this); });
    // Temporary: the math assistant, until the dashboard has its assistant button.
    addAction(QStringLiteral("Ask Zubbly"), QStringLiteral("openAskZubbly"), [this] { AskZubblyDialog::show(this); });
    // Temporary: the questions of the student's grade as a practice run, until the learning path.
    addAction(QStringLiteral("Practice"), QStringLiteral("openPractice"), [this] { openPracticeRun(this); });

    // Temporary: the learning path of the first batch and the assignments, until the dashboard lists them.
    addAction(QStringLiteral("Learning Path"), QStringLiteral("openLearningPath"),
              [this] { CourseworkEntries::openFirstBatchLearningPath(this); });
    addAction(QStringLiteral("My Assignments"), QStringLiteral("openAssignments"),
              [this] { CourseworkEntries::openStudentAssignments(this); });

    // Temporary: the tutorials of the first batch, until the dashboard lists them.
    addAction(QStringLiteral("Tutorials"), QStringLiteral("openTutorials"),
              [this] { TutorialEntries::openFirstBatchStudentTutorials(this); });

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

void StudentDashboard::openWritingPad()
{
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(Spacing::md, Spacing::md, Spacing::md, Spacing::md);
    layout->addWidget(new WritingPadWidget([page] { Navigator::of(page).pop(); }));
    Navigator::of(this).push(page);
}

void StudentDashboard::openMathKeyboard()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("mathKeyboardPage"));
    page->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(Spacing::xl, Spacing::sm, Spacing::xl, Spacing::xl);
    layout->setSpacing(14);
    auto* back = new IconButton(AppIcon::arrowBack);
    connect(back, &QAbstractButton::clicked, page, [page] { Navigator::of(page).pop(); });
    layout->addWidget(back, 0, Qt::AlignLeft);
    const TextStyle question{ThemeContextExtension(this).textColor(), 19.0, 500};
    layout->addWidget(new LatexRichText(
        QStringLiteral("Simplify $\\frac{x^2 - 1}{x - 1}$ for $x \\ne 1$."),
        question));
    auto* field = new MathField;
    field->setHintText(QStringLiteral("Use math keyboard..."));
    field->setMathPixelSize(LatexRichText::mathStyle(question).pixelSize);
    layout->addWidget(field);
    auto* tex = new ThemedLabel(QString(), TextTone::text54);
    tex->setObjectName(QStringLiteral("mathKeyboardTex"));
    tex->setTextFormat(Qt::PlainText);
    connect(&field->controller(), &MathFieldController::texChanged, tex, &QLabel::setText);
    layout->addWidget(tex);
    layout->addStretch();
    layout->addWidget(new MathKeypad(field), 0, Qt::AlignHCenter);
    Navigator::of(this).push(page);
    field->setFocus();
}
