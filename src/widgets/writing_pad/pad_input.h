#pragma once

#include <QPointF>

// The input a drawing area consumes, independent of how the window system
// delivers it: raw pointer events (with the pointer's id, its position in the
// area, its device kind and its pressed buttons), scroll signals, and one
// scale gesture that covers one-pointer drags, multi-pointer drags and
// pinches, and the trackpad's two-finger pan and pinch (reported with a
// pointer count of 2 and no raw pointer events).

enum class PointerDeviceKind { Mouse, Touch, Stylus, InvertedStylus, Trackpad };

// Button bits of a pointer event.
namespace PointerButtons {
constexpr int primary = 1;    // left mouse button, pen tip, touch contact
constexpr int secondary = 2;  // right mouse button, first stylus barrel button
constexpr int tertiary = 4;   // middle mouse button, second stylus barrel button
} // namespace PointerButtons

struct PointerEvent {
    int pointerId = 0;
    QPointF position;   // logical pixels from the top-left of the area
    PointerDeviceKind kind = PointerDeviceKind::Mouse;
    int buttons = 0;    // PointerButtons bits
};

struct ScrollEvent {
    QPointF position;
    QPointF delta;              // logical pixels; positive y scrolls content up (wheel turned towards the user)
    bool controlHeld = false;
};

struct ScaleStart {
    QPointF focalPoint;
    int pointerCount = 1;
};

struct ScaleUpdate {
    QPointF focalPoint;
    qreal scale = 1;            // relative to the gesture's start
    int pointerCount = 1;
};

struct ScaleEnd {
    QPointF velocity;           // logical pixels per second at release
    int pointerCount = 0;
};

// Receives the input of a drawing area. For each window-system event the raw
// pointer call comes before the gesture call it causes.
class PointerInputSink {
public:
    virtual ~PointerInputSink() = default;

    virtual void onPointerDown(const PointerEvent& event) = 0;
    virtual void onPointerMove(const PointerEvent& event) = 0;
    virtual void onPointerUp(const PointerEvent& event) = 0;
    virtual void onPointerCancel(const PointerEvent& event) = 0;
    virtual void onPointerSignal(const ScrollEvent& event) = 0;

    virtual void onScaleStart(const ScaleStart& event) = 0;
    virtual void onScaleUpdate(const ScaleUpdate& event) = 0;
    virtual void onScaleEnd(const ScaleEnd& event) = 0;
};
