#pragma once

#include "widgets/writing_pad/pad_input.h"

#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointF>

#include <functional>

class QEvent;
class QMouseEvent;
class QNativeGestureEvent;
class QTabletEvent;
class QTouchEvent;
class QWheelEvent;
class QWidget;

// Turns the window system's separate input events on a drawing area into the
// raw pointer events, scroll signals and the single scale gesture that a
// PointerInputSink consumes. It installs itself as an event filter on the area
// (and turns on touch events there); the events it handles do not reach the
// area's own handlers.
//
// - Mouse: pointer `mousePointerId`, down while the left, right or middle
//   button is held (buttons as PointerButtons bits); a move without a held
//   button is a hover and is not reported.
// - Pen: pointer `stylusPointerId`, kind Stylus, or InvertedStylus for the
//   eraser end; down while it touches the surface (tip down, or pressure),
//   with the tip and barrel buttons as bits. Barrel buttons while hovering are
//   not a touch.
// - Touch: one pointer per touch point, numbered from `firstTouchPointerId`;
//   a cancelled touch sequence cancels each of its pointers. Touches from a
//   touchpad are left alone: the touchpad speaks through wheel and native
//   gesture events.
// - Mouse wheel, and trackpad scrolling with Control held: a scroll signal
//   with the content's travel in logical pixels (50 per wheel notch), positive
//   y when the wheel turns towards the user.
// - Trackpad two-finger scrolling: only a scale gesture with two pointers
//   whose focal point travels with the scroll; trackpad pinch: a scale gesture
//   with two pointers and the accumulated magnification. Neither produces raw
//   pointer events. A pinch starts at its first zoom step, since the platform's
//   gesture brackets also open rotations and swipes.
// - The pointers' own scale gesture: one pointer starts a one-pointer gesture
//   at once, at its down position (so a tap is a gesture too). Whenever the set
//   of pointers changes while a gesture runs, that gesture ends, and if two or
//   more pointers remain a new gesture starts with them, its scale measured
//   from the pointers' spread at that moment. When a multi-pointer gesture
//   drops to one pointer, no gesture runs until every pointer is up, so the
//   finger left over after a pinch does not start a new drag.
//
// For each event the raw pointer calls come before the gesture calls. Release
// velocities are measured over the last `velocityWindowMs` of movement.
class PointerInputAdapter : public QObject {
    Q_OBJECT

public:
    static constexpr int mousePointerId = 1;
    static constexpr int stylusPointerId = 2;
    static constexpr int firstTouchPointerId = 16;
    static constexpr qint64 velocityWindowMs = 100;
    static constexpr qreal pixelsPerWheelNotch = 50;

    // Milliseconds from any fixed start; must never go backwards.
    using Clock = std::function<qint64()>;

    // Becomes a child of `area`; `sink` must outlive the adapter.
    PointerInputAdapter(QWidget* area, PointerInputSink* sink);

    // Replaces the monotonic clock the timestamps come from.
    void setClock(Clock clock);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Gesture { None, Pointers, TrackpadPan, TrackpadPinch };

    struct Pointer {
        QPointF position;
        PointerDeviceKind kind = PointerDeviceKind::Mouse;
        int buttons = 0;
    };

    struct Sample {
        qint64 time = 0;
        QPointF position;
    };

    // What the raw part of one event did, for the gesture part that follows.
    struct RawChange {
        bool moved = false;
        bool cancelled = false;
        QMap<int, QPointF> lifted;  // pointers that went up or were cancelled, at their last positions
    };

    bool handleMouse(QMouseEvent* event);
    bool handleTablet(QTabletEvent* event);
    bool handleTouch(QTouchEvent* event);
    bool handleWheel(QWheelEvent* event);
    bool handleNativeGesture(QNativeGestureEvent* event);

    void updateButtonPointer(int id, PointerDeviceKind kind, const QPointF& position, int buttons, RawChange& change);
    void followPointers(const RawChange& change);
    void cancelAllTouches(RawChange& change);

    void startGesture(Gesture gesture, const QPointF& focalPoint, int pointerCount);
    void updateGesture(const QPointF& focalPoint, qreal scale, int pointerCount);
    void endGesture(const QPointF& lastFocalPoint, int pointersLeft, bool withVelocity = true);
    void endRunningGesture();
    QPointF centroid(const QList<int>& ids, const QMap<int, QPointF>& lifted) const;
    qreal spread(const QList<int>& ids, const QPointF& centre) const;
    QPointF releaseVelocity(qint64 now, const QPointF& lastFocalPoint) const;

    QWidget* m_area;
    PointerInputSink* m_sink;
    QElapsedTimer m_timer;
    Clock m_clock;

    QMap<int, Pointer> m_pointers;   // the raw pointers that are down
    QMap<int, int> m_touchIds;       // touch point id -> pointer id
    int m_nextTouchPointerId = firstTouchPointerId;

    Gesture m_gesture = Gesture::None;
    QList<int> m_gesturePointers;    // the pointers a running pointer gesture follows
    qreal m_referenceSpread = 0;     // their mean distance from their centroid at its start
    bool m_waitForAllUp = false;     // a multi-pointer gesture ended with one pointer left
    QPointF m_trackpadFocal;
    qreal m_trackpadScale = 1;
    QList<Sample> m_samples;         // recent focal points of the running gesture
};
