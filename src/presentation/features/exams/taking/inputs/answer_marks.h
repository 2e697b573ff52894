#pragma once

#include "domain/records/question_type.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the answer inputs decide without widgets: how a tap changes an option
// answer, which items are chosen, and which are right once graded. Answer
// lists hold positions as decimal texts ("0", "1", ...).
namespace AnswerMarks {

// The answer list after a tap on option `k`: MCQ_SINGLE keeps the one
// position k; every other type toggles k (removed when there, else appended,
// so the list keeps the order of ticking).
QStringList tapOption(QuestionType type, QStringList answers, int k);

// Whether `list` holds position `k`, written in decimal.
bool holdsPosition(const QStringList& list, int k);

// How an item looks: untouched, chosen before grading, or marked once graded.
enum class Mark { neutral, chosen, right, wrong };

// An option row: after grading a correct row is right (chosen or not) and a
// chosen wrong one wrong; before grading a chosen row is chosen.
Mark optionMark(bool chosen, bool correct, bool graded);

// ORDERING and MATCHING: place `k`, whose answer entry is the position of
// the item shown there, is right when the correct list's entry k is that position.
bool placeIsRight(const QStringList& correctAnswers, int k, const QString& position);

// MATRIX_MCQ: the column chosen for row `r`; none when the entry is missing
// or not a whole number.
std::optional<int> chosenColumn(const QStringList& answers, int r);

// Typed blanks (MATRIX_INPUT cells, EQUATION blanks) and STATEMENT_DROPDOWN
// choices: right when the correct list has entry j and both, trimmed and
// in lower case, are the same text.
bool textEntryIsRight(const QStringList& correctAnswers, int j, const QString& answer);

// INLINE_SELECT choices: right when the correct list has entry j and the
// answer is an equivalent expression of it.
bool choiceIsEquivalent(const QStringList& correctAnswers, int j, const QString& answer);

// Entry j of `answers`, or the empty text when the list is shorter.
QString entry(const QStringList& answers, int j);

} // namespace AnswerMarks
