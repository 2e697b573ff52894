#include "widgets/icon_button.h"

#include "core/theme/theme_context_extension.h"

#include <QPainter>

IconButton::IconButton(AppIcon icon, QWidget* parent) : QAbstractButton(parent), m_icon(icon)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_Hover);
}

void IconButton::setIcon(AppIcon icon)
{
    if (m_icon == icon)
        return;
    m_icon = icon;
    update();
}

void IconButton::setIconColor(std::optional<QColor> color)
{
    m_color = std::move(color);
    update();
}

void IconButton::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    if (isEnabled() && (underMouse() || hasFocus() || isDown())) {
        QColor wash = theme.textColor();
        wash.setAlphaF(isDown() ? 0.12 : 0.06);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawEllipse(area.adjusted(2, 2, -2, -2));
    }
    QColor color = m_color.value_or(theme.textColor60());
    if (!isEnabled())
        color.setAlphaF(color.alphaF() * 0.38);
    const qreal side = qMin(area.width(), area.height()) * 0.55;
    Icons::paint(painter, m_icon, QRectF(area.center() - QPointF(side / 2, side / 2), QSizeF(side, side)), color);
}
