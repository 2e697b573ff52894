/*
 * Draws a robot avatar and a microphone, and both animate through a shared pulse helper. A Pulse
 * is a child of its widget and runs an endless animation from 0 to 1 and back. It keeps the latest
 * value and repaints the widget, and an event filter starts it on Show and stops it on Hide. The
 * avatar and the microphone read that value in paintEvent to scale their discs and the opacity of
 * their halos, and every size is derived from the fixed side. withColourEmoji adds a colour emoji
 * family to a font's family list; the avatar's suspended badge uses that font.
 */
#include "widgets/zubbly_avatar.h"

#include "widgets/theme/colors.h"
#include "widgets/icons.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace {
const QString colourEmojiFamily = QStringLiteral("Noto Color Emoji");
} // namespace

QFont withColourEmoji(QFont font)
{
    // A font set through a single family may list no families, so that family is put first before
    // the emoji family is appended.
    QStringList families = font.families();
    if (families.isEmpty())
        families.append(font.family());
    // The family is not appended again when the font already lists it, so repeated calls leave the
    // list unchanged.
    if (!families.contains(colourEmojiFamily))
        families.append(colourEmojiFamily);
    font.setFamilies(families);
    return font;
}

// Pulse

Pulse::Pulse(QWidget* widget, int periodMs)
    : QObject(widget), m_widget(widget), m_animation(new QVariantAnimation(this))
{
    m_animation->setDuration(periodMs);
    m_animation->setStartValue(0.0);
    // The key value at the midpoint makes each period rise and then fall, so the loop joins
    // smoothly at 0.
    m_animation->setKeyValueAt(0.5, 1.0);
    m_animation->setEndValue(0.0);
    m_animation->setEasingCurve(QEasingCurve::InOutSine);
    // -1 loops forever; only the Hide event stops the animation.
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_value = value.toReal();
        m_widget->update();
    });
    // Watching the widget's own events ties the animation to visibility, so a hidden widget gets
    // no repaints from it.
    widget->installEventFilter(this);
}

bool Pulse::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget) {
        if (event->type() == QEvent::Show)
            m_animation->start();
        else if (event->type() == QEvent::Hide)
            m_animation->stop();
    }
    // Returning false lets Show and Hide reach the widget as usual.
    return false;
}

// ZubblyAvatar

ZubblyAvatar::ZubblyAvatar(int size, bool pulsing, QWidget* parent) : QWidget(parent), m_size(size)
{
    setFixedSize(size, size);
    if (pulsing)
        m_pulse = new Pulse(this, 1800);
}

void ZubblyAvatar::setSuspended(bool suspended)
{
    // Skips the repaint when the state is unchanged.
    if (m_suspended == suspended)
        return;
    m_suspended = suspended;
    update();
}

void ZubblyAvatar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = m_size;
    // Without a pulse the swell stays 0, so the disc and eyes are drawn at rest.
    const qreal swell = m_pulse ? m_pulse->value() : 0;
    const QPointF centre(side / 2, side / 2);

    // The suspended badge replaces the whole robot and ignores the pulse.
    if (m_suspended) {
        // The ring thickens with the side but never below 1.5 pixels; at a side of 52 it is 2.
        painter.setPen(QPen(AppColors::danger, qMax(1.5, side / 26)));
        painter.setBrush(withOpacity(AppColors::danger, 0.16));
        painter.drawEllipse(centre, side / 2 - 1, side / 2 - 1);
        QFont font = withColourEmoji(painter.font());
        font.setPixelSize(qRound(side * 0.5));
        painter.setFont(font);
        painter.setPen(AppColors::onAccent);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("🚫"));
        return;
    }

    // The disc, breathing inside a soft halo.
    const qreal radius = side / 2 * (0.9 + 0.06 * swell);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(AppColors::secondary, 0.18 + 0.22 * swell));
    painter.drawEllipse(centre, side / 2, side / 2);
    QLinearGradient disc(0, 0, side, side);
    disc.setColorAt(0, AppColors::secondary);
    disc.setColorAt(1, AppColors::primaryDeep);
    painter.setBrush(disc);
    painter.drawEllipse(centre, radius, radius);

    // The robot: an antenna, a rounded head with a visor, two eyes and a smile.
    const qreal u = radius / 10;   // one unit of the drawing
    painter.setPen(QPen(AppColors::onAccent, qMax(1.0, u * 0.7), Qt::SolidLine, Qt::RoundCap));
    // The antenna starts at the head's top edge, 4.4 units above centre, and rises 2 units; the
    // ball is centred just above its tip.
    painter.drawLine(centre + QPointF(0, -4.4 * u), centre + QPointF(0, -6.4 * u));
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::warning);
    painter.drawEllipse(centre + QPointF(0, -6.6 * u), 1.1 * u, 1.1 * u);

    const QRectF head(centre.x() - 5.6 * u, centre.y() - 4.4 * u, 11.2 * u, 8.8 * u);
    painter.setBrush(AppColors::onAccent);
    painter.drawRoundedRect(head, 2.6 * u, 2.6 * u);
    // Ears.
    painter.drawRoundedRect(QRectF(head.left() - 1.3 * u, centre.y() - 1.6 * u, 1.6 * u, 3.2 * u), 0.6 * u, 0.6 * u);
    painter.drawRoundedRect(QRectF(head.right() - 0.3 * u, centre.y() - 1.6 * u, 1.6 * u, 3.2 * u), 0.6 * u, 0.6 * u);

    const QRectF visor = head.adjusted(1.3 * u, 1.4 * u, -1.3 * u, -1.6 * u);
    painter.setBrush(AppColors::slate800);
    painter.drawRoundedRect(visor, 1.8 * u, 1.8 * u);
    painter.setBrush(AppColors::particleInner);
    // The eyes sit 40% of the way down the visor and grow taller by up to 0.15 units with the
    // swell.
    const qreal eyeY = visor.top() + visor.height() * 0.4;
    painter.drawEllipse(QPointF(centre.x() - 2.2 * u, eyeY), 1.0 * u, 1.0 * u + 0.15 * u * swell);
    painter.drawEllipse(QPointF(centre.x() + 2.2 * u, eyeY), 1.0 * u, 1.0 * u + 0.15 * u * swell);
    painter.setPen(QPen(AppColors::particleInner, qMax(1.0, u * 0.6), Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Qt measures angles in sixteenths of a degree: the arc starts 20° below the horizontal and
    // sweeps 140° clockwise, which gives the lower curve of a smile.
    painter.drawArc(QRectF(centre.x() - 1.8 * u, eyeY + 0.2 * u, 3.6 * u, 2.6 * u), -20 * 16, -140 * 16);
}

// PulsingMicrophone

PulsingMicrophone::PulsingMicrophone(int size, QWidget* parent)
    : QWidget(parent), m_size(size), m_pulse(new Pulse(this, 1000))
{
    setFixedSize(size, size);
}

void PulsingMicrophone::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = m_size;
    const QPointF centre(side / 2, side / 2);
    painter.setPen(Qt::NoPen);
    // The halo's opacity runs from 0.12 to 0.32 with the pulse, while the solid disc grows from
    // 62% to 70% of the half side.
    painter.setBrush(withOpacity(AppColors::danger, 0.12 + 0.2 * m_pulse->value()));
    painter.drawEllipse(centre, side / 2, side / 2);
    const qreal disc = side / 2 * (0.62 + 0.08 * m_pulse->value());
    painter.setBrush(AppColors::danger);
    painter.drawEllipse(centre, disc, disc);
    // The icon spans 42% of the side, centred, so its half-width (21% of the side) stays inside
    // the smallest disc radius (31% of the side).
    const qreal icon = side * 0.42;
    Icons::paint(painter, AppIcon::mic, QRectF(centre.x() - icon / 2, centre.y() - icon / 2, icon, icon),
                 AppColors::onAccent);
}
