#pragma once

#include "platform/math_keyboard/math_formula.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

// The formula as TeX, and back.
//
// Written: symbols as their TeX; \frac{a}{b}; \sqrt{a}; \left(a\right);
// a power as ^{a} and a subscript as _{a} after what they are raised or
// lowered onto, or after an empty base {} when there is nothing to carry
// them (at the start of a row, or a second power in a row); a command
// followed by a letter or a digit gets a blank ("2\cdot x"). An empty row is written
// "{}" inside its braces ("\frac{1}{}").
//
// Read: any TeX our typesetter parses, as long as it says no more than the
// formula can hold: digits, "." and Latin letters, + - = < > , / * \cdot
// \times \div \pi, fractions (\frac \dfrac \tfrac), square roots, powers and
// subscripts, parentheses written plainly or as \left( \right), braces around
// what they hold, and spacing commands (dropped). Anything else, nesting too
// deep or parentheses that do not pair, fails with a message.
namespace MathKeyboard {

// How deeply structures may nest, so that the TeX the formula gives stays
// within what the typesetter reads.
inline constexpr int maxNesting = 24;

QString toTex(const Row& row);

struct TexReadResult {
    std::optional<Row> row;
    QString error;
    bool ok() const { return row.has_value(); }
};

TexReadResult fromTex(QStringView tex);

// What the field's layout adds to the written TeX: a prefix before each atom
// (a colour) and what stands in an empty row (a placeholder). Each gets the
// path of the row and, for an atom, its index.
struct TexDecoration {
    std::function<QString(const RowPath& path, int index)> beforeAtom;
    std::function<QString(const RowPath& path)> emptyRow;
};

QString toTex(const Row& row, const TexDecoration& decoration);

// The deepest nesting of structures in `row` (0 for a row of symbols).
int nestingDepth(const Row& row);

} // namespace MathKeyboard
