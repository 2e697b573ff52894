/*
 * Draws an icon on a square or round button whose state decides both the wash behind the icon and
 * the icon's colour. The Look given at construction fixes focus policy, shape, icon size and
 * default tone; the setters repaint, and setIcon and setSelected skip the repaint when nothing
 * changes.
 */
#include "widgets/icon_button.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"

#include <QEvent>
#include <QPainter>

namespace {

constexpr qreal squareRadius = 9;

} // namespace

IconButton::IconButton(AppIcon icon, QWidget* parent) : IconButton(icon, regular, QString(), parent) {}

IconButton::IconButton(AppIcon icon, const Look& look, const QString& toolTip, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon), m_look(look)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(look.focus);
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_Hover);
    setToolTip(toolTip);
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
    // An empty value returns the icon to the look's tone colour.
    m_color = std::move(color);
    update();
}

void IconButton::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

QColor IconButton::iconColor() const
{
    // Disabled wins over selected, selected over an explicit colour, and that over the tone.
    if (!isEnabled())
        return withOpacity(AppColors::neutral, 0.3);
    if (m_selected)
        return AppColors::primary;
    return m_color.value_or(ThemedLabel::colorOf(m_look.tone, this));
}

bool IconButton::event(QEvent* event)
{
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)
        update();
    return QAbstractButton::event(event);
}

void IconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();

    QColor fill;
    if (m_selected) {
        fill = withOpacity(AppColors::primary, 0.25);
    } else if (isEnabled() && (isDown() || underMouse() || hasFocus())) {
        const QColor wash = m_color.value_or(ThemeContextExtension(this).textColor());
        fill = withOpacity(wash, isDown() ? 0.12 : 0.07);
    }
    // A default QColor is invalid, so with no wash nothing is drawn behind the icon.
    if (fill.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        // The circle is inset by 2 px; the square fills the whole widget with corners of 9.
        if (m_look.shape == Shape::circle)
            painter.drawEllipse(area.adjusted(2, 2, -2, -2));
        else
            painter.drawRoundedRect(area, squareRadius, squareRadius);
    }

    const qreal side = m_look.iconSize;
    // The icon is a square of the look's iconSize centred in the button.
    Icons::paint(painter, m_icon, QRectF(area.center() - QPointF(side, side) / 2, QSizeF(side, side)), iconColor());
}
