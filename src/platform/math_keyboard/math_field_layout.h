#pragma once

#include "platform/math_keyboard/math_formula.h"
#include "platform/tex/formula_cache.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

#include <optional>
#include <vector>

// The formula of a math field typeset by our TeX typesetter, and where each
// of its atoms, rows and caret positions landed. No widget: the field paints
// `formula()` and draws the caret and the selection from this geometry.
//
// The formula is typeset twice from the same TeX with different colours: once
// for show, and once with every atom and placeholder in a colour of its own,
// which tells which glyphs and rules each of them became. Coordinates are
// those of the formula: its baseline's left end is (0, 0), y grows downwards.
class MathFieldLayout {
public:
    struct Colors {
        QColor text;
        QColor placeholder;        // an empty row
        QColor activePlaceholder;  // the empty row that holds the caret
        bool operator==(const Colors&) const = default;
    };

    // Where the caret stands: a vertical line at x from top to bottom.
    struct Caret {
        qreal x = 0;
        qreal top = 0;
        qreal bottom = 0;
    };

    // `activeRow`: the row holding the caret, whose placeholder is drawn in
    // the active colour when it is empty.
    MathFieldLayout(const MathKeyboard::Row& formula, const Tex::FormulaStyle& style, const Colors& colors,
                    const std::optional<MathKeyboard::RowPath>& activeRow);

    // False when the typesetter rejected the formula (it never should).
    bool ok() const { return m_formula.has_value(); }
    const Tex::Formula& formula() const { return *m_formula; }
    // The key the shown formula is cached and painted under.
    const Tex::FormulaKey& key() const { return m_key; }
    qreal width() const { return ok() ? m_formula->width() : 0; }
    qreal ascent() const { return ok() ? m_formula->ascent() : 0; }
    qreal descent() const { return ok() ? m_formula->descent() : 0; }

    // The box of atom `index` of the row at `path` (a structure's takes in its rows).
    QRectF atomRect(const MathKeyboard::RowPath& path, int index) const;
    // The box of the row at `path`: its atoms, or its placeholder when empty.
    QRectF rowRect(const MathKeyboard::RowPath& path) const;
    Caret caretAt(const MathKeyboard::Position& position) const;
    // The caret position nearest to `point`.
    MathKeyboard::Position positionAt(const QPointF& point) const;
    // The box around the atoms of `range`, as tall as the caret in that row.
    QRectF rangeRect(const MathKeyboard::Range& range) const;

private:
    struct AtomGeometry;
    struct RowGeometry {
        std::vector<AtomGeometry> atoms;
        int placeholderMark = -1;
        QRectF rect;           // the atoms, or the placeholder
        qreal baseline = 0;    // of the row's own glyphs, when it has any
        qreal pixelSize = 0;   // 0 when the row has no glyph of its own
    };
    struct AtomGeometry {
        int mark = -1;
        QRectF rect;
        std::vector<RowGeometry> rows;
    };
    struct Mark {
        QRectF rect;
        qreal baseline = 0;
        qreal pixelSize = 0;
        bool seen = false;
    };

    static RowGeometry shapeOf(const MathKeyboard::Row& row);
    const RowGeometry* rowGeometry(const MathKeyboard::RowPath& path) const;
    RowGeometry* rowGeometry(const MathKeyboard::RowPath& path);
    void measure(const Tex::Formula& formula);
    void settle(RowGeometry& row);
    // The caret's top and bottom in a row.
    std::pair<qreal, qreal> rowExtent(const RowGeometry& row) const;

    std::vector<MathKeyboard::Position> m_positions;
    qreal m_pixelSize;
    RowGeometry m_geometry;
    std::vector<Mark> m_marks;
    std::optional<Tex::Formula> m_formula;
    Tex::FormulaKey m_key;
};
