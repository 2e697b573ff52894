/*
 * Opens the question editor's practice mode and shows what it returns. openPracticeQuestionTrial
 * pushes an editor for a new question in practice mode. When the navigator hands back the screen's
 * result, the returned questions appear in a read-only dialog whose text comes from
 * practiceListSummary, and an empty result shows nothing.
 */
#include "presentation/features/exams/editor/ai_variations/practice_question_trial.h"

#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/navigator.h"
#include "presentation/features/exams/editor/assessment_question_form_screen.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStringList>
#include <QVBoxLayout>
#include <QVariant>

QString practiceListSummary(const QList<AssessmentQuestion>& questions)
{
    QStringList blocks;
    for (int i = 0; i < questions.size(); ++i) {
        const AssessmentQuestion& question = questions[i];
        // Numbering starts at 1; the head is followed by the question text and the answers, each
        // indented three spaces.
        QString head = QString::number(i + 1) + QStringLiteral(". ") + question.typeText();
        if (question.isClasswork())
            head += QStringLiteral(" · Classwork");
        blocks.append(head + QStringLiteral("\n   ") + question.questionText() + QStringLiteral("\n   Answers: [")
                      + question.correctAnswers().join(QStringLiteral(", ")) + QLatin1Char(']'));
    }
    // Blocks are separated by a blank line, and an empty list gives an empty string.
    return blocks.join(QStringLiteral("\n\n"));
}

void openPracticeQuestionTrial(QWidget* from)
{
    // The grade a syllabus node's course would give.
    constexpr int trialGrade = 8;
    // std::nullopt asks for a new question and true turns on practice mode, so the screen shows no
    // grade picker and the grade stays trialGrade.
    Navigator::of(from).push(new AssessmentQuestionFormScreen(trialGrade, std::nullopt, true)).then(from, [from](const QVariant& result) {
        // A result that holds no question list converts to an empty list and, like a save that
        // returns no questions, shows no dialog.
        const auto questions = result.value<QList<AssessmentQuestion>>();
        if (questions.isEmpty())
            return;
        auto* dialog = new QDialog;
        dialog->setObjectName(QStringLiteral("practiceListDialog"));
        dialog->setWindowTitle(QStringLiteral("Practice questions"));
        dialog->resize(560, 420);
        auto* layout = new QVBoxLayout(dialog);
        const qsizetype count = questions.size();
        auto* title = new QLabel(QStringLiteral("The editor returned %1 practice %2:")
                                     .arg(count)
                                     .arg(count == 1 ? QStringLiteral("question") : QStringLiteral("questions")));
        title->setTextFormat(Qt::PlainText);
        layout->addWidget(title);
        auto* list = new QPlainTextEdit(practiceListSummary(questions));
        list->setObjectName(QStringLiteral("practiceList"));
        list->setReadOnly(true);
        layout->addWidget(list, 1);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
        // The Close button emits rejected, which closes the dialog through reject.
        QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
        layout->addWidget(buttons);
        Dialogs::show(from, dialog);
    });
}
