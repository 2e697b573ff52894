#pragma once

#include "platform/tex/tex_ast.h"

#include <QPointF>
#include <QRectF>
#include <QRgb>

#include <functional>
#include <vector>

// The laid-out tree of a formula and the layout that builds it from the
// parser's math list with TeX's rules over the metrics of the OpenType MATH
// font.
//
// Coordinates are logical pixels and follow Qt: y grows downwards, and a
// box's origin is the left end of its baseline. A child's (x, y) is where its
// origin sits relative to its parent's origin.
namespace Tex {

enum class BoxKind : quint8 {
    List,    // children only
    Glyph,   // one glyph at the origin
    Rule,    // a filled rectangle: x from 0 to width, y from -ascent to descent
    Stroke,  // a straight line from `ink.topLeft()` to `ink.bottomRight()`, `thickness` wide
};

// What a box is in the formula, for painting nothing differently but for
// tests and tools that look for parts.
enum class BoxRole : quint8 {
    None,
    Numerator, Denominator, FractionBar,
    Nucleus, Superscript, Subscript,
    Operator, UpperLimit, LowerLimit,
    RadicalSign, RadicalRule, Radicand, RadicalIndex,
    Delimiter,
    AccentMark, OverRule, UnderRule,
    HorizontalBrace, BraceLabel, Annotation,
    Frame, CancelStroke,
    Table, Cell, TableRule,
    Text,
};

// Which face a glyph is drawn with. The text face has no italic cut: its
// italics are the upright glyphs slanted by `textSlant` about the baseline.
enum class GlyphFace : quint8 { Math, Text, TextBold, TextItalic, TextBoldItalic };
inline constexpr qreal textSlant = 0.2;
inline bool isSlanted(GlyphFace face) { return face == GlyphFace::TextItalic || face == GlyphFace::TextBoldItalic; }
inline bool isBoldFace(GlyphFace face) { return face == GlyphFace::TextBold || face == GlyphFace::TextBoldItalic; }

struct FormulaBox {
    BoxKind kind = BoxKind::List;
    BoxRole role = BoxRole::None;
    GlyphFace face = GlyphFace::Math;
    quint16 row = 0;     // cells: the row and the column in their table
    quint16 column = 0;
    quint32 glyph = 0;
    QRgb color = 0xFF000000;
    qreal x = 0;
    qreal y = 0;
    qreal width = 0;
    qreal ascent = 0;    // above the origin
    qreal descent = 0;   // below the origin
    qreal pixelSize = 0; // glyphs: the size of their face
    qreal thickness = 0; // strokes
    QRectF ink;          // glyphs: the ink around the origin; strokes: the end points
    // Lists: the children are the pieces of one glyph assembly, painted as
    // one outline so their joins show no seam.
    bool joined = false;
    std::vector<FormulaBox> children;
};

// Lays `list` out at `pixelSize` in `style`; glyphs and rules take `color`
// unless the formula colours them itself. The root's width, ascent and
// descent include all ink grown by `inkOutset` (what emboldening adds); its
// content starts right of any ink that would reach left of its origin.
FormulaBox layoutFormula(const MathList& list, qreal pixelSize, QRgb color, MathStyle style, qreal inkOutset = 0);

// Visits every box with its origin in the root's coordinates, parents first.
void forEachBox(const FormulaBox& root, const std::function<void(const FormulaBox&, QPointF)>& visit);

struct PlacedBox {
    const FormulaBox* box = nullptr;
    QPointF origin;  // in the root's coordinates
    // The box's rectangle (advance by ascent plus descent) in the root's coordinates.
    QRectF rect() const { return {origin.x(), origin.y() - box->ascent, box->width, box->ascent + box->descent}; }
};

// Every box with `role`, in painting order.
std::vector<PlacedBox> findBoxes(const FormulaBox& root, BoxRole role);

} // namespace Tex
