/*
 * Builds one card of the AI variations list from the AiVariationsModel at a given index: a header
 * with a keep tick, the variation number and a type chip, then, only while the variation is
 * selected, editors for its texts and answers. Every editor writes straight back into the model
 * through lambdas that capture the model by reference and the index by value, so the model must
 * outlive the card. Option rows are built lazily by a SliceLoader whose row count the panel reads
 * and restores by name.
 */
#include "presentation/features/exams/editor/ai_variations/ai_variation_card.h"

#include "core/text/outside_text.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "presentation/features/exams/editor/ai_variations/ai_variations_model.h"
#include "widgets/choice_button.h"
#include "widgets/info_chip.h"
#include "widgets/slice_loader.h"
#include "widgets/text_field.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Creates a labelled multi-line text area preset with its text and object name; the caller wires
// its changes.
TextArea* textArea(const QString& label, int lines, const QString& objectName, const QString& text)
{
    auto* area = new TextArea(label, lines);
    area->setObjectName(objectName);
    area->setText(text);
    return area;
}

} // namespace

AiVariationCard::AiVariationCard(AiVariationsModel& model, int index, QWidget* parent) : EditorCard(parent), m_index(index)
{
    setObjectName(QStringLiteral("variationCard"));
    body()->setSpacing(Spacing::sm);

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    auto* tick = new ChoiceButton(ChoiceButton::Kind::tick);
    tick->setObjectName(QStringLiteral("variationTick"));
    // The tick starts from the model's selection, and the shown number is index + 1, so index 0
    // reads as Variation #1.
    tick->setChecked(model.isSelected(index));
    tick->setAccessibleName(QStringLiteral("Keep variation ") + QString::number(index + 1));
    // The section redraws on the change, replacing this card: it goes once the click is handled.
    connect(tick, &ChoiceButton::toggled, this, [&model, index](bool on) { model.setSelected(index, on); });
    header->addWidget(tick);
    header->addWidget(EditorLook::heading(QStringLiteral("Variation #") + QString::number(index + 1)), 1);
    // The type comes from the AI: the chip draws it as plain text, cut to a line.
    auto* type = new InfoChip(OutsideText::cut(model.typeOf(index), OutsideText::lineChars), AppColors::primary, TextTone::primary, FontTokens::tinyLabel);
    type->setObjectName(QStringLiteral("variationType"));
    header->addWidget(type, 0, Qt::AlignVCenter);
    body()->addLayout(header);

    // An unselected variation shows only its header; the text and answer editors exist only while
    // it is ticked.
    if (model.isSelected(index))
        addFields(model, index);
}

void AiVariationCard::addFields(AiVariationsModel& model, int index)
{
    // QList::value returns a default-constructed question for an index out of range, so the reads
    // below never go past the list.
    const AssessmentQuestion variation = model.aiVariations().value(index);
    // The descriptive field appears only when the model asks for it; the question text is always
    // shown.
    if (model.showsDescriptiveField(index)) {
        auto* descriptive = textArea(QStringLiteral("Descriptive Context Text"), 2, QStringLiteral("variationDescriptiveText"),
                                     variation.descriptiveText());
        connect(descriptive, &TextArea::textChanged, this, [&model, index](const QString& text) { model.setDescriptiveText(index, text); });
        body()->addWidget(descriptive);
    }
    auto* text = textArea(QStringLiteral("Question Text"), 3, QStringLiteral("variationQuestionText"), variation.questionText());
    connect(text, &TextArea::textChanged, this, [&model, index](const QString& value) { model.setQuestionText(index, value); });
    body()->addWidget(text);

    // The model decides which answer editor fits this variation, and each case adds exactly one
    // kind of control.
    switch (model.answerEditor(index)) {
    case AiVariationsModel::AnswerEditor::choices:
        addChoices(model, index);
        break;
    case AiVariationsModel::AnswerEditor::shortAnswer: {
        auto* answer = new TextField(QStringLiteral("Correct Answer"));
        answer->setObjectName(QStringLiteral("variationShortAnswer"));
        answer->setText(model.shortAnswerText(index));
        connect(answer, &TextField::textChanged, this, [&model, index](const QString& value) { model.setShortAnswer(index, value); });
        body()->addWidget(answer);
        break;
    }
    case AiVariationsModel::AnswerEditor::readOnly: {
        auto* answers = new ThemedLabel(QStringLiteral("Answers: ") + model.answersText(index), TextTone::text70);
        answers->setObjectName(QStringLiteral("variationAnswers"));
        answers->setWordWrap(true);
        // Read-only answers can be selected and copied with the mouse but not edited.
        answers->setTextInteractionFlags(Qt::TextSelectableByMouse);
        body()->addWidget(answers);
        break;
    }
    }
}

void AiVariationCard::addChoices(AiVariationsModel& model, int index)
{
    body()->addWidget(EditorLook::note(QStringLiteral("Options (Check/Uncheck to mark correct):")));
    // The options are copied once and captured by value into the row factory, so rows built later
    // still take their starting text from this snapshot; the correct tick reads the model when its
    // row is built.
    const QList<QuestionOption> options = model.aiVariations().value(index).options();
    // The options come in slices as the page scrolls: a reply of thousands builds what is seen.
    auto* rows = new SliceLoader(body(), int(options.size()), [this, &model, index, options](int i) -> QWidget* {
        auto* line = new QWidget;
        line->setObjectName(QStringLiteral("variationOption"));
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        auto* correct = new ChoiceButton(ChoiceButton::Kind::tick);
        correct->setObjectName(QStringLiteral("variationOptionCorrect"));
        correct->setCheckedColor(AppColors::success);
        correct->setChecked(model.isOptionCorrect(index, i));
        correct->setAccessibleName(QStringLiteral("Option ") + QString::number(i + 1) + QStringLiteral(" is correct"));
        // Each row's controls capture the variation index and the option index i, so edits land on
        // that one option.
        connect(correct, &ChoiceButton::toggled, this, [&model, index, i](bool on) { model.setOptionCorrect(index, i, on); });
        row->addWidget(correct, 0, Qt::AlignVCenter);
        auto* text = new TextField(QStringLiteral("Option ") + QString::number(i + 1));
        text->setObjectName(QStringLiteral("variationOptionText"));
        text->setText(options[i].text());
        connect(text, &TextField::textChanged, this, [&model, index, i](const QString& value) { model.setOptionText(index, i, value); });
        row->addWidget(text, 1);
        return line;
    });
    // The panel finds this loader by this object name to record and restore how many option rows
    // were built.
    rows->setObjectName(QStringLiteral("optionRows"));
}
