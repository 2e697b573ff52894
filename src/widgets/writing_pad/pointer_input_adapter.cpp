#include "widgets/writing_pad/pointer_input_adapter.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QTabletEvent>
#include <QTouchEvent>
#include <QWheelEvent>
#include <QWidget>

#include <QtMath>

namespace {

int buttonBits(Qt::MouseButtons buttons)
{
    int bits = 0;
    if (buttons.testFlag(Qt::LeftButton))
        bits |= PointerButtons::primary;
    if (buttons.testFlag(Qt::RightButton))
        bits |= PointerButtons::secondary;
    if (buttons.testFlag(Qt::MiddleButton))
        bits |= PointerButtons::tertiary;
    return bits;
}

} // namespace

PointerInputAdapter::PointerInputAdapter(QWidget* area, PointerInputSink* sink)
    : QObject(area), m_area(area), m_sink(sink)
{
    m_timer.start();
    m_clock = [this] { return m_timer.elapsed(); };
    area->setAttribute(Qt::WA_AcceptTouchEvents);
    area->installEventFilter(this);
}

void PointerInputAdapter::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

bool PointerInputAdapter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_area)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: // the second press of a double click
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return handleMouse(static_cast<QMouseEvent*>(event));
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return handleTablet(static_cast<QTabletEvent*>(event));
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return handleTouch(static_cast<QTouchEvent*>(event));
    case QEvent::Wheel:
        return handleWheel(static_cast<QWheelEvent*>(event));
    case QEvent::NativeGesture:
        return handleNativeGesture(static_cast<QNativeGestureEvent*>(event));
    default:
        return false;
    }
}

bool PointerInputAdapter::handleMouse(QMouseEvent* event)
{
    // Mouse events made up from touches or pen input would count those twice.
    if (event->source() != Qt::MouseEventNotSynthesized)
        return false;
    RawChange change;
    updateButtonPointer(mousePointerId, PointerDeviceKind::Mouse, event->position(), buttonBits(event->buttons()), change);
    followPointers(change);
    event->accept();
    return true;
}

bool PointerInputAdapter::handleTablet(QTabletEvent* event)
{
    const PointerDeviceKind kind = event->pointerType() == QPointingDevice::PointerType::Eraser
        ? PointerDeviceKind::InvertedStylus
        : PointerDeviceKind::Stylus;
    // Some platforms report a barrel button held while hovering, others
    // report a barrel button without the tip while touching: the pen is on
    // the surface when its tip is down or it presses.
    const bool touching = event->buttons().testFlag(Qt::LeftButton) || event->pressure() > 0;
    RawChange change;
    updateButtonPointer(stylusPointerId, kind, event->position(), touching ? buttonBits(event->buttons()) : 0, change);
    followPointers(change);
    event->accept(); // otherwise a mouse event is made up from it as well
    return true;
}

// A mouse or pen pointer is down while any reported button is held: the first
// button down reports the pointer down, further changes of the buttons report
// moves, and the last button up (or a move without buttons, when a release
// went elsewhere) reports it up.
void PointerInputAdapter::updateButtonPointer(int id, PointerDeviceKind kind, const QPointF& position, int buttons,
                                              RawChange& change)
{
    const auto found = m_pointers.find(id);
    if (found == m_pointers.end()) {
        if (buttons == 0)
            return; // a hover, or only buttons that are not reported
        m_pointers.insert(id, Pointer{position, kind, buttons});
        m_sink->onPointerDown(PointerEvent{id, position, kind, buttons});
        return;
    }
    if (buttons == 0) {
        m_pointers.erase(found);
        change.lifted.insert(id, position);
        m_sink->onPointerUp(PointerEvent{id, position, kind, 0});
        return;
    }
    change.moved = change.moved || found->position != position;
    *found = Pointer{position, kind, buttons};
    m_sink->onPointerMove(PointerEvent{id, position, kind, buttons});
}

bool PointerInputAdapter::handleTouch(QTouchEvent* event)
{
    // A touchpad's fingers arrive as wheel and native gesture events too.
    if (event->pointingDevice() && event->pointingDevice()->type() == QInputDevice::DeviceType::TouchPad)
        return false;

    RawChange change;
    if (event->type() == QEvent::TouchCancel) {
        cancelAllTouches(change);
    } else {
        for (const QEventPoint& point : event->points()) {
            const QPointF position = point.position();
            const auto tracked = m_touchIds.constFind(point.id());
            if (point.state() == QEventPoint::State::Pressed && tracked == m_touchIds.cend()) {
                int id = firstTouchPointerId;
                while (m_pointers.contains(id))
                    ++id;
                m_touchIds.insert(point.id(), id);
                m_pointers.insert(id, Pointer{position, PointerDeviceKind::Touch, PointerButtons::primary});
                m_sink->onPointerDown(PointerEvent{id, position, PointerDeviceKind::Touch, PointerButtons::primary});
            } else if (tracked == m_touchIds.cend()) {
                continue;
            } else if (point.state() == QEventPoint::State::Released) {
                const int id = *tracked;
                m_touchIds.erase(tracked);
                m_pointers.remove(id);
                change.lifted.insert(id, position);
                m_sink->onPointerUp(PointerEvent{id, position, PointerDeviceKind::Touch, 0});
            } else {
                Pointer& pointer = m_pointers[*tracked];
                if (point.state() == QEventPoint::State::Stationary || pointer.position == position)
                    continue;
                pointer.position = position;
                change.moved = true;
                m_sink->onPointerMove(PointerEvent{*tracked, position, PointerDeviceKind::Touch, pointer.buttons});
            }
        }
        // The end of the sequence lifts every touch, whatever its points said.
        if (event->type() == QEvent::TouchEnd) {
            for (auto it = m_touchIds.cbegin(); it != m_touchIds.cend(); ++it) {
                const QPointF position = m_pointers.take(*it).position;
                change.lifted.insert(*it, position);
                m_sink->onPointerUp(PointerEvent{*it, position, PointerDeviceKind::Touch, 0});
            }
            m_touchIds.clear();
        }
    }
    followPointers(change);
    event->accept();
    return true;
}

void PointerInputAdapter::cancelAllTouches(RawChange& change)
{
    for (auto it = m_touchIds.cbegin(); it != m_touchIds.cend(); ++it) {
        const Pointer pointer = m_pointers.take(*it);
        change.lifted.insert(*it, pointer.position);
        m_sink->onPointerCancel(PointerEvent{*it, pointer.position, PointerDeviceKind::Touch, pointer.buttons});
    }
    m_touchIds.clear();
    change.cancelled = true;
}

// Keeps the pointers' scale gesture in step with the raw pointers after the
// raw calls of one event.
void PointerInputAdapter::followPointers(const RawChange& change)
{
    const QList<int> ids = m_pointers.keys();
    if (m_gesture == Gesture::Pointers) {
        if (ids == m_gesturePointers) {
            if (change.moved) {
                const QPointF focal = centroid(ids, {});
                const qreal scale = m_referenceSpread > 0 ? spread(ids, focal) / m_referenceSpread : 1;
                updateGesture(focal, scale, int(ids.size()));
            }
            return;
        }
        // The set of pointers changed: this gesture ends where its pointers were last.
        endGesture(centroid(m_gesturePointers, change.lifted), int(ids.size()), !change.cancelled);
        if (ids.size() == 1) {
            m_waitForAllUp = true;
            return;
        }
    }
    if (ids.isEmpty()) {
        m_waitForAllUp = false;
        return;
    }
    if (m_waitForAllUp && ids.size() < 2)
        return;
    endRunningGesture(); // a trackpad gesture gives way to the pointers
    m_waitForAllUp = false;
    m_gesturePointers = ids;
    const QPointF focal = centroid(ids, {});
    m_referenceSpread = spread(ids, focal);
    startGesture(Gesture::Pointers, focal, int(ids.size()));
}

bool PointerInputAdapter::handleWheel(QWheelEvent* event)
{
    event->accept();
    const Qt::ScrollPhase phase = event->phase();
    if (phase == Qt::ScrollMomentum)
        return true; // the platform's own coasting; the pad runs its own fling

    // Only a trackpad reports phases. The content's travel: positive y moves it
    // down, as when the wheel turns away from the user.
    const bool fromTrackpad = phase != Qt::NoScrollPhase;
    const QPointF notches = QPointF(event->angleDelta()) / 120.0 * pixelsPerWheelNotch;
    const QPointF pixels = event->pixelDelta();
    const QPointF travel = fromTrackpad ? (pixels.isNull() ? notches : pixels)
                                        : (event->angleDelta().isNull() ? pixels : notches);
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);

    if (fromTrackpad && !control) {
        if (m_gesture != Gesture::TrackpadPan) {
            if (phase == Qt::ScrollEnd)
                return true;
            endRunningGesture();
            m_trackpadFocal = event->position();
            startGesture(Gesture::TrackpadPan, m_trackpadFocal, 2);
        }
        if (!travel.isNull()) {
            m_trackpadFocal += travel;
            updateGesture(m_trackpadFocal, 1, 2);
        }
        if (phase == Qt::ScrollEnd)
            endGesture(m_trackpadFocal, 0);
        return true;
    }

    if (m_gesture == Gesture::TrackpadPan)
        endGesture(m_trackpadFocal, 0); // Control came down during a pan
    // Begin and end markers carry no travel; as a signal they would still zoom.
    if (travel.isNull())
        return true;
    m_sink->onPointerSignal(ScrollEvent{event->position(), -travel, control});
    return true;
}

bool PointerInputAdapter::handleNativeGesture(QNativeGestureEvent* event)
{
    switch (event->gestureType()) {
    case Qt::BeginNativeGesture:
        // Also opens rotations and swipes: a pinch starts at its first zoom step.
        break;
    case Qt::ZoomNativeGesture: {
        if (m_gesture != Gesture::TrackpadPinch) {
            endRunningGesture();
            m_trackpadFocal = event->position();
            m_trackpadScale = 1;
            startGesture(Gesture::TrackpadPinch, m_trackpadFocal, 2);
        }
        const qreal factor = 1 + event->value();
        if (factor > 0)
            m_trackpadScale *= factor;
        m_trackpadFocal = event->position();
        updateGesture(m_trackpadFocal, m_trackpadScale, 2);
        break;
    }
    case Qt::EndNativeGesture:
        if (m_gesture == Gesture::TrackpadPinch)
            endGesture(m_trackpadFocal, 0);
        break;
    default:
        return false;
    }
    event->accept();
    return true;
}

void PointerInputAdapter::startGesture(Gesture gesture, const QPointF& focalPoint, int pointerCount)
{
    m_gesture = gesture;
    m_samples = {Sample{m_clock(), focalPoint}};
    m_sink->onScaleStart(ScaleStart{focalPoint, pointerCount});
}

void PointerInputAdapter::updateGesture(const QPointF& focalPoint, qreal scale, int pointerCount)
{
    const qint64 now = m_clock();
    while (!m_samples.isEmpty() && m_samples.constFirst().time < now - velocityWindowMs)
        m_samples.removeFirst();
    m_samples.append(Sample{now, focalPoint});
    m_sink->onScaleUpdate(ScaleUpdate{focalPoint, scale, pointerCount});
}

void PointerInputAdapter::endGesture(const QPointF& lastFocalPoint, int pointersLeft, bool withVelocity)
{
    const QPointF velocity = withVelocity ? releaseVelocity(m_clock(), lastFocalPoint) : QPointF();
    m_gesture = Gesture::None;
    m_gesturePointers.clear();
    m_samples.clear();
    m_sink->onScaleEnd(ScaleEnd{velocity, pointersLeft});
}

void PointerInputAdapter::endRunningGesture()
{
    switch (m_gesture) {
    case Gesture::None:
        return;
    case Gesture::Pointers:
        endGesture(centroid(m_gesturePointers, {}), int(m_pointers.size()));
        m_waitForAllUp = !m_pointers.isEmpty();
        return;
    case Gesture::TrackpadPan:
    case Gesture::TrackpadPinch:
        endGesture(m_trackpadFocal, 0);
        return;
    }
}

QPointF PointerInputAdapter::centroid(const QList<int>& ids, const QMap<int, QPointF>& lifted) const
{
    if (ids.isEmpty())
        return {};
    QPointF sum;
    for (int id : ids) {
        const auto found = m_pointers.constFind(id);
        sum += found != m_pointers.cend() ? found->position : lifted.value(id);
    }
    return sum / qreal(ids.size());
}

qreal PointerInputAdapter::spread(const QList<int>& ids, const QPointF& centre) const
{
    if (ids.isEmpty())
        return 0;
    qreal sum = 0;
    for (int id : ids) {
        const QPointF offset = m_pointers.value(id).position - centre;
        sum += qSqrt(QPointF::dotProduct(offset, offset));
    }
    return sum / qreal(ids.size());
}

// The focal point's mean velocity, in logical pixels per second, from the
// oldest sample within the window up to the release. No movement within the
// window (the pointers rested before letting go) gives zero.
QPointF PointerInputAdapter::releaseVelocity(qint64 now, const QPointF& lastFocalPoint) const
{
    for (const Sample& sample : m_samples) {
        if (sample.time < now - velocityWindowMs)
            continue;
        const qint64 elapsed = now - sample.time;
        if (elapsed <= 0)
            return {};
        return (lastFocalPoint - sample.position) * 1000.0 / qreal(elapsed);
    }
    return {};
}
