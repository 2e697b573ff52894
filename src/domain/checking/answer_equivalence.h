#pragma once

#include "domain/checking/math_expression.h"

#include <QSet>
#include <QString>
#include <QStringView>

#include <array>

// Whether two typed answers are the same answer, and whether a right answer
// is an unreduced fraction. Pure functions over texts.
namespace AnswerChecker {

// Values closer than this count as equal (an absolute difference).
inline constexpr double tolerance = 1e-7;

// The three points at which answers with variables are compared. At point
// p every variable takes a value of its own within 0.4 of pointCentres[p],
// drawn from a hash of its name and p. The values are unrelated from
// variable to variable and from point to point, so no relation between
// variables (a + c = 2b, l + w + h = 3l, x - y = y - z) holds at all three
// points, and a name has the same value whichever other names the answers
// hold.
inline constexpr std::array<double, 3> pointCentres = {1.5, -2.3, 5.7};
double variableValue(QStringView name, int point);

// Adds the variable names of `expression` to `names`.
void findVariables(const MathExpression& expression, QSet<QString>& names);

// True when `a` and `b` count as the same answer: their normalised texts
// (normalizeAnswerStringForEval) are equal, or both parse and
//  - without variables, their values differ by less than the tolerance (a
//    difference that is not a number is not equivalent);
//  - with variables, at the three points: where both sides have no value
//    (NaN) or the same infinity the point is passed over, where one side has
//    no value and the other has they differ, and otherwise they may differ by
//    no more than the tolerance; at least one point must compare two numbers.
// Anything that does not parse is not equivalent. The order of the two
// arguments does not matter.
bool areAnswersEquivalent(QStringView a, QStringView b);

// True when `student` is equivalent to `correct` but not written the same
// way, the largest whole number in the student's normalised text is larger
// than the largest in the correct one's, and one of the two holds "/": "2/4"
// against "1/2", "0.5" against "1/2". False when either text has no digits
// or a run of digits too long for a 64-bit integer.
bool isUnsimplifiedFraction(QStringView student, QStringView correct);

} // namespace AnswerChecker
