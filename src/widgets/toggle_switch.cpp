/*
 * Draws an on/off switch in one of three styles, all painted from one position: 0 for off, 1 for
 * on. A click goes through nextCheckState, which slides the position from wherever it is to the
 * new state over 150 ms. setChecked from code goes through checkStateSet, which jumps there at
 * once. Each animation step writes the position and repaints. paintEvent draws the regular style
 * itself and hands compact and slim to their own painters.
 */
#include "widgets/toggle_switch.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

ToggleSwitch::ToggleSwitch(Style style, QWidget* parent)
    : QAbstractButton(parent), m_style(style), m_onColor(AppColors::primary), m_slide(new QVariantAnimation(this))
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // Regular narrows focus to Tab only; the other styles keep QAbstractButton's own policy.
    if (style == Style::regular)
        setFocusPolicy(Qt::TabFocus);
    // Hover events are needed only for slim's halo; event() records enter and leave for it.
    if (style == Style::slim)
        setAttribute(Qt::WA_Hover);
    // The widget is fixed to its style's size, and each painter's offsets assume that exact box.
    setFixedSize(sizeHint());
    m_slide->setDuration(150);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    // Every step of the slide becomes the position, so the thumb and the colours are drawn in
    // between while it runs.
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_position = value.toReal();
        update();
    });
}

QSize ToggleSwitch::sizeHint() const
{
    switch (m_style) {
    case Style::regular: return {52, 32};
    case Style::compact: return {46, 26};
    case Style::slim: return {48, 40};
    }
    return {52, 32};
}

void ToggleSwitch::setOnColor(const QColor& color)
{
    m_onColor = color;
    update();
}

bool ToggleSwitch::event(QEvent* event)
{
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) {
        m_hovered = event->type() == QEvent::HoverEnter;
        update();
    }
    return QAbstractButton::event(event);
}

void ToggleSwitch::checkStateSet()
{
    // Set from code: no slide.
    m_slide->stop();
    // Qt does not call this from within nextCheckState, so a click leaves the position where it
    // was for the slide to start from.
    m_position = isChecked() ? 1 : 0;
    update();
}

void ToggleSwitch::nextCheckState()
{
    QAbstractButton::nextCheckState();
    m_slide->stop();
    // Starting from the current position lets a click during a slide turn it back smoothly from
    // where the thumb is.
    m_slide->setStartValue(m_position);
    m_slide->setEndValue(isChecked() ? 1.0 : 0.0);
    m_slide->start();
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_style == Style::compact) {
        paintCompact(painter);
        return;
    }
    if (m_style == Style::slim) {
        paintSlim(painter);
        return;
    }
    // In the 52 by 32 box the track is 48 by 24, from x = 2.
    const QRectF track = QRectF(rect()).adjusted(2, 4, -2, -4);
    const QColor off = ThemeTokens::switchTrackOff(theme);
    QColor fill = m_onColor;
    // The on colour is laid over the grey with its alpha scaled by the position: halfway, an
    // opaque accent is drawn at 0.5.
    fill.setAlphaF(m_position * m_onColor.alphaF());
    painter.setPen(Qt::NoPen);
    painter.setBrush(off);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    if (hasFocus()) {
        painter.setPen(QPen(withOpacity(AppColors::primary, 0.5), 2));
        painter.setBrush(Qt::NoBrush);
        // The ring sits one pixel outside the track.
        painter.drawRoundedRect(track.adjusted(-1, -1, 1, 1), track.height() / 2 + 1, track.height() / 2 + 1);
    }
    // With the 48 by 24 track the thumb is 18 across, and its left edge runs from 5 (off) to 5 +
    // (48-6-18) = 29 (on).
    const qreal diameter = track.height() - 6;
    const qreal x = track.left() + 3 + m_position * (track.width() - 6 - diameter);
    painter.setPen(Qt::NoPen);
    // The shadow is the same circle one pixel lower, drawn first so the thumb covers all but its
    // bottom edge.
    painter.setBrush(withOpacity(AppColors::shadow, 0.2));
    painter.drawEllipse(QRectF(x, track.top() + 4, diameter, diameter));
    painter.setBrush(AppColors::white);
    painter.drawEllipse(QRectF(x, track.top() + 3, diameter, diameter));
}

void ToggleSwitch::paintCompact(QPainter& painter)
{
    const ThemeContextExtension theme(this);
    painter.setPen(Qt::NoPen);
    // The track is 44 by 20 in the 46 by 26 box. The thumb is 22 across, taller than the track,
    // and its left edge runs from 2 to 2 + (46-22-4) = 22.
    const QRectF track = QRectF(rect()).adjusted(1, 3, -1, -3);
    QColor fill = m_onColor;
    fill.setAlphaF(m_position * m_onColor.alphaF());
    painter.setBrush(withOpacity(theme.textColor(), 0.18));
    // Once fully on, the grey is skipped and only the on colour is drawn.
    if (m_position < 1)
        painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal d = height() - 4;
    const qreal x = 2 + m_position * (width() - d - 4);
    painter.setBrush(AppColors::white);
    painter.drawEllipse(QRectF(x, 2, d, d));
}

void ToggleSwitch::paintSlim(QPainter& painter)
{
    constexpr qreal trackWidth = 36;
    constexpr qreal trackHeight = 14;
    constexpr qreal thumbSize = 20;
    const ThemeContextExtension theme(this);
    const qreal fade = isEnabled() ? 1.0 : 0.4;
    const QPointF centre = QRectF(rect()).center();
    // Centred in the 48 by 40 box, the track spans x 6 to 42 and y 13 to 27.
    const QRectF track(centre.x() - trackWidth / 2, centre.y() - trackHeight / 2, trackWidth, trackHeight);
    // Each part's off look fades out under its on look as the thumb slides.
    const auto on = [this, fade](qreal opacity) {
        QColor color = withOpacity(m_onColor, opacity * fade);
        color.setAlphaF(color.alphaF() * m_position);
        return color;
    };
    painter.setPen(Qt::NoPen);
    if (m_position < 1) {
        painter.setBrush(withOpacity(theme.textColor(), 0.3 * fade));
        painter.drawRoundedRect(track, trackHeight / 2, trackHeight / 2);
    }
    if (m_position > 0) {
        painter.setBrush(on(0.5));
        painter.drawRoundedRect(track, trackHeight / 2, trackHeight / 2);
    }

    // The thumb's centre runs from 14 to 34, so its 10-pixel radius overhangs each end of the
    // track by 2 pixels.
    const qreal offX = track.left() + thumbSize / 2 - 2;
    const qreal onX = track.right() - thumbSize / 2 + 2;
    const QPointF thumb(m_position >= 1 ? onX : offX + m_position * (onX - offX), centre.y());
    if (m_hovered || hasFocus()) {
        // A halo of radius 14, stronger while focused (0.14) than while only hovered (0.08).
        painter.setBrush(withOpacity(m_onColor, hasFocus() ? 0.14 : 0.08));
        painter.drawEllipse(thumb, thumbSize * 0.7, thumbSize * 0.7);
    }
    painter.setBrush(withOpacity(AppColors::shadow, 0.25 * fade));
    painter.drawEllipse(thumb + QPointF(0, 1), thumbSize / 2, thumbSize / 2);
    if (m_position < 1) {
        painter.setBrush(theme.surface());
        painter.setPen(QPen(withOpacity(theme.textColor(), 0.2 * fade), 1));
        painter.drawEllipse(thumb, thumbSize / 2, thumbSize / 2);
        painter.setPen(Qt::NoPen);
    }
    if (m_position > 0) {
        painter.setBrush(on(1.0));
        painter.drawEllipse(thumb, thumbSize / 2, thumbSize / 2);
    }
}
