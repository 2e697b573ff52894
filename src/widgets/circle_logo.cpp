#include "widgets/circle_logo.h"

#include "widgets/app_logo.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

CircleLogo::CircleLogo(int size, QWidget* parent) : QWidget(parent), m_size(size)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
}

void CircleLogo::paint(QPainter& painter, const QRectF& box, qreal devicePixelRatio)
{
    const qreal side = qMin(box.width(), box.height());
    if (side <= 0)
        return;
    const QRectF square(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    // The logo's face is its picture less a thin transparent margin (240 of
    // 256 units); it is enlarged so that the face alone fills the circle.
    const qreal pictureSide = side * 256 / 240;
    const QRectF picture(box.center() - QPointF(pictureSide / 2, pictureSide / 2), QSizeF(pictureSide, pictureSide));
    // A picture at least as large as drawn (also under the painter's own
    // scaling), in steps of 32 pixels so that animated sizes share a few.
    const qreal scale = qMax<qreal>(1, painter.worldTransform().m11());
    const int pictureSize = (qCeil(pictureSide * scale) + 31) / 32 * 32;
    const QPixmap logo = AppLogo::pixmap(pictureSize, devicePixelRatio);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(square);
    painter.setClipPath(circle, Qt::IntersectClip);
    painter.drawPixmap(picture, logo, QRectF(QPointF(0, 0), QSizeF(logo.size())));
    painter.restore();
}

void CircleLogo::setConcealed(bool concealed)
{
    if (m_concealed == concealed)
        return;
    m_concealed = concealed;
    update();
}

void CircleLogo::paintEvent(QPaintEvent*)
{
    if (m_concealed)
        return;
    QPainter painter(this);
    paint(painter, rect(), devicePixelRatioF());
}
