/*
 * Tree helpers for the formula: walking down a RowPath, listing every caret position in reading
 * order, the range between two positions, counting atoms and finding the first empty row. Each
 * Step records one structure row entered, and rowAt follows the same steps back down.
 */
#include "platform/math_keyboard/math_formula.h"

#include <algorithm>

namespace MathKeyboard {

namespace {

// Take the row [a, F], where F is a fraction: this emits (path, 0), (path, 1), then every position
// of F's numerator and then denominator, then (path, 2). path is pushed and popped around each
// child, so it is the caller's path again on return.
void collectPositions(const Row& row, RowPath& path, std::vector<Position>& out)
{
    for (int offset = 0; offset <= int(row.size()); ++offset) {
        out.push_back({path, offset});
        if (offset == int(row.size()))
            break;
        const Atom& atom = row[size_t(offset)];
        for (int r = 0; r < int(atom.rows.size()); ++r) {
            path.push_back({offset, r});
            collectPositions(atom.rows[size_t(r)], path, out);
            path.pop_back();
        }
    }
}

} // namespace

bool Atom::isOperator() const
{
    // Symbols outside this list, such as digits, letters, \pi and ".", count as operands.
    static const QString operators[] = {
        QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">"),
        QStringLiteral(","), QStringLiteral("/"), QStringLiteral("\\cdot"), QStringLiteral("\\times"),
        QStringLiteral("\\div"),
    };
    return kind == AtomKind::Symbol && std::find(std::begin(operators), std::end(operators), text) != std::end(operators);
}

bool Atom::isEmptyStructure() const
{
    // A symbol has no rows, so isStructure fails first, even though all_of over no rows would be
    // true.
    return isStructure() && std::all_of(rows.begin(), rows.end(), [](const Row& row) { return row.empty(); });
}

// Each atom counts once, plus everything in its rows: [x, \frac{1}{2}] counts x, the fraction, 1
// and 2, giving 4.
int atomCount(const Row& row)
{
    int count = 0;
    for (const Atom& atom : row) {
        ++count;
        for (const Row& child : atom.rows)
            count += atomCount(child);
    }
    return count;
}

// Each step must name an existing atom and one of its rows; an empty path gives the root.
const Row* rowAt(const Row& root, const RowPath& path)
{
    const Row* row = &root;
    for (const Step& step : path) {
        if (step.atom < 0 || step.atom >= int(row->size()))
            return nullptr;
        const Atom& atom = (*row)[size_t(step.atom)];
        if (step.row < 0 || step.row >= int(atom.rows.size()))
            return nullptr;
        row = &atom.rows[size_t(step.row)];
    }
    return row;
}

Row* rowAt(Row& root, const RowPath& path) { return const_cast<Row*>(rowAt(std::as_const(root), path)); }

std::vector<Position> positionsOf(const Row& root)
{
    std::vector<Position> out;
    RowPath path;
    collectPositions(root, path, out);
    return out;
}

// Example: anchor ([], 1) and focus ([{3, 0}], 2) share no steps. The anchor spans [1, 1) and the
// focus spans [3, 4), so the range is atoms 1 to 3 of the root.
Range rangeBetween(const Position& anchor, const Position& focus)
{
    size_t common = 0;
    while (common < anchor.path.size() && common < focus.path.size() && anchor.path[common] == focus.path[common])
        ++common;
    // Each end as a span of atoms of the common row: a position in that row is
    // an empty span at its offset; one deeper covers the atom it is inside.
    const auto span = [common](const Position& p) -> std::pair<int, int> {
        if (p.path.size() == common)
            return {p.offset, p.offset};
        return {p.path[common].atom, p.path[common].atom + 1};
    };
    const auto [anchorStart, anchorEnd] = span(anchor);
    const auto [focusStart, focusEnd] = span(focus);
    return {RowPath(anchor.path.begin(), anchor.path.begin() + qsizetype(common)), std::min(anchorStart, focusStart),
            std::max(anchorEnd, focusEnd)};
}

// Depth-first in reading order. A filled row is searched inside before the structure's next row.
// start and end bound only this row; deeper rows are searched whole.
std::optional<RowPath> firstEmptyRow(const Row& row, const RowPath& path, int start, int end)
{
    for (int i = start; i < end && i < int(row.size()); ++i) {
        const Atom& atom = row[size_t(i)];
        for (int r = 0; r < int(atom.rows.size()); ++r) {
            RowPath childPath = path;
            childPath.push_back({i, r});
            const Row& child = atom.rows[size_t(r)];
            if (child.empty())
                return childPath;
            if (auto inner = firstEmptyRow(child, childPath, 0, int(child.size())))
                return inner;
        }
    }
    return std::nullopt;
}

} // namespace MathKeyboard
