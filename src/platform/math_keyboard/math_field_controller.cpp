/*
 * Holds an editable formula as a tree of rows of atoms, and turns keys into edits of that tree.
 * The caret is an anchor and a focus Position: a path of steps into nested rows plus an offset.
 * Each edit calls pushUndo() before changing m_root and ends in formulaChanged(), which bumps the
 * revision, rebuilds the TeX and emits both signals; caret-only moves emit caretChanged() alone.
 * insert() fills a template's first slot with the selection or with the operands left of the
 * caret, and refuses results deeper than maxNesting. Undo and redo move whole snapshots of the
 * root and caret between two stacks.
 */
#include "platform/math_keyboard/math_field_controller.h"

#include "platform/math_keyboard/math_tex.h"
#include "platform/math_keyboard/math_templates.h"

#include <algorithm>

using namespace MathKeyboard;

namespace {

// Needs a non-empty path. Here dissolve() is reached only after an emptiness check, and
// extendSelection() checks before calling.
RowPath parentOf(const RowPath& path) { return RowPath(path.begin(), path.end() - 1); }

// Moves atoms [start, end) out of the row and closes the gap; when start equals end it returns an
// empty row and changes nothing.
Row take(Row& row, int start, int end)
{
    Row taken(std::make_move_iterator(row.begin() + start), std::make_move_iterator(row.begin() + end));
    row.erase(row.begin() + start, row.begin() + end);
    return taken;
}

bool containsSlot(const Row& row, const QString& which)
{
    // Searches nested rows depth-first, so a slot inside a structure's row counts too.
    return std::any_of(row.begin(), row.end(), [&](const Atom& atom) {
        return (atom.kind == AtomKind::Slot && atom.text == which)
               || std::any_of(atom.rows.begin(), atom.rows.end(), [&](const Row& r) { return containsSlot(r, which); });
    });
}

// The template with its slots replaced: the first takes `argument`, any
// later one nothing.
Row fillSlots(const Row& content, Row& argument, bool& used)
{
    // `used` is shared across the recursion, so only the first slot in depth-first order receives
    // the argument. For example, a template with two slots and argument "x" gives x in the first
    // slot and an empty row where the second was.
    Row out;
    for (const Atom& atom : content) {
        if (atom.kind == AtomKind::Slot) {
            if (!used) {
                for (Atom& a : argument)
                    out.push_back(std::move(a));
                used = true;
            }
            continue;
        }
        // Kind and text are copied, and the rows are rebuilt through the recursion so slots inside
        // them are filled too.
        Atom copy{atom.kind, atom.text, {}};
        for (const Row& row : atom.rows)
            copy.rows.push_back(fillSlots(row, argument, used));
        out.push_back(std::move(copy));
    }
    return out;
}

// The characters a keyboard may send for the keypad's symbols.
QString symbolForCharacter(QChar c)
{
    // Digits and ASCII letters pass through as themselves. Each other listed character maps to a
    // keypad symbol, and anything else gives an empty string, which typeCharacter() reports as not
    // handled.
    if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
        return QString(c);
    switch (c.unicode()) {
    case u'.': case u'+': case u'-': case u'=': case u'<': case u'>': case u',': return QString(c);
    case u'*': case 0x00B7: case 0x22C5: return QStringLiteral("\\cdot");
    case 0x00D7: return QStringLiteral("\\times");
    case 0x00F7: return QStringLiteral("\\div");
    case 0x2212: return QStringLiteral("-");
    case 0x03C0: return QStringLiteral("\\pi");
    default: return {};
    }
}

} // namespace

MathFieldController::MathFieldController(QObject* parent) : QObject(parent) {}

bool MathFieldController::setTex(QStringView tex)
{
    TexReadResult read = fromTex(tex);
    // TeX that cannot be read clears the field, and the call returns false.
    setFormula(read.ok() ? std::move(*read.row) : Row{});
    return read.ok();
}

void MathFieldController::setFormula(Row formula)
{
    // A formula nested deeper than maxNesting is replaced by an empty one. The caret goes to the
    // end of the root row, and history is cleared because its snapshots belong to the old formula.
    m_root = nestingDepth(formula) <= maxNesting ? std::move(formula) : Row{};
    m_anchor = m_focus = Position{{}, int(m_root.size())};
    m_undo.clear();
    m_redo.clear();
    formulaChanged();
}

QString MathFieldController::selectedTex() const
{
    const Range range = selection();
    const Row* row = rowAt(m_root, range.path);
    // An empty selection, or a path that no longer resolves, gives an empty string.
    if (!row || range.isEmpty())
        return {};
    return toTex(Row(row->begin() + range.start, row->begin() + range.end));
}

bool MathFieldController::isValid(const Position& position) const
{
    const Row* row = rowAt(m_root, position.path);
    // The offset may equal the row size, which places the caret after the last atom.
    return row && position.offset >= 0 && position.offset <= int(row->size());
}

void MathFieldController::setCaret(const Position& position, bool extend)
{
    // Invalid positions are ignored without a signal; with `extend` the anchor stays, so the
    // selection grows or shrinks.
    if (!isValid(position))
        return;
    m_focus = position;
    if (!extend)
        m_anchor = position;
    Q_EMIT caretChanged();
}

void MathFieldController::moveCaret(const Position& position) { setCaret(position, false); }

void MathFieldController::selectAll()
{
    m_anchor = Position{{}, 0};
    m_focus = Position{{}, int(m_root.size())};
    Q_EMIT caretChanged();
}

void MathFieldController::pushUndo()
{
    // The snapshot is taken before the edit. Beyond maxUndoSteps the oldest is dropped, and a new
    // edit empties redo.
    m_undo.push_back({m_root, m_anchor, m_focus});
    if (int(m_undo.size()) > maxUndoSteps)
        m_undo.erase(m_undo.begin());
    m_redo.clear();
}

void MathFieldController::undo() { stepHistory(m_undo, m_redo); }

void MathFieldController::redo() { stepHistory(m_redo, m_undo); }

void MathFieldController::stepHistory(std::vector<Snapshot>& from, std::vector<Snapshot>& to)
{
    if (from.empty())
        return;
    // The current state goes onto the opposite stack, so undo followed by redo returns to where it
    // started.
    to.push_back({m_root, m_anchor, m_focus});
    Snapshot snapshot = std::move(from.back());
    from.pop_back();
    m_root = std::move(snapshot.root);
    m_anchor = snapshot.anchor;
    m_focus = snapshot.focus;
    formulaChanged();
}

void MathFieldController::formulaChanged()
{
    ++m_revision;
    m_tex = toTex(m_root);
    Q_EMIT texChanged(m_tex);
    Q_EMIT caretChanged();
}

void MathFieldController::insert(const Row& content)
{
    RowPath path = m_focus.path;
    int at = m_focus.offset;
    Range replaced{path, at, at};
    if (hasSelection()) {
        replaced = selection();
        path = replaced.path;
        at = replaced.start;
    } else if (containsSlot(content, QStringLiteral("#@"))) {
        // The implicit argument: the operands left of the caret, back to an operator.
        const Row& row = *rowAt(m_root, path);
        int start = at;
        while (start > 0 && !row[size_t(start - 1)].isOperator())
            --start;
        replaced.start = start;
        at = start;
    }
    // The argument is copied before the row changes; replaced.end is still the caret offset or the
    // selection's end.
    Row argument = Row(rowAt(m_root, path)->begin() + replaced.start, rowAt(m_root, path)->begin() + replaced.end);
    bool used = false;
    Row filled = fillSlots(content, argument, used);
    // This check comes before pushUndo(), so a refused insertion leaves no undo step and no
    // change.
    if (int(path.size()) + nestingDepth(filled) > maxNesting)
        return;

    pushUndo();
    Row& row = *rowAt(m_root, path);
    take(row, replaced.start, replaced.end);
    const int count = int(filled.size());
    row.insert(row.begin() + at, std::make_move_iterator(filled.begin()), std::make_move_iterator(filled.end()));
    // The caret goes into the first empty row that firstEmptyRow() finds among the inserted atoms,
    // such as a template's unfilled slot; otherwise it lands just after them.
    if (const std::optional<RowPath> empty = firstEmptyRow(row, path, at, at + count))
        m_focus = Position{*empty, 0};
    else
        m_focus = Position{path, at + count};
    m_anchor = m_focus;
    formulaChanged();
}

bool MathFieldController::insertTex(QStringView tex)
{
    TexReadResult read = fromTex(tex);
    if (!read.ok())
        return false;
    insert(*read.row);
    return true;
}

bool MathFieldController::typeCharacter(QChar c)
{
    switch (c.unicode()) {
    case u'/': insert(Templates::fraction()); return true;
    case u'^': insert(Templates::power()); return true;
    case u'_': insert(Templates::subscript()); return true;
    case u'(': insert(Templates::parentheses()); return true;
    // A closing parenthesis inserts nothing; it moves the caret out of the innermost enclosing
    // parentheses.
    case u')': leaveParentheses(); return true;
    default: break;
    }
    const QString symbol = symbolForCharacter(c);
    if (symbol.isEmpty())
        return false;
    insert(Templates::symbol(symbol));
    return true;
}

void MathFieldController::deleteSelection()
{
    const Range range = selection();
    if (range.isEmpty())
        return;
    pushUndo();
    take(*rowAt(m_root, range.path), range.start, range.end);
    m_anchor = m_focus = Position{range.path, range.start};
    formulaChanged();
}

void MathFieldController::dissolve(const RowPath& path, bool atEnd)
{
    // Removes the structure that the path steps into, and splices the contents of all its rows
    // into the parent row in row order. For a fraction a/b at index 3 with the caret at the start
    // of row 1, a goes in at 3 and the caret lands at 4, between a and b.
    const Step step = path.back();
    const RowPath parent = parentOf(path);
    pushUndo();
    Row& row = *rowAt(m_root, parent);
    Atom structure = std::move(row[size_t(step.atom)]);
    row.erase(row.begin() + step.atom);
    int offset = step.atom;
    int caret = offset;
    for (int r = 0; r < int(structure.rows.size()); ++r) {
        Row& content = structure.rows[size_t(r)];
        if (r == step.row && !atEnd)
            caret = offset;
        row.insert(row.begin() + offset, std::make_move_iterator(content.begin()), std::make_move_iterator(content.end()));
        offset += int(content.size());
        if (r == step.row && atEnd)
            caret = offset;
    }
    m_anchor = m_focus = Position{parent, caret};
    formulaChanged();
}

void MathFieldController::backspace()
{
    if (hasSelection())
        return deleteSelection();
    const Row& row = *rowAt(m_root, m_focus.path);
    if (m_focus.offset > 0) {
        const int index = m_focus.offset - 1;
        const Atom& before = row[size_t(index)];
        // Backspace after a non-empty structure enters it at the end of its last row instead of
        // deleting it; an empty structure is deleted whole.
        if (before.isStructure() && !before.isEmptyStructure()) {
            RowPath inside = m_focus.path;
            inside.push_back({index, int(before.rows.size()) - 1});
            return moveCaret(Position{inside, int(before.rows.back().size())});
        }
        pushUndo();
        rowAt(m_root, m_focus.path)->erase(rowAt(m_root, m_focus.path)->begin() + index);
        m_anchor = m_focus = Position{m_focus.path, index};
        return formulaChanged();
    }
    // At the start of a row inside a structure, backspace dissolves that structure and keeps its
    // contents.
    if (!m_focus.path.empty())
        dissolve(m_focus.path, false);
}

void MathFieldController::deleteForward()
{
    if (hasSelection())
        return deleteSelection();
    const Row& row = *rowAt(m_root, m_focus.path);
    if (m_focus.offset < int(row.size())) {
        const int index = m_focus.offset;
        const Atom& after = row[size_t(index)];
        if (after.isStructure() && !after.isEmptyStructure()) {
            RowPath inside = m_focus.path;
            inside.push_back({index, 0});
            return moveCaret(Position{inside, 0});
        }
        pushUndo();
        rowAt(m_root, m_focus.path)->erase(rowAt(m_root, m_focus.path)->begin() + index);
        // The caret keeps its offset, which now sits before the atom that followed the deleted
        // one.
        m_anchor = m_focus;
        return formulaChanged();
    }
    if (!m_focus.path.empty())
        dissolve(m_focus.path, true);
}

void MathFieldController::moveLeft(bool extend)
{
    if (extend)
        return extendSelection(-1);
    if (hasSelection()) {
        const Range range = selection();
        return moveCaret(Position{range.path, range.start});
    }
    // Steps through the flat list of every caret position in document order. If the focus is not
    // in the list, nothing moves.
    const std::vector<Position> positions = positionsOf(m_root);
    const auto at = std::find(positions.begin(), positions.end(), m_focus);
    if (at != positions.begin() && at != positions.end())
        moveCaret(*(at - 1));
}

void MathFieldController::moveRight(bool extend)
{
    if (extend)
        return extendSelection(1);
    if (hasSelection()) {
        const Range range = selection();
        return moveCaret(Position{range.path, range.end});
    }
    const std::vector<Position> positions = positionsOf(m_root);
    const auto at = std::find(positions.begin(), positions.end(), m_focus);
    if (at != positions.end() && at + 1 != positions.end())
        moveCaret(*(at + 1));
}

void MathFieldController::extendSelection(int direction)
{
    const Range range = selection();
    const Row& row = *rowAt(m_root, range.path);
    // The anchor's own span in the selection's row; the focus is the other end.
    int anchorStart = m_anchor.offset;
    int anchorEnd = m_anchor.offset;
    if (m_anchor.path.size() > range.path.size()) {
        anchorStart = m_anchor.path[range.path.size()].atom;
        anchorEnd = anchorStart + 1;
    }
    int focus;
    // The focus is whichever end of the range lies beyond the anchor's span; when the range is
    // just that span, the direction picks the end.
    if (range.end > anchorEnd)
        focus = range.end;
    else if (range.start < anchorStart)
        focus = range.start;
    else
        focus = direction > 0 ? range.end : range.start;

    // Grows or shrinks by one atom within the row. At the row's edge, the focus climbs to the
    // parent row past the enclosing structure.
    if ((direction > 0 && focus < int(row.size())) || (direction < 0 && focus > 0)) {
        m_focus = Position{range.path, focus + direction};
    } else if (!range.path.empty()) {
        // At the edge of a structure's row: the selection takes the whole structure.
        const int structure = range.path.back().atom;
        m_focus = Position{parentOf(range.path), direction > 0 ? structure + 1 : structure};
    } else {
        return;
    }
    Q_EMIT caretChanged();
}

void MathFieldController::moveUp() { moveToFractionRow(1, 0); }

void MathFieldController::moveDown() { moveToFractionRow(0, 1); }

void MathFieldController::moveToFractionRow(int from, int to)
{
    // Searches from the innermost step outwards for a fraction whose row `from` holds the caret.
    // In the innermost row the offset is kept but clamped to the target row's size; otherwise the
    // caret goes to the end of the target row.
    for (int j = int(m_focus.path.size()) - 1; j >= 0; --j) {
        const RowPath parent(m_focus.path.begin(), m_focus.path.begin() + j);
        const Step step = m_focus.path[size_t(j)];
        const Atom& atom = (*rowAt(m_root, parent))[size_t(step.atom)];
        if (atom.kind == AtomKind::Fraction && step.row == from) {
            RowPath target = parent;
            target.push_back({step.atom, to});
            const int size = int(atom.rows[size_t(to)].size());
            const bool innermost = j == int(m_focus.path.size()) - 1;
            return moveCaret(Position{target, innermost ? std::min(m_focus.offset, size) : size});
        }
    }
}

void MathFieldController::moveHome(bool extend)
{
    const Position rowStart{m_focus.path, 0};
    // The first press goes to the start of the current row; a press already there goes to the
    // start of the root row.
    setCaret(m_focus == rowStart ? Position{{}, 0} : rowStart, extend);
}

void MathFieldController::moveEnd(bool extend)
{
    const Position rowEnd{m_focus.path, int(rowAt(m_root, m_focus.path)->size())};
    // The first press goes to the end of the current row; a press already there goes to the end of
    // the root row.
    setCaret(m_focus == rowEnd ? Position{{}, int(m_root.size())} : rowEnd, extend);
}

void MathFieldController::leaveParentheses()
{
    // The caret moves just after the innermost enclosing parentheses in their parent row; outside
    // any parentheses nothing happens.
    for (int j = int(m_focus.path.size()) - 1; j >= 0; --j) {
        const RowPath parent(m_focus.path.begin(), m_focus.path.begin() + j);
        const Step step = m_focus.path[size_t(j)];
        if ((*rowAt(m_root, parent))[size_t(step.atom)].kind == AtomKind::Parentheses)
            return moveCaret(Position{parent, step.atom + 1});
    }
}
