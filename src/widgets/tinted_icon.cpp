/*
 * Paints a round or rounded-square badge filled with a faint tint of its colour, with an icon
 * centred on it. opacityOf gives the fill's strength for each tint. The icon's size is the share
 * set by setIconShare. Its colour is the badge's, unless setIconTone has chosen a theme tone,
 * which is read at every paint.
 */
#include "widgets/tinted_icon.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"

#include <QPainter>

namespace {

qreal opacityOf(TintedIcon::Tint tint)
{
    switch (tint) {
    case TintedIcon::Tint::light: return 0.15;
    case TintedIcon::Tint::strong: return 0.18;
    case TintedIcon::Tint::deep: return 0.2;
    }
    return 0.15;
}

} // namespace

TintedIcon::TintedIcon(AppIcon icon, const QColor& color, int size, Shape shape, Tint tint, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_color(color), m_size(size), m_shape(shape), m_tint(tint)
{
    setFixedSize(size, size);
}

void TintedIcon::setIconShare(qreal share)
{
    // Clamped so the icon is never larger than the badge or of negative size.
    m_iconShare = qBound(0.0, share, 1.0);
    update();
}

void TintedIcon::setIconTone(TextTone tone)
{
    m_iconTone = tone;
    update();
}

void TintedIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(m_color, opacityOf(m_tint)));
    const QRectF box(rect());
    if (m_shape == Shape::circle)
        painter.drawEllipse(box);
    else
        painter.drawRoundedRect(box, Radius::md, Radius::md);
    const QColor iconColor = m_iconTone ? ThemedLabel::colorOf(*m_iconTone, this) : m_color;
    if (m_tint == Tint::light) {
        // Whole pixels, rounded down (the nudge keeps a share that lands
        // on a whole number from falling just short of it).
        const int icon = int(m_size * m_iconShare + 1e-9);
        // A 20-pixel badge at 0.55 gives 20*0.55 = 11 pixels, placed at (20-11)/2 = 4 by integer
        // halving, which leaves the odd pixel on the right and bottom.
        Icons::paint(painter, m_icon, QRect((m_size - icon) / 2, (m_size - icon) / 2, icon, icon), iconColor);
    } else {
        // Size and offset stay fractional here: a 30-pixel badge at 0.55 gives 16.5 pixels placed
        // at 6.75.
        const qreal icon = m_size * m_iconShare;
        Icons::paint(painter, m_icon, QRectF((m_size - icon) / 2, (m_size - icon) / 2, icon, icon), iconColor);
    }
}
