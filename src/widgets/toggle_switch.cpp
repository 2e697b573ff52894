#include "widgets/toggle_switch.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"

#include <QPainter>
#include <QVariantAnimation>

ToggleSwitch::ToggleSwitch(Style style, QWidget* parent)
    : QAbstractButton(parent), m_style(style), m_onColor(AppColors::primary), m_slide(new QVariantAnimation(this))
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    if (style == Style::regular)
        setFocusPolicy(Qt::TabFocus);
    setFixedSize(sizeHint());
    m_slide->setDuration(150);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_position = value.toReal();
        update();
    });
}

QSize ToggleSwitch::sizeHint() const { return m_style == Style::regular ? QSize(52, 32) : QSize(46, 26); }

void ToggleSwitch::setOnColor(const QColor& color)
{
    m_onColor = color;
    update();
}

void ToggleSwitch::checkStateSet()
{
    // Set from code: no slide.
    m_slide->stop();
    m_position = isChecked() ? 1 : 0;
    update();
}

void ToggleSwitch::nextCheckState()
{
    QAbstractButton::nextCheckState();
    m_slide->stop();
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
    const QRectF track = QRectF(rect()).adjusted(2, 4, -2, -4);
    const QColor off = ThemeTokens::switchTrackOff(theme);
    QColor fill = m_onColor;
    fill.setAlphaF(m_position * m_onColor.alphaF());
    painter.setPen(Qt::NoPen);
    painter.setBrush(off);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    if (hasFocus()) {
        painter.setPen(QPen(withOpacity(AppColors::primary, 0.5), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(-1, -1, 1, 1), track.height() / 2 + 1, track.height() / 2 + 1);
    }
    const qreal diameter = track.height() - 6;
    const qreal x = track.left() + 3 + m_position * (track.width() - 6 - diameter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(AppColors::shadow, 0.2));
    painter.drawEllipse(QRectF(x, track.top() + 4, diameter, diameter));
    painter.setBrush(AppColors::white);
    painter.drawEllipse(QRectF(x, track.top() + 3, diameter, diameter));
}

void ToggleSwitch::paintCompact(QPainter& painter)
{
    const ThemeContextExtension theme(this);
    painter.setPen(Qt::NoPen);
    const QRectF track = QRectF(rect()).adjusted(1, 3, -1, -3);
    QColor fill = m_onColor;
    fill.setAlphaF(m_position * m_onColor.alphaF());
    painter.setBrush(withOpacity(theme.textColor(), 0.18));
    if (m_position < 1)
        painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const qreal d = height() - 4;
    const qreal x = 2 + m_position * (width() - d - 4);
    painter.setBrush(AppColors::white);
    painter.drawEllipse(QRectF(x, 2, d, d));
}
