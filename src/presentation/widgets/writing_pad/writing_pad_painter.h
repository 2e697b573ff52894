#pragma once

#include "presentation/widgets/writing_pad/pad_model.h"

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

    // For PadLayerCache: the line being drawn, and a number that changes
    // whenever lines already on the canvas change other than by lines added
    // at the end or by points added to the live line while it is the last.
    DrawnLinePtr liveLine;
    quint64 inkRevision = 0;
};

// The pattern and the ink of the lines on the canvas, kept between repaints
// by the drawing area, so that a repaint that changes neither the view nor
// those lines (a point added to the live line, a selection, a tool change)
// does not draw every line again. Each holds exactly the pixels a fresh
// drawing gives.
class PadLayerCache {
public:
    void clear();

private:
    friend class WritingPadPainter;

    struct View {
        QSize pixelSize;
        qreal devicePixelRatio = 0;
        QPointF panOffset;
        qreal scale = 0;
        bool operator==(const View&) const = default;
    };

    QImage m_pattern;
    View m_patternView;
    CanvasBgMode m_patternMode = CanvasBgMode::blank;
    bool m_patternDark = false;

    QImage m_ink;                    // every line but a trailing live line
    View m_inkView;
    quint64 m_inkRevision = 0;
    qsizetype m_lineCount = 0;
    const DrawnLine* m_lastLine = nullptr;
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

    // Always true: every rebuild repaints, whatever the previous painter held.
    bool shouldRepaint(const WritingPadPainter& previous) const;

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
    void updateInkCache(const QSize& areaPixels, qreal dpr, qsizetype lineCount) const;

    WritingPadScene m_scene;
    PadLayerCache* m_cache;
};
