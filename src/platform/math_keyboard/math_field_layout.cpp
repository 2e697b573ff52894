/*
 * Typesets a math field's formula twice from the same TeX: once for show through the formula
 * cache, and once with each atom and placeholder coloured by a running mark number. It then reads
 * the marked glyph and rule boxes back to place every atom and row. The constructor copies the
 * formula's tree into RowGeometry, and the marking decoration numbers atoms and empty rows as
 * toTex writes them. measure gathers each mark's box, and settle folds those boxes up the tree.
 * The query methods answer caret, hit and selection geometry from that tree and the caret
 * positions listed up front.
 */
#include "platform/math_keyboard/math_field_layout.h"

#include "platform/math_keyboard/math_tex.h"
#include "platform/tex/tex_layout.h"

#include <cmath>

using namespace MathKeyboard;

namespace {

// Written for every empty row in both typesettings, so a placeholder takes up room in the marked
// formula as in the shown one.
const QString placeholderGlyph = QStringLiteral("\\square");

// Marks are numbered from 1 and drawn in the colour of that number; 0 is the
// colour of anything unmarked.
QString markColor(int mark) { return QStringLiteral("\\color{#%1}").arg(mark, 6, 16, QLatin1Char('0')); }
// HexArgb keeps the colour's alpha, as #AARRGGBB.
QString showColor(const QColor& color) { return QStringLiteral("\\color{%1}").arg(color.name(QColor::HexArgb)); }

// How far a caret reaches above and below the baseline, in ems of its row.
constexpr qreal caretAscent = 0.78;
// With a 20 px row the caret reaches 15.6 px above the baseline and 5.2 px below, before rowExtent
// widens it to the row's box.
constexpr qreal caretDescent = 0.26;

} // namespace

// m_positions and m_geometry come from the formula before any typesetting, so the geometry tree
// exists even when typesetting fails, with null boxes throughout.
MathFieldLayout::MathFieldLayout(const Row& formula, const Tex::FormulaStyle& style, const Colors& colors,
                                 const std::optional<RowPath>& activeRow)
    : m_positions(positionsOf(formula)), m_pixelSize(style.pixelSize), m_geometry(shapeOf(formula))
{
    // Each call appends a Mark and gives its 1-based number to the atom or empty row at that place
    // in the tree, so mark n lives at m_marks[n - 1]; the first atom written gets markColor(1),
    // which is \color{#000001}.
    const TexDecoration marking{
        [this](const RowPath& path, int index) {
            m_marks.emplace_back();
            rowGeometry(path)->atoms[size_t(index)].mark = int(m_marks.size());
            return markColor(int(m_marks.size()));
        },
        [this](const RowPath& path) {
            m_marks.emplace_back();
            rowGeometry(path)->placeholderMark = int(m_marks.size());
            return markColor(int(m_marks.size())) + placeholderGlyph;
        },
    };
    const QString textColor = showColor(colors.text);
    // The shown TeX carries its colour commands at the same places as the marked TeX; only the
    // colours they name differ.
    const TexDecoration showing{
        [&textColor](const RowPath&, int) { return textColor; },
        [&](const RowPath& path) {
            // Comparing a RowPath with the optional is false when activeRow holds nothing, so then
            // every placeholder gets the plain colour.
            return showColor(path == activeRow ? colors.activePlaceholder : colors.placeholder) + placeholderGlyph;
        },
    };

    Tex::FormulaStyle markStyle = style;
    // Opaque black has 0 in its low 24 bits, so boxes drawn outside any \color read as mark 0 in
    // measure and are skipped.
    markStyle.color = QColor::fromRgba(0xFF000000);
    // The marked formula is typeset directly and only read for its boxes; the shown one goes
    // through FormulaCache under m_key, which is what the field paints.
    const Tex::TypesetResult marked = Tex::typeset(toTex(formula, marking), markStyle);
    m_key = Tex::FormulaKey{toTex(formula, showing), style};
    const Tex::TypesetResult shown = Tex::FormulaCache::instance().typeset(m_key);
    // On failure m_formula stays empty, so ok() is false, and every rect stays null.
    if (!marked.ok() || !shown.ok())
        return;
    m_formula = shown.formula;
    // measure must run before settle, which reads the mark boxes gathered here.
    measure(*marked.formula);
    settle(m_geometry);
}

// One AtomGeometry per atom and one RowGeometry per structure row, so a RowPath indexes this tree
// exactly as it indexes the formula.
MathFieldLayout::RowGeometry MathFieldLayout::shapeOf(const Row& row)
{
    RowGeometry geometry;
    geometry.atoms.resize(row.size());
    for (size_t i = 0; i < row.size(); ++i) {
        for (const Row& child : row[i].rows)
            geometry.atoms[i].rows.push_back(shapeOf(child));
    }
    return geometry;
}

// The same walk as MathKeyboard::rowAt; any step outside the tree gives nullptr.
const MathFieldLayout::RowGeometry* MathFieldLayout::rowGeometry(const RowPath& path) const
{
    const RowGeometry* row = &m_geometry;
    for (const Step& step : path) {
        if (step.atom < 0 || step.atom >= int(row->atoms.size()))
            return nullptr;
        const AtomGeometry& atom = row->atoms[size_t(step.atom)];
        if (step.row < 0 || step.row >= int(atom.rows.size()))
            return nullptr;
        row = &atom.rows[size_t(step.row)];
    }
    return row;
}

MathFieldLayout::RowGeometry* MathFieldLayout::rowGeometry(const RowPath& path)
{
    return const_cast<RowGeometry*>(std::as_const(*this).rowGeometry(path));
}

// Visits every glyph and rule box with its origin and takes the mark from the low 24 bits of the
// box colour. It unites all boxes of one mark: a glyph at origin (10, 0) with width 5, ascent 7
// and descent 2 adds the rect (10, -7, 5, 9). Only a first box that is a glyph sets the baseline
// and pixel size; if a rule comes first they stay 0, since seen is already set.
void MathFieldLayout::measure(const Tex::Formula& formula)
{
    Tex::forEachBox(formula.root(), [this](const Tex::FormulaBox& box, QPointF origin) {
        if (box.kind != Tex::BoxKind::Glyph && box.kind != Tex::BoxKind::Rule)
            return;
        const int mark = int(box.color & 0xFFFFFF);
        if (mark < 1 || mark > int(m_marks.size()))
            return;
        Mark& m = m_marks[size_t(mark - 1)];
        const QRectF rect(origin.x(), origin.y() - box.ascent, box.width, box.ascent + box.descent);
        if (!m.seen && box.kind == Tex::BoxKind::Glyph) {
            m.baseline = origin.y();
            m.pixelSize = box.pixelSize;
        }
        m.rect = m.seen ? m.rect.united(rect) : rect;
        m.seen = true;
    });
}

// Post-order. An atom's rect is its own mark's box united with its rows' boxes, and a row's rect
// is the union of its atoms'. Power and subscript atoms never get a mark, because the writer calls
// beforeAtom only for other atoms. Their rect is therefore just that of their row.
void MathFieldLayout::settle(RowGeometry& row)
{
    row.rect = QRectF();
    for (AtomGeometry& atom : row.atoms) {
        atom.rect = QRectF();
        if (atom.mark > 0 && m_marks[size_t(atom.mark - 1)].seen) {
            const Mark& mark = m_marks[size_t(atom.mark - 1)];
            atom.rect = mark.rect;
            // The first childless atom that has a glyph sets the row's baseline and size; later
            // ones leave them.
            if (atom.rows.empty() && row.pixelSize == 0 && mark.pixelSize > 0) {
                row.baseline = mark.baseline;
                row.pixelSize = mark.pixelSize;
            }
        }
        for (RowGeometry& child : atom.rows) {
            settle(child);
            atom.rect = atom.rect.isNull() ? child.rect : atom.rect.united(child.rect);
        }
        row.rect = row.rect.isNull() ? atom.rect : row.rect.united(atom.rect);
    }
    // An empty row takes its rect, baseline and size from its placeholder's mark.
    if (row.atoms.empty() && row.placeholderMark > 0) {
        const Mark& mark = m_marks[size_t(row.placeholderMark - 1)];
        row.rect = mark.rect;
        row.baseline = mark.baseline;
        row.pixelSize = mark.pixelSize;
    }
}

// A null rect for a path or index outside the tree.
QRectF MathFieldLayout::atomRect(const RowPath& path, int index) const
{
    const RowGeometry* row = rowGeometry(path);
    if (!row || index < 0 || index >= int(row->atoms.size()))
        return {};
    return row->atoms[size_t(index)].rect;
}

QRectF MathFieldLayout::rowRect(const RowPath& path) const
{
    const RowGeometry* row = rowGeometry(path);
    return row ? row->rect : QRectF();
}

// A row without a glyph of its own, such as one holding only a fraction, uses the field's pixel
// size at baseline 0. Example: a pixel size of 20 at baseline 3 gives top -12.6 and bottom 8.2,
// which are then widened to the row's box so the caret spans a tall fraction.
std::pair<qreal, qreal> MathFieldLayout::rowExtent(const RowGeometry& row) const
{
    const qreal size = row.pixelSize > 0 ? row.pixelSize : m_pixelSize;
    const qreal baseline = row.pixelSize > 0 ? row.baseline : 0;
    qreal top = baseline - caretAscent * size;
    qreal bottom = baseline + caretDescent * size;
    if (!row.rect.isNull()) {
        top = std::min(top, row.rect.top());
        bottom = std::max(bottom, row.rect.bottom());
    }
    return {top, bottom};
}

// Between two atoms x is the middle of the gap: atoms ending at 10 and starting at 14 put the
// caret at 12. An out-of-range offset is clamped, and an empty row puts the caret at its
// placeholder's left edge, or at 0 when nothing was measured.
MathFieldLayout::Caret MathFieldLayout::caretAt(const Position& position) const
{
    const RowGeometry* row = rowGeometry(position.path);
    if (!row)
        return {};
    const auto [top, bottom] = rowExtent(*row);
    const int count = int(row->atoms.size());
    const int offset = std::clamp(position.offset, 0, count);
    if (count == 0)
        return {row->rect.isNull() ? 0 : row->rect.left(), top, bottom};
    const QRectF before = offset > 0 ? row->atoms[size_t(offset - 1)].rect : QRectF();
    const QRectF after = offset < count ? row->atoms[size_t(offset)].rect : QRectF();
    qreal x;
    if (offset == 0)
        x = after.left();
    else if (offset == count)
        x = before.right();
    else
        x = (before.right() + after.left()) / 2;
    return {x, top, bottom};
}

// Scores each caret position by its horizontal distance plus twice its vertical distance outside
// the caret's span, so a point within a caret's height costs only dx.
Position MathFieldLayout::positionAt(const QPointF& point) const
{
    Position best;
    qreal bestScore = qInf();
    for (const Position& position : m_positions) {
        const RowGeometry* row = rowGeometry(position.path);
        Caret caret = caretAt(position);
        // An empty row is hit anywhere over its placeholder.
        if (row && row->atoms.empty() && !row->rect.isNull())
            caret.x = row->rect.center().x();
        const qreal dx = std::abs(point.x() - caret.x);
        const qreal dy = point.y() < caret.top ? caret.top - point.y()
                         : point.y() > caret.bottom ? point.y() - caret.bottom : 0;
        const qreal score = dx + 2 * dy;
        // Nearly level: the deeper row wins, so a click lands inside a structure.
        if (score < bestScore - 0.5 || (score < bestScore + 0.5 && position.path.size() > best.path.size())) {
            // bestScore keeps the lowest score seen. Take a point at x 40: a root caret at 40
            // scores 0, and a deeper one at 40.3 scores 0.3 and wins the near tie. Later positions
            // are still measured against 0.
            bestScore = std::min(score, bestScore);
            best = position;
        }
    }
    return best;
}

// Unites the boxes of atoms start..end-1, clipped to the row, then stretches the result to the
// row's caret extent so a run of flat symbols is as tall as the caret. An empty range or unknown
// path gives a null rect.
QRectF MathFieldLayout::rangeRect(const Range& range) const
{
    const RowGeometry* row = rowGeometry(range.path);
    if (!row || range.isEmpty())
        return {};
    QRectF rect;
    for (int i = std::max(0, range.start); i < std::min(range.end, int(row->atoms.size())); ++i)
        rect = rect.isNull() ? row->atoms[size_t(i)].rect : rect.united(row->atoms[size_t(i)].rect);
    const auto [top, bottom] = rowExtent(*row);
    return QRectF(rect.left(), std::min(top, rect.top()), rect.width(), std::max(bottom, rect.bottom()) - std::min(top, rect.top()));
}
