/*
 * Draws the writing pad's toolbar icons as single-colour vector shapes, one local function per
 * shape, in fixed coordinates that are scaled to the target box. `PadIcons::paint` passes
 * `IconCanvas::paint` a callback that runs `draw`. `draw` switches on the `PadIcon` value and
 * calls the matching shape function. `pixmap` runs the same `paint` through `IconCanvas::pixmap`.
 * Zoom in/out share one magnifier function and undo/redo share one arrow function, each picked by
 * a flag. The two hand icons share the finger and palm helpers.
 */
#include "presentation/widgets/writing_pad/writing_pad_icons.h"

#include "widgets/icon_canvas.h"

#include <QPainter>
#include <QPainterPath>

namespace {

using IconCanvas::grid;
using IconCanvas::outline;

// A finger (or a curled knuckle) with a round top, open at the bottom: from
// (left, bottom) up, over the top of the box, and down to (right, bottom).
void addFinger(QPainterPath& path, qreal left, qreal top, qreal width, qreal bottom)
{
    // Only the sides are straight: they stop at `top + width / 2`, the height of the arc's centre.
    // The arc starts at 180° (the left point), and its negative sweep runs clockwise over the top
    // to the right point. For example, left 13.5, top 4, width 3 climbs to (13.5, 5.5), arcs to
    // (16.5, 5.5) and drops to (16.5, 11.5).
    path.moveTo(left, bottom);
    path.lineTo(left, top + width / 2);
    path.arcTo(QRectF(left, top, width, width), 180, -180);
    path.lineTo(left + width, bottom);
}

// The palm's lower edge from the little finger's side round to the thumb,
// ending where the thumb meets the index finger at (indexLeft, thumbTop + 2).
void addPalmAndThumb(QPainterPath& path, qreal right, qreal indexLeft, qreal thumbTop)
{
    // Continues the current subpath, so the caller must leave the pen on the outer finger's right
    // edge at x `right`. The end point is where the caller's `moveTo` began. For the pointing hand
    // (8.5, 13) that is (8.5, 15), so the outline meets itself without a `closeSubpath`.
    path.lineTo(right, 16);
    path.cubicTo(right, 19.8, right - 2.5, 22, right - 6, 22);
    path.lineTo(right - 7, 22);
    path.cubicTo(right - 9.5, 22, right - 11, 21, right - 12.2, 19.6);
    path.lineTo(indexLeft - 3.9, thumbTop + 2.6);
    path.cubicTo(indexLeft - 4.7, thumbTop + 1.6, indexLeft - 4.2, thumbTop + 0.2, indexLeft - 3.1, thumbTop);
    path.cubicTo(indexLeft - 2.2, thumbTop - 0.2, indexLeft - 1.5, thumbTop + 0.3, indexLeft - 0.9, thumbTop + 1);
    path.lineTo(indexLeft, thumbTop + 2);
}

void drawPencil(QPainter& p, const QColor& color)
{
    p.save();
    // Rotating -45° about the centre (12, 12) lays the pencil diagonally. The tip at (-10.5, 0)
    // maps to about (-7.4, 7.4) from the centre, toward the bottom-left.
    p.translate(12, 12);
    p.rotate(-45);
    QPainterPath body;
    body.moveTo(-10.5, 0);
    body.lineTo(-5.5, -3.2);
    body.lineTo(8.5, -3.2);
    body.quadTo(10, -3.2, 10, -1.7);
    body.lineTo(10, 1.7);
    body.quadTo(10, 3.2, 8.5, 3.2);
    body.lineTo(-5.5, 3.2);
    body.closeSubpath();
    p.setPen(outline(color));
    p.drawPath(body);
    // Cross lines across the body at x -5.5 and 5.5 mark off the sharpened cone and the end band.
    p.drawLine(QPointF(-5.5, -3.2), QPointF(-5.5, 3.2));
    p.drawLine(QPointF(5.5, -3.2), QPointF(5.5, 3.2));
    QPainterPath tip;
    tip.moveTo(-10.5, 0);
    tip.lineTo(-8.2, -1.45);
    tip.lineTo(-8.2, 1.45);
    tip.closeSubpath();
    // The tip is filled, not stroked, so it reads as solid lead inside the outlined cone.
    p.fillPath(tip, color);
    p.restore();
}

void drawEraser(QPainter& p, const QColor& color)
{
    p.save();
    p.translate(12, 11);
    p.rotate(-45);
    QPainterPath block;
    block.addRoundedRect(QRectF(-9, -4.5, 18, 9), 2, 2);
    QPainterPath rubberEnd;
    rubberEnd.addRect(QRectF(-10, -5.5, 8, 11));
    // `rubberEnd` reaches past the block at the top and bottom, so the intersection cuts the block
    // only along x, at -2. That fills the rounded left end of the block and keeps its corner
    // radii.
    p.fillPath(block.intersected(rubberEnd), color);
    p.setPen(outline(color));
    p.drawPath(block);
    // The transform is restored before the base line so it lies horizontally at y 21, not along
    // the rotated eraser.
    p.restore();
    p.setPen(outline(color));
    p.drawLine(QPointF(9.5, 21), QPointF(20, 21));
}

void drawPointingHand(QPainter& p, const QColor& color)
{
    QPainterPath hand;
    hand.moveTo(8.5, 15);
    hand.lineTo(8.5, 3.5);
    // The index finger goes straight up. Each later arc is a curled knuckle, chained edge to edge.
    // The last one, 2.5 wide, ends at x 20, which is the `right` given to `addPalmAndThumb`.
    hand.arcTo(QRectF(8.5, 2, 3, 3), 180, -180);
    hand.lineTo(11.5, 10.5);
    hand.arcTo(QRectF(11.5, 9, 3, 3), 180, -180);
    hand.arcTo(QRectF(14.5, 10, 3, 3), 180, -180);
    hand.arcTo(QRectF(17.5, 11, 2.5, 2.5), 180, -180);
    addPalmAndThumb(hand, 20, 8.5, 13);
    p.setPen(outline(color));
    p.drawPath(hand);
    // Short strokes down from the joins between the knuckle arcs separate the curled fingers.
    p.drawLine(QPointF(11.5, 10.5), QPointF(11.5, 13));
    p.drawLine(QPointF(14.5, 11.5), QPointF(14.5, 13.5));
    p.drawLine(QPointF(17.5, 12.25), QPointF(17.5, 14));
}

void drawOpenHand(QPainter& p, const QColor& color)
{
    QPainterPath hand;
    // `addFinger` begins each finger with its own `moveTo`, so these fingers are separate open
    // strokes. They sit side by side (13.5–16.5 and 10.5–13.5) and share their edges with their
    // neighbours.
    addFinger(hand, 13.5, 4, 3, 11.5);
    addFinger(hand, 10.5, 3, 3, 11.5);
    hand.moveTo(7.5, 15);
    hand.lineTo(7.5, 6.5);
    hand.arcTo(QRectF(7.5, 5, 3, 3), 180, -180);
    hand.lineTo(10.5, 11.5);
    // The little finger begins at 16.5, the right edge of the finger at 13.5. The palm helper then
    // carries its outline round to the thumb and back to (7.5, 15), the index finger's start.
    hand.moveTo(16.5, 11.5);
    hand.lineTo(16.5, 8);
    hand.arcTo(QRectF(16.5, 6.5, 3, 3), 180, -180);
    addPalmAndThumb(hand, 19.5, 7.5, 13);
    p.setPen(outline(color));
    p.drawPath(hand);
}

void drawLasso(QPainter& p, const QColor& color)
{
    p.setPen(outline(color));
    // The rope loop. The tail starts near the loop's lower left, and the filled dot drawn over
    // that spot is the knot.
    p.drawEllipse(QPointF(13, 9), 8, 5.5);
    QPainterPath tail;
    tail.moveTo(7.2, 13.4);
    tail.cubicTo(5, 15.5, 9.5, 17, 7, 19.2);
    tail.quadTo(5.8, 20.3, 4, 21.3);
    p.drawPath(tail);
    p.setBrush(color);
    p.drawEllipse(QPointF(7.4, 13.2), 1.1, 1.1);
    // The brush set for the knot is cleared again so the painter is not left with a fill.
    p.setBrush(Qt::NoBrush);
}

void drawLineWeight(QPainter& p, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // Three bars of thickness 1.4, 2.6 and 4.4. Each corner radius is half the bar's thickness, so
    // every bar has fully round ends.
    p.drawRoundedRect(QRectF(4, 5, 16, 1.4), 0.7, 0.7);
    p.drawRoundedRect(QRectF(4, 10, 16, 2.6), 1.3, 1.3);
    p.drawRoundedRect(QRectF(4, 16, 16, 4.4), 2.2, 2.2);
    p.setBrush(Qt::NoBrush);
}

// Shared by the grid and ruled pages: 15×18 at (4.5, 3), so the right edge is 19.5 and the bottom
// is 21, the limits the grid lines run to.
QRectF pageBox() { return QRectF(4.5, 3, 15, 18); }

void drawGridPage(QPainter& p, const QColor& color)
{
    p.setPen(outline(color));
    p.drawRoundedRect(pageBox(), 2.5, 2.5);
    p.setPen(outline(color, 1.2));
    // Cuts the page into a 3×3 grid: 4.5 + 5 = 9.5 and 14.5 across, 3 + 6 = 9 and 15 down, with
    // lines thinner than the border.
    for (qreal x : {9.5, 14.5})
        p.drawLine(QPointF(x, 3), QPointF(x, 21));
    for (qreal y : {9.0, 15.0})
        p.drawLine(QPointF(4.5, y), QPointF(19.5, y));
}

void drawRuledPage(QPainter& p, const QColor& color)
{
    p.setPen(outline(color));
    p.drawRoundedRect(pageBox(), 2.5, 2.5);
    p.setPen(outline(color, 1.4));
    // The rules are inset from both sides (8 to 16) so they do not touch the page border.
    for (qreal y : {8.5, 12.0, 15.5})
        p.drawLine(QPointF(8, y), QPointF(16, y));
}

void drawBlankPage(QPainter& p, const QColor& color)
{
    QPainterPath page;
    // A page with a folded corner: the outline skips the top-right corner, and `closeSubpath`
    // draws the diagonal from (19.5, 8.5) back to (14, 3). The second subpath draws the fold's two
    // inner edges.
    page.moveTo(14, 3);
    page.lineTo(7, 3);
    page.quadTo(4.5, 3, 4.5, 5.5);
    page.lineTo(4.5, 18.5);
    page.quadTo(4.5, 21, 7, 21);
    page.lineTo(17, 21);
    page.quadTo(19.5, 21, 19.5, 18.5);
    page.lineTo(19.5, 8.5);
    page.closeSubpath();
    page.moveTo(14, 3);
    page.lineTo(14, 8.5);
    page.lineTo(19.5, 8.5);
    p.setPen(outline(color));
    p.drawPath(page);
}

void drawMagnifier(QPainter& p, const QColor& color, bool plus)
{
    p.setPen(outline(color));
    // The minus bar is always drawn, and zoom-in adds the vertical bar. The handle starts at 15.4,
    // just past the ring's edge at 45° (10.5 + 6.5/√2 ≈ 15.1), and is drawn with a thicker pen.
    p.drawEllipse(QPointF(10.5, 10.5), 6.5, 6.5);
    p.drawLine(QPointF(7.5, 10.5), QPointF(13.5, 10.5));
    if (plus)
        p.drawLine(QPointF(10.5, 7.5), QPointF(10.5, 13.5));
    p.setPen(outline(color, 2.6));
    p.drawLine(QPointF(15.4, 15.4), QPointF(20.3, 20.3));
}

void drawUndo(QPainter& p, const QColor& color, bool mirrored)
{
    p.save();
    if (mirrored) {
        // Translating by `grid` and scaling x by -1 mirrors the arrow left to right, so redo is
        // undo flipped.
        p.translate(grid, 0);
        p.scale(-1, 1);
    }
    QPainterPath arrow;
    // A chevron pointing left at (4.5, 9), then the shaft, which curves round on the right and
    // returns leftward along the bottom to x 10.
    arrow.moveTo(8.5, 5);
    arrow.lineTo(4.5, 9);
    arrow.lineTo(8.5, 13);
    arrow.moveTo(4.5, 9);
    arrow.lineTo(14, 9);
    arrow.cubicTo(17.6, 9, 20, 11.6, 20, 14.8);
    arrow.cubicTo(20, 18, 17.6, 20.5, 14, 20.5);
    arrow.lineTo(10, 20.5);
    p.setPen(outline(color));
    p.drawPath(arrow);
    p.restore();
}

void drawBin(QPainter& p, const QColor& color)
{
    QPainterPath bin;
    // Order: the lid line, the handle on the lid, the body tapering from 6–18 at the top to 7–17
    // at the bottom, then two inner slats.
    bin.moveTo(4, 6.5);
    bin.lineTo(20, 6.5);
    bin.moveTo(9.5, 6.5);
    bin.lineTo(9.5, 4.5);
    bin.quadTo(9.5, 3.3, 10.7, 3.3);
    bin.lineTo(13.3, 3.3);
    bin.quadTo(14.5, 3.3, 14.5, 4.5);
    bin.lineTo(14.5, 6.5);
    bin.moveTo(6, 6.5);
    bin.lineTo(7, 19.5);
    bin.quadTo(7.1, 21, 8.6, 21);
    bin.lineTo(15.4, 21);
    bin.quadTo(16.9, 21, 17, 19.5);
    bin.lineTo(18, 6.5);
    bin.moveTo(10, 10.5);
    bin.lineTo(10, 17);
    bin.moveTo(14, 10.5);
    bin.lineTo(14, 17);
    p.setPen(outline(color));
    p.drawPath(bin);
}

void drawCross(QPainter& p, const QColor& color)
{
    p.setPen(outline(color, 2));
    p.drawLine(QPointF(6.5, 6.5), QPointF(17.5, 17.5));
    p.drawLine(QPointF(17.5, 6.5), QPointF(6.5, 17.5));
}

void drawCopy(QPainter& p, const QColor& color)
{
    p.setPen(outline(color));
    // The front sheet is the full rounded rectangle. The back sheet is only the visible L: it
    // stops at (15.5, 6.8) and (6.8, 16), short of the front's 8.5 edges, leaving a gap between
    // the sheets.
    p.drawRoundedRect(QRectF(8.5, 8.5, 11.5, 12.5), 2, 2);
    QPainterPath back;
    back.moveTo(15.5, 6.8);
    back.lineTo(15.5, 5.5);
    back.quadTo(15.5, 3.5, 13.5, 3.5);
    back.lineTo(6, 3.5);
    back.quadTo(4, 3.5, 4, 5.5);
    back.lineTo(4, 14);
    back.quadTo(4, 16, 6, 16);
    back.lineTo(6.8, 16);
    p.drawPath(back);
}

} // namespace

namespace PadIcons {

// Declared ahead because the callback in `paint` calls `draw`, which is defined below it.
void draw(QPainter& painter, PadIcon icon, const QColor& color);

void paint(QPainter& painter, PadIcon icon, const QRectF& box, const QColor& color)
{
    IconCanvas::paint(painter, box, [icon, &color](QPainter& p) { draw(p, icon, color); });
}

void draw(QPainter& painter, PadIcon icon, const QColor& color)
{
    // There is no default case, so a value not listed draws nothing.
    switch (icon) {
    case PadIcon::pencil: drawPencil(painter, color); break;
    case PadIcon::eraser: drawEraser(painter, color); break;
    case PadIcon::pointingHand: drawPointingHand(painter, color); break;
    case PadIcon::lasso: drawLasso(painter, color); break;
    case PadIcon::openHand: drawOpenHand(painter, color); break;
    case PadIcon::lineWeight: drawLineWeight(painter, color); break;
    case PadIcon::gridPage: drawGridPage(painter, color); break;
    case PadIcon::ruledPage: drawRuledPage(painter, color); break;
    case PadIcon::blankPage: drawBlankPage(painter, color); break;
    case PadIcon::zoomOut: drawMagnifier(painter, color, false); break;
    case PadIcon::zoomIn: drawMagnifier(painter, color, true); break;
    case PadIcon::undo: drawUndo(painter, color, false); break;
    case PadIcon::redo: drawUndo(painter, color, true); break;
    case PadIcon::bin: drawBin(painter, color); break;
    case PadIcon::cross: drawCross(painter, color); break;
    case PadIcon::copy: drawCopy(painter, color); break;
    }
}

QPixmap pixmap(PadIcon icon, int size, const QColor& color, qreal devicePixelRatio)
{
    // Builds the pixmap through `paint`, so a pixmap shows the same shapes as painting into a box.
    return IconCanvas::pixmap(size, devicePixelRatio,
                              [icon, &color](QPainter& painter, const QRectF& box) { paint(painter, icon, box, color); });
}

} // namespace PadIcons
