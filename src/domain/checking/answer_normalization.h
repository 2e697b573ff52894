#pragma once

#include <QString>
#include <QStringView>

// How a typed answer, plain or TeX, becomes the text that MathExpression
// reads. Every function is pure and never fails: what cannot be converted
// stays in the text and makes the later parse fail.
namespace AnswerChecker {

// The text ready for the expression parser, in this order: trimmed; a text
// wrapped in "$...$" unwrapped and trimmed again; TeX (TexRules::isLatex)
// converted with latexToNormalMath; every blank (" ") removed; products made
// explicit with insertExplicitMultiplication; lower case.
QString normalizeAnswerStringForEval(QStringView text);

// TeX to plain math, in this order:
//  1. trimmed, and a text of two or more characters that starts and ends
//     with "$" loses them and is trimmed again;
//  2. \left( \right) \left[ \right] become ( ) [ ]; \times and \cdot become
//     "*", \div "/", and \pi the factor "(3.14159265358979323846)";
//  3. \frac{a}{b} whose arguments hold no braces becomes "((a)/(b))", and
//     ^{e} whose exponent holds no braces becomes "^(e)"; both repeat,
//     innermost first, until neither is left;
//  4. every remaining command name (a backslash and letters) is removed,
//     then every remaining backslash.
// Braces that stay (a square root's argument, a subscript) make the parse fail.
QString latexToNormalMath(QStringView text);

// A "*" between a digit and a letter, a digit and "(", ")" and "(", ")" and
// a letter, and a letter and "(" (letters are ASCII): "2x" gives "2*x",
// "(a)(b)" gives "(a)*(b)", and "sqrt(4)" gives "sqrt*(4)".
QString insertExplicitMultiplication(QStringView text);

} // namespace AnswerChecker
