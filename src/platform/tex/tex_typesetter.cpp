#include "platform/tex/tex_typesetter.h"

#include "platform/tex/math_font.h"
#include "platform/tex/tex_layout.h"

#include <QGlyphRun>
#include <QPainter>
#include <QMutex>
#include <QPainterPath>
#include <QPen>
#include <QRawFont>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace Tex {

struct FormulaFonts {
    struct Entry {
        GlyphFace face;
        qreal pixelSize;
        QRawFont font;
    };
    QMutex mutex;
    std::vector<Entry> entries;

    QRawFont font(GlyphFace face, qreal pixelSize)
    {
        QMutexLocker lock(&mutex);
        for (const Entry& e : entries) {
            if (e.face == face && e.pixelSize == pixelSize)
                return e.font;
        }
        QRawFont font = face == GlyphFace::Math ? MathFont(pixelSize).rawFont()
                                                : MathFont::textRawFont(pixelSize, isBoldFace(face));
        entries.push_back({face, pixelSize, font});
        return font;
    }
};

struct FormulaAccess {
    static Formula make(std::shared_ptr<const FormulaBox> root, const FormulaStyle& style)
    {
        Formula formula;
        formula.m_root = std::move(root);
        formula.m_fonts = std::make_shared<FormulaFonts>();
        formula.m_style = style;
        return formula;
    }
};

namespace {

// The width of the stroke drawn around each glyph outline for a weight
// above 400: at 700 the stems grow by about what Latin Modern's bold cut
// adds to them.
qreal emboldenStroke(const FormulaStyle& style)
{
    if (style.weight <= 400)
        return 0;
    return (std::min(style.weight, 900) - 400) / 300.0 * 0.04 * style.pixelSize;
}

const FormulaBox& emptyRoot()
{
    static const FormulaBox box;
    return box;
}

// Paints one formula: glyphs gathered into runs of one face, size and
// colour, rules and strokes as they come.
class Painter {
public:
    Painter(QPainter& painter, qreal stroke, FormulaFonts& fonts)
        : m_painter(painter)
        , m_stroke(stroke)
        , m_fonts(fonts)
    {
        const QTransform t = painter.deviceTransform();
        m_snap = t.type() <= QTransform::TxScale && t.m11() > 0 && t.m22() > 0;
        m_transform = t;
    }

    void paint(const FormulaBox& box, QPointF origin)
    {
        const QPointF at = origin + QPointF(box.x, box.y);
        switch (box.kind) {
        case BoxKind::Glyph:
            addGlyph(box, at);
            break;
        case BoxKind::Rule:
            paintRule(box, at);
            break;
        case BoxKind::Stroke:
            paintStroke(box, at);
            break;
        case BoxKind::List:
            if (box.joined) {
                paintJoined(box, at);
                return;
            }
            break;
        }
        for (const FormulaBox& child : box.children)
            paint(child, at);
    }

    void flush()
    {
        if (m_glyphs.isEmpty())
            return;
        const QRawFont font = m_fonts.font(m_face, m_pixelSize);
        QGlyphRun run;
        run.setRawFont(font);
        run.setGlyphIndexes(m_glyphs);
        run.setPositions(m_positions);
        m_painter.setPen(QColor::fromRgba(m_color));
        const bool slanted = isSlanted(m_face);
        if (slanted) {
            // Every glyph of a slanted run stands on one baseline: shear about it.
            m_painter.save();
            const qreal baseline = m_positions.front().y();
            m_painter.translate(0, baseline);
            m_painter.shear(-textSlant, 0);
            m_painter.translate(0, -baseline);
        }
        m_painter.drawGlyphRun(QPointF(), run);
        // The math font has no bold cut: stroke every outline (text set in
        // \textbf already has its bold face).
        if (m_stroke > 0 && !isBoldFace(m_face)) {
            QPen pen(QColor::fromRgba(m_color), m_stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            QPainterPath outlines;
            for (qsizetype i = 0; i < m_glyphs.size(); ++i)
                outlines.addPath(font.pathForGlyph(m_glyphs[i]).translated(m_positions[i]));
            m_painter.strokePath(outlines, pen);
        }
        if (slanted)
            m_painter.restore();
        m_glyphs.clear();
        m_positions.clear();
    }

private:
    void addGlyph(const FormulaBox& box, QPointF at)
    {
        if (!m_glyphs.isEmpty()
            && (box.face != m_face || box.pixelSize != m_pixelSize || box.color != m_color
                || (isSlanted(box.face) && at.y() != m_positions.front().y())))
            flush();
        m_face = box.face;
        m_pixelSize = box.pixelSize;
        m_color = box.color;
        m_glyphs.append(box.glyph);
        m_positions.append(at);
    }

    // The pieces of an assembly as one outline, their overlaps merged: drawn
    // one by one, or even as one path with overlapping parts, the smoothed
    // edges add up where the pieces overlap and the joins look like dashes.
    void paintJoined(const FormulaBox& box, QPointF at)
    {
        // Merged at 16 times the size, so the curves flattened by the merge
        // stay smooth.
        constexpr qreal detail = 16;
        QPainterPath pieces;
        pieces.setFillRule(Qt::WindingFill);
        QRgb color = m_color;
        for (const FormulaBox& piece : box.children) {
            if (piece.kind != BoxKind::Glyph)
                continue;
            const QRawFont font = m_fonts.font(piece.face, piece.pixelSize);
            const QPointF origin = QPointF(piece.x, piece.y) * detail;
            pieces.addPath(QTransform::fromScale(detail, detail).map(font.pathForGlyph(piece.glyph)).translated(origin));
            color = piece.color;
        }
        if (pieces.isEmpty())
            return;
        QPainterPath outline = QTransform::fromScale(1 / detail, 1 / detail).map(pieces.simplified()).translated(at);
        flush();
        m_painter.fillPath(outline, QColor::fromRgba(color));
        if (m_stroke > 0) {
            QPen pen(QColor::fromRgba(color), m_stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            m_painter.strokePath(outline, pen);
        }
    }

    // Snaps a coordinate to the device pixel grid, in logical units.
    qreal snapX(qreal x) const { return (std::round(x * m_transform.m11() + m_transform.dx()) - m_transform.dx()) / m_transform.m11(); }
    qreal snapY(qreal y) const { return (std::round(y * m_transform.m22() + m_transform.dy()) - m_transform.dy()) / m_transform.m22(); }

    void paintRule(const FormulaBox& box, QPointF at)
    {
        QRectF rect(at.x(), at.y() - box.ascent, box.width, box.ascent + box.descent);
        if (rect.isEmpty())
            return;
        rect.adjust(-m_stroke / 2, -m_stroke / 2, m_stroke / 2, m_stroke / 2);
        // A radical's rule joins the sign's glyph, which is not snapped.
        if (m_snap && box.role != BoxRole::RadicalRule) {
            // A thin rule covers whole device pixels, at least one, so it
            // stays crisp at any device pixel ratio.
            if (rect.height() <= rect.width()) {
                const qreal minimum = 1 / m_transform.m22();
                qreal top = snapY(rect.top());
                qreal bottom = snapY(rect.bottom());
                if (bottom - top < minimum)
                    bottom = top + minimum;
                rect.setTop(top);
                rect.setBottom(bottom);
            } else {
                const qreal minimum = 1 / m_transform.m11();
                qreal left = snapX(rect.left());
                qreal right = snapX(rect.right());
                if (right - left < minimum)
                    right = left + minimum;
                rect.setLeft(left);
                rect.setRight(right);
            }
        }
        m_painter.fillRect(rect, QColor::fromRgba(box.color));
    }

    void paintStroke(const FormulaBox& box, QPointF at)
    {
        QPen pen(QColor::fromRgba(box.color), box.thickness + m_stroke, Qt::SolidLine, Qt::FlatCap);
        m_painter.setPen(pen);
        m_painter.drawLine(box.ink.topLeft() + at, box.ink.bottomRight() + at);
    }

    QPainter& m_painter;
    qreal m_stroke = 0;
    bool m_snap = false;
    QTransform m_transform;
    FormulaFonts& m_fonts;
    QList<quint32> m_glyphs;
    QList<QPointF> m_positions;
    GlyphFace m_face = GlyphFace::Math;
    qreal m_pixelSize = 0;
    QRgb m_color = 0;
};

} // namespace

qreal Formula::width() const { return m_root ? m_root->width : 0; }
qreal Formula::ascent() const { return m_root ? m_root->ascent : 0; }
qreal Formula::descent() const { return m_root ? m_root->descent : 0; }

const FormulaBox& Formula::root() const { return m_root ? *m_root : emptyRoot(); }

void Formula::paint(QPainter& painter, const QPointF& baselineOrigin) const
{
    if (!m_root || !m_fonts)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    Painter p(painter, emboldenStroke(m_style), *m_fonts);
    p.paint(*m_root, baselineOrigin);
    p.flush();
    painter.restore();
}

TypesetResult typeset(QStringView source, const FormulaStyle& style)
{
    TypesetResult result;
    ParseResult parsed = parse(source);
    if (!parsed.ok()) {
        result.error = std::move(parsed.error);
        return result;
    }
    const QRgb color = style.color.isValid() ? style.color.rgba() : qRgba(0, 0, 0, 255);
    const qreal pixelSize = std::isfinite(style.pixelSize) ? std::clamp<qreal>(style.pixelSize, 1, 2000) : 17;
    // The painted outline of a bold glyph reaches half the stroke beyond its ink.
    const qreal outset = emboldenStroke(style) / 2;
    auto root = std::make_shared<FormulaBox>(layoutFormula(parsed.list, pixelSize, color, style.style, outset));
    result.formula = FormulaAccess::make(std::move(root), style);
    return result;
}

} // namespace Tex
