#include "widgets/tinted_icon.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"

#include <QPainter>

TintedIcon::TintedIcon(AppIcon icon, const QColor& color, int size, Shape shape, Tint tint, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_color(color), m_size(size), m_shape(shape), m_tint(tint)
{
    setFixedSize(size, size);
}

void TintedIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(m_color, m_tint == Tint::light ? 0.15 : 0.18));
    const QRectF box(rect());
    if (m_shape == Shape::circle)
        painter.drawEllipse(box);
    else
        painter.drawRoundedRect(box, Radius::md, Radius::md);
    if (m_tint == Tint::light) {
        const int icon = m_size * 11 / 20;
        Icons::paint(painter, m_icon, QRect((m_size - icon) / 2, (m_size - icon) / 2, icon, icon), m_color);
    } else {
        const qreal icon = m_size * 0.55;
        Icons::paint(painter, m_icon, QRectF((m_size - icon) / 2, (m_size - icon) / 2, icon, icon), m_color);
    }
}
