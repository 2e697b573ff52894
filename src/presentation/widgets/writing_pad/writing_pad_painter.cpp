/*
 * Paints the writing pad's drawing area from a `WritingPadScene` snapshot. The background pattern
 * and the ink are rasterised in software into premultiplied images at device resolution. The
 * selection highlight and lasso are then drawn as vectors in world coordinates. With a
 * `PadLayerCache`, the pattern and ink are kept as images of the whole area, keyed on the view
 * (pixel size, device ratio, pan, scale). Exposed repaints copy from them, and ink grows only by
 * lines appended since the last paint. Without a cache, only the exposed pixels are rendered into
 * temporary images.
 */
#include "presentation/widgets/writing_pad/writing_pad_painter.h"
#include "core/theme/colors.h"

#include "presentation/widgets/writing_pad/ink_rasterizer.h"
#include "presentation/widgets/writing_pad/pad_geometry.h"
#include "presentation/widgets/writing_pad/parallel_rows.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Spacings are in world units; on screen they grow with the zoom scale.
constexpr qreal gridSpacing = 28;
constexpr qreal ruledSpacing = 32;
constexpr qreal highlightCornerRadius = 10;

// Outlines of the highlight and the lasso: butt caps, mitred joins.
QPen outlinePen(const QColor& color, qreal width)
{
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(4);
    return pen;
}

// round(x * a / 255) for bytes.
inline uint mul255(uint x, uint a)
{
    // Rounded division by 255 without dividing. With x = a = 255: t = 65153, t >> 8 = 254, and
    // (65153 + 254) >> 8 = 255. With x = a = 128 it gives 64 (exact value 64.25).
    const uint t = x * a + 128;
    return (t + (t >> 8)) >> 8;
}

// `colour` (premultiplied) at `cover` / 255, source-over `pixel`.
inline QRgb blend(QRgb pixel, QRgb colour, uint cover)
{
    // Premultiplied source-over with coverage: out = colour·cover + pixel·(1 − alpha·cover), each
    // channel in bytes.
    const uint sa = mul255(qAlpha(colour), cover);
    const uint k = 255 - sa;
    return qRgba(int(mul255(qRed(colour), cover) + mul255(qRed(pixel), k)),
                 int(mul255(qGreen(colour), cover) + mul255(qGreen(pixel), k)),
                 int(mul255(qBlue(colour), cover) + mul255(qBlue(pixel), k)), int(sa + mul255(qAlpha(pixel), k)));
}

// How much of the pixel [index, index + 1) a band of `width` centred on
// `centre` covers, in 255ths.
inline uint bandCover(int index, double centre, double width)
{
    // Example: index 3, centre 3.75, width 1 gives min(4, 4.25) − max(3, 3.25) = 0.75 of the
    // pixel, which is 191 in 255ths.
    const double overlap = std::min(index + 1.0, centre + width / 2) - std::max(double(index), centre - width / 2);
    return overlap <= 0 ? 0u : uint(std::min(overlap, 1.0) * 255 + 0.5);
}

// The pattern, one canvas pixel wide, into `image`, whose pixel (0, 0) is
// the device pixel `pixels.topLeft()` of the area. Its lines reach past the
// edges of the area, so a vertical line covers whole columns and a
// horizontal one whole rows; horizontal lines are laid over vertical ones.
void renderPattern(QImage& image, const QRect& pixels, const QList<QLineF>& lines, QRgb colour, const QPointF& pan,
                   qreal scale, qreal dpr)
{
    // Blank mode gives no lines, and then the image only needs clearing.
    if (lines.isEmpty()) {
        image.fill(Qt::transparent);
        return;
    }
    const double width = dpr;   // one canvas pixel
    // `columns` becomes one row template holding every vertical line. Each output row starts as a
    // copy of it, and the horizontal lines are then blended across whole rows.
    std::vector<QRgb> columns(size_t(pixels.width()), 0);
    std::vector<uint> rowCover(size_t(pixels.height()), 0);
    std::vector<double> rowCentres;
    for (const QLineF& line : lines) {
        if (line.x1() == line.x2()) {
            // World x to device x relative to the area: (x·scale + pan)·dpr, minus the area's left
            // edge.
            const double centre = (line.x1() * scale + pan.x()) * dpr - pixels.left();
            const int first = std::max(0, int(std::floor(centre - width / 2)));
            const int last = std::min(pixels.width() - 1, int(std::ceil(centre + width / 2)));
            for (int x = first; x <= last; ++x) {
                if (const uint cover = bandCover(x, centre, width))
                    columns[size_t(x)] = blend(columns[size_t(x)], colour, cover);
            }
        } else {
            // Any line that is not vertical is taken as horizontal, which is all `patternLines`
            // produces. Only its device-row centre is needed.
            rowCentres.push_back((line.y1() * scale + pan.y()) * dpr - pixels.top());
        }
    }
    // Large areas are filled on several threads, in bands of rows, through
    // one pointer taken here (scanLine() may detach: not on several threads).
    uchar* const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    // 1 << 18 = 262144 pixels, about 512×512, is the smallest area filled on several threads.
    const bool worthThreads = qint64(pixels.width()) * pixels.height() >= 1 << 18;
    ParallelRows::forEachBand(pixels.height(), 64, worthThreads, [&](int first, int last) {
        for (int y = first; y <= last; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(bits + qsizetype(y) * bytesPerLine);
            std::copy(columns.begin(), columns.end(), row);
            for (const double centre : rowCentres) {
                // A cheap test that skips rows the band cannot touch before computing its
                // coverage.
                if (centre + width / 2 <= y || centre - width / 2 >= y + 1)
                    continue;
                if (const uint cover = bandCover(y, centre, width)) {
                    for (int x = 0; x < pixels.width(); ++x)
                        row[x] = blend(row[x], colour, cover);
                }
            }
        }
    });
}

} // namespace

// Resets to defaults, including null images, so the next cached paint rebuilds both layers.
void PadLayerCache::clear() { *this = PadLayerCache(); }

WritingPadPainter::WritingPadPainter(WritingPadScene scene, PadLayerCache* cache)
    : m_scene(std::move(scene)), m_cache(cache)
{
}

bool WritingPadPainter::shouldRepaint(const WritingPadPainter&) const { return true; }

QColor WritingPadPainter::patternColor(bool isDark)
{
    return withOpacity(isDark ? AppColors::patternDark : AppColors::patternLight, 0.07);
}

QList<QLineF> WritingPadPainter::patternLines(CanvasBgMode mode, const QPointF& pan, qreal scale,
                                              const QSizeF& size)
{
    // Inverts screen = world·scale + pan. With pan (−100, 0), scale 2 and width 400: left = 50 and
    // right = 250.
    const qreal left = -pan.x() / scale;
    const qreal top = -pan.y() / scale;
    const qreal right = (size.width() - pan.x()) / scale;
    const qreal bottom = (size.height() - pan.y()) / scale;
    QList<QLineF> lines;
    switch (mode) {
    case CanvasBgMode::grid: {
        const qreal s = gridSpacing;
        // Snaps outward to the spacing and adds one more. With left 50, right 250 and s 28: x0 =
        // 28 − 28 = 0 and x1 = 9·28 + 28 = 280.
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
    // Without a device the ratio is taken as 1.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;

    // The device pixels to paint: the whole area, or those the exposed
    // rectangle touches.
    const QSize areaPixels = (size * dpr).toSize();
    // A null `exposed` means a full repaint.
    const QRectF wanted = exposed.isNull() ? QRectF(QPointF(0, 0), size) : exposed;
    // `toAlignedRect` rounds outward, so a pixel that is only partly exposed is painted in full.
    // The result is then clipped to the area.
    const QRect pixels = QRectF(wanted.topLeft() * dpr, wanted.size() * dpr).toAlignedRect()
        & QRect(QPoint(0, 0), areaPixels);
    if (pixels.isEmpty())
        return;

    painter.save();
    // Clipping is needed only for a partial repaint, so the vector overlay cannot spill outside
    // the exposed pixels.
    if (pixels.size() != areaPixels)
        painter.setClipRect(QRectF(QPointF(pixels.topLeft()) / dpr, QSizeF(pixels.size()) / dpr), Qt::IntersectClip);

    // Order matters: the ink layer is drawn over the pattern.
    paintPattern(painter, size, areaPixels, dpr, pixels);
    paintInk(painter, areaPixels, dpr, pixels);

    painter.setRenderHint(QPainter::Antialiasing);
    // From here on, coordinates are world units. Pen widths and radii are divided by `s` so they
    // stay 2 and 4 logical pixels at any zoom.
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

    // A lasso needs at least two points to enclose anything.
    if (scene.lassoPoints.size() > 1) {
        QPainterPath lasso;
        // Winding fill keeps every enclosed region of a self-crossing lasso shaded.
        lasso.setFillRule(Qt::WindingFill);
        lasso.addPolygon(QPolygonF(scene.lassoPoints));
        lasso.closeSubpath();
        painter.fillPath(lasso, withOpacity(accent, 0.18));
        painter.strokePath(lasso, outlinePen(accent, 2 / s));
    }
    painter.restore();
}

void WritingPadPainter::paintPattern(QPainter& painter, const QSizeF& size, const QSize& areaPixels, qreal dpr,
                                     const QRect& pixels) const
{
    const WritingPadScene& scene = m_scene;
    if (scene.bgMode == CanvasBgMode::blank)
        return;
    const QPointF at = QPointF(pixels.topLeft()) / dpr;
    // The colour is premultiplied because `blend` works on premultiplied pixels.
    const QRgb colour = qPremultiply(patternColor(scene.isDark).rgba());
    const QList<QLineF> lines = patternLines(scene.bgMode, scene.panOffset, scene.scale, size);
    // Without a cache, only the exposed pixels are rendered.
    if (!m_cache) {
        QImage layer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        renderPattern(layer, pixels, lines, colour, scene.panOffset, scene.scale, dpr);
        layer.setDevicePixelRatio(dpr);
        painter.drawImage(at, layer);
        return;
    }
    PadLayerCache& cache = *m_cache;
    const PadLayerCache::View view{areaPixels, dpr, scene.panOffset, scene.scale};
    // The cached pattern always covers the whole area. It is redrawn only when the view, mode or
    // theme changes. Otherwise each repaint just copies the exposed part.
    if (cache.m_pattern.isNull() || !(cache.m_patternView == view) || cache.m_patternMode != scene.bgMode
        || cache.m_patternDark != scene.isDark) {
        if (cache.m_pattern.size() != areaPixels)
            cache.m_pattern = QImage(areaPixels, QImage::Format_ARGB32_Premultiplied);
        renderPattern(cache.m_pattern, QRect(QPoint(0, 0), areaPixels), lines, colour, scene.panOffset, scene.scale,
                      dpr);
        cache.m_pattern.setDevicePixelRatio(dpr);
        cache.m_patternView = view;
        cache.m_patternMode = scene.bgMode;
        cache.m_patternDark = scene.isDark;
    }
    // The source rectangle is in device pixels of the cached image.
    painter.drawImage(at, cache.m_pattern, QRectF(pixels));
}

// The ink goes to a layer of its own, drawn over the pattern, so that eraser
// lines clear ink only.
void WritingPadPainter::paintInk(QPainter& painter, const QSize& areaPixels, qreal dpr, const QRect& pixels) const
{
    const DrawnLines& lines = m_scene.lines;
    // The transform goes straight to device pixels, relative to the exposed rectangle's top-left,
    // so the temporary layer starts at that pixel.
    const qreal scale = m_scene.scale * dpr;
    const QPointF origin = m_scene.panOffset * dpr - QPointF(pixels.topLeft());
    const QPointF at = QPointF(pixels.topLeft()) / dpr;

    if (!m_cache) {
        QImage layer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        InkRasterizer::paintLines(layer, scale, origin, layer.rect(), lines, 0, lines.size(), true);
        layer.setDevicePixelRatio(dpr);
        painter.drawImage(at, layer);
        return;
    }

    // The cache holds every line but the live one while that is the last;
    // the live line is drawn over a copy of the exposed part.
    const bool liveOnTop = m_scene.liveLine && !lines.isEmpty() && lines.last() == m_scene.liveLine;
    updateInkCache(areaPixels, dpr, liveOnTop ? lines.size() - 1 : lines.size());
    if (!liveOnTop) {
        painter.drawImage(at, m_cache->m_ink, QRectF(pixels));
        return;
    }
    // The live line changes between repaints, so it is drawn on a copy and the cached ink never
    // holds it.
    QImage layer = m_cache->m_ink.copy(pixels);
    InkRasterizer::paintLine(layer, scale, origin, layer.rect(), *m_scene.liveLine);
    layer.setDevicePixelRatio(dpr);
    painter.drawImage(at, layer);
}

void WritingPadPainter::updateInkCache(const QSize& areaPixels, qreal dpr, qsizetype lineCount) const
{
    PadLayerCache& cache = *m_cache;
    const DrawnLines& lines = m_scene.lines;
    const PadLayerCache::View view{areaPixels, dpr, m_scene.panOffset, m_scene.scale};
    const bool valid = !cache.m_ink.isNull() && cache.m_inkView == view && cache.m_inkRevision == m_scene.inkRevision
        && cache.m_lineCount <= lineCount
        && (cache.m_lineCount == 0 || lines[cache.m_lineCount - 1].get() == cache.m_lastLine);
    if (!valid) {
        if (cache.m_ink.size() != areaPixels)
            cache.m_ink = QImage(areaPixels, QImage::Format_ARGB32_Premultiplied);
        cache.m_ink.setDevicePixelRatio(dpr);
        cache.m_inkView = view;
        cache.m_inkRevision = m_scene.inkRevision;
        cache.m_lineCount = 0;
    }
    if (!valid || cache.m_lineCount < lineCount) {
        InkRasterizer::paintLines(cache.m_ink, m_scene.scale * dpr, m_scene.panOffset * dpr, cache.m_ink.rect(),
                                  lines, cache.m_lineCount, lineCount, !valid);
        cache.m_lineCount = lineCount;
    }
    // Records which line object ends the cached prefix, for the next validity check.
    cache.m_lastLine = lineCount > 0 ? lines[lineCount - 1].get() : nullptr;
}
