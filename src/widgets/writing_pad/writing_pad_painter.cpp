/*
 * Paints the drawing area for one WritingPadScene in layers: the background pattern, the ink, then
 * the selection highlight and the lasso in world coordinates under the pan and zoom. Without a
 * PadLayerCache, every paint builds the pattern and rasterizes all the ink fresh for the pixels
 * being painted. With one, the painter reads and writes the cache's fields as its friend. The
 * pattern is rebuilt for the whole area only when the view, mode or theme changes. The ink goes
 * through the tile cache after sync() has matched it to the scene's lines. prefetch uses the same
 * sync, so paint and prefetch agree on which lines the tiles hold.
 */
#include "widgets/writing_pad/writing_pad_painter.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"

#include "widgets/writing_pad/ink_rasterizer.h"
#include "widgets/writing_pad/pad_geometry.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Spacings are in world units, so the pattern zooms with the content.
constexpr qreal gridSpacing = 28;
constexpr qreal ruledSpacing = 32;
constexpr qreal highlightCornerRadius = 10;

// Outlines of the highlight and the lasso: butt caps, mitred joins.
QPen outlinePen(const QColor& color, qreal width)
{
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    // A miter limit of 4 keeps sharp lasso corners from spiking far past the path; sharper joins
    // are drawn bevelled.
    pen.setMiterLimit(4);
    return pen;
}

} // namespace

void PadLayerCache::clear()
{
    // A default view holds a device pixel ratio and scale of 0, which no real view matches, so the
    // next paint rebuilds the pattern.
    m_pattern = PadPattern();
    m_patternView = View();
    m_ink.clear();
    m_needsAnotherFrame = false;
}

WritingPadPainter::WritingPadPainter(WritingPadScene scene, PadLayerCache* cache)
    : m_scene(std::move(scene)), m_cache(cache)
{
}

bool WritingPadPainter::shouldRepaint(const WritingPadPainter&) const { return true; }

InkTileCache::View WritingPadPainter::inkView(const QPointF& pan, qreal scale, qreal devicePixelRatio)
{
    // Rounding puts the pan on whole device pixels; the clamp keeps the int conversion in range
    // for extreme pans. With dpr 2, a pan of (10.3, -4.6) gives the origin (21, -9).
    const auto whole = [](qreal v) { return int(std::clamp(std::round(v), -1e9, 1e9)); };
    return {scale * devicePixelRatio, QPoint(whole(pan.x() * devicePixelRatio), whole(pan.y() * devicePixelRatio))};
}

QColor WritingPadPainter::patternColor(bool isDark)
{
    return ThemeTokens::padPattern(ThemeContextExtension::ofTheme(isDark));
}

QList<QLineF> WritingPadPainter::patternLines(CanvasBgMode mode, const QPointF& pan, qreal scale,
                                              const QSizeF& size)
{
    // The visible world rectangle: a canvas point p shows the world point (p - pan) / scale. With
    // pan (-56, 0), scale 2 and a 400-wide area, x runs from 28 to 228.
    const qreal left = -pan.x() / scale;
    const qreal top = -pan.y() / scale;
    const qreal right = (size.width() - pan.x()) / scale;
    const qreal bottom = (size.height() - pan.y()) / scale;
    QList<QLineF> lines;
    switch (mode) {
    case CanvasBgMode::grid: {
        const qreal s = gridSpacing;
        // Bounds are snapped outward to the spacing and widened by one more spacing. In that
        // example x0 = 28 - 28 = 0 and x1 = 9 * 28 + 28 = 280, giving 11 vertical lines.
        const qreal x0 = std::floor(left / s) * s - s;
        const qreal x1 = std::ceil(right / s) * s + s;
        const qreal y0 = std::floor(top / s) * s - s;
        const qreal y1 = std::ceil(bottom / s) * s + s;
        for (qreal x = x0; x <= x1; x += s)
            lines.append(QLineF(x, y0, x, y1));
        for (qreal y = y0; y <= y1; y += s)
            lines.append(QLineF(x0, y, x1, y));
        break;
    }
    case CanvasBgMode::ruled: {
        const qreal s = ruledSpacing;
        const qreal x0 = std::floor(left / s) * s - s;
        const qreal x1 = std::ceil(right / s) * s + s;
        // Ruled paper has only the horizontal lines, each spanning the widened width.
        const qreal y1 = std::ceil(bottom / s) * s + s;
        for (qreal y = std::floor(top / s) * s - s; y <= y1; y += s)
            lines.append(QLineF(x0, y, x1, y));
        break;
    }
    case CanvasBgMode::blank:
        break;
    }
    return lines;
}

void WritingPadPainter::paint(QPainter& painter, const QSizeF& size, const QRectF& exposed) const
{
    const WritingPadScene& scene = m_scene;
    const qreal s = scene.scale;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;

    // The device pixels to paint: the whole area, or those the exposed
    // rectangle touches.
    const QSize areaPixels = (size * dpr).toSize();
    const QRectF wanted = exposed.isNull() ? QRectF(QPointF(0, 0), size) : exposed;
    // toAlignedRect takes every device pixel the exposed rectangle touches, even partly; the
    // intersection drops any that lie beyond the area. An empty result paints nothing.
    const QRect pixels = QRectF(wanted.topLeft() * dpr, wanted.size() * dpr).toAlignedRect()
        & QRect(QPoint(0, 0), areaPixels);
    if (pixels.isEmpty())
        return;

    painter.save();
    // The clip is set only for a partial repaint. It is converted back from whole device pixels,
    // so it matches the rectangle the layers draw; IntersectClip keeps any clip the caller set.
    if (pixels.size() != areaPixels)
        painter.setClipRect(QRectF(QPointF(pixels.topLeft()) / dpr, QSizeF(pixels.size()) / dpr), Qt::IntersectClip);

    // The ink covers the pattern, and the highlight and lasso below go over both.
    paintPattern(painter, size, areaPixels, dpr, pixels);
    paintInk(painter, areaPixels, dpr, pixels);

    painter.setRenderHint(QPainter::Antialiasing);
    // From here on, coordinates are world units. Dividing pen widths and dot radii by the scale
    // keeps them at 2 and 4 canvas pixels at any zoom, while the 10-unit corner radius zooms with
    // the content.
    painter.translate(scene.panOffset);
    painter.scale(s, s);
    const QColor accent = AppColors::primary;
    if (const std::optional<QRectF> bounds = PadGeometry::groupBounds(scene.selection)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(accent, 0.12));
        painter.drawRoundedRect(*bounds, highlightCornerRadius, highlightCornerRadius);
        painter.setPen(outlinePen(accent, 2 / s));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(*bounds, highlightCornerRadius, highlightCornerRadius);
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        const qreal r = 4 / s;
        for (const QPointF& corner :
             {bounds->topLeft(), bounds->topRight(), bounds->bottomLeft(), bounds->bottomRight()})
            painter.drawEllipse(corner, r, r);
    }

    // A lasso needs at least two points. The path is closed back to its start, and winding fill
    // leaves no holes where it crosses itself.
    if (scene.lassoPoints.size() > 1) {
        QPainterPath lasso;
        lasso.setFillRule(Qt::WindingFill);
        lasso.addPolygon(QPolygonF(scene.lassoPoints));
        lasso.closeSubpath();
        painter.fillPath(lasso, withOpacity(accent, 0.18));
        painter.strokePath(lasso, outlinePen(accent, 2 / s));
    }
    // restore undoes the clip and transforms, so the caller's painter is left as it was.
    painter.restore();
}

void WritingPadPainter::paintPattern(QPainter& painter, const QSizeF& size, const QSize& areaPixels, qreal dpr,
                                     const QRect& pixels) const
{
    const WritingPadScene& scene = m_scene;
    if (scene.bgMode == CanvasBgMode::blank)
        return;
    const QRgb colour = qPremultiply(patternColor(scene.isDark).rgba());
    const QList<QLineF> lines = patternLines(scene.bgMode, scene.panOffset, scene.scale, size);
    // Without a cache, the pattern is built for just the repainted pixels and then dropped.
    if (!m_cache) {
        PadPattern(pixels, lines, colour, scene.panOffset, scene.scale, dpr).draw(painter, dpr, pixels);
        return;
    }
    PadLayerCache& cache = *m_cache;
    const PadLayerCache::View view{areaPixels, dpr, scene.panOffset, scene.scale};
    // The cached pattern covers the whole area and is rebuilt when the area's pixel size, ratio,
    // pan, scale, mode or theme changes; otherwise only the repainted pixels are drawn from it.
    if (!(cache.m_patternView == view) || cache.m_patternMode != scene.bgMode || cache.m_patternDark != scene.isDark) {
        cache.m_pattern.rebuild(QRect(QPoint(0, 0), areaPixels), lines, colour, scene.panOffset, scene.scale, dpr);
        cache.m_patternView = view;
        cache.m_patternMode = scene.bgMode;
        cache.m_patternDark = scene.isDark;
    }
    cache.m_pattern.draw(painter, dpr, pixels);
}

// The live line while it is drawn over the finished ink on its own.
DrawnLinePtr WritingPadPainter::overlayLine() const
{
    const DrawnLines& lines = m_scene.lines;
    // The live line counts as an overlay only while it is the last line; otherwise it goes through
    // the tiles with the rest.
    return m_scene.liveLine && !lines.isEmpty() && lines.last() == m_scene.liveLine ? m_scene.liveLine : nullptr;
}

// The ink goes to a layer of its own, drawn over the pattern, so that eraser
// lines clear ink only. With a cache, the finished ink comes from its tiles
// and the live line is drawn over a copy of them.
void WritingPadPainter::paintInk(QPainter& painter, const QSize& areaPixels, qreal dpr, const QRect& pixels) const
{
    const DrawnLines& lines = m_scene.lines;
    const InkTileCache::View view = inkView(m_scene.panOffset, m_scene.scale, dpr);
    // The layer image starts at the repainted rectangle's top-left, so the ink origin is shifted
    // by that corner; at is the same corner in logical units.
    const QPointF origin(view.origin - pixels.topLeft());
    const QPointF at = QPointF(pixels.topLeft()) / dpr;

    if (!m_cache) {
        QImage layer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        InkRasterizer::paintLines(layer, view.zoom, origin, layer.rect(), lines, 0, lines.size(), true);
        layer.setDevicePixelRatio(dpr);
        painter.drawImage(at, layer);
        return;
    }

    InkTileCache& tiles = m_cache->m_ink;
    const DrawnLinePtr overlay = overlayLine();
    // The tiles hold every line but the overlay, and take the change log to know where to draw
    // again.
    tiles.sync(lines, overlay ? lines.size() - 1 : lines.size(), m_scene.inkChanges);
    const QRect area(QPoint(0, 0), areaPixels);
    if (!overlay) {
        const InkTileCache::Drawn drawn = tiles.draw(painter, dpr, view, pixels, area, m_scene.pinching);
        // The flag is set whenever tiles remain to be drawn and cleared only by a finished repaint
        // of the whole area, so a partial repaint never clears it.
        if (drawn.moreToDraw || pixels.contains(area))
            m_cache->m_needsAnotherFrame = drawn.moreToDraw;
        return;
    }
    QImage layer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    tiles.copyTo(layer, view, pixels);
    InkRasterizer::paintLine(layer, view.zoom, origin, layer.rect(), *overlay);
    layer.setDevicePixelRatio(dpr);
    painter.drawImage(at, layer);
    // Here too, only a repaint of the whole area clears the flag; a partial one leaves it as it
    // was.
    if (pixels.contains(area))
        m_cache->m_needsAnotherFrame = false;
}

bool WritingPadPainter::prefetch(qreal devicePixelRatio, double budgetMs) const
{
    if (!m_cache)
        return false;
    InkTileCache& tiles = m_cache->m_ink;
    const DrawnLinePtr overlay = overlayLine();
    // Syncing first, with the same line count paint uses, makes prefetched tiles match the lines
    // the next paint draws.
    tiles.sync(m_scene.lines, overlay ? m_scene.lines.size() - 1 : m_scene.lines.size(), m_scene.inkChanges);
    // No prefetching during a pinch or while the visible area still needs another frame, so
    // visible ink comes first.
    if (m_scene.pinching || m_cache->m_needsAnotherFrame)
        return false;
    return tiles.prefetch(inkView(m_scene.panOffset, m_scene.scale, devicePixelRatio), budgetMs);
}
