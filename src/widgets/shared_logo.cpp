/*
 * Animates the shared logo from one screen to another. start() requires both screens to be
 * SharedLogoHost, reads the source's logo rect in stage coordinates, and creates a
 * LogoFlightOverlay over the stage. The overlay conceals the target's logo and eases its progress
 * from 0 to 1 over durationMs. Each paint interpolates from the start rect to the target's current
 * logo rect, so a target still being laid out is followed. When finished, the overlay reveals the
 * target's logo and deletes itself.
 */
#include "widgets/shared_logo.h"

#include "widgets/circle_logo.h"

#include <QEasingCurve>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace {

// The flying copy of the logo, over the whole stage.
class LogoFlightOverlay : public QWidget {
public:
    LogoFlightOverlay(const QRectF& start, QWidget* to, SharedLogoHost* host, QWidget* stage)
        : QWidget(stage), m_start(start), m_to(to), m_host(host), m_animation(new QVariantAnimation(this))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        // The overlay covers the whole stage, and the filter below keeps it the stage's size.
        setGeometry(stage->rect());
        stage->installEventFilter(this);
        // The target's logo is hidden before the first frame, so only the flying copy is seen.
        m_host->setSharedLogoConcealed(true);

        m_animation->setStartValue(0.0);
        m_animation->setEndValue(1.0);
        m_animation->setDuration(SharedLogoFlight::durationMs);
        // The standard curve of moving elements: fast out, slow in.
        QEasingCurve curve(QEasingCurve::BezierSpline);
        // The Bézier's control points are (0.4, 0) and (0.2, 1), ending at (1, 1).
        curve.addCubicBezierSegment(QPointF(0.4, 0), QPointF(0.2, 1), QPointF(1, 1));
        m_animation->setEasingCurve(curve);
        connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_progress = value.toReal();
            update();
        });
        connect(m_animation, &QVariantAnimation::finished, this, &LogoFlightOverlay::land);
        show();
        raise();
        m_animation->start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning false leaves every stage event to its normal handling.
        if (watched == parentWidget() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }

    void paintEvent(QPaintEvent*) override
    {
        // QPointer becomes null once the target widget is destroyed; the overlay then removes
        // itself instead of painting.
        if (!m_to) {
            deleteLater();
            return;
        }
        QRectF end = m_start;
        const QRect target = m_host->sharedLogoRect();
        // An empty target rect means the target has no place yet, so the end stays at the start
        // and the logo holds still.
        if (!target.isEmpty())
            end = QRectF(m_to->mapTo(parentWidget(), target.topLeft()), QSizeF(target.size()));
        const qreal t = m_progress;
        // Top-left and size move linearly with the eased t: at t = 0.5 the rect lies halfway
        // between the start and the end in both position and size.
        const QRectF now(m_start.topLeft() + (end.topLeft() - m_start.topLeft()) * t,
                         m_start.size() + (end.size() - m_start.size()) * t);
        QPainter painter(this);
        CircleLogo::paint(painter, now, devicePixelRatioF());
    }

private:
    void land()
    {
        // The host is the same object as m_to, so it is touched only while that widget still
        // exists.
        if (m_to)
            m_host->setSharedLogoConcealed(false);
        hide();
        deleteLater();
    }

    QRectF m_start;
    QPointer<QWidget> m_to;
    SharedLogoHost* m_host;
    QVariantAnimation* m_animation;
    qreal m_progress = 0;
};

} // namespace

namespace SharedLogoFlight {

void start(QWidget* from, QWidget* to, QWidget* stage)
{
    auto* source = dynamic_cast<SharedLogoHost*>(from);
    auto* target = dynamic_cast<SharedLogoHost*>(to);
    if (!source || !target || !stage)
        return;
    const QRect place = source->sharedLogoRect();
    // An unplaced logo or a hidden stage starts no flight, and the target's logo is never
    // concealed.
    if (place.isEmpty() || !stage->isVisible())
        return;
    new LogoFlightOverlay(QRectF(from->mapTo(stage, place.topLeft()), QSizeF(place.size())), to, target, stage);
}

} // namespace SharedLogoFlight
