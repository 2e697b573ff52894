#include "widgets/icons.h"

#include "widgets/icon_canvas.h"

#include <QPainter>
#include <QPainterPath>

namespace {

using IconCanvas::grid;
using IconCanvas::outline;

void drawEmail(QPainter& p, const QColor& color)
{
    p.setPen(outline(color));
    p.drawRoundedRect(QRectF(3, 5.5, 18, 13), 2, 2);
    QPainterPath flap;
    flap.moveTo(3.8, 7);
    flap.lineTo(12, 12.8);
    flap.lineTo(20.2, 7);
    p.drawPath(flap);
}

void drawLock(QPainter& p, const QColor& color)
{
    p.setPen(outline(color));
    p.drawRoundedRect(QRectF(5, 10.5, 14, 10), 2, 2);
    QPainterPath shackle;
    shackle.moveTo(8.2, 10.5);
    shackle.lineTo(8.2, 7.6);
    shackle.arcTo(QRectF(8.2, 3.8, 7.6, 7.6), 180, -180);
    shackle.lineTo(15.8, 10.5);
    p.drawPath(shackle);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(12, 15.5), 1.4, 1.4);
}

QPainterPath eyeOutline()
{
    QPainterPath eye;
    eye.moveTo(2, 12);
    eye.cubicTo(4.6, 7.4, 8, 5.2, 12, 5.2);
    eye.cubicTo(16, 5.2, 19.4, 7.4, 22, 12);
    eye.cubicTo(19.4, 16.6, 16, 18.8, 12, 18.8);
    eye.cubicTo(8, 18.8, 4.6, 16.6, 2, 12);
    eye.closeSubpath();
    return eye;
}

void drawEye(QPainter& p, const QColor& color)
{
    p.setPen(outline(color));
    p.drawPath(eyeOutline());
    p.drawEllipse(QPointF(12, 12), 3.2, 3.2);
}

void drawEyeOff(QPainter& p, const QColor& color)
{
    // The eye with a gap cut along the slash, so the slash reads as crossing it.
    QPainterPath keep;
    keep.addRect(QRectF(-2, -2, grid + 4, grid + 4));
    QPainterPath cut;
    cut.moveTo(2.2, 0.2);
    cut.lineTo(23.8, 21.8);
    cut.lineTo(21.8, 23.8);
    cut.lineTo(0.2, 2.2);
    cut.closeSubpath();
    p.save();
    p.setClipPath(keep.subtracted(cut));
    drawEye(p, color);
    p.restore();
    p.setPen(outline(color));
    p.drawLine(QPointF(3.5, 3.5), QPointF(20.5, 20.5));
}

void drawArrowBack(QPainter& p, const QColor& color)
{
    p.setPen(outline(color, 2));
    p.drawLine(QPointF(19.5, 12), QPointF(4.8, 12));
    QPainterPath head;
    head.moveTo(11, 5.5);
    head.lineTo(4.5, 12);
    head.lineTo(11, 18.5);
    p.drawPath(head);
}

void drawErrorOutline(QPainter& p, const QColor& color)
{
    p.setPen(outline(color));
    p.drawEllipse(QPointF(12, 12), 9, 9);
    p.setPen(outline(color, 2));
    p.drawLine(QPointF(12, 7.5), QPointF(12, 12.8));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(12, 16.3), 1.2, 1.2);
}

void drawCheckCircle(QPainter& p, const QColor& color)
{
    p.setPen(outline(color));
    p.drawEllipse(QPointF(12, 12), 9, 9);
    QPainterPath tick;
    tick.moveTo(7.8, 12.3);
    tick.lineTo(10.6, 15);
    tick.lineTo(16.3, 9.2);
    p.drawPath(tick);
}

void drawPin(QPainter& p, const QColor& color)
{
    p.setPen(outline(color));
    p.drawRoundedRect(QRectF(2.5, 6.5, 19, 11), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    for (const qreal x : {7.5, 12.0, 16.5})
        p.drawEllipse(QPointF(x, 12), 1.4, 1.4);
}

void drawSchool(QPainter& p, const QColor& color)
{
    p.setPen(outline(color));
    QPainterPath board;
    board.moveTo(1.8, 9.5);
    board.lineTo(12, 4.5);
    board.lineTo(22.2, 9.5);
    board.lineTo(12, 14.5);
    board.closeSubpath();
    p.drawPath(board);
    QPainterPath cap;
    cap.moveTo(6, 11.6);
    cap.lineTo(6, 16);
    cap.cubicTo(8, 18.3, 16, 18.3, 18, 16);
    cap.lineTo(18, 11.6);
    p.drawPath(cap);
    p.drawLine(QPointF(22.2, 9.5), QPointF(22.2, 15));
}

// A picture frame with a hill and a sun, torn along a zigzag near its lower right corner.
void drawBrokenImage(QPainter& p, const QColor& color)
{
    p.setPen(outline(color));
    QPainterPath frame;
    frame.moveTo(21, 12);
    frame.lineTo(21, 3);
    frame.lineTo(3, 3);
    frame.lineTo(3, 21);
    frame.lineTo(12, 21);
    p.drawPath(frame);
    QPainterPath tear;
    tear.moveTo(21, 15);
    tear.lineTo(18.5, 17.5);
    tear.lineTo(20, 19);
    tear.lineTo(17.5, 21.5);
    tear.moveTo(15, 21);
    tear.lineTo(16, 19);
    p.drawPath(tear);
    QPainterPath hill;
    hill.moveTo(3, 17);
    hill.lineTo(8, 12);
    hill.lineTo(12, 16);
    hill.lineTo(15, 13);
    hill.lineTo(19, 16.5);
    p.drawPath(hill);
    p.drawEllipse(QPointF(15.5, 7.5), 1.6, 1.6);
}

// A bin with a cross on its front.
void drawDeleteForever(QPainter& p, const QColor& color)
{
    p.setPen(outline(color, 2));
    p.drawLine(QPointF(5, 6.5), QPointF(19, 6.5));          // lid
    p.drawLine(QPointF(9.5, 6.5), QPointF(10, 4));          // handle
    p.drawLine(QPointF(10, 4), QPointF(14, 4));
    p.drawLine(QPointF(14, 4), QPointF(14.5, 6.5));
    QPainterPath body;
    body.moveTo(6.5, 6.5);
    body.lineTo(7.5, 20);
    body.lineTo(16.5, 20);
    body.lineTo(17.5, 6.5);
    p.drawPath(body);
    p.drawLine(QPointF(10, 10.5), QPointF(14, 15.5));     // the cross
    p.drawLine(QPointF(14, 10.5), QPointF(10, 15.5));
}

} // namespace

namespace Icons {

void draw(QPainter& painter, AppIcon icon, const QColor& color);

void paint(QPainter& painter, AppIcon icon, const QRectF& box, const QColor& color)
{
    IconCanvas::paint(painter, box, [icon, &color](QPainter& p) { draw(p, icon, color); });
}

void draw(QPainter& painter, AppIcon icon, const QColor& color)
{
    switch (icon) {
    case AppIcon::email: drawEmail(painter, color); break;
    case AppIcon::lock: drawLock(painter, color); break;
    case AppIcon::eye: drawEye(painter, color); break;
    case AppIcon::eyeOff: drawEyeOff(painter, color); break;
    case AppIcon::arrowBack: drawArrowBack(painter, color); break;
    case AppIcon::errorOutline: drawErrorOutline(painter, color); break;
    case AppIcon::checkCircle: drawCheckCircle(painter, color); break;
    case AppIcon::pin: drawPin(painter, color); break;
    case AppIcon::school: drawSchool(painter, color); break;
    case AppIcon::brokenImage: drawBrokenImage(painter, color); break;
    case AppIcon::deleteForever: drawDeleteForever(painter, color); break;
    }
}

QPixmap pixmap(AppIcon icon, int size, const QColor& color, qreal devicePixelRatio)
{
    return IconCanvas::pixmap(size, devicePixelRatio,
                              [icon, &color](QPainter& painter, const QRectF& box) { paint(painter, icon, box, color); });
}

} // namespace Icons
