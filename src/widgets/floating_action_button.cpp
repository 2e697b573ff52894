/*
 * Paints and hit-tests a round button whose whole drawing is scaled about its centre by m_scale.
 * scaleIn drives that property from 0 to 1 through a property animation, and placeInCorner parks
 * the button over its parent's lower right corner. The widget is fixed at the circle plus shadow
 * room on each side, and both painting and the click test shrink with the scale.
 */
#include "widgets/floating_action_button.h"

#include "widgets/theme/colors.h"

#include <QEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>

namespace {

// Room around the circle for its shadow.
constexpr int shadowRoom = 6;
constexpr int glyphSize = 26;

} // namespace

FloatingActionButton::FloatingActionButton(AppIcon icon, const QString& toolTip, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon)
{
    setToolTip(toolTip);
    setAccessibleName(toolTip);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // sizeHint is the diameter plus 12, twice shadowRoom: 68 px.
    setFixedSize(sizeHint());
    setAttribute(Qt::WA_Hover);
}

void FloatingActionButton::setScale(qreal scale)
{
    // The bound 1.2 leaves room for the OutBack curve's overshoot past 1; negatives clamp to 0.
    m_scale = qBound<qreal>(0, scale, 1.2);
    update();
}

void FloatingActionButton::scaleIn(int delayMs, int durationMs)
{
    // Scale 0 at once, so during the delay the button is neither drawn nor clickable.
    setScale(0);
    // The timer and the animation both belong to this button, so neither outlives it; the
    // animation also deletes itself once it stops.
    QTimer::singleShot(delayMs, this, [this, durationMs] {
        auto* grow = new QPropertyAnimation(this, "scale", this);
        grow->setDuration(durationMs);
        grow->setStartValue(0.0);
        grow->setEndValue(1.0);
        grow->setEasingCurve(QEasingCurve::OutBack);
        grow->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

void FloatingActionButton::placeInCorner()
{
    if (!parentWidget())
        return;
    // Example: a 400 × 300 parent puts the 68 px widget at (322, 222); the circle's right edge
    // lies 6 px inside it, at 384, 16 px from the parent's edge.
    move(parentWidget()->width() - width() - margin + shadowRoom, parentWidget()->height() - height() - margin + shadowRoom);
    raise();
}

bool FloatingActionButton::hitButton(const QPoint& pos) const
{
    // Below half size the button takes no clicks at all.
    if (m_scale < 0.5)
        return false;
    const QPointF centre = QRectF(rect()).center();
    const QPointF offset = QPointF(pos) - centre;
    const qreal radius = diameter / 2.0 * m_scale;
    // At scale 1 the radius is 28, so a click at the widget's corner, about 48 px from the centre,
    // misses.
    return offset.x() * offset.x() + offset.y() * offset.y() <= radius * radius;
}

bool FloatingActionButton::event(QEvent* event)
{
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) {
        m_hovered = event->type() == QEvent::HoverEnter;
        update();
    }
    return QAbstractButton::event(event);
}

void FloatingActionButton::paintEvent(QPaintEvent*)
{
    if (m_scale <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    // Translating to the centre before scaling makes circle, shadow and icon shrink towards the
    // middle rather than the top-left corner.
    painter.translate(centre);
    painter.scale(m_scale, m_scale);
    const qreal radius = diameter / 2.0;
    // The shadow: two soft rings below the circle.
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(AppColors::shadow, 0.10));
    painter.drawEllipse(QPointF(0, 3), radius + 3, radius + 3);
    painter.setBrush(withOpacity(AppColors::shadow, 0.12));
    painter.drawEllipse(QPointF(0, 2), radius + 1, radius + 1);
    // Pressed wins over hovered, hovered over the resting colour.
    painter.setBrush(isDown() ? AppColors::primaryDeep : m_hovered ? AppColors::primaryHover : AppColors::primary);
    painter.drawEllipse(QPointF(0, 0), radius, radius);
    if (hasFocus()) {
        painter.setPen(QPen(withOpacity(AppColors::onAccent, 0.6), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(0, 0), radius - 4, radius - 4);
    }
    Icons::paint(painter, m_icon, QRectF(-glyphSize / 2.0, -glyphSize / 2.0, glyphSize, glyphSize), AppColors::onAccent);
}
