/*
 * Connects the math keyboard dialog to the answer context: startingText picks what the dialog
 * opens with, ask opens it, and store writes the result back as the whole answer list or as one
 * blank's entry.
 */
#include "presentation/features/exams/taking/inputs/math_answer.h"

#include "presentation/features/exams/taking/answer_input_context.h"
#include "presentation/features/exams/taking/math_keyboard_dialog.h"

namespace MathAnswer {

QString startingText(const QStringList& answers, std::optional<int> inputIdx)
{
    if (!inputIdx)
        return answers.isEmpty() ? QString() : answers.first();
    // An index past the list gives an empty start rather than a failure.
    return *inputIdx >= 0 && *inputIdx < answers.size() ? answers.at(*inputIdx) : QString();
}

void store(AnswerInputContext& context, std::optional<int> inputIdx, const QString& result)
{
    if (inputIdx)
        context.setCurrentAnswerEntry(*inputIdx, result);
    else
        context.setCurrentAnswers({result});
}

Task<void> ask(const QWidget* over, AnswerInputContext& context, std::optional<int> inputIdx)
{
    // A graded question or a negative index opens nothing, and the returned task is already
    // finished.
    if (context.hasSubmitted() || (inputIdx && *inputIdx < 0))
        return Task<void>::ready();
    const int question = context.currentIndex();
    // Tied to the context, which outlives the answer area that asked: the
    // area may be rebuilt while the dialog is open.
    return MathKeyboardDialog::ask(over, startingText(context.currentAnswers(), inputIdx))
        .then(&context, [&context, question, inputIdx](const std::optional<QString>& result) {
            // The question index is captured when the dialog opens, so a result that arrives after
            // the student moved on or submitted is dropped.
            if (result && context.currentIndex() == question && !context.hasSubmitted())
                store(context, inputIdx, *result);
        });
}

} // namespace MathAnswer
