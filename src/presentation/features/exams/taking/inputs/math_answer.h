#pragma once

#include "core/async/task.h"

#include <QString>
#include <QStringList>

#include <optional>

class AnswerInputContext;
class QWidget;

// Writing a math answer with the math keyboard dialog: the whole answer of
// a short answer (no blank), or the entry of blank `inputIdx`.
namespace MathAnswer {

// What the dialog starts with: the first answer entry, or entry `inputIdx`;
// empty when the list has none.
QString startingText(const QStringList& answers, std::optional<int> inputIdx);

// Stores what the dialog gave: the whole answer list becomes that one text,
// or entry `inputIdx` is set (the list lengthened with empty texts first).
void store(AnswerInputContext& context, std::optional<int> inputIdx, const QString& result);

// Opens the dialog over the window of `over` for the question shown now and,
// after "Insert", stores its formula (even an empty one) while that question
// is still shown and open; "Cancel" and closing store nothing. Nothing opens
// once the question is graded. Finishes when the dialog has closed.
Task<void> ask(const QWidget* over, AnswerInputContext& context, std::optional<int> inputIdx);

} // namespace MathAnswer
