/*
 * Paints one icon over its whole fixed square and lets mouse events pass to the widget beneath;
 * the setters only store and repaint, because the colour is resolved in each paint.
 */
#include "widgets/icon_view.h"

#include <QPainter>

IconView::IconView(AppIcon icon, int size, QWidget* parent) : QWidget(parent), m_icon(icon), m_size(size)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconView::setIcon(AppIcon icon)
{
    if (m_icon == icon)
        return;
    m_icon = icon;
    update();
}

void IconView::setIconColor(std::optional<QColor> color)
{
    m_color = std::move(color);
    update();
}

void IconView::setTone(TextTone tone)
{
    m_tone = tone;
    update();
}

// A set fixed colour wins; otherwise the tone's theme colour is used.
QColor IconView::iconColor() const { return m_color.value_or(ThemedLabel::colorOf(m_tone, this)); }

void IconView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Icons::paint(painter, m_icon, rect(), iconColor());
}
