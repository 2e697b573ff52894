/*
 * Builds the add and edit question page around a QuestionEditorModel that the screen creates as
 * its child. The constructor lays out the fixed fields, which write into the model as they change.
 * Below them come an answer section chosen by question type and, in practice mode only, the AI
 * panel. The screen listens to the model for changes, saving state, form checks, messages and the
 * request to close. Each model change replaces the answer section with a fresh editor for the
 * current type and keeps how many rows its lists had built. The close request pops the screen and
 * hands the model's result back through the navigator.
 */
#include "presentation/features/exams/editor/assessment_question_form_screen.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "presentation/features/exams/editor/ai_variations/ai_variation_panel.h"
#include "presentation/features/exams/editor/editor_widgets.h"
#include "presentation/features/exams/editor/geometric_editor.h"
#include "presentation/features/exams/editor/matching_pairs_editor.h"
#include "presentation/features/exams/editor/matrix_editors.h"
#include "presentation/features/exams/editor/option_list_editor.h"
#include "presentation/features/exams/editor/question_editor_model.h"
#include "presentation/features/exams/editor/question_figure_section.h"
#include "presentation/features/exams/editor/short_answer_editor.h"
#include "presentation/features/exams/editor/tag_entries_editor.h"
#include "domain/records/assessment_question_rules.h"
#include "widgets/slice_loader.h"
#include "widgets/spinner.h"
#include "widgets/text_field.h"
#include "widgets/themed_label.h"

#include <QComboBox>
#include <QHash>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The file dialog of the figure and picture buttons: SVG and raster pictures.
PickedFile pickPicture(QWidget* parent)
{
    // The dialog offers only SVG, PNG and JPEG files.
    const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("Choose SVG or Image File"), QString(),
                                                      QStringLiteral("Images (*.svg *.png *.jpg *.jpeg)"));
    // A cancelled dialog returns an empty path, which gives a default PickedFile without reading
    // any file.
    if (path.isEmpty())
        return {};
    return PickedFile::read(path);
}

QLabel* caption(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::WindowText));
    return label;
}

} // namespace

// An existing question makes the title "Edit", otherwise "Add"; the unlimited maxWidth and zero
// side margin let the form fill the page, and the body scrolls.
AssessmentQuestionFormScreen::AssessmentQuestionFormScreen(int initialGrade, const std::optional<AssessmentQuestion>& existingQuestion,
                                                           bool practiceMode, QWidget* parent)
    : PageScaffold({.title = existingQuestion ? QStringLiteral("Edit Assessment Question")
                                              : QStringLiteral("Add Assessment Question"),
                    .background = Background::window,
                    .maxWidth = QWIDGETSIZE_MAX,
                    .sideMargin = 0,
                    .scrolls = true},
                   parent),
      m_model(new QuestionEditorModel(initialGrade, existingQuestion, practiceMode, this)),
      m_save(new QPushButton(QStringLiteral("Save"))), m_spinner(new Spinner(20)),
      m_content(new QVBoxLayout), m_type(new QComboBox), m_descriptive(new TextArea(QStringLiteral("Descriptive Text"), 3)),
      m_text(new TextArea(QStringLiteral("Question Text"), 3)), m_marks(new TextField(QStringLiteral("Marks / Points")))
{
    setObjectName(QStringLiteral("assessmentQuestionForm"));
    // The model asks for pictures through this callback, so the file dialog opens over this
    // screen.
    m_model->setFilePicker([this] { return pickPicture(this); });

    // Title bar.
    titleBar()->titleLabel()->setObjectName(QStringLiteral("title"));
    titleBar()->titleLabel()->setFont(AppFonts::font(FontTokens::editorTitle));
    m_save->setObjectName(QStringLiteral("save"));
    m_save->setFlat(true);
    m_save->setCursor(Qt::PointingHandCursor);
    Look::setButton(m_save, ButtonVariant::text, ButtonShape::titleBar);
    // Save only asks the model; the outcome comes back through savingChanged, message and
    // closeRequested.
    connect(m_save, &QPushButton::clicked, m_model, &QuestionEditorModel::save);
    titleBar()->addAction(m_save);
    m_spinner->setObjectName(QStringLiteral("savingSpinner"));
    m_spinner->setColor(AppColors::primary);
    // The spinner sits next to Save in the title bar, and updateSaveAction shows one of the two at
    // a time.
    titleBar()->addAction(m_spinner);

    // The form.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("formPage"));
    page->setLayout(m_content);
    m_content->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::xl);
    m_content->setSpacing(0);
    if (!practiceMode) {
        // The grade picker is created only outside practice mode, so code that touches m_grade has
        // to allow for its absence.
        m_grade = new QComboBox;
        m_grade->setObjectName(QStringLiteral("grade"));
        for (int grade = 1; grade <= 12; ++grade)
            m_grade->addItem(QStringLiteral("Grade ") + QString::number(grade), grade);
        // Each item carries its grade number as data, so findData selects the model's grade; a
        // grade outside 1 to 12 finds -1 and leaves no item selected.
        m_grade->setCurrentIndex(m_grade->findData(m_model->grade()));
        // activated fires only on a user's choice and not on setCurrentIndex, so setting the
        // initial grade does not write back into the model.
        connect(m_grade, &QComboBox::activated, this, [this](int index) { m_model->setGrade(m_grade->itemData(index).toInt()); });
        m_content->addWidget(caption(QStringLiteral("Grade Level")));
        m_content->addSpacing(6);
        m_content->addWidget(m_grade);
        m_content->addSpacing(Spacing::md);
    }
    m_type->setObjectName(QStringLiteral("type"));
    for (const auto& entry : QuestionTypes::all())
        m_type->addItem(entry.label, entry.code);
    // Same pattern as the grade: the item data is the type code, which fromCode turns back into a
    // type when the author picks one.
    m_type->setCurrentIndex(m_type->findData(m_model->typeCode()));
    connect(m_type, &QComboBox::activated, this, [this](int index) {
        m_model->changeType(QuestionTypes::fromCode(m_type->itemData(index).toString()));
    });
    m_content->addWidget(caption(QStringLiteral("Question Type")));
    m_content->addSpacing(6);
    m_content->addWidget(m_type);
    m_content->addSpacing(Spacing::md);

    m_descriptive->setObjectName(QStringLiteral("descriptiveText"));
    m_descriptive->setText(m_model->descriptiveText());
    connect(m_descriptive, &TextArea::textChanged, m_model, &QuestionEditorModel::setDescriptiveText);
    m_content->addWidget(m_descriptive);
    m_content->addSpacing(Spacing::md);
    m_text->setObjectName(QStringLiteral("questionText"));
    m_text->setText(m_model->questionText());
    connect(m_text, &TextArea::textChanged, m_model, &QuestionEditorModel::setQuestionText);
    m_content->addWidget(m_text);
    m_content->addSpacing(Spacing::md);
    m_marks->setObjectName(QStringLiteral("marks"));
    m_marks->setText(m_model->marksText());
    // Only a hint for input methods; the field still takes any text, and the model's form check
    // reports bad marks.
    m_marks->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(m_marks, &TextField::textChanged, m_model, &QuestionEditorModel::setMarksText);
    m_content->addWidget(m_marks);
    m_content->addSpacing(Spacing::xl);
    m_figure = new QuestionFigureSection(*m_model);
    m_content->addWidget(m_figure);
    m_content->addSpacing(Spacing::xl);
    // Records the layout position of the answer section, so each rebuilt section goes in at the
    // same place, before the AI panel and the stretch.
    m_answerIndex = m_content->count();
    buildAnswerSection();
    if (practiceMode) {
        m_content->addSpacing(Spacing::xl);
        m_content->addWidget(new AiVariationPanel(*m_model));
    }
    m_content->addStretch();
    setBody(page);

    // Every model change rebuilds the whole answer section, not only a change of type.
    connect(m_model, &QuestionEditorModel::changed, this, &AssessmentQuestionFormScreen::buildAnswerSection);
    connect(m_model, &QuestionEditorModel::savingChanged, this, &AssessmentQuestionFormScreen::updateSaveAction);
    connect(m_model, &QuestionEditorModel::formChecked, this, &AssessmentQuestionFormScreen::showFormErrors);
    connect(m_model, &QuestionEditorModel::message, this,
            [this](const QString& text, bool isSuccess, int seconds) { showSnackBar(text, seconds, isSuccess); });
    connect(m_model, &QuestionEditorModel::closeRequested, this, [this](const QVariant& result) { Navigator::of(this).pop(result); });
    // Sets the starting state: Save is shown and the spinner hidden unless the model is already
    // saving.
    updateSaveAction();
}

void AssessmentQuestionFormScreen::buildAnswerSection()
{
    // The lists of the section being replaced keep as many rows as they had
    // built: an edit far down a long list leaves the page where it was.
    QHash<QString, int> builtRows;
    if (m_answerSection) {
        // Counts are keyed by each loader's object name, so a loader in the new section gets back
        // the count of the loader with the same name in the old one.
        for (const SliceLoader* loader : m_answerSection->findChildren<SliceLoader*>())
            builtRows.insert(loader->objectName(), loader->builtRows());
        // The section may be the sender of this change: it goes once the event is handled.
        m_answerSection->hide();
        // Taken out of the layout at once so that the new section takes its place at
        // m_answerIndex, while deleteLater keeps the old widget alive until the event ends.
        m_content->removeWidget(m_answerSection);
        m_answerSection->deleteLater();
    }
    QWidget* section = nullptr;
    // Equation and statement dropdown share the tag editor; both MCQ types, ordering, inline
    // select and unknown types share the option list editor.
    switch (m_model->type()) {
    case QuestionType::shortAnswer:
        section = new ShortAnswerEditor(*m_model);
        break;
    case QuestionType::matching:
        section = new MatchingPairsEditor(*m_model);
        break;
    case QuestionType::geometric:
        section = new GeometricEditor(*m_model);
        break;
    case QuestionType::matrixMcq:
        section = new MatrixMcqEditor(*m_model);
        break;
    case QuestionType::matrixInput:
        section = new MatrixInputEditor(*m_model);
        break;
    case QuestionType::equation:
    case QuestionType::statementDropdown:
        section = new TagEntriesEditor(*m_model);
        break;
    case QuestionType::mcqSingle:
    case QuestionType::mcqMulti:
    case QuestionType::ordering:
    case QuestionType::inlineSelect:
    case QuestionType::unknown:
        section = new OptionListEditor(*m_model);
        break;
    }
    for (SliceLoader* loader : section->findChildren<SliceLoader*>())
        loader->buildAtLeast(builtRows.value(loader->objectName()));
    section->setObjectName(QStringLiteral("answerSection"));
    m_answerSection = section;
    m_content->insertWidget(m_answerIndex, section);
}

void AssessmentQuestionFormScreen::showFormErrors()
{
    const auto errors = m_model->formErrors();
    // A missing error clears that field's text, so a check that passes wipes the errors shown by
    // an earlier one.
    m_text->setErrorText(errors.questionText.value_or(QString()));
    m_marks->setErrorText(errors.marks.value_or(QString()));
    // Only a short-answer section shows an answer error; with any other section the short-answer
    // error is not shown.
    if (auto* shortAnswer = qobject_cast<ShortAnswerEditor*>(m_answerSection))
        shortAnswer->answerField()->setErrorText(errors.shortAnswer.value_or(QString()));
}

void AssessmentQuestionFormScreen::updateSaveAction()
{
    const bool saving = m_model->isSaving();
    m_save->setVisible(!saving);
    m_spinner->setVisible(saving);
}

void AssessmentQuestionFormScreen::showSnackBar(const QString& message, int seconds, bool isSuccess)
{
    // The model gives seconds and the bar takes milliseconds: 3 seconds becomes 3000.
    MessageBar::show(this, message, isSuccess ? AppColors::success : AppColors::error, seconds * 1000);
}
