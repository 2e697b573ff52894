#pragma once

#include "platform/math_keyboard/math_formula.h"

#include <QObject>
#include <QString>

#include <vector>

// The editing state of one formula field, without any widget: the formula,
// the caret and the selection, the edits that keys and the keypad make, and
// undo. After every change of the formula it reports the formula as TeX.
//
// The caret is a Position; the selection runs from an anchor to the caret
// and always covers whole atoms of one row (see rangeBetween).
class MathFieldController : public QObject {
    Q_OBJECT

public:
    explicit MathFieldController(QObject* parent = nullptr);

    const MathKeyboard::Row& formula() const { return m_root; }
    bool isEmpty() const { return m_root.empty(); }
    // The formula as TeX (MathKeyboard::toTex).
    const QString& tex() const { return m_tex; }
    // Grows with every change of the formula.
    quint64 revision() const { return m_revision; }

    // Loads `tex`; when the math keyboard cannot hold it, the field is
    // emptied and false returned. The caret goes to the end; undo starts afresh.
    bool setTex(QStringView tex);
    void setFormula(MathKeyboard::Row formula);
    void clear() { setFormula({}); }

    const MathKeyboard::Position& caret() const { return m_focus; }
    const MathKeyboard::Position& anchor() const { return m_anchor; }
    bool hasSelection() const { return !selection().isEmpty(); }
    MathKeyboard::Range selection() const { return MathKeyboard::rangeBetween(m_anchor, m_focus); }
    // The selected atoms as TeX (empty without a selection).
    QString selectedTex() const;
    // Moves the caret to `position` (ignored when it is not in the formula);
    // with `extend`, the anchor stays and the selection grows or shrinks.
    void setCaret(const MathKeyboard::Position& position, bool extend = false);
    void selectAll();

    // The one way in for new content: replaces the selection, fills the
    // template's slots (see MathKeyboard::Templates), then puts the caret in
    // the first empty row of what was inserted, or after it. Refused when it
    // would nest structures deeper than MathKeyboard::maxNesting.
    void insert(const MathKeyboard::Row& content);
    // Pastes TeX at the caret; false (and nothing changes) when it cannot be read.
    bool insertTex(QStringView tex);
    // A typed character: digits, letters, "." and + - = < > , insert
    // themselves; "*" a product (\cdot); "/" a fraction of what precedes;
    // "^" a power; "_" a subscript; "(" parentheses; ")" leaves the
    // innermost parentheses. False for a character it does not use.
    bool typeCharacter(QChar c);

    // Deletes the selection, or the atom before the caret; steps into a
    // filled structure before the caret, and at the start of a structure's
    // row takes the structure apart, keeping what its rows hold.
    void backspace();
    // The same, forwards.
    void deleteForward();
    void deleteSelection();

    void moveLeft(bool extend = false);
    void moveRight(bool extend = false);
    // Between the numerator and denominator of the innermost fraction.
    void moveUp();
    void moveDown();
    // To the start (end) of the caret's row, then of the whole formula.
    void moveHome(bool extend = false);
    void moveEnd(bool extend = false);
    // After the innermost parentheses around the caret.
    void leaveParentheses();

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    void undo();
    void redo();

    static constexpr int maxUndoSteps = 200;

Q_SIGNALS:
    // After every change of the formula, with its TeX.
    void texChanged(const QString& tex);
    // After every change of the caret or the selection (and of the formula).
    void caretChanged();

private:
    struct Snapshot {
        MathKeyboard::Row root;
        MathKeyboard::Position anchor;
        MathKeyboard::Position focus;
    };

    bool isValid(const MathKeyboard::Position& position) const;
    void pushUndo();
    // Undo or redo: the state goes onto `to` and the last of `from` comes back.
    void stepHistory(std::vector<Snapshot>& from, std::vector<Snapshot>& to);
    void moveCaret(const MathKeyboard::Position& position);
    void formulaChanged();
    void extendSelection(int direction);
    // From row `from` of the innermost fraction around the caret that has it there, to its row `to`.
    void moveToFractionRow(int from, int to);
    // Takes apart the structure whose row `path` leads into; the caret goes
    // where that row's content now starts, or ends with `atEnd`.
    void dissolve(const MathKeyboard::RowPath& path, bool atEnd);

    MathKeyboard::Row m_root;
    MathKeyboard::Position m_anchor;
    MathKeyboard::Position m_focus;
    QString m_tex;
    quint64 m_revision = 0;
    std::vector<Snapshot> m_undo;
    std::vector<Snapshot> m_redo;
};
