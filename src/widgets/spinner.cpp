/*
 * Draws an indeterminate progress arc. Its phase runs from 0 to 1 every 1.4 seconds in an endless
 * loop, and each new phase repaints. Showing the widget starts the loop and hiding stops it.
 */
#include "widgets/spinner.h"

#include <QPainter>
#include <QVariantAnimation>
#include <QtMath>

namespace {

constexpr int cycleMs = 1400;

} // namespace

Spinner::Spinner(int size, QWidget* parent) : QWidget(parent), m_animation(new QVariantAnimation(this))
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(cycleMs);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_phase = value.toReal();
        update();
    });
}

void Spinner::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void Spinner::setLineWidth(qreal width)
{
    m_lineWidth = width;
    update();
}

bool Spinner::isTurning() const { return m_animation->state() == QAbstractAnimation::Running; }

void Spinner::showEvent(QShowEvent*) { m_animation->start(); }

void Spinner::hideEvent(QHideEvent*) { m_animation->stop(); }

void Spinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_color, m_lineWidth, Qt::SolidLine, Qt::RoundCap));
    // Inset by half the pen width plus a pixel, so the round caps stay inside the widget.
    const qreal inset = m_lineWidth / 2 + 1;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // The arc grows and shrinks while the whole turns.
    const qreal sweep = 30 + 240 * (0.5 - 0.5 * qCos(m_phase * 2 * M_PI));
    // The start falls two full turns per cycle, clockwise in Qt's counter-clockwise angles, offset
    // so the arc is centred on it. drawArc takes sixteenths of a degree.
    const qreal start = -m_phase * 720 - sweep / 2;
    painter.drawArc(box, qRound(start * 16), qRound(sweep * 16));
}
