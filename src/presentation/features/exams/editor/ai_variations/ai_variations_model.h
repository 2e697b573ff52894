#pragma once

#include "domain/records/assessment_question.h"

#include <QList>
#include <QObject>
#include <QString>

class QuestionEditorModel;

// The AI similar-question section of the question editor in practice mode,
// without widgets: asking the AI service for questions like the one being
// written, the generated variations with their ticks, the author's edits of
// them, and the ticked ones that the editor's save returns with the question.
//
// The section shows one of three bodies: the generate button (no
// variations), the progress while a request runs, or the variation cards.
// Typing into a card stores the text at once without `changed`; everything
// else that the section shows emits `changed`.
class AiVariationsModel : public QObject {
    Q_OBJECT

public:
    // The variations kept of a reply: three are asked for, and a reply of
    // hundreds is held to what an author can read through.
    static constexpr int maxVariations = 20;

    enum class Body { empty, generating, showing };
    // What a card offers for the answers of its variation.
    enum class AnswerEditor {
        choices,      // MCQ_SINGLE, MCQ_MULTI with an option list: ticks and option texts
        shortAnswer,  // SHORT_ANSWER: one answer field
        readOnly,     // anything else: the answers as a bracketed list
    };

    explicit AiVariationsModel(QuestionEditorModel& editor, QObject* parent = nullptr);

    bool isGenerating() const { return m_isGenerating; }
    const QList<AssessmentQuestion>& aiVariations() const { return m_aiVariations; }
    const QList<bool>& aiVariationSelected() const { return m_aiVariationSelected; }
    Body body() const;
    // The empty body warns that generated GEOMETRIC questions have empty figures.
    bool showsGeometricWarning() const;

    // The generate button: the form's checks, then the request with the
    // editor's question as it stands. Nothing happens while a request runs.
    void generateSimilarQuestions();
    // "Clear / Regenerate": no variations, three ticks; nothing is requested.
    void clear();
    // Puts variations and their ticks in place (a list the editor already holds).
    void setVariations(const QList<AssessmentQuestion>& variations, const QList<bool>& selected);

    // ---- A card ----
    bool isSelected(int index) const { return m_aiVariationSelected.value(index, false); }
    void setSelected(int index, bool selected);
    // The variation's `type`; empty when it has none.
    QString typeOf(int index) const;
    // The descriptive field shows when the variation came with a descriptive text.
    bool showsDescriptiveField(int index) const;
    AnswerEditor answerEditor(int index) const;
    // The answers as the read-only line shows them after "Answers: ": "[1, 0, 2]", or "null" without any.
    QString answersText(int index) const;
    // The short-answer field's text: the first answer, or empty.
    QString shortAnswerText(int index) const;
    bool isOptionCorrect(int index, int option) const;
    // Ticking or clearing option `option` as a correct answer (a single-choice
    // variation keeps only the ticked one).
    void setOptionCorrect(int index, int option, bool correct);

    // Typing into a card's fields.
    void setDescriptiveText(int index, const QString& text);
    void setQuestionText(int index, const QString& text);
    void setOptionText(int index, int option, const QString& text);
    // Stores the trimmed text as the only answer.
    void setShortAnswer(int index, const QString& text);

    // The ticked variations in list order, as edited: what a practice save returns after the question.
    QList<AssessmentQuestion> tickedVariations() const;

Q_SIGNALS:
    void changed();
    // A message bar: green for success, red otherwise, for `seconds`.
    void message(const QString& text, bool isSuccess, int seconds);

private:
    bool has(int index) const { return index >= 0 && index < m_aiVariations.size(); }
    void setGenerating(bool generating);
    void finishGeneration(const QList<AssessmentQuestion>& questions);
    void fail(const QString& text) { Q_EMIT message(text, false, 3); }

    QuestionEditorModel& m_editor;
    bool m_isGenerating = false;
    QList<AssessmentQuestion> m_aiVariations;
    QList<bool> m_aiVariationSelected = {true, true, true};
};
