#pragma once

#include <QString>

#include <optional>
#include <vector>

// The formula a math field edits: rows of atoms, where a structure (a
// fraction, a power, a root, parentheses) holds rows of its own. An empty
// row is a slot still to fill; the field shows a placeholder box there.
namespace MathKeyboard {

enum class AtomKind : quint8 {
    Symbol,       // a digit, a letter, "." or an operator; `text` is its TeX ("7", "x", "+", "\\cdot", "\\pi")
    Fraction,     // rows: numerator, denominator
    Power,        // rows: exponent; raised onto whatever precedes it
    Subscript,    // rows: the subscript; lowered onto whatever precedes it
    SquareRoot,   // rows: radicand
    Parentheses,  // rows: body, written \left( ... \right)
    Slot,         // templates only: where the selection goes ("#0") or the implicit argument ("#@")
};

struct Atom;
using Row = std::vector<Atom>;

struct Atom {
    AtomKind kind = AtomKind::Symbol;
    QString text;
    std::vector<Row> rows;

    bool operator==(const Atom&) const = default;

    static Atom symbol(const QString& tex) { return {AtomKind::Symbol, tex, {}}; }
    static Atom fraction(Row numerator, Row denominator)
    {
        return structure(AtomKind::Fraction, std::move(numerator), std::move(denominator));
    }
    static Atom power(Row exponent) { return structure(AtomKind::Power, std::move(exponent)); }
    static Atom subscript(Row script) { return structure(AtomKind::Subscript, std::move(script)); }
    static Atom squareRoot(Row radicand) { return structure(AtomKind::SquareRoot, std::move(radicand)); }
    static Atom parentheses(Row body) { return structure(AtomKind::Parentheses, std::move(body)); }
    static Atom selectionSlot() { return {AtomKind::Slot, QStringLiteral("#0"), {}}; }
    static Atom argumentSlot() { return {AtomKind::Slot, QStringLiteral("#@"), {}}; }

    bool isStructure() const { return !rows.empty(); }
    // A binary operator or relation: where an implicit argument stops.
    bool isOperator() const;
    // Whether every row of the structure is empty (false for a symbol).
    bool isEmptyStructure() const;

private:
    // The rows are moved in, never copied (a braced list would copy them,
    // and with them everything nested inside).
    template <typename... Rows>
    static Atom structure(AtomKind kind, Rows&&... rows)
    {
        Atom atom{kind, {}, {}};
        atom.rows.reserve(sizeof...(rows));
        (atom.rows.push_back(std::move(rows)), ...);
        return atom;
    }
};

// Where a row sits: from the root, the atom (its index in the enclosing row)
// and which of its rows, one step per level. The root row has no steps.
struct Step {
    int atom = 0;
    int row = 0;
    bool operator==(const Step&) const = default;
};
using RowPath = std::vector<Step>;

// A caret position: before the atom at `offset` of the row at `path`
// (offset == the row's size: after its last atom).
struct Position {
    RowPath path;
    int offset = 0;
    bool operator==(const Position&) const = default;
};

// A run of atoms of one row: [start, end).
struct Range {
    RowPath path;
    int start = 0;
    int end = 0;
    bool isEmpty() const { return start >= end; }
    bool operator==(const Range&) const = default;
};

// The number of atoms in `row`, counting those inside structures.
int atomCount(const Row& row);

// The row at `path` below `root`; nullptr when the path leads nowhere.
const Row* rowAt(const Row& root, const RowPath& path);
Row* rowAt(Row& root, const RowPath& path);

// Every caret position of `root` in reading order: the positions of a row
// from left to right, with those of a structure's rows, in order, between the
// positions before and after it. Moving the caret left or right is a step
// along this list.
std::vector<Position> positionsOf(const Row& root);

// The atoms between two caret positions, widened to the innermost row that
// holds both: a position inside a structure takes that whole structure.
Range rangeBetween(const Position& anchor, const Position& focus);

// The path of the first empty row among `atoms[start, end)` of the row at
// `path` (reading order), if any.
std::optional<RowPath> firstEmptyRow(const Row& row, const RowPath& path, int start, int end);

} // namespace MathKeyboard
