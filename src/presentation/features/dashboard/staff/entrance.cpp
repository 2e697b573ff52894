/*
 * Plays a fade-and-rise entrance by painting the widget through a graphics effect whose progress
 * an animation drives from 0 to 1 with an OutCubic curve. Only the drawn picture moves, so the
 * layout never shifts. play installs the effect at once, starts the animation after the delay, and
 * removes the effect when the animation finishes.
 */
#include "presentation/features/dashboard/staff/entrance.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

namespace {

// Draws the widget at `opacity`, moved down by `offset` pixels.
class FadeSlideEffect : public QGraphicsEffect {
public:
    explicit FadeSlideEffect(QObject* parent) : QGraphicsEffect(parent) {}

    void setProgress(qreal progress)
    {
        m_progress = progress;
        update();
    }

protected:
    void draw(QPainter* painter) override
    {
        // At progress 0 nothing is drawn, so during the delay the widget stays invisible instead
        // of showing in place before its entrance.
        if (m_progress <= 0)
            return;
        QPoint offset;
        const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        painter->save();
        painter->setOpacity(m_progress);
        // The drop shrinks as progress grows: at 0.5 the picture is drawn 12 pixels low at half
        // opacity, and at 1 it sits exactly in place.
        painter->drawPixmap(offset + QPointF(0, (1 - m_progress) * slideDistance), picture);
        painter->restore();
    }

private:
    static constexpr qreal slideDistance = 24;
    qreal m_progress = 0;
};

} // namespace

namespace Entrance {

void play(QWidget* widget, int durationMs, int delayMs)
{
    auto* effect = new FadeSlideEffect(widget);
    widget->setGraphicsEffect(effect);
    auto* animation = new QVariantAnimation(widget);
    animation->setDuration(durationMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    // A QPointer, because installing another effect on the widget deletes this one before the
    // animation ends.
    QPointer<FadeSlideEffect> guard(effect);
    QObject::connect(animation, &QVariantAnimation::valueChanged, widget, [guard](const QVariant& value) {
        if (guard)
            guard->setProgress(value.toReal());
    });
    QObject::connect(animation, &QAbstractAnimation::finished, widget, [widget, guard] {
        // Removes the effect only while it is still the installed one, so an effect set in the
        // meantime is kept.
        if (guard && widget->graphicsEffect() == guard)
            widget->setGraphicsEffect(nullptr);
    });
    // DeleteWhenStopped frees the animation when it ends; using the animation as the timer's
    // context drops the start if it has been deleted with the widget.
    QTimer::singleShot(delayMs, animation, [animation] { animation->start(QAbstractAnimation::DeleteWhenStopped); });
}

} // namespace Entrance
