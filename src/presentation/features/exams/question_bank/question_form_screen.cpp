/*
 * Builds the add or edit question page from a CourseQuestionDraft and keeps the draft in step with
 * its widgets. The type, chapter, topic, tick and true/false controls write to the draft as they
 * change; the text fields are read back only in draft(), when Save is pressed. The chapter list
 * comes from the chosen course's syllabus and the topic list from the chosen chapter. The answer
 * area is a stack of four pages, one shown per type. Saving goes through QuestionFormModel, whose
 * signals swap Save for a spinner, close the page with true, or show the failure text.
 */
#include "presentation/features/exams/question_bank/question_form_screen.h"

#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/choice_button.h"
#include "widgets/dropdown_field.h"
#include "widgets/spinner.h"
#include "widgets/text_area_field.h"
#include "widgets/slice_loader.h"
#include "widgets/text_field.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int maxFormWidth = 720;

ThemedLabel* heading(const QString& text)
{
    auto* label = new ThemedLabel(text);
    label->setFont(AppFonts::font(FontTokens::formSection));
    return label;
}

// The page of the answer section, with no margins of its own.
QWidget* sectionPage(QVBoxLayout*& layout)
{
    auto* page = new QWidget;
    layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::sm);
    return page;
}

// A bordered box of the form's field outline.
class OutlinedBox : public QWidget {
public:
    OutlinedBox() { setAttribute(Qt::WA_StyledBackground, false); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ThemeContextExtension(this).glassBorder(), 1));
        painter.setBrush(Qt::NoBrush);
        // Inset by half a pixel so the 1 px border falls on whole pixels and is not cut at the
        // widget's edges.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radius::md, Radius::md);
    }
};

} // namespace

// The draft comes from CourseQuestionDraft::open with the existing question and courseId, and
// every field below starts from it.
QuestionFormScreen::QuestionFormScreen(const QList<CourseRecord>& courses, const QString& courseId,
                                       const std::optional<CourseQuestion>& existingQuestion, QWidget* parent)
    : PageScaffold({.title = existingQuestion ? QStringLiteral("Edit Question") : QStringLiteral("Add Question"),
                    .background = Background::window,
                    .strip = ScreenTitleBar::Strip::glass,
                    .maxWidth = maxFormWidth,
                    .scrolls = true},
                   parent),
      m_courses(courses), m_draft(CourseQuestionDraft::open(existingQuestion, courseId)), m_model(existingQuestion),
      m_save(new QPushButton(QStringLiteral("Save"))), m_savingSpinner(new Spinner(20)),
      m_type(new DropdownField(QStringLiteral("Question Type"))),
      m_chapter(new DropdownField(QStringLiteral("Chapter (Optional)"))),
      m_topic(new DropdownField(QStringLiteral("Topic (Optional)"))),
      m_text(new TextAreaField(QStringLiteral("Question Text"), 3)), m_marks(new TextField(QStringLiteral("Marks"))),
      m_answers(new QStackedWidget), m_optionRows(new QVBoxLayout), m_true(new ChoiceButton(ChoiceButton::Kind::radio, QStringLiteral("True"))),
      m_false(new ChoiceButton(ChoiceButton::Kind::radio, QStringLiteral("False"))),
      m_shortAnswer(new TextField(QStringLiteral("Correct Answer (Exact Match)")))
{
    setObjectName(QStringLiteral("questionFormScreen"));
    m_save->setObjectName(QStringLiteral("save"));
    m_save->setFlat(true);
    m_save->setCursor(Qt::PointingHandCursor);
    m_save->setFont(AppFonts::font(FontTokens::titleBarAction));
    Look::setButton(m_save, ButtonVariant::text, ButtonShape::pill);
    m_savingSpinner->setObjectName(QStringLiteral("savingSpinner"));
    m_savingSpinner->setColor(AppColors::primary);
    m_savingSpinner->hide();
    // Save and the spinner share the title bar; showSaving keeps only one of them visible.
    titleBar()->addAction(m_save);
    titleBar()->addAction(m_savingSpinner);
    connect(m_save, &QPushButton::clicked, this, &QuestionFormScreen::saveQuestion);
    connect(&m_model, &QuestionFormModel::changed, this, [this] { showSaving(m_model.isSaving()); });
    connect(&m_model, &QuestionFormModel::saved, this, [this] { Navigator::of(this).pop(true); });
    // The form's failures are worded without red: the bar's default colour.
    connect(&m_model, &QuestionFormModel::saveFailed, this, [this](const QString& message) {
        MessageBar::show(this, message, MessageBar::defaultColor());
    });

    m_type->setObjectName(QStringLiteral("questionType"));
    QList<std::pair<QString, QVariant>> types;
    for (const auto& [label, value] : CourseQuestionDraft::types())
        types.append({label, value});
    // The draft's type is the entry shown as chosen.
    m_type->setItems(types, m_draft.type);
    // activated fires only on the user's choice, so filling the list here changes nothing in the
    // draft.
    connect(m_type, &QComboBox::activated, this, [this](int index) {
        m_draft.type = m_type->itemData(index).toString();
        showAnswerSection();
    });

    m_chapter->setObjectName(QStringLiteral("chapter"));
    m_topic->setObjectName(QStringLiteral("topic"));
    connect(m_chapter, &QComboBox::activated, this, [this](int index) {
        const QVariant value = m_chapter->itemData(index);
        // The placeholder entry carries an empty QVariant and is not a chapter.
        if (!value.isValid())
            return;
        m_draft.chapter = value.toString();
        // A topic belongs to its chapter, so a new chapter clears it before the topic list is
        // rebuilt.
        m_draft.topic.reset();
        showTopics();
    });
    connect(m_topic, &QComboBox::activated, this, [this](int index) {
        const QVariant value = m_topic->itemData(index);
        if (value.isValid())
            m_draft.topic = value.toString();
    });

    m_text->setObjectName(QStringLiteral("questionText"));
    m_text->setText(m_draft.text);
    m_marks->setObjectName(QStringLiteral("marks"));
    m_marks->setText(m_draft.marks);
    // Only a hint for the input method's keyboard; the field still takes any text.
    m_marks->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);

    // The answer section of each type.
    QVBoxLayout* choice = nullptr;
    m_choicePage = sectionPage(choice);
    choice->addWidget(heading(QStringLiteral("Options & Correct Answer:")));
    m_optionRows->setSpacing(10);
    choice->addLayout(m_optionRows);
    // The option rows go into m_optionRows, which sits inside the choice page.
    buildOptionRows();

    QVBoxLayout* trueFalse = nullptr;
    m_trueFalsePage = sectionPage(trueFalse);
    trueFalse->addWidget(heading(QStringLiteral("Correct Answer:")));
    auto* box = new OutlinedBox;
    auto* radios = new QVBoxLayout(box);
    radios->setContentsMargins(8, 6, 8, 6);
    radios->setSpacing(2);
    m_true->setObjectName(QStringLiteral("trueAnswer"));
    m_false->setObjectName(QStringLiteral("falseAnswer"));
    radios->addWidget(m_true);
    radios->addWidget(m_false);
    (m_draft.trueIsCorrect ? m_true : m_false)->setChecked(true);
    // The draft follows the True button alone, its checked state being the stored answer.
    connect(m_true, &QAbstractButton::toggled, this, [this](bool on) { m_draft.trueIsCorrect = on; });
    trueFalse->addWidget(box);

    QVBoxLayout* shortAnswer = nullptr;
    m_shortAnswerPage = sectionPage(shortAnswer);
    m_shortAnswer->setObjectName(QStringLiteral("shortAnswer"));
    m_shortAnswer->setText(m_draft.shortAnswer);
    shortAnswer->addWidget(m_shortAnswer);

    // The page for types without an answer section is empty.
    m_noAnswerPage = new QWidget;
    m_choicePage->setObjectName(QStringLiteral("choiceAnswers"));
    m_noAnswerPage->setObjectName(QStringLiteral("noAnswer"));
    for (QWidget* page : {m_choicePage, m_trueFalsePage, m_shortAnswerPage, m_noAnswerPage})
        m_answers->addWidget(page);

    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, Spacing::md, 0, Spacing::xxl);
    column->setSpacing(18);
    column->addWidget(m_type);
    column->addWidget(m_chapter);
    column->addWidget(m_topic);
    column->addWidget(m_text);
    column->addWidget(m_marks);
    column->addWidget(m_answers);
    column->addStretch();
    setBody(form);

    // Chapters, and through them topics, are filled once the layout exists; showAnswerSection then
    // picks the page for the draft's type.
    showChapters();
    showAnswerSection();
}

void QuestionFormScreen::buildOptionRows()
{
    // The rows come in slices as the page scrolls: a stored question of
    // thousands of options builds what is seen; the others keep their texts
    // in the draft.
    auto* rows = new SliceLoader(m_optionRows, int(m_draft.options.size()), [this](int i) -> QWidget* {
        // Builds row i, numbered from one on screen: option 1 is index 0.
        auto* tick = new ChoiceButton(ChoiceButton::Kind::tick);
        tick->setObjectName(QStringLiteral("optionTick%1").arg(i + 1));
        // As tall as the field's outline, so the box sits at its middle.
        tick->setFixedHeight(56);
        tick->setAccessibleName(QStringLiteral("Option %1 is correct").arg(i + 1));
        // QList::value gives false for an index past the draft's ticks, so such a box starts
        // clear.
        tick->setChecked(m_draft.ticks.value(i));
        auto* field = new TextField(QStringLiteral("Option %1").arg(i + 1));
        field->setObjectName(QStringLiteral("option%1").arg(i + 1));
        field->setText(m_draft.options.at(i));
        connect(tick, &QAbstractButton::clicked, this, [this, i](bool checked) {
            // The draft settles the ticks and syncTicks shows them all, so a change the draft
            // makes to other options is seen at once.
            m_draft.setTick(i, checked);
            syncTicks();
        });
        auto* line = new QWidget;
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(Spacing::xs);
        row->addWidget(tick, 0, Qt::AlignBottom);
        row->addWidget(field, 1);
        // Kept for syncTicks and draft(), which reach the built rows through these lists.
        m_tickBoxes.append(tick);
        m_optionFields.append(field);
        return line;
    });
    rows->setObjectName(QStringLiteral("optionRows"));
    syncTicks();
}

void QuestionFormScreen::syncTicks()
{
    for (int i = 0; i < m_tickBoxes.size(); ++i) {
        // The blocker keeps setChecked from firing the box's signals while it is brought in line
        // with the draft.
        const QSignalBlocker quiet(m_tickBoxes[i]);
        m_tickBoxes[i]->setChecked(m_draft.ticks.value(i));
    }
}

void QuestionFormScreen::showChapters()
{
    const std::optional<CourseRecord> course = CourseRecord::find(m_courses, m_draft.courseId);
    const QStringList chapters = course ? titlesOf(course->syllabus()) : QStringList();
    // Without the course, or with an empty syllabus, the chapter box is disabled and holds one
    // placeholder.
    if (chapters.isEmpty()) {
        m_chapter->setItems({{QStringLiteral("No chapters (Add Syllabus first)"), QVariant()}}, QVariant());
        m_chapter->setEnabled(false);
    } else {
        QList<std::pair<QString, QVariant>> items;
        for (const QString& title : chapters)
            items.append({title, title});
        // Shown as chosen only when the syllabus still has it; the draft keeps it either way.
        m_chapter->setItems(items, m_draft.chapter ? QVariant(*m_draft.chapter) : QVariant());
        m_chapter->setEnabled(true);
    }
    // The topics depend on the chapter, so they follow every chapter refresh.
    showTopics();
}

void QuestionFormScreen::showTopics()
{
    const std::optional<CourseRecord> course = CourseRecord::find(m_courses, m_draft.courseId);
    const std::optional<SyllabusNode> chapter =
        course && m_draft.chapter ? course->chapterTitled(*m_draft.chapter) : std::nullopt;
    // The topic box shows only when the draft's chapter is one the course's syllabus has;
    // otherwise nothing else is set.
    m_topic->setVisible(chapter.has_value());
    if (!chapter)
        return;
    const QStringList topics = titlesOf(chapter->topics());
    if (topics.isEmpty()) {
        m_topic->setItems({{QStringLiteral("No topics available"), QVariant()}}, QVariant());
        m_topic->setEnabled(false);
        return;
    }
    QList<std::pair<QString, QVariant>> items;
    for (const QString& title : topics)
        items.append({title, title});
    m_topic->setItems(items, m_draft.topic ? QVariant(*m_draft.topic) : QVariant());
    m_topic->setEnabled(true);
}

void QuestionFormScreen::showAnswerSection()
{
    // The ticks are shown again from the draft on each type change.
    syncTicks();
    // Only the two choice types show the options; another type beginning "MCQ" (from bulk text) shows none,
    // though its options are still saved.
    const CourseQuestionType kind = m_draft.kind();
    if (kind == CourseQuestionType::singleChoice || kind == CourseQuestionType::multiChoice)
        m_answers->setCurrentWidget(m_choicePage);
    else if (m_draft.kind() == CourseQuestionType::trueFalse)
        m_answers->setCurrentWidget(m_trueFalsePage);
    else if (m_draft.kind() == CourseQuestionType::shortAnswer)
        m_answers->setCurrentWidget(m_shortAnswerPage);
    else
        m_answers->setCurrentWidget(m_noAnswerPage);
    // The stack is as tall as the page on show.
    for (int i = 0; i < m_answers->count(); ++i) {
        QWidget* page = m_answers->widget(i);
        // Hidden pages get an Ignored policy so their height no longer counts; only the current
        // page keeps Preferred.
        page->setSizePolicy(QSizePolicy::Preferred, page == m_answers->currentWidget() ? QSizePolicy::Preferred
                                                                                          : QSizePolicy::Ignored);
    }
    m_answers->adjustSize();
}

CourseQuestionDraft QuestionFormScreen::draft()
{
    // The text fields are not followed as they change, so their texts are taken here.
    m_draft.text = m_text->text();
    m_draft.marks = m_marks->text();
    m_draft.shortAnswer = m_shortAnswer->text();
    // Only built rows have fields; options whose rows are not built keep the texts already in the
    // draft.
    for (int i = 0; i < m_optionFields.size(); ++i)
        m_draft.options[i] = m_optionFields[i]->text();
    return m_draft;
}

void QuestionFormScreen::showSaving(bool saving)
{
    m_save->setVisible(!saving);
    m_savingSpinner->setVisible(saving);
}

void QuestionFormScreen::saveQuestion()
{
    // The model would ignore a save during a save anyway; checking here also skips reading the
    // fields.
    if (!m_model.isSaving())
        m_model.save(draft().toQuestion());
}
