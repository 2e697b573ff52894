#pragma once

#include "widgets/writing_pad/ink_change_log.h"
#include "widgets/writing_pad/ink_tile_cache.h"
#include "widgets/writing_pad/pad_model.h"
#include "widgets/writing_pad/pad_pattern.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QPainter;

// What the drawing area shows, taken from the pad's state at one moment.
struct WritingPadScene {
    DrawnLines lines;             // in drawing order
    DrawnLines selection;
    QList<QPointF> lassoPoints;   // world coordinates
    CanvasBgMode bgMode = CanvasBgMode::grid;
    bool isDark = false;
    QPointF panOffset;            // canvas pixels
    qreal scale = 1;

    // For PadLayerCache: the line being drawn while it is drawn over the
    // finished ink on its own (see InkChangeLog), what changed in the
    // finished ink, and whether a pinch is changing the zoom.
    DrawnLinePtr liveLine;
    InkChangeLog inkChanges;
    bool pinching = false;
};

// The pattern and the finished ink, kept between repaints by the drawing
// area: the pattern for one view, the ink as tiles (InkTileCache), so that a
// pan draws only the ink it newly shows and a change to the lines draws
// again only where they changed. At rest every pixel is the one a fresh
// drawing gives; while a pinch changes the zoom, and for a few frames after,
// tiles of the zoom before stand in, scaled.
class PadLayerCache {
public:
    PadLayerCache() = default;
    explicit PadLayerCache(const InkTileCache::Settings& settings) : m_ink(settings) {}

    void clear();

    // The last repaint showed some ink scaled from another zoom: another
    // repaint will show more of it at its own.
    bool needsAnotherFrame() const { return m_needsAnotherFrame; }

    InkTileCache& ink() { return m_ink; }
    const InkTileCache& ink() const { return m_ink; }

private:
    friend class WritingPadPainter;

    struct View {
        QSize pixelSize;
        qreal devicePixelRatio = 0;
        QPointF panOffset;
        qreal scale = 0;
        bool operator==(const View&) const = default;
    };

    PadPattern m_pattern;
    View m_patternView;
    CanvasBgMode m_patternMode = CanvasBgMode::blank;
    bool m_patternDark = false;

    InkTileCache m_ink;
    bool m_needsAnotherFrame = false;
};

// Paints the drawing area: the background pattern, the ink (eraser lines
// clear the ink drawn before them, never the pattern), the selection
// highlight and the lasso. Built anew for every repaint.
class WritingPadPainter {
public:
    explicit WritingPadPainter(WritingPadScene scene, PadLayerCache* cache = nullptr);

    // Paints onto `painter` a drawing area of `size` logical pixels whose
    // top-left corner is the painter's origin (the painter may be translated
    // by whole pixels, not scaled). The area's background, the paper, is the
    // caller's. With `exposed`, only the pixels that rectangle touches are
    // painted, exactly as a full repaint paints them.
    void paint(QPainter& painter, const QSizeF& size, const QRectF& exposed = QRectF()) const;

    // Renders, for up to `budgetMs`, ink the cache will want when the view
    // moves a little, for a drawing area at `devicePixelRatio`. Returns true
    // while there is more. Nothing without a cache.
    bool prefetch(qreal devicePixelRatio, double budgetMs) const;

    // Always true: every rebuild repaints, whatever the previous painter held.
    bool shouldRepaint(const WritingPadPainter& previous) const;

    // Where the ink lies on the device: world point * scale * device pixel
    // ratio, offset by the pan in whole device pixels (the pattern, the
    // highlight and the lasso take the pan as it is).
    static InkTileCache::View inkView(const QPointF& pan, qreal scale, qreal devicePixelRatio);

    // The lines of the background pattern for a view, in world coordinates,
    // in drawing order (for the grid the vertical lines first). Each reaches
    // at least one spacing past the edges of the area.
    static QList<QLineF> patternLines(CanvasBgMode mode, const QPointF& pan, qreal scale, const QSizeF& size);
    // The pattern colour of the dark or the light theme at opacity 0.07.
    static QColor patternColor(bool isDark);

private:
    void paintPattern(QPainter& painter, const QSizeF& size, const QSize& areaPixels, qreal dpr,
                      const QRect& pixels) const;
    void paintInk(QPainter& painter, const QSize& areaPixels, qreal dpr, const QRect& pixels) const;
    DrawnLinePtr overlayLine() const;

    WritingPadScene m_scene;
    PadLayerCache* m_cache;
};
