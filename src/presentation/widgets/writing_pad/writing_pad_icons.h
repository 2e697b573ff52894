#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>

class QPainter;

// The writing pad's icons, drawn as outlines in one colour on a 24-unit grid
// and scaled to the box they are painted into.
enum class PadIcon {
    pencil,
    eraser,
    pointingHand,
    lasso,
    openHand,
    lineWeight,
    gridPage,
    ruledPage,
    blankPage,
    zoomOut,
    zoomIn,
    undo,
    redo,
    bin,
    cross,
    copy,
};

namespace PadIcons {

// Paints `icon` in `color` into the square `box` (centred when `box` is not square).
void paint(QPainter& painter, PadIcon icon, const QRectF& box, const QColor& color);

// The icon as a transparent picture of `size` logical pixels.
QPixmap pixmap(PadIcon icon, int size, const QColor& color, qreal devicePixelRatio);

} // namespace PadIcons
