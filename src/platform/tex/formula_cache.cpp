/*
 * Keeps two least-recently-used QCaches: typeset results keyed by formula source and style, and
 * rendered pixmaps keyed by that key plus the painter's device pixel ratio. typeset() fills the
 * first cache. paint() takes a formula already typeset for the key and either blits its cached
 * pixmap or draws, stores and blits one. The shared instance is cleared by a post routine once the
 * application object goes away.
 */
#include "platform/tex/formula_cache.h"

#include <QCoreApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QtMath>

namespace Tex {

size_t qHash(const FormulaKey& key, size_t seed) noexcept
{
    return qHashMulti(seed, key.source, key.style.pixelSize, key.style.color.rgba(), key.style.weight,
                      int(key.style.style));
}

// Both caches get a cost limit of at least one, so a zero or negative argument still gives a
// working QCache. m_maxPixmapBytes keeps the raw value, so with a limit of zero or less paint()
// always draws directly.
FormulaCache::FormulaCache(int maxFormulas, qint64 maxPixmapBytes)
    : m_formulas(qMax(1, maxFormulas)), m_pixmaps(qMax<qint64>(1, maxPixmapBytes)), m_maxPixmapBytes(maxPixmapBytes)
{
}

FormulaCache& FormulaCache::instance()
{
    static FormulaCache cache;
    // The lambda runs only on the first call, so the post routine is registered once however often
    // instance() is called.
    static const bool releasedWithTheApplication = [] {
        // Pixmaps must not outlive the application object.
        qAddPostRoutine([] { FormulaCache::instance().clear(); });
        return true;
    }();
    Q_UNUSED(releasedWithTheApplication);
    return cache;
}

TypesetResult FormulaCache::typeset(const FormulaKey& key)
{
    if (const TypesetResult* cached = m_formulas.object(key))
        return *cached;
    ++m_typesetCalls;
    TypesetResult result = Tex::typeset(key.source, key.style);
    // Each formula costs 1, so the limit counts formulas rather than bytes.
    m_formulas.insert(key, new TypesetResult(result), 1);
    return result;
}

int FormulaCache::inkMargin(const FormulaStyle& style)
{
    // With a pixel size of 18 the margin is 2 + 3 = 5 pixels on every side.
    return 2 + qCeil(style.pixelSize / 6);
}

void FormulaCache::paint(QPainter& painter, const FormulaKey& key, const Formula& formula, const QPointF& baselineOrigin)
{
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Rounding happens in device pixels: x = 10.3 at ratio 2 gives round(20.6) = 21, so x = 10.5.
    const QPointF origin(qRound(baselineOrigin.x() * dpr) / dpr, qRound(baselineOrigin.y() * dpr) / dpr);

    const int margin = inkMargin(key.style);
    const int ascent = qCeil(formula.ascent()) + margin;
    const QSize logical(qCeil(formula.width()) + 2 * margin, ascent + qCeil(formula.descent()) + margin);
    const QSize device(qCeil(logical.width() * dpr), qCeil(logical.height() * dpr));
    // Four bytes per pixel; the default 32 MiB budget lets one pixmap take up to 8 MiB before the
    // direct path below is used.
    const qint64 bytes = qint64(device.width()) * device.height() * 4;
    if (device.isEmpty() || bytes > m_maxPixmapBytes / 4) {
        formula.paint(painter, origin);
        return;
    }

    // The ratio is part of the key, so a pixmap drawn for one screen is never blitted at another
    // ratio.
    const PixmapKey pixmapKey{key, dpr};
    Drawing* drawing = m_pixmaps.object(pixmapKey);
    if (!drawing) {
        ++m_pixmapDraws;
        drawing = new Drawing;
        drawing->pixmap = QPixmap(device);
        drawing->pixmap.setDevicePixelRatio(dpr);
        drawing->pixmap.fill(Qt::transparent);
        drawing->ascent = ascent;
        {
            QPainter pixmapPainter(&drawing->pixmap);
            pixmapPainter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            formula.paint(pixmapPainter, QPointF(margin, ascent));
        }
        if (!m_pixmaps.insert(pixmapKey, drawing, bytes)) {
            // Not kept (QCache deleted it): draw directly this time.
            formula.paint(painter, origin);
            return;
        }
    }
    // Shifting by the margin and stored ascent puts the pixmap's baseline point, drawn at (margin,
    // ascent), exactly on the rounded origin.
    painter.drawPixmap(origin - QPointF(margin, drawing->ascent), drawing->pixmap);
}

void FormulaCache::clear()
{
    m_formulas.clear();
    m_pixmaps.clear();
}

void FormulaCache::clearPixmaps()
{
    m_pixmaps.clear();
}

} // namespace Tex
