/*
 * Lists one grade's assessment questions as cards in a scroll area, under a bar with a back
 * button, a grade picker and an add button. reload asks the client for the chosen grade and
 * handles the reply asynchronously. It keeps the questions, an empty list on failure, sets the
 * status text, rebuilds the cards through showList and emits loaded. Each card opens either the
 * editor or the taking screen on its own copy of the question. A true result from the editor
 * triggers another reload.
 */
#include "presentation/features/exams/editor/question_list_page.h"

#include "presentation/features/exams/taking/assessment_taking_screen.h"

#include "core/navigation/navigator.h"
#include "presentation/features/exams/editor/assessment_question_form_screen.h"
#include "presentation/features/exams/editor/editor_widgets.h"
#include "records/assessment_question_rules.h"
#include "widgets/icon_button.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

QuestionListPage::QuestionListPage(int grade, QWidget* parent)
    : QWidget(parent), m_grade(new QComboBox), m_status(new QLabel), m_list(new QVBoxLayout)
{
    setObjectName(QStringLiteral("questionListPage"));
    setAutoFillBackground(true);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 16, 8);
    auto* back = new IconButton(AppIcon::arrowBack);
    connect(back, &IconButton::clicked, this, [this] { Navigator::of(this).pop(); });
    bar->addWidget(back);
    auto* title = new QLabel(QStringLiteral("Assessment Questions"));
    QFont font = EditorLook::scaled(title->font(), 1.35);
    font.setBold(true);
    title->setFont(font);
    bar->addWidget(title, 1);
    m_grade->setObjectName(QStringLiteral("grade"));
    // Each item's data is its grade number. For grade 8 findData gives index 7; a grade outside
    // 1–12 gives -1, which leaves the box with no current item.
    for (int g = 1; g <= 12; ++g)
        m_grade->addItem(QStringLiteral("Grade ") + QString::number(g), g);
    m_grade->setCurrentIndex(m_grade->findData(grade));
    // activated fires only on a user's choice, so the constructor's setCurrentIndex does not
    // reload; the explicit reload at the end does.
    connect(m_grade, &QComboBox::activated, this, &QuestionListPage::reload);
    bar->addWidget(m_grade);
    auto* add = EditorLook::iconButton(AppIcon::add, AppColors::primary, QStringLiteral("Add question"), 40);
    add->setObjectName(QStringLiteral("addQuestion"));
    connect(add, &QToolButton::clicked, this, [this] { openEditor(std::nullopt); });
    bar->addWidget(add);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 8, 24, 24);
    // Plain text, so an error message is shown as it is and not read as markup.
    m_status->setTextFormat(Qt::PlainText);
    column->addWidget(m_status);
    column->addLayout(m_list);
    column->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(scroll, 1);
    reload();
}

void QuestionListPage::reload()
{
    m_status->setText(QStringLiteral("Loading..."));
    m_status->show();
    // The list already on screen stays until the reply arrives and showList replaces it.
    m_client.byGrade(m_grade->currentData().toInt(), QStringLiteral("Failed to load questions"))
        .then(this, [this](const Result<QList<AssessmentQuestion>>& result) {
            // A failure leaves an empty list with the error as status. Success with no questions
            // shows the empty-grade message. Success with questions clears the status, which then
            // hides.
            m_questions = result.ok() ? result.value() : QList<AssessmentQuestion>();
            m_status->setText(result.ok() ? (m_questions.isEmpty() ? QStringLiteral("No questions for this grade yet.") : QString())
                                          : result.error());
            m_status->setVisible(!m_status->text().isEmpty());
            showList();
            Q_EMIT loaded();
        });
}

void QuestionListPage::showList()
{
    // takeAt(0) until it returns null empties the layout; each card widget and its layout item are
    // deleted.
    while (QLayoutItem* item = m_list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // std::as_const keeps the range loop from detaching the QList.
    for (const AssessmentQuestion& question : std::as_const(m_questions)) {
        auto* card = new EditorCard;
        card->setObjectName(QStringLiteral("questionCard"));
        auto* row = new QHBoxLayout;
        auto* text = new QLabel(QuestionType::label(question.type()) + QStringLiteral(" · ") + question.questionText());
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        row->addWidget(text, 1);
        auto* edit = EditorLook::textButton(AppIcon::label, QStringLiteral("Edit"));
        edit->setObjectName(QStringLiteral("editQuestion"));
        // The question is captured by value, so each button keeps its own copy even after reload
        // replaces m_questions.
        connect(edit, &QPushButton::clicked, this, [this, question] { openEditor(question); });
        row->addWidget(edit);
        auto* tryIt = EditorLook::textButton(AppIcon::preview, QStringLiteral("Try"));
        tryIt->setObjectName(QStringLiteral("tryQuestion"));
        connect(tryIt, &QPushButton::clicked, this, [this, question] {
            // Try opens the taking screen on this single question, without saving anything.
            Navigator::of(this).push(new AssessmentTakingScreen(AssessmentRunOptions{question, std::nullopt, std::nullopt, {}}));
        });
        row->addWidget(tryIt);
        card->body()->addLayout(row);
        m_list->addWidget(card);
    }
}

void QuestionListPage::openEditor(const std::optional<AssessmentQuestion>& question)
{
    // The editor is given the grade currently chosen in the box, not the grade the page was built
    // with.
    auto* editor = new AssessmentQuestionFormScreen(m_grade->currentData().toInt(), question, false);
    Navigator::of(this).push(editor).then(this, [this](const QVariant& saved) {
        // toBool is false for an invalid QVariant, so closing the editor without a result keeps
        // the list as it is.
        if (saved.toBool())
            reload();
    });
}
