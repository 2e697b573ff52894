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

// The three points at which answers with variables are compared. Variables
// are bound in the order of their sorted names: the k-th takes
// pointBases[p] + k * pointSteps[p] at point p, so every variable has its
// own value at each point, and no value is 0, 1, -1 or a whole number (for
// the first 26 variables, none is within 0.02 of one). The steps (pi - 3,
// -1/e, and the golden ratio less one) differ from point to point, so no
// shift or scale turns one variable into another at all three points.
inline constexpr std::array<double, 3> pointBases = {1.5, -2.3, 5.7};
inline constexpr std::array<double, 3> pointSteps = {0.14159265358979323846, -0.36787944117144232160,
                                                     0.61803398874989484820};
double variableValue(int point, int variableIndex);

// Adds the variable names of `expression` to `names`.
void findVariables(const MathExpression& expression, QSet<QString>& names);

// True when `a` and `b` count as the same answer: their normalised texts
// (normalizeAnswerStringForEval) are equal, or both parse and
//  - without variables, their values differ by less than the tolerance (a
//    difference that is not a number is not equivalent);
//  - with variables, at none of the three points do they differ by more
//    than the tolerance (a difference that is not a number is passed over).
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
