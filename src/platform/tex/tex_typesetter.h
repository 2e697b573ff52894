#pragma once

#include "platform/tex/tex_ast.h"
#include "platform/tex/tex_parser.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringView>

#include <memory>
#include <optional>

class QPainter;

// Typesets a TeX math formula: the parser's tree laid out with TeX's rules
// and the metrics of the OpenType MATH font, ready to paint at any position.
namespace Tex {

// Everything that changes how a formula looks.
struct FormulaStyle {
    qreal pixelSize = 17;            // the font size of the math, logical pixels
    QColor color = Qt::white;
    int weight = 400;                // CSS-like 100..900; above 400 the glyphs are emboldened
    MathStyle style = MathStyle::Display;

    bool operator==(const FormulaStyle&) const = default;
};

struct FormulaBox; // the laid-out tree, declared in tex_layout.h
struct FormulaFonts; // the sized fonts a formula paints with

// A laid-out formula. Immutable and cheap to copy (shared).
class Formula {
public:
    // The box from the left edge to the advance, from the top of the highest
    // ink or box to the bottom of the lowest, in logical pixels.
    qreal width() const;
    qreal ascent() const;            // above the baseline
    qreal descent() const;           // below the baseline
    QSizeF size() const { return {width(), ascent() + descent()}; }

    // Paints with the baseline's left end at `baselineOrigin`, in the
    // formula's colour and weight, at the painter's device pixel ratio.
    void paint(QPainter& painter, const QPointF& baselineOrigin) const;

    // The laid-out tree, for tests and tools.
    const FormulaBox& root() const;

private:
    friend struct FormulaAccess;
    std::shared_ptr<const FormulaBox> m_root;
    // Made on the first paint and kept with the formula: a sized font keeps
    // its rasterised glyphs, so later paints reuse them.
    std::shared_ptr<FormulaFonts> m_fonts;
    FormulaStyle m_style;
};

struct TypesetResult {
    std::optional<Formula> formula;
    std::optional<ParseError> error;
    bool ok() const { return formula.has_value(); }
};

// Parses and lays out `source` (TeX without the surrounding $ signs).
TypesetResult typeset(QStringView source, const FormulaStyle& style);

} // namespace Tex
