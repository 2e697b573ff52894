/*
 * Drives a PointerInputAdapter with real Qt mouse, tablet, touch, wheel and native gesture events
 * sent to a plain shown widget, and checks the calls it makes on its sink. RecordingSink turns
 * each call into one text line, so a test can compare a whole sequence of calls in one QCOMPARE.
 * take() hands back the lines recorded so far and clears them, which splits a test into phases.
 * Area owns the sink, the widget and a clock that the tests move by hand and the adapter reads, so
 * each expected velocity is a distance divided by the milliseconds added to now. The touch screen
 * and touchpad devices are created once in initTestCase and shared by the touch, trackpad and
 * pinch tests.
 */
#include "widgets/writing_pad/pointer_input_adapter.h"

#include "support/test_environment.h"

#include <QApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTest>
#include <QWheelEvent>

#include <memory>

// The adapter between the window system's input events and a drawing area's
// pointer events, scroll signals and scale gesture, driven with real events on
// a plain widget and recorded as one text line per call.
namespace {

// QString::number drops a zero fraction, so whole coordinates print as (30,20) rather than
// (30.0,20.0), and the expected strings can be written plainly.
QString text(const QPointF& point)
{
    return QStringLiteral("(%1,%2)").arg(QString::number(point.x()), QString::number(point.y()));
}

// Each PointerDeviceKind handled by the switch maps to the short word used in the expected lines;
// any other value yields an empty string.
QString kindName(PointerDeviceKind kind)
{
    switch (kind) {
    case PointerDeviceKind::Mouse: return QStringLiteral("mouse");
    case PointerDeviceKind::Touch: return QStringLiteral("touch");
    case PointerDeviceKind::Stylus: return QStringLiteral("stylus");
    case PointerDeviceKind::InvertedStylus: return QStringLiteral("inverted");
    case PointerDeviceKind::Trackpad: return QStringLiteral("trackpad");
    }
    return {};
}

// Pointer calls become "what id position kind buttons". Scroll signals record their delta, their
// position and a ctrl flag, and the scale calls record the focal point, scale factor, velocity and
// pointer count, so a mismatch shows exactly which field differs.
class RecordingSink : public PointerInputSink {
public:
    QStringList calls;

    // std::exchange returns the lines and leaves calls empty, so the next comparison sees only the
    // calls made after this one.
    QStringList take() { return std::exchange(calls, {}); }

    void onPointerDown(const PointerEvent& e) override { record(QStringLiteral("down"), e); }
    void onPointerMove(const PointerEvent& e) override { record(QStringLiteral("move"), e); }
    void onPointerUp(const PointerEvent& e) override { record(QStringLiteral("up"), e); }
    void onPointerCancel(const PointerEvent& e) override { record(QStringLiteral("cancel"), e); }
    // The ctrl suffix is appended only when controlHeld is set; otherwise the argument is an empty
    // string and the line ends at the position.
    void onPointerSignal(const ScrollEvent& e) override
    {
        calls << QStringLiteral("scroll %1 at %2%3")
                     .arg(text(e.delta), text(e.position), e.controlHeld ? QStringLiteral(" ctrl") : QString());
    }
    void onScaleStart(const ScaleStart& e) override
    {
        calls << QStringLiteral("start %1 n%2").arg(text(e.focalPoint)).arg(e.pointerCount);
    }
    void onScaleUpdate(const ScaleUpdate& e) override
    {
        // The scale goes through QString::number, so an unchanged scale prints as x1 and a
        // compound one as x1.21.
        calls << QStringLiteral("update %1 x%2 n%3").arg(text(e.focalPoint), QString::number(e.scale)).arg(e.pointerCount);
    }
    void onScaleEnd(const ScaleEnd& e) override
    {
        // An end records the release velocity, not a position: "end (0,0)" means no motion carried
        // into the release.
        calls << QStringLiteral("end %1 n%2").arg(text(e.velocity)).arg(e.pointerCount);
    }

private:
    // Buttons print as their integer bitmask: left is 1, right 2 and middle 4, so left and right
    // held together read 3.
    void record(const QString& what, const PointerEvent& e)
    {
        calls << QStringLiteral("%1 %2 %3 %4 %5").arg(what).arg(e.pointerId).arg(text(e.position), kindName(e.kind)).arg(e.buttons);
    }
};

// A shown drawing area with the adapter, its recording sink and a clock the
// test moves by hand.
struct Area {
    // Declared before the widget, so it is destroyed after it; the adapter holds a pointer to this
    // sink.
    RecordingSink sink;
    QWidget widget;
    PointerInputAdapter* adapter = new PointerInputAdapter(&widget, &sink);
    // The adapter's time in milliseconds. It only advances when a test adds to it, so 20 pixels
    // covered after 40 added milliseconds gives an expected 500 pixels a second.
    qint64 now = 1000;

    Area()
    {
        // The lambda captures this, so the adapter always reads this Area's current now.
        adapter->setClock([this] { return now; });
        widget.resize(400, 300);
        // Shown so the widget has a window: the double-click test feeds events through
        // windowHandle(), and mapToGlobal gives on-screen positions.
        widget.show();
    }

    // sendEvent delivers synchronously, so the sink has recorded every resulting call by the time
    // this returns.
    void send(QEvent* event) { QApplication::sendEvent(&widget, event); }

    void wheel(QPointF position, QPoint pixelDelta, QPoint angleDelta, Qt::ScrollPhase phase,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The global position comes from the widget's mapping, and the event is built with the
        // given phase and modifiers and with no buttons held.
        QWheelEvent event(position, widget.mapToGlobal(position), pixelDelta, angleDelta, Qt::NoButton, modifiers,
                          phase, false);
        send(&event);
    }
};

} // namespace

class PointerInputAdapterTest : public QObject {
    Q_OBJECT

    TestEnvironment m_environment;
    std::unique_ptr<QPointingDevice> m_touchScreen;
    std::unique_ptr<QPointingDevice> m_touchPad;

private Q_SLOTS:
    // The unique_ptrs own both devices for the whole run. Touch-screen touches reach the adapter
    // as pointers, while touchpad touches must produce no calls.
    void initTestCase()
    {
        m_touchScreen.reset(QTest::createTouchDevice());
        m_touchPad.reset(QTest::createTouchDevice(QInputDevice::DeviceType::TouchPad));
    }

    void mouseDragIsOnePointerWithItsButtonBits_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("bits");
        // The bits column is the bitmask each button must show in the down and move lines.
        QTest::newRow("left") << Qt::LeftButton << 1;
        QTest::newRow("right") << Qt::RightButton << 2;
        QTest::newRow("middle") << Qt::MiddleButton << 4;
    }

    void mouseDragIsOnePointerWithItsButtonBits()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, bits);
        Area area;
        // Moving with no button held is a hover and must record nothing.
        QTest::mouseMove(&area.widget, QPoint(5, 5)); // a hover is not a drag
        QVERIFY(area.sink.calls.isEmpty());

        QTest::mousePress(&area.widget, button, {}, QPoint(10, 20));
        area.now += 20;
        QTest::mouseMove(&area.widget, QPoint(30, 20));
        area.now += 20;
        QTest::mouseRelease(&area.widget, button, {}, QPoint(30, 20));
        const QString b = QString::number(bits);
        // The press starts a one-pointer gesture and the release reports no buttons. The end
        // velocity is 20 pixels over the 40 ms between press and release, which is 500 pixels a
        // second, and the pointer count has dropped to 0.
        QCOMPARE(area.sink.take(), QStringList({
            "down 1 (10,20) mouse " + b, "start (10,20) n1",
            "move 1 (30,20) mouse " + b, "update (30,20) x1 n1",
            "up 1 (30,20) mouse 0", "end (500,0) n0", // 20 pixels in 40 ms
        }));
    }

    void mouseButtonChangesAndDoubleClicksKeepOnePointer()
    {
        Area area;
        QTest::mousePress(&area.widget, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mousePress(&area.widget, Qt::RightButton, {}, QPoint(10, 10));
        QTest::mouseRelease(&area.widget, Qt::RightButton, {}, QPoint(10, 10));
        QTest::mouseRelease(&area.widget, Qt::LeftButton, {}, QPoint(10, 10));
        // Pressing right while left is held is a move of the same pointer with bits 1|2 = 3, and
        // releasing right brings it back to 1. The position never changes, so the gesture gets no
        // update and the end velocity is zero.
        QCOMPARE(area.sink.take(), QStringList({
            "down 1 (10,10) mouse 1", "start (10,10) n1",
            "move 1 (10,10) mouse 3", "move 1 (10,10) mouse 1", // no movement, so no gesture update
            "up 1 (10,10) mouse 0", "end (0,0) n0",
        }));

        // The window system turns the second press of a quick double click
        // into a double-click event: it is a tap like the first.
        QWindow* window = area.widget.windowHandle();
        const QPointF at(40, 40);
        const QPointF global = window->mapToGlobal(at.toPoint());
        // The timestamp lies far beyond those QTest has used, so these clicks are timed only
        // against each other.
        const ulong time = 50'000'000; // well after the test library's own mouse timestamps
        // Two clicks 100 ms apart, each released 50 ms after its press, so the window system
        // reports the second press as a double click.
        for (ulong click : {time, time + 100}) {
            qt_handleMouseEvent(window, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {}, int(click));
            qt_handleMouseEvent(window, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {}, int(click + 50));
        }
        const QStringList tap({"down 1 (40,40) mouse 1", "start (40,40) n1", "up 1 (40,40) mouse 0", "end (0,0) n0"});
        // The double click must give the same down/start/up/end sequence as a single tap.
        QCOMPARE(area.sink.take(), tap + tap);
    }

    void releaseVelocityComesFromTheLastMovement_data()
    {
        QTest::addColumn<int>("restBeforeRelease");
        QTest::addColumn<QString>("end");
        // The last ten moves cover 10 pixels to the left every 10 ms, giving -1000 pixels a
        // second. The ten slower moves before them, 10 pixels every 100 ms, must not pull this
        // value down.
        QTest::newRow("flick") << 0 << "end (-1000,0) n0";         // 10 pixels every 10 ms
        // Resting 150 ms before the release leaves no recent movement, so the release velocity is
        // zero.
        QTest::newRow("held still") << 150 << "end (0,0) n0";
    }

    void releaseVelocityComesFromTheLastMovement()
    {
        QFETCH(int, restBeforeRelease);
        QFETCH(QString, end);
        Area area;
        QTest::mousePress(&area.widget, Qt::LeftButton, {}, QPoint(300, 100));
        // The clock advances by 100 ms for steps 1 to 10 and by 10 ms afterwards, while x drops by
        // 10 pixels at every step, from 290 down to 100.
        for (int step = 1; step <= 20; ++step) { // slow at first, then 1000 pixels a second
            area.now += step <= 10 ? 100 : 10;
            QTest::mouseMove(&area.widget, QPoint(300 - 10 * step, 100));
        }
        area.now += restBeforeRelease;
        QTest::mouseRelease(&area.widget, Qt::LeftButton, {}, QPoint(100, 100));
        // Only the final end line is compared, because the velocity is the point of the test.
        QCOMPARE(area.sink.calls.last(), end);
    }

    void penAndEraserEndAreStylusPointers_data()
    {
        QTest::addColumn<QPointingDevice::PointerType>("pointerType");
        QTest::addColumn<Qt::MouseButtons>("held"); // while touching
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("bits");
        const auto pen = QPointingDevice::PointerType::Pen;
        QTest::newRow("pen tip") << pen << Qt::MouseButtons(Qt::LeftButton) << "stylus" << 1;
        QTest::newRow("first barrel button") << pen << (Qt::LeftButton | Qt::RightButton) << "stylus" << 3;
        QTest::newRow("second barrel button") << pen << (Qt::LeftButton | Qt::MiddleButton) << "stylus" << 5;
        QTest::newRow("barrel button reported without the tip") << pen << Qt::MouseButtons(Qt::RightButton) << "stylus" << 2;
        QTest::newRow("eraser end") << QPointingDevice::PointerType::Eraser << Qt::MouseButtons(Qt::LeftButton) << "inverted" << 1;
    }

    void penAndEraserEndAreStylusPointers()
    {
        QFETCH(QPointingDevice::PointerType, pointerType);
        QFETCH(Qt::MouseButtons, held);
        QFETCH(QString, kind);
        QFETCH(int, bits);
        // A stylus device with position and pressure capabilities; the pointer type from the data
        // row decides between the pen tip and the eraser end.
        const QPointingDevice pen(QStringLiteral("test pen"), 4711, QInputDevice::DeviceType::Stylus, pointerType,
                                  QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3);
        Area area;
        auto send = [&](QEvent::Type type, QPointF position, qreal pressure, Qt::MouseButtons buttons) {
            QTabletEvent event(type, &pen, position, area.widget.mapToGlobal(position), pressure, 0, 0, 0, 0, 0,
                               Qt::NoModifier, Qt::LeftButton, buttons);
            // The event is ignored before sending, so isAccepted afterwards tells whether the
            // adapter took it. An event left ignored would be delivered again as a mouse event.
            event.ignore();
            area.send(&event);
            return event.isAccepted(); // an ignored tablet event comes back as a mouse event
        };
        // The buttons without the tip: what is held while hovering before the press and after the
        // release.
        const Qt::MouseButtons barrel = held & ~Qt::MouseButtons(Qt::LeftButton);
        // A hover move with a barrel button held must be accepted but recorded as nothing.
        QVERIFY(send(QEvent::TabletMove, {5, 5}, 0, barrel)); // hovering, barrel button held
        QVERIFY(send(QEvent::TabletPress, {10, 10}, 0.5, held));
        QVERIFY(send(QEvent::TabletMove, {12, 14}, 0.6, held));
        QVERIFY(send(QEvent::TabletRelease, {12, 14}, 0, barrel));
        const QString line = QStringLiteral(" %1 %2");
        // The stylus is always pointer 2, whatever barrel button is held. The bits follow the held
        // buttons, the eraser end reports "inverted", and the release reports 0.
        QCOMPARE(area.sink.take(), QStringList({
            "down 2 (10,10)" + line.arg(kind).arg(bits), "start (10,10) n1",
            "move 2 (12,14)" + line.arg(kind).arg(bits), "update (12,14) x1 n1",
            "up 2 (12,14)" + line.arg(kind).arg(0), "end (0,0) n0",
        }));
    }

    void touchPointsAreSeparatePointersAndASecondFingerStartsAPinch()
    {
        Area area;
        // Touch pointer ids start at 16: touch point 0 becomes pointer 16 and touch point 1
        // becomes pointer 17.
        QTest::touchEvent(&area.widget, m_touchScreen.get()).press(0, QPoint(100, 100));
        area.now += 10;
        QTest::touchEvent(&area.widget, m_touchScreen.get()).stationary(0).press(1, QPoint(200, 100));
        // The second finger ends the one-finger gesture, reporting the new count of 2, and starts
        // a pinch at the midpoint (100+200)/2 = 150.
        QCOMPARE(area.sink.take(), QStringList({
            "down 16 (100,100) touch 1", "start (100,100) n1",
            // the one-finger gesture ends and a two-finger one starts where the fingers are
            "down 17 (200,100) touch 1", "end (0,0) n2", "start (150,100) n2",
        }));

        area.now += 10;
        // The fingers move from 100 pixels apart to 200 pixels apart, which gives the scale of x2
        // at the focal point (150,110).
        QTest::touchEvent(&area.widget, m_touchScreen.get()).move(0, QPoint(50, 110)).move(1, QPoint(250, 110));
        area.now += 10;
        // Lifting finger 16 ends the pinch with one pointer left. The focal point went 10 pixels
        // down in the 20 ms since the pinch started, so the end velocity is (0,500).
        QTest::touchEvent(&area.widget, m_touchScreen.get()).release(0, QPoint(50, 110)).stationary(1);
        area.now += 10;
        // After the pinch, the remaining finger still reports moves but starts no new gesture, so
        // there is no start or update line.
        QTest::touchEvent(&area.widget, m_touchScreen.get()).move(1, QPoint(260, 110)); // the finger left over does not drag
        QTest::touchEvent(&area.widget, m_touchScreen.get()).release(1, QPoint(260, 110));
        QCOMPARE(area.sink.take(), QStringList({
            "move 16 (50,110) touch 1", "move 17 (250,110) touch 1", "update (150,110) x2 n2",
            "up 16 (50,110) touch 0", "end (0,500) n1", // 10 pixels down in 20 ms
            "move 17 (260,110) touch 1",
            "up 17 (260,110) touch 0",
        }));

        // With every finger up, one finger draws again, under the first id.
        QTest::touchEvent(&area.widget, m_touchScreen.get()).press(5, QPoint(30, 30));
        QTest::touchEvent(&area.widget, m_touchScreen.get()).release(5, QPoint(30, 30));
        QCOMPARE(area.sink.take(), QStringList({
            "down 16 (30,30) touch 1", "start (30,30) n1", "up 16 (30,30) touch 0", "end (0,0) n0",
        }));
    }

    void touchCancelCancelsEveryTouchWithoutAFling()
    {
        Area area;
        QTest::touchEvent(&area.widget, m_touchScreen.get()).press(0, QPoint(10, 10)).press(1, QPoint(30, 10));
        area.now += 10;
        QTest::touchEvent(&area.widget, m_touchScreen.get()).move(0, QPoint(110, 10)).move(1, QPoint(130, 10));
        // The cancel carries no touch points; the adapter cancels every touch it is still
        // tracking.
        QTouchEvent cancel(QEvent::TouchCancel, m_touchScreen.get());
        area.send(&cancel);
        // The fingers at 10 and 30 give the focal point x = 20. Both move by 100 pixels, so the
        // spacing stays 20 and the scale stays x1. The cancel ends the gesture with zero velocity
        // even though the focal point moved 100 pixels in 10 ms.
        QCOMPARE(area.sink.take(), QStringList({
            "down 16 (10,10) touch 1", "down 17 (30,10) touch 1", "start (20,10) n2",
            "move 16 (110,10) touch 1", "move 17 (130,10) touch 1", "update (120,10) x1 n2",
            "cancel 16 (110,10) touch 1", "cancel 17 (130,10) touch 1", "end (0,0) n0",
        }));
    }

    void touchpadTouchesAreLeftToWheelAndGestureEvents()
    {
        Area area;
        // Touchpad touches record nothing here; trackpad input reaches the adapter as the wheel
        // and native gesture events tested below.
        QTest::touchEvent(&area.widget, m_touchPad.get()).press(0, QPoint(10, 10));
        QTest::touchEvent(&area.widget, m_touchPad.get()).release(0, QPoint(10, 10));
        QVERIFY(area.sink.calls.isEmpty());
    }

    void wheelIsAScrollSignal_data()
    {
        QTest::addColumn<QPoint>("pixelDelta");
        QTest::addColumn<QPoint>("angleDelta");
        QTest::addColumn<Qt::ScrollPhase>("phase");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QStringList>("calls");
        const QPoint none;
        const Qt::KeyboardModifiers noKeys;
        // One notch is 120 in angle delta and becomes 50 pixels with the sign flipped, so -120
        // reads as +50.
        QTest::newRow("towards the user") << none << QPoint(0, -120) << Qt::NoScrollPhase << noKeys
                                          << QStringList{"scroll (0,50) at (60,70)"};
        // Half a notch, 60, scales to 25 pixels, again with the sign flipped.
        QTest::newRow("away, half a notch") << none << QPoint(0, 60) << Qt::NoScrollPhase << noKeys
                                            << QStringList{"scroll (0,-25) at (60,70)"};
        QTest::newRow("sideways") << none << QPoint(120, 0) << Qt::NoScrollPhase << noKeys
                                  << QStringList{"scroll (-50,0) at (60,70)"};
        QTest::newRow("control") << none << QPoint(0, -120) << Qt::NoScrollPhase << Qt::KeyboardModifiers(Qt::ControlModifier)
                                 << QStringList{"scroll (0,50) at (60,70) ctrl"};
        // When a pixel delta is present it is used instead of the angle delta and negated: -8
        // pixels reads as 8, and the -24 angle is not used.
        QTest::newRow("control on the trackpad") << QPoint(0, -8) << QPoint(0, -24) << Qt::ScrollUpdate
                                                 << Qt::KeyboardModifiers(Qt::ControlModifier)
                                                 << QStringList{"scroll (0,8) at (60,70) ctrl"};
        // A zero delta would still read as "zoom in" with Control held.
        QTest::newRow("control, no travel") << none << none << Qt::ScrollBegin << Qt::KeyboardModifiers(Qt::ControlModifier)
                                            << QStringList();
        QTest::newRow("empty wheel event") << none << none << Qt::NoScrollPhase << noKeys << QStringList();
        // Momentum events produced after the fingers lift are ignored.
        QTest::newRow("platform coasting") << QPoint(0, 5) << QPoint(0, 15) << Qt::ScrollMomentum << noKeys << QStringList();
    }

    void wheelIsAScrollSignal()
    {
        QFETCH(QPoint, pixelDelta);
        QFETCH(QPoint, angleDelta);
        QFETCH(Qt::ScrollPhase, phase);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QStringList, calls);
        Area area;
        area.wheel({60, 70}, pixelDelta, angleDelta, phase, modifiers);
        QCOMPARE(area.sink.calls, calls);
    }

    void trackpadScrollingIsATwoPointerPan()
    {
        Area area;
        // The begin phase starts a two-pointer gesture at the cursor position before any scrolling
        // has been reported.
        area.wheel({40, 40}, {}, {}, Qt::ScrollBegin);
        area.now += 10;
        // In a pan, each pixel delta moves the focal point as given, with no sign flip: (40,40)
        // becomes (40,30) and then (36,20).
        area.wheel({40, 40}, {0, -10}, {0, -30}, Qt::ScrollUpdate);
        area.now += 10;
        area.wheel({40, 40}, {-4, -10}, {-12, -30}, Qt::ScrollUpdate);
        // The end velocity is the total travel (-4,-20) over the 20 ms of the pan: (-200,-1000).
        area.wheel({40, 40}, {}, {}, Qt::ScrollEnd);
        // The momentum step after the end phase records nothing.
        area.wheel({40, 40}, {0, -6}, {0, -18}, Qt::ScrollMomentum);
        QCOMPARE(area.sink.take(), QStringList({
            "start (40,40) n2", "update (40,30) x1 n2", "update (36,20) x1 n2",
            "end (-200,-1000) n0", // 20 pixels up in 20 ms
        }));

        // Without its begin marker the pan starts with its first step.
        area.now += 500;
        // With no begin marker, this first update both starts the pan at the cursor position and
        // moves it by (3,0). No clock time passes before the end, so the velocity is zero.
        area.wheel({80, 80}, {3, 0}, {9, 0}, Qt::ScrollUpdate);
        area.wheel({80, 80}, {}, {}, Qt::ScrollEnd);
        QCOMPARE(area.sink.take(), QStringList({"start (80,80) n2", "update (83,80) x1 n2", "end (0,0) n0"}));
    }

    void trackpadPinchIsATwoPointerScaleGesture()
    {
        Area area;
        auto send = [&](Qt::NativeGestureType type, qreal value) {
            const QPointF position(120, 90);
            // A two-finger native gesture from the touchpad, always at the same position.
            QNativeGestureEvent event(type, m_touchPad.get(), 2, position, position, area.widget.mapToGlobal(position), value, {});
            area.send(&event);
        };
        send(Qt::BeginNativeGesture, 0);
        // The begin marker alone records nothing; the start is reported with the first zoom.
        QVERIFY(area.sink.calls.isEmpty());
        send(Qt::ZoomNativeGesture, 0.1);
        send(Qt::ZoomNativeGesture, 0.1);
        send(Qt::ZoomNativeGesture, -0.5);
        send(Qt::EndNativeGesture, 0);
        // Each zoom value multiplies the scale by 1 plus that value: 1.1, then 1.1 × 1.1 = 1.21,
        // then 1.21 × 0.5 = 0.605.
        QCOMPARE(area.sink.take(), QStringList({
            "start (120,90) n2", "update (120,90) x1.1 n2", "update (120,90) x1.21 n2", "update (120,90) x0.605 n2",
            "end (0,0) n0",
        }));
    }
};

QTEST_MAIN(PointerInputAdapterTest)
#include "tst_pointer_input_adapter.moc"
