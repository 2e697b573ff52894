/*
 * Maps the 24-unit icon grid onto a painter, and makes transparent pictures sized in device pixels
 * for such icons to be painted into.
 */
#include "widgets/icon_canvas.h"

#include <QPainter>

namespace IconCanvas {

QPen outline(const QColor& color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void paint(QPainter& painter, const QRectF& box, const std::function<void(QPainter&)>& draw)
{
    const qreal side = qMin(box.width(), box.height());
    if (side <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.center());
    // A 48 by 30 box gives side 30, so one grid unit is 1.25 pixels, and after the shift by half
    // the grid, unit (12,12) lands on the box centre.
    painter.scale(side / grid, side / grid);
    painter.translate(-grid / 2, -grid / 2);
    painter.setBrush(Qt::NoBrush);
    draw(painter);
    painter.restore();
}

QPixmap pixmap(int size, qreal devicePixelRatio, const std::function<void(QPainter&, const QRectF&)>& paintInto)
{
    QPixmap picture(QSize(size, size) * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paintInto(painter, QRectF(0, 0, size, size));
    return picture;
}

} // namespace IconCanvas
