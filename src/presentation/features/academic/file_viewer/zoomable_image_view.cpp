/*
 * Draws one picture scaled to fit the widget, multiplied by m_zoom, with its centre moved by
 * m_offset from the widget's centre. imageRect() combines the three for painting. The wheel and
 * setZoom() change m_zoom around an anchor point, a left-button drag adds pointer movement to
 * m_offset, and fit() resets both.
 */
#include "presentation/features/academic/file_viewer/zoomable_image_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

ZoomableImageView::ZoomableImageView(QImage image, QWidget* parent) : QWidget(parent), m_image(std::move(image))
{
    setObjectName(QStringLiteral("imageView"));
    setCursor(Qt::OpenHandCursor);
    setMinimumSize(120, 120);
}

qreal ZoomableImageView::fittedScale() const
{
    // An empty picture uses a scale of 1, which avoids dividing by zero.
    if (m_image.isNull() || m_image.width() == 0 || m_image.height() == 0)
        return 1;
    // The smaller ratio keeps the whole picture inside: an 800×400 picture in a 400×400 widget
    // gets min(0.5, 1) = 0.5 and is drawn 400×200.
    return qMin(qreal(width()) / m_image.width(), qreal(height()) / m_image.height());
}

QRectF ZoomableImageView::imageRect() const
{
    const qreal scale = fittedScale() * m_zoom;
    const QSizeF size(m_image.width() * scale, m_image.height() * scale);
    const QPointF centre = QRectF(rect()).center() + m_offset;
    return {centre - QPointF(size.width() / 2, size.height() / 2), size};
}

void ZoomableImageView::setZoom(qreal zoom, const QPointF& anchor)
{
    zoom = qBound(minZoom, zoom, maxZoom);
    // The point under `anchor` stays under it.
    const QPointF centre = QRectF(rect()).center() + m_offset;
    // Going from zoom 1 to 2 with the anchor 100 px right of the centre moves the offset by 100 ×
    // (1 − 2) = −100. The picture point 200 px from the new centre then lies at the anchor again.
    m_offset += (anchor - centre) * (1 - zoom / m_zoom);
    m_zoom = zoom;
    update();
}

void ZoomableImageView::fit()
{
    m_zoom = 1;
    m_offset = {};
    update();
}

void ZoomableImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(imageRect(), m_image);
}

void ZoomableImageView::wheelEvent(QWheelEvent* event)
{
    // One wheel notch is 120 units and multiplies the zoom by 1.2; a half notch from a
    // fine-grained wheel multiplies it by √1.2.
    const qreal steps = event->angleDelta().y() / 120.0;
    if (steps != 0)
        setZoom(m_zoom * std::pow(1.2, steps), event->position());
    event->accept();
}

void ZoomableImageView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragFrom = event->position();
        setCursor(Qt::ClosedHandCursor);
    }
}

void ZoomableImageView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragFrom)
        return;
    // The picture moves by the distance since the last move event, not since the press.
    m_offset += event->position() - *m_dragFrom;
    m_dragFrom = event->position();
    update();
}

void ZoomableImageView::mouseReleaseEvent(QMouseEvent*)
{
    m_dragFrom.reset();
    setCursor(Qt::OpenHandCursor);
}

void ZoomableImageView::mouseDoubleClickEvent(QMouseEvent*) { fit(); }
