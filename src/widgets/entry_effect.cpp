/*
 * Animates a widget's entry through a graphics effect. play installs an EntryGraphicsEffect in
 * place of any existing effect, plus an EntryStarter that starts at once when the widget is
 * visible or waits for its Show event. The starter animates the effect's progress property from 0
 * to 1 after an optional pause, and draw turns progress into opacity, translation and scale of the
 * widget's pixmap. On finishing, the starter removes the effect if it is still the widget's own
 * and deletes itself, which is what isPlaying observes.
 */
#include "widgets/entry_effect.h"

#include <QEasingCurve>
#include <QEvent>
#include <QGraphicsEffect>
#include <QPainter>
#include <QPauseAnimation>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QWidget>

namespace {

// Draws its widget as the motion has it at `progress` (0 to 1 of its time).
class EntryGraphicsEffect : public QGraphicsEffect {
    Q_OBJECT
    Q_PROPERTY(qreal progress READ progress WRITE setProgress)

public:
    EntryGraphicsEffect(const EntryEffect::Motion& motion, QObject* parent) : QGraphicsEffect(parent), m_motion(motion)
    {
    }

    qreal progress() const { return m_progress; }
    void setProgress(qreal progress)
    {
        m_progress = progress;
        update();
    }

protected:
    QRectF boundingRectFor(const QRectF& rect) const override
    {
        // Room for the drawing where the slide starts, and for a growth that
        // overshoots its size.
        const qreal dx = rect.width() * m_motion.slideFrom.x() + m_motion.slideBy.x();
        const qreal dy = rect.height() * m_motion.slideFrom.y() + m_motion.slideBy.y();
        // Half the scale difference on each side: scaleFrom 0.8 adds 0.1 of the width to the left
        // and to the right.
        const qreal grow = qAbs(1 - m_motion.scaleFrom) / 2;
        return rect.united(rect.translated(dx, dy)).adjusted(-rect.width() * grow, -rect.height() * grow,
                                                              rect.width() * grow, rect.height() * grow);
    }

    void draw(QPainter* painter) override
    {
        // When fading, nothing is drawn at progress 0, which keeps the widget invisible through
        // the delay before the motion starts.
        if (m_motion.fades && m_progress <= 0)
            return;
        QPoint offset;
        // The offset returned here is where the pixmap must be drawn to land where the widget
        // itself would draw.
        const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        if (pixmap.isNull())
            return;
        // remaining falls from 1 to 0 as the easing runs: eased 0.75 leaves a quarter of the slide
        // and growth still to go.
        const qreal eased = QEasingCurve(m_motion.ease).valueForProgress(m_progress);
        const qreal remaining = 1 - eased;
        // Divided by the device pixel ratio so slide fractions are of the widget's logical size on
        // high-DPI screens.
        const QSizeF size = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
        painter->save();
        if (m_motion.fades)
            painter->setOpacity(painter->opacity() * qBound(0.0, m_motion.fadeEases ? eased : m_progress, 1.0));
        painter->translate((size.width() * m_motion.slideFrom.x() + m_motion.slideBy.x()) * remaining,
                           (size.height() * m_motion.slideFrom.y() + m_motion.slideBy.y()) * remaining);
        if (m_motion.scaleFrom != 1.0) {
            const QPointF centre = QPointF(offset) + QPointF(size.width(), size.height()) / 2;
            // Scale runs from scaleFrom to 1: scaleFrom 0.8 at remaining 0.5 gives 0.9, applied
            // about the pixmap's centre by translating there and back.
            const qreal scale = 1 - (1 - m_motion.scaleFrom) * remaining;
            painter->translate(centre);
            painter->scale(scale, scale);
            painter->translate(-centre);
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
        }
        painter->drawPixmap(offset, pixmap);
        painter->restore();
    }

private:
    EntryEffect::Motion m_motion;
    qreal m_progress = 0;
};

// Starts the motion's animation when its widget is first shown.
class EntryStarter : public QObject {
public:
    EntryStarter(QWidget* widget, EntryGraphicsEffect* effect, const EntryEffect::Motion& motion)
        : QObject(widget), m_widget(widget), m_effect(effect), m_motion(motion)
    {
        // A widget already on screen gets no further Show event, so the starter waits only when
        // the widget is hidden.
        if (widget->isVisible())
            start();
        else
            widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget && event->type() == QEvent::Show) {
            // Removed before starting so a later hide and show does not start the motion again.
            m_widget->removeEventFilter(this);
            start();
        }
        // The event is passed on, never consumed.
        return QObject::eventFilter(watched, event);
    }

private:
    void start()
    {
        auto* group = new QSequentialAnimationGroup(this);
        if (m_motion.delayMs > 0)
            group->addPause(m_motion.delayMs);
        auto* animation = new QPropertyAnimation(m_effect, "progress", group);
        // The duration is kept at 1 ms or more even when ms is zero or negative.
        animation->setDuration(qMax(1, m_motion.ms));
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        group->addAnimation(animation);
        // m_effect is a QPointer: when the effect has been replaced and destroyed the check fails
        // and the widget's newer effect is left alone.
        connect(group, &QAbstractAnimation::finished, this, [this] {
            if (m_effect && m_widget->graphicsEffect() == m_effect)
                m_widget->setGraphicsEffect(nullptr);
            deleteLater();
        });
        // The group deletes itself when it stops; the starter is a child of the widget, so it is
        // also destroyed with the widget.
        group->start(QAbstractAnimation::DeleteWhenStopped);
    }

    QWidget* m_widget;
    QPointer<EntryGraphicsEffect> m_effect;
    EntryEffect::Motion m_motion;
};

} // namespace

namespace EntryEffect {

void play(QWidget* widget, const Motion& motion)
{
    auto* effect = new EntryGraphicsEffect(motion, widget);
    widget->setGraphicsEffect(effect);
    new EntryStarter(widget, effect, motion);
}

bool isPlaying(const QWidget* widget)
{
    // True from play until the finish handler clears the effect, and false once a different effect
    // has taken its place.
    return qobject_cast<const EntryGraphicsEffect*>(widget->graphicsEffect()) != nullptr;
}

} // namespace EntryEffect

#include "entry_effect.moc"
