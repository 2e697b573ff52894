/*
 * Lays out the grading dialog for one submission: a heading, the automatic total, a box per short
 * answer with a marks field, and the button row. Boxes are built on demand by a SliceLoader, so
 * marks live in m_texts by question id rather than in widgets. Each edit writes there, and
 * grades() hands m_texts to the sheet, which fills untouched questions with their starting text.
 * Save emits saveRequested without closing, and setSaving locks the button while the screen saves.
 */
#include "presentation/features/exams/exam_results/grade_dialog.h"

#include "widgets/navigation/dialog_button_row.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/look.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/slice_loader.h"
#include "widgets/themed_label.h"
#include "core/text/outside_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

// The sheet is copied into m_sheet; the row builder below reads m_sheet, not the argument, because
// rows can be made later.
GradeDialog::GradeDialog(const GradingSheet& sheet, QWidget* parent) : QDialog(parent), m_sheet(sheet)
{
    setObjectName(QStringLiteral("gradeDialog"));
    const QString title = QStringLiteral("Grade: ") + sheet.submission().studentName();
    setWindowTitle(title);
    setMinimumWidth(440);

    auto* heading = new ThemedLabel(title);
    heading->setObjectName(QStringLiteral("gradeTitle"));
    heading->setFont(AppFonts::font(FontTokens::dialogTitle));

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 6, 0);
    column->setSpacing(10);
    // The total is shown as plain text so a score string is never read as markup.
    auto* total = new QLabel(QStringLiteral("Total Auto-Graded Score: ") + sheet.submission().totalScoreText());
    total->setObjectName(QStringLiteral("autoScore"));
    total->setTextFormat(Qt::PlainText);
    total->setFont(AppFonts::font(TextRole::label));
    Look::setTextColor(total, AppColors::greenAccent);
    column->addWidget(total);

    // The marks as typed, by question; a field never built keeps its starting text.
    for (const auto& [questionId, text] : sheet.fields())
        m_texts.insert(questionId, text);
    // The answers come in slices as the list scrolls: a submission of thousands builds what is seen.
    const QList<ExamAnswer>& answers = m_sheet.shortAnswers();
    // Makes the box for answer i when the loader asks for it; until then that answer has no
    // widgets and no entry in m_fields.
    auto* rows = new SliceLoader(column, int(answers.size()), [this, &answers](int i) -> QWidget* {
        const ExamAnswer& answer = answers.at(i);
        const QString questionId = answer.questionId();
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("shortAnswerBox"));
        box->setAttribute(Qt::WA_StyledBackground);
        Look::setSurface(box, Surface::glassBox);
        auto* caption = new ThemedLabel(QStringLiteral("Answer:"), TextTone::text60);
        caption->setFont(AppFonts::font(TextRole::caption));
        // The student's text as far as a box can show it.
        auto* text = new ThemedLabel(OutsideText::cut(answer.textAnswer().value_or(QString())));
        text->setObjectName(QStringLiteral("answerText"));
        text->setFont(AppFonts::font(TextRole::bodyLarge));
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The field opens on its question's kept text, seeded above from the sheet's starting
        // marks.
        auto* field = new QLineEdit(m_texts.value(questionId, QStringLiteral("0")));
        field->setObjectName(QStringLiteral("marks"));
        field->setFixedWidth(60);
        field->setAlignment(Qt::AlignCenter);
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        // Every edit is stored under the question id at once; grades() reads these texts, never
        // the fields themselves.
        connect(field, &QLineEdit::textChanged, this, [this, questionId](const QString& value) { m_texts.insert(questionId, value); });
        // A question seen twice keeps the field built first, so marksField stays stable.
        if (!m_fields.contains(questionId))
            m_fields.insert(questionId, field);
        auto* marksRow = new QHBoxLayout;
        auto* marksLabel = new ThemedLabel(QStringLiteral("Marks:"), TextTone::text70);
        marksLabel->setFont(AppFonts::font(TextRole::body));
        marksRow->addWidget(marksLabel);
        marksRow->addWidget(field);
        marksRow->addStretch();
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(14, 12, 14, 12);
        boxLayout->setSpacing(6);
        boxLayout->addWidget(caption);
        boxLayout->addWidget(text);
        boxLayout->addLayout(marksRow);
        return box;
    });
    rows->setObjectName(QStringLiteral("answerRows"));
    // With no short answers this note stands in for the rows, and the save button below is left
    // out too.
    if (sheet.shortAnswers().isEmpty()) {
        auto* none = new ThemedLabel(QStringLiteral("No short answers to grade."), TextTone::text60);
        none->setObjectName(QStringLiteral("nothingToGrade"));
        none->setFont(AppFonts::font(TextRole::body));
        column->addWidget(none);
    }
    column->addStretch();

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    // The scroll area asks for its content's height plus 4, capped at 420: content hinting 300
    // gives 304, content hinting 900 gives 420 and scrolls.
    scroll->setMinimumHeight(qMin(420, content->sizeHint().height() + 4));

    auto* buttons = new DialogButtonRow(this, QStringLiteral("cancelGrades"));
    buttons->cancelButton()->setCursor(Qt::PointingHandCursor);
    if (!sheet.shortAnswers().isEmpty()) {
        m_save = buttons->addButton(QStringLiteral("Save Grades"), QStringLiteral("saveGrades"));
        m_save->setCursor(Qt::PointingHandCursor);
        // The dialog stays open; the screen decides when it closes and can call setSaving
        // meanwhile.
        connect(m_save, &QPushButton::clicked, this, [this] { Q_EMIT saveRequested(grades()); });
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(14);
    layout->addWidget(heading);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
}

// Does nothing when no save button was made.
void GradeDialog::setSaving(bool saving)
{
    if (m_save)
        m_save->setEnabled(!saving);
}

QList<std::pair<QString, JsonValue>> GradeDialog::grades() const
{
    return m_sheet.grades(m_texts);
}
