/*
 * Holds the AI section's state for the question editor and turns the editor's current question
 * into a request for similar questions. generateSimilarQuestions runs the form checks, raises the
 * generating flag and sends the request. On the reply it either stores up to maxVariations
 * variations, all ticked, or reports a failure, and the flag drops after either outcome. body()
 * derives the body to show from the flag and the list. Card getters read with value(), so an
 * out-of-range index yields a default question, while setters check has(index) and then do
 * nothing.
 */
#include "presentation/features/exams/editor/ai_variations/ai_variations_model.h"

#include "presentation/features/exams/editor/question_editor_model.h"
#include "domain/records/assessment_question_rules.h"
#include "services/deepseek_service.h"

#include <QDebug>

using T = QuestionType;

AiVariationsModel::AiVariationsModel(QuestionEditorModel& editor, QObject* parent) : QObject(parent), m_editor(editor) {}

AiVariationsModel::Body AiVariationsModel::body() const
{
    // A running request shows the progress body even when variations are already stored.
    if (m_isGenerating)
        return Body::generating;
    return m_aiVariations.isEmpty() ? Body::empty : Body::showing;
}

bool AiVariationsModel::showsGeometricWarning() const { return m_editor.type() == T::geometric; }

void AiVariationsModel::generateSimilarQuestions()
{
    // A second press while a request runs is ignored, so only one reply can land at a time.
    if (m_isGenerating)
        return;
    // The checks run in order, and the first one that fails reports and stops; nothing is
    // requested and the flag stays down.
    if (!m_editor.checkForm()) {
        fail(QStringLiteral("Please fix the validation errors in the form first."));
        return;
    }
    const QuestionType type = m_editor.type();
    if (type == T::shortAnswer && m_editor.shortAnswer().trimmed().isEmpty()) {
        fail(QStringLiteral("Please provide correct answer for Short Answer question."));
        return;
    }
    // Either MCQ type needs at least one true entry in the editor's correct flags; other types
    // skip this check.
    if ((type == T::mcqSingle || type == T::mcqMulti) && !m_editor.correctFlags().contains(true)) {
        fail(QStringLiteral("Please mark at least one option as correct."));
        return;
    }
    // The request carries the question as built at this moment; edits made while it runs are not
    // part of it.
    const AssessmentQuestion base = m_editor.buildCurrentQuestionPayload();
    setGenerating(true);
    DeepseekService::generateSimilarQuestions(base).then(this, [this](const Result<QList<AssessmentQuestion>>& result) {
        if (!result.ok())
            fail(QStringLiteral("AI Generation failed: ") + result.error());
        else
            finishGeneration(result.value());
        // Lowered only after the result is stored, so the one changed emitted here draws the new
        // variations; finishGeneration emits no changed of its own.
        setGenerating(false);
    });
}

void AiVariationsModel::finishGeneration(const QList<AssessmentQuestion>& questions)
{
    // A reply without questions leaves nothing to tick: it is a failure, not a success.
    if (questions.isEmpty()) {
        fail(QStringLiteral("AI Generation failed: The AI service returned no questions."));
        return;
    }
    // Three are asked for; a reply of hundreds is held to what an author reads.
    m_aiVariations = questions.mid(0, maxVariations);
    // Only the log tells of the cut: a reply of 25 keeps 20 and logs 25 and 20, and the success
    // message then says 20.
    if (questions.size() > maxVariations)
        qDebug().noquote() << QStringLiteral("The AI returned %1 questions: the first %2 are kept").arg(questions.size()).arg(maxVariations);
    // Every kept variation starts ticked, one tick per variation, which replaces the default
    // three.
    m_aiVariationSelected = QList<bool>(m_aiVariations.size(), true);
    const qsizetype count = m_aiVariations.size();
    // With one kept question the bar reads "AI successfully generated 1 question!" and shows green
    // for 3 seconds.
    Q_EMIT message(QStringLiteral("AI successfully generated %1 %2!")
                       .arg(count)
                       .arg(count == 1 ? QStringLiteral("question") : QStringLiteral("questions")),
                   true, 3);
}

void AiVariationsModel::setGenerating(bool generating)
{
    m_isGenerating = generating;
    Q_EMIT changed();
}

void AiVariationsModel::clear()
{
    // The list empties, so body() turns to empty and the generate button returns.
    m_aiVariations.clear();
    m_aiVariationSelected = {true, true, true};
    Q_EMIT changed();
}

void AiVariationsModel::setVariations(const QList<AssessmentQuestion>& variations, const QList<bool>& selected)
{
    m_aiVariations = variations;
    // The ticks are taken as given and are not matched to the variation count; isSelected reads
    // any missing tick as false.
    m_aiVariationSelected = selected;
    Q_EMIT changed();
}

void AiVariationsModel::setSelected(int index, bool selected)
{
    if (!has(index))
        return;
    // Pads a short tick list with false so the index exists: with three ticks and index 5, the
    // list grows to six before index 5 is set.
    while (m_aiVariationSelected.size() <= index)
        m_aiVariationSelected.append(false);
    m_aiVariationSelected[index] = selected;
    Q_EMIT changed();
}

QString AiVariationsModel::typeOf(int index) const
{
    const AssessmentQuestion variation = m_aiVariations.value(index);
    // A variation without a type key gives an empty code, which answerEditor then treats like any
    // other non-MCQ, non-short-answer type.
    return variation.contains(QLatin1String("type")) ? variation.typeText() : QString();
}

bool AiVariationsModel::showsDescriptiveField(int index) const
{
    return !m_aiVariations.value(index).descriptiveText().isEmpty();
}

AiVariationsModel::AnswerEditor AiVariationsModel::answerEditor(int index) const
{
    const QuestionType type = QuestionTypes::fromCode(typeOf(index));
    // An MCQ without an option list falls through to readOnly, and so do empty and unrecognised
    // type codes.
    if ((type == T::mcqSingle || type == T::mcqMulti) && m_aiVariations.value(index).hasOptionList())
        return AnswerEditor::choices;
    if (type == T::shortAnswer)
        return AnswerEditor::shortAnswer;
    return AnswerEditor::readOnly;
}

QString AiVariationsModel::answersText(int index) const
{
    const AssessmentQuestion variation = m_aiVariations.value(index);
    // "null" marks a variation with no answers key, which sets it apart from "[]", an answers key
    // holding an empty list.
    if (!variation.contains(QLatin1String("correctAnswers")))
        return QStringLiteral("null");
    return QLatin1Char('[') + variation.correctAnswers().join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString AiVariationsModel::shortAnswerText(int index) const { return m_aiVariations.value(index).correctAnswers().value(0); }

bool AiVariationsModel::isOptionCorrect(int index, int option) const
{
    // Options are matched by their number as text: option 2 is correct when the answers hold "2".
    return m_aiVariations.value(index).correctAnswers().contains(QString::number(option));
}

void AiVariationsModel::setOptionCorrect(int index, int option, bool correct)
{
    if (!has(index))
        return;
    AssessmentQuestion& variation = m_aiVariations[index];
    QStringList answers = variation.correctAnswers();
    const QString key = QString::number(option);
    if (correct) {
        // Single choice: ticking option 2 when the answers are ["0"] gives ["2"]; for multi choice
        // it gives ["0", "2"].
        if (QuestionTypes::fromCode(typeOf(index)) == T::mcqSingle)
            answers.clear();
        if (!answers.contains(key))
            answers.append(key);
    } else {
        // Removes every copy of the key, so duplicates that came in the reply go as well.
        answers.removeAll(key);
    }
    variation.setCorrectAnswers(answers);
    Q_EMIT changed();
}

void AiVariationsModel::setDescriptiveText(int index, const QString& text)
{
    // Typing stores the text without changed: a changed would redraw the panel body, and with it
    // the field being typed into.
    if (has(index))
        m_aiVariations[index].setDescriptiveText(text);
}

void AiVariationsModel::setQuestionText(int index, const QString& text)
{
    if (has(index))
        m_aiVariations[index].setQuestionText(text);
}

void AiVariationsModel::setOptionText(int index, int option, const QString& text)
{
    if (has(index))
        m_aiVariations[index].setOptionText(option, text);
}

void AiVariationsModel::setShortAnswer(int index, const QString& text)
{
    // Trimmed before storing, so "  4 " is saved as "4", and the answer list is left with one
    // entry.
    if (has(index))
        m_aiVariations[index].setCorrectAnswers({text.trimmed()});
}

QList<AssessmentQuestion> AiVariationsModel::tickedVariations() const
{
    QList<AssessmentQuestion> ticked;
    // Keeps list order and the edited text; an unticked index, or one with no tick entry, is
    // skipped.
    for (int i = 0; i < m_aiVariations.size(); ++i) {
        if (isSelected(i))
            ticked.append(m_aiVariations[i]);
    }
    return ticked;
}
