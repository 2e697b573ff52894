/*
 * Paints an on/off switch from fixed pixel sizes: a 36×14 rounded track centred in a 48×40 box,
 * and a 20-pixel thumb near one end of it. The constructor makes it a checkable, focusable,
 * fixed-size button that receives hover events. event() records hovering in m_hovered and
 * repaints. paintEvent reads the checked, enabled and focus state and that flag afresh on each
 * paint, so no other state is kept.
 */
#include "widgets/switch_button.h"

#include "widgets/theme/theme_context_extension.h"

#include <QEvent>
#include <QPainter>

namespace {

constexpr int trackWidth = 36;
constexpr int trackHeight = 14;
constexpr int thumbSize = 20;
constexpr int boxWidth = 48;
constexpr int boxHeight = 40;

} // namespace

SwitchButton::SwitchButton(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Without WA_Hover Qt sends no HoverEnter or HoverLeave, so m_hovered would never change.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SwitchButton::sizeHint() const { return {boxWidth, boxHeight}; }

bool SwitchButton::event(QEvent* event)
{
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) {
        m_hovered = event->type() == QEvent::HoverEnter;
        update();
    }
    return QAbstractButton::event(event);
}

void SwitchButton::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A disabled switch draws its track, shadow and checked thumb at 40 % of their opacity; the
    // halo and the unchecked thumb's fill are not faded.
    const qreal fade = isEnabled() ? 1.0 : 0.4;
    const QPointF centre = QRectF(rect()).center();
    const QRectF track(centre.x() - trackWidth / 2.0, centre.y() - trackHeight / 2.0, trackWidth, trackHeight);
    const QColor accent = AppColors::primary;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? withOpacity(accent, 0.5 * fade) : withOpacity(theme.textColor(), 0.3 * fade));
    painter.drawRoundedRect(track, trackHeight / 2.0, trackHeight / 2.0);

    // The thumb overhangs the track's ends by 2 pixels: the track spans x 6 to 42 in a 48-wide
    // box, so on puts the thumb's centre at 42 − 10 + 2 = 34, and off puts it at 6 + 10 − 2 = 14.
    const qreal thumbX = isChecked() ? track.right() - thumbSize / 2.0 + 2 : track.left() + thumbSize / 2.0 - 2;
    const QPointF thumb(thumbX, centre.y());
    if (m_hovered || hasFocus()) {
        painter.setBrush(withOpacity(accent, hasFocus() ? 0.14 : 0.08));
        // The halo's radius is 14 (0.7 × 20), and focus draws it stronger than hover alone.
        painter.drawEllipse(thumb, thumbSize * 0.7, thumbSize * 0.7);
    }
    painter.setBrush(withOpacity(AppColors::shadow, 0.25 * fade));
    // The shadow sits one pixel lower and is drawn first, so the thumb covers all of it but its
    // lower edge.
    painter.drawEllipse(thumb + QPointF(0, 1), thumbSize / 2.0, thumbSize / 2.0);
    painter.setBrush(isChecked() ? withOpacity(accent, fade) : theme.surface());
    painter.setPen(isChecked() ? Qt::NoPen : QPen(withOpacity(theme.textColor(), 0.2 * fade), 1));
    painter.drawEllipse(thumb, thumbSize / 2.0, thumbSize / 2.0);
}
