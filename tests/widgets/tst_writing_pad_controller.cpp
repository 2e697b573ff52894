/*
 * Tests for WritingPadController, which holds the state behind an infinite drawing canvas: view
 * pan and zoom, pen and eraser lines, tap and lasso selection, undo and redo, and the hint and
 * label texts. The controller is driven only through the entry points a drawing area calls, so the
 * helpers replay each gesture as raw pointer events followed by the matching scale-gesture
 * callbacks. Timed behaviour uses either a manual clock passed to the constructor and stepped
 * through tick(), or the animation clock for flings. Each test builds its own controller and
 * checks lines, history, selection and view through its getters.
 */
#include "support/animation_clock.h"
#include "widgets/writing_pad/writing_pad_controller.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// Builds a pointer event whose buttons default to the primary button and whose device defaults to
// a mouse, so pointer(1, p) is a plain left-button event.
PointerEvent pointer(int id, const QPointF& at, int buttons = PointerButtons::primary,
                     PointerDeviceKind kind = PointerDeviceKind::Mouse)
{
    return PointerEvent{id, at, kind, buttons};
}

// A one-pointer gesture as the drawing area delivers it: raw events first,
// then the gesture's handling of the same event.
class Finger {
public:
    // One pointer's gesture with a fixed id, buttons and device kind; it keeps only a reference,
    // so the pad must outlive the Finger.
    Finger(WritingPadController& pad, int id = 1, int buttons = PointerButtons::primary,
           PointerDeviceKind kind = PointerDeviceKind::Mouse)
        : m_pad(pad), m_id(id), m_buttons(buttons), m_kind(kind)
    {
    }

    void down(const QPointF& at)
    {
        m_pad.onPointerDown(pointer(m_id, at, m_buttons, m_kind));
        // The gesture start gets the same position as its focal point and a pointer count of 1.
        m_pad.onScaleStart({at, 1});
    }

    void move(const QPointF& at)
    {
        m_pad.onPointerMove(pointer(m_id, at, m_buttons, m_kind));
        // Scale 1 with one pointer: a drag without any pinch.
        m_pad.onScaleUpdate({at, 1, 1});
    }

    void up(const QPointF& velocity = {})
    {
        // The release carries no buttons and no position; the velocity goes only to onScaleEnd,
        // which is where a pan decides whether to fling.
        m_pad.onPointerUp(pointer(m_id, {}, 0, m_kind));
        m_pad.onScaleEnd({velocity, 0});
    }

private:
    WritingPadController& m_pad;
    int m_id;
    int m_buttons;
    PointerDeviceKind m_kind;
};

// Replays a whole one-pointer gesture with id 1; path must not be empty because first() is taken,
// and velocity is the release speed.
void drag(WritingPadController& pad, const QList<QPointF>& path, const QPointF& velocity = {})
{
    Finger finger(pad);
    finger.down(path.first());
    for (qsizetype i = 1; i < path.size(); ++i)
        finger.move(path[i]);
    finger.up(velocity);
}

// A tap is a down and an up at one place with no move.
void tap(WritingPadController& pad, const QPointF& at) { drag(pad, {at}); }

// The pad's clock, moved on by the test.
struct ManualClock {
    // now is read through the lambda on every call, so the controller sees each change the test
    // makes.
    qint64 now = 0;
    WritingPadController::Clock clock()
    {
        // The lambda captures this, so the ManualClock must outlive the controller holding the
        // clock.
        return [this] { return now; };
    }
    // `milliseconds` pass, and the pad sees what is due.
    void pass(WritingPadController& pad, qint64 milliseconds)
    {
        // Time moves first and tick() runs after, so a timer due exactly at the new time fires in
        // this call.
        now += milliseconds;
        pad.tick();
    }
};

// Only the offsets of a line's points, for comparison with plain lists.
QList<QPointF> points(const DrawnLine& line)
{
    QList<QPointF> result;
    for (const StrokePoint& p : line.points)
        result.append(p.offset);
    return result;
}

// Points every 10 units around a square of 100 from its top-left corner,
// ending next to the start: a stroke that snaps to a square.
QList<QPointF> squareStroke(const QPointF& origin)
{
    QList<QPointF> path;
    for (int x = 0; x <= 100; x += 10)
        path.append(origin + QPointF(x, 0));
    for (int y = 10; y <= 100; y += 10)
        path.append(origin + QPointF(100, y));
    for (int x = 90; x >= 0; x -= 10)
        path.append(origin + QPointF(x, 100));
    // The last side stops at y 10, so the final point is 10 units from the start like every other
    // step; 11 + 10 + 10 + 9 = 40 points in all.
    for (int y = 90; y >= 10; y -= 10)
        path.append(origin + QPointF(0, y));
    return path;
}

} // namespace

class WritingPadControllerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void opensWithTheStartValues()
    {
        WritingPadController pad;
        QVERIFY(pad.lines().isEmpty());
        QVERIFY(!pad.canUndo());
        QVERIFY(!pad.canRedo());
        QCOMPARE(pad.selectionCount(), 0);
        QCOMPARE(pad.toolMode(), CanvasToolMode::pen);
        QCOMPARE(pad.penColor(), 0xFF6366F1u);
        QCOMPARE(pad.strokeWidth(), 3.0);
        // The width text is the width in whole pixels followed by px.
        QCOMPARE(pad.strokeWidthText(), QStringLiteral("3px"));
        QCOMPARE(pad.bgMode(), CanvasBgMode::grid);
        QCOMPARE(pad.scale(), 1.0);
        QCOMPARE(pad.panOffset(), QPointF(0, 0));
        QVERIFY(!pad.stylusEraserActive());
        QVERIFY(pad.isSwatchMarked(PadColors::palette[0]));
        QVERIFY(!pad.isSwatchMarked(PadColors::palette[1]));
        // The canvas hint repeats the zoom percentage; tap select and lasso replace it with their
        // own instructions.
        QCOMPARE(pad.zoomText(), QStringLiteral("100%"));
        QCOMPARE(pad.hintText(),
                 QStringLiteral("Infinite Canvas \u2022 100%\n(Butter-smooth 360\u00B0 2-Finger / Trackpad Pan)"));
        // toText gives the enum's qualified name, Type.value.
        QCOMPARE(toText(pad.toolMode()), QStringLiteral("CanvasToolMode.pen"));
        QCOMPARE(toText(pad.bgMode()), QStringLiteral("CanvasBgMode.grid"));
    }

    void scrollPansOrZooms_data()
    {
        QTest::addColumn<QPointF>("delta");
        QTest::addColumn<bool>("control");
        QTest::addColumn<QPointF>("pan");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QString>("zoomText");
        // Without control a scroll pans opposite to its delta times 1.35: 100 down gives −135 and
        // 40 sideways gives −54; the position (10, 10) plays no part.
        QTest::newRow("down") << QPointF(0, 100) << false << QPointF(0, -135) << 1.0 << "100%";
        QTest::newRow("sideways") << QPointF(40, 0) << false << QPointF(-54, 0) << 1.0 << "100%";
        // With control a scroll zooms: down multiplies by 0.93, up by 1.07, and a sideways scroll
        // with dy 0 zooms in as up does; the pan stays (0, 0), so this zoom is not anchored at the
        // pointer.
        QTest::newRow("control, down") << QPointF(0, 100) << true << QPointF(0, 0) << 0.93 << "93%";
        QTest::newRow("control, up") << QPointF(0, -100) << true << QPointF(0, 0) << 1.07 << "107%";
        QTest::newRow("control, sideways") << QPointF(30, 0) << true << QPointF(0, 0) << 1.07 << "107%";
    }

    void scrollPansOrZooms()
    {
        QFETCH(QPointF, delta);
        QFETCH(bool, control);
        QFETCH(QPointF, pan);
        QFETCH(qreal, scale);
        QFETCH(QString, zoomText);
        WritingPadController pad;
        pad.onPointerSignal({{10, 10}, delta, control});
        QCOMPARE(pad.panOffset(), pan);
        QCOMPARE(pad.scale(), scale);
        QCOMPARE(pad.zoomText(), zoomText);
    }

    void zoomStaysWithinAQuarterAndFourTimes()
    {
        WritingPadController pad;
        // 0.93^100 and 1.07^100 overshoot by far, so the scale rests on the limits 0.25 and 4.
        for (int i = 0; i < 100; ++i)
            pad.onPointerSignal({{}, {0, 1}, true});
        QCOMPARE(pad.scale(), 0.25);
        for (int i = 0; i < 100; ++i)
            pad.onPointerSignal({{}, {0, -1}, true});
        QCOMPARE(pad.scale(), 4.0);
        // A pinch is clamped too: 4 × 10 stays 4, and 4 × 0.01 = 0.04 becomes 0.25.
        pad.onScaleStart({{100, 100}, 2});
        pad.onScaleUpdate({{100, 100}, 10, 2});
        QCOMPARE(pad.scale(), 4.0);
        pad.onScaleUpdate({{100, 100}, 0.01, 2});
        QCOMPARE(pad.scale(), 0.25);
    }

    void toolbarZoomAndReset()
    {
        WritingPadController pad;
        pad.zoomIn();
        // Toolbar buttons multiply or divide by 1.2, a larger step than the scroll's.
        QCOMPARE(pad.scale(), 1.2);
        QCOMPARE(pad.zoomText(), QStringLiteral("120%"));
        pad.zoomIn();
        QCOMPARE(pad.scale(), 1.2 * 1.2);
        pad.resetView();
        pad.zoomOut();
        // 1 / 1.2 = 0.8333…, shown as 83%.
        QCOMPARE(pad.zoomText(), QStringLiteral("83%"));
        for (int i = 0; i < 20; ++i)
            pad.zoomOut();
        // Twenty steps of 1/1.2 would reach about 0.026; the limit holds the scale at 0.25.
        QCOMPARE(pad.scale(), 0.25);
        pad.onPointerSignal({{}, {30, 70}, false});
        QVERIFY(pad.panOffset() != QPointF(0, 0));
        pad.resetView();
        QCOMPARE(pad.panOffset(), QPointF(0, 0));
        QCOMPARE(pad.scale(), 1.0);
        QCOMPARE(pad.zoomText(), QStringLiteral("100%"));
    }

    void zoomTextRoundsHalvesAwayFromZero()
    {
        WritingPadController pad;
        pad.onScaleStart({{0, 0}, 2});
        // 1 × 0.625 is 62.5%, shown as 63%; rounding half to even would give 62.
        pad.onScaleUpdate({{0, 0}, 0.625, 2});
        QCOMPARE(pad.zoomText(), QStringLiteral("63%"));
        QVERIFY(pad.hintText().startsWith(QStringLiteral("Infinite Canvas \u2022 63%\n")));
    }

    void pinchScalesFromTheStartAndPansByTheFocalTravel()
    {
        WritingPadController pad;
        // −10 × −1.35 = 13.5 and −20 × −1.35 = 27.
        pad.onPointerSignal({{}, {-10, -20}, false});   // pan (13.5, 27)
        pad.onScaleStart({{100, 100}, 2});
        // The scale is the start scale 1 times 1.5; the pan is the start pan plus the focal
        // point's travel from (100, 100) to (130, 90), that is (+30, −10).
        pad.onScaleUpdate({{130, 90}, 1.5, 2});
        QCOMPARE(pad.scale(), 1.5);
        QCOMPARE(pad.panOffset(), QPointF(13.5 + 30, 27 - 10));
        // Each update is measured from the gesture's start, not from the previous update, so
        // returning the focal point to (100, 100) restores the start pan.
        pad.onScaleUpdate({{100, 100}, 2, 2});
        QCOMPARE(pad.scale(), 2.0);
        QCOMPARE(pad.panOffset(), QPointF(13.5, 27));
        pad.onScaleEnd({{}, 0});
        // A two-pointer gesture draws nothing.
        QVERIFY(pad.lines().isEmpty());
    }

    void panToolDragsTheViewByThePointerTravel()
    {
        WritingPadController pad;
        pad.setToolMode(CanvasToolMode::pan);
        pad.zoomIn();
        drag(pad, {{50, 50}, {80, 70}, {120, 20}});
        // The pan follows the pointer's screen travel, (120, 20) − (50, 50) = (70, −30), not
        // divided by the 1.2 zoom.
        QCOMPARE(pad.panOffset(), QPointF(70, -30));
        QCOMPARE(pad.scale(), 1.2);
        QVERIFY(pad.lines().isEmpty());
        // The release velocity defaults to zero, so no fling starts.
        QVERIFY(!pad.isFlingRunning());
    }

    void flingRunsToItsTargetAndStopsWhereItIs()
    {
        WritingPadController pad;
        pad.setToolMode(CanvasToolMode::pan);
        QSignalSpy changes(&pad, &WritingPadController::changed);
        AnimationClock time;
        // A release at 1000 adds 280 to the 10 already dragged, and 2000 below allows up to 560,
        // so the distance is 0.28 times the velocity.
        drag(pad, {{0, 0}, {10, 0}}, {1000, 0});
        QVERIFY(pad.isFlingRunning());
        QVERIFY(time.waitForStarted());
        // 280 px over 392 ms, eased: it is not done before 392 ms.
        for (int frame = 0; frame < 20; ++frame)
            time.advanceMs(16);
        // After 320 ms the fling is still running, part of the way there.
        QVERIFY(pad.isFlingRunning());
        QVERIFY2(pad.panOffset().x() > 10 && pad.panOffset().x() < 10 + 280, qPrintable(QString::number(pad.panOffset().x())));
        // The remaining 72 ms reach 392 exactly, and the fling stops on its target (290, 0).
        time.advanceMs(392 - 20 * 16);
        QVERIFY(!pad.isFlingRunning());
        QCOMPARE(pad.panOffset(), QPointF(10 + 280, 0));
        QVERIFY(changes.size() > 3);   // frames along the way

        // A pointer down stops a running fling where it is.
        drag(pad, {{0, 0}, {0, 10}}, {0, 2000});
        QVERIFY(pad.isFlingRunning());
        QVERIFY(time.waitForStarted());
        time.advanceMs(60);
        // A new pointer down stops the fling; the offset it had reached stays, and later frames no
        // longer move it.
        pad.onPointerDown(pointer(1, {5, 5}));
        QVERIFY(!pad.isFlingRunning());
        const QPointF stopped = pad.panOffset();
        QVERIFY(stopped.y() > 10 && stopped.y() < 10 + 560);
        time.advanceMs(50);
        QCOMPARE(pad.panOffset(), stopped);
        pad.onPointerUp(pointer(1, {5, 5}));
    }

    void slowReleaseDoesNotFling()
    {
        WritingPadController pad;
        pad.setToolMode(CanvasToolMode::pan);
        // A release at 99 is too slow to fling, so the pan keeps only the 10 dragged.
        drag(pad, {{0, 0}, {10, 0}}, {99, 0});
        QVERIFY(!pad.isFlingRunning());
        QCOMPARE(pad.panOffset(), QPointF(10, 0));

        // Pen strokes never fling.
        pad.setToolMode(CanvasToolMode::pen);
        drag(pad, {{0, 0}, {10, 0}}, {3000, 0});
        QVERIFY(!pad.isFlingRunning());
    }

    void otherInputStopsTheFling()
    {
        WritingPadController pad;
        pad.setToolMode(CanvasToolMode::pan);
        // Each stopper runs while the fling from the drag just before it is running: a scroll,
        // either toolbar zoom, or the start of a pinch.
        const QList<std::function<void()>> stoppers{
            [&] { pad.onPointerSignal({{}, {0, 1}, false}); },
            [&] { pad.zoomIn(); },
            [&] { pad.zoomOut(); },
            [&] { pad.onScaleStart({{0, 0}, 2}); },
        };
        for (const auto& stop : stoppers) {
            drag(pad, {{0, 0}, {10, 0}}, {2000, 0});
            QVERIFY(pad.isFlingRunning());
            stop();
            QVERIFY(!pad.isFlingRunning());
            // Ends the pinch opened by the last stopper; the call is made after the other stoppers
            // too.
            pad.onScaleEnd({{}, 0});
        }
        drag(pad, {{0, 0}, {10, 0}}, {2000, 0});
        // resetView stops the fling as well as zeroing the pan.
        pad.resetView();
        QVERIFY(!pad.isFlingRunning());
        QCOMPARE(pad.panOffset(), QPointF(0, 0));
    }

    void penDrawsInWorldCoordinates()
    {
        WritingPadController pad;
        pad.zoomIn();
        pad.zoomIn();   // 1.44
        pad.onPointerSignal({{}, {-20, 0}, false});   // pan (27, 0)
        pad.setPenColor(0xFF10B981);
        pad.setStrokeWidth(8);
        // Screen to world is (screen − pan) / scale: (27, 0) gives (0, 0), and (171, 72) gives
        // (144 / 1.44, 72 / 1.44) = (100, 50).
        drag(pad, {{27, 0}, {27 + 144, 72}});
        QCOMPARE(pad.lines().size(), 1);
        const DrawnLine& line = *pad.lines().first();
        QCOMPARE(points(line), (QList<QPointF>{{0, 0}, {100, 50}}));
        QCOMPARE(line.color, 0xFF10B981u);
        QCOMPARE(line.strokeWidth, 8.0);
        QVERIFY(!line.isEraser);
        // After release no line is live, and the finished line is in lines() and can be undone.
        QVERIFY(!pad.currentLine());
        QVERIFY(pad.canUndo());

        // A tap leaves a line of one point.
        tap(pad, {27, 144});
        QCOMPARE(pad.lines().size(), 2);
        // (27, 144) gives (0, 144 / 1.44) = (0, 100).
        QCOMPARE(points(*pad.lines().last()), (QList<QPointF>{{0, 100}}));
    }

    void eraserLines_data()
    {
        QTest::addColumn<CanvasToolMode>("tool");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<PointerDeviceKind>("kind");
        QTest::addColumn<bool>("eraser");
        QTest::addColumn<bool>("banner");
        // eraser tells whether the finished line erases, banner whether stylusEraserActive is set
        // while the pointer is down. The eraser tool erases without the banner; with the pen, a
        // secondary or tertiary button, a stylus barrel press or the stylus's eraser end erase and
        // raise it.
        QTest::newRow("pen, left button") << CanvasToolMode::pen << int(PointerButtons::primary)
                                          << PointerDeviceKind::Mouse << false << false;
        QTest::newRow("pen, right button") << CanvasToolMode::pen << int(PointerButtons::secondary)
                                           << PointerDeviceKind::Mouse << true << true;
        QTest::newRow("pen, middle button") << CanvasToolMode::pen << int(PointerButtons::tertiary)
                                            << PointerDeviceKind::Mouse << true << true;
        QTest::newRow("pen, stylus barrel") << CanvasToolMode::pen
                                            << int(PointerButtons::primary | PointerButtons::secondary)
                                            << PointerDeviceKind::Stylus << true << true;
        QTest::newRow("pen, stylus eraser end") << CanvasToolMode::pen << int(PointerButtons::primary)
                                                << PointerDeviceKind::InvertedStylus << true << true;
        QTest::newRow("eraser tool, left button") << CanvasToolMode::eraser << int(PointerButtons::primary)
                                                  << PointerDeviceKind::Mouse << true << false;
        QTest::newRow("eraser tool, touch") << CanvasToolMode::eraser << int(PointerButtons::primary)
                                            << PointerDeviceKind::Touch << true << false;
    }

    void eraserLines()
    {
        QFETCH(CanvasToolMode, tool);
        QFETCH(int, buttons);
        QFETCH(PointerDeviceKind, kind);
        QFETCH(bool, eraser);
        QFETCH(bool, banner);
        WritingPadController pad;
        pad.setToolMode(tool);
        Finger finger(pad, 1, buttons, kind);
        finger.down({10, 10});
        // The flag comes from the down event and holds through the move; the release clears it.
        QCOMPARE(pad.stylusEraserActive(), banner);
        finger.move({40, 10});
        QCOMPARE(pad.stylusEraserActive(), banner);
        finger.up();
        QVERIFY(!pad.stylusEraserActive());
        QCOMPARE(pad.lines().size(), 1);
        QCOMPARE(pad.lines().first()->isEraser, eraser);
    }

    void eraserFlagFollowsEveryPointerEvent()
    {
        WritingPadController pad;
        QSignalSpy changes(&pad, &WritingPadController::changed);
        pad.onPointerDown(pointer(1, {0, 0}));
        QCOMPARE(changes.size(), 0);   // nothing visible changed
        // A switch to the secondary button mid-stroke raises the banner and emits changed once.
        pad.onPointerMove(pointer(1, {1, 0}, PointerButtons::secondary));
        QVERIFY(pad.stylusEraserActive());
        QCOMPARE(changes.size(), 1);
        // A cancel leaves the flag, and its banner, as they are.
        pad.onPointerCancel(pointer(1, {1, 0}, PointerButtons::secondary));
        QVERIFY(pad.stylusEraserActive());
        QCOMPARE(changes.size(), 1);
        // Until the next pointer event tells otherwise.
        pad.onPointerMove(pointer(7, {3, 0}, 0, PointerDeviceKind::Stylus));
        QVERIFY(!pad.stylusEraserActive());
        QCOMPARE(changes.size(), 2);
    }

    void secondPointerAbortsTheLiveLineAndPans()
    {
        WritingPadController pad;
        // The tap leaves one finished line, so the aborted line can be told apart from the
        // history.
        tap(pad, {5, 5});
        Finger first(pad, 1);
        first.down({100, 100});
        first.move({110, 100});
        QCOMPARE(pad.lines().size(), 2);
        QVERIFY(pad.currentLine());

        // A second pointer turns the gesture into a pan and removes the live line. The centroid of
        // (110, 100) and (200, 100) is (155, 100); moving pointer 2 to 220 makes it (165, 100), a
        // pan of +10.
        pad.onPointerDown(pointer(2, {200, 100}));
        pad.onPointerMove(pointer(2, {220, 100}));   // centroid moves by 10
        QCOMPARE(pad.lines().size(), 1);
        QVERIFY(!pad.currentLine());
        QCOMPARE(pad.panOffset(), QPointF(10, 0));
        pad.onPointerMove(pointer(1, {110, 120}));   // centroid moves by (0, 10)
        QCOMPARE(pad.panOffset(), QPointF(10, 10));

        // The gesture goes on with two pointers: the view follows it.
        pad.onScaleUpdate({{165, 110}, 1, 2});
        QCOMPARE(pad.lines().size(), 1);
        QVERIFY(pad.canUndo());
        QVERIFY(!pad.canRedo());   // the aborted line is gone, not in the history
    }

    void liftingOneOfThreeFingersDoesNotJumpTheView()
    {
        WritingPadController pad;
        pad.onPointerDown(pointer(1, {0, 0}));
        pad.onPointerDown(pointer(2, {90, 0}));
        pad.onPointerDown(pointer(3, {0, 90}));
        // Lifting pointer 3 recomputes the centroid from the two left, (45, 0), so the lift itself
        // does not pan; moving pointer 1 to (10, 0) then moves it to (50, 0).
        pad.onPointerUp(pointer(3, {0, 90}));
        pad.onPointerMove(pointer(1, {10, 0}));   // centroid of the two left moves by 5
        QCOMPARE(pad.panOffset(), QPointF(5, 0));
    }

    void scrollAbortsTheLiveLine()
    {
        WritingPadController pad;
        Finger finger(pad);
        finger.down({10, 10});
        finger.move({20, 20});
        // A scroll during a stroke drops the live line before it is finished.
        pad.onPointerSignal({{}, {0, 10}, false});
        QVERIFY(pad.lines().isEmpty());
        finger.move({30, 30});   // the rest of the gesture draws nothing
        finger.up();
        QVERIFY(pad.lines().isEmpty());
    }

    void holdSnapsOnlyAfterTheFullDelay()
    {
        ManualClock time;
        WritingPadController pad(time.clock());
        Finger finger(pad);
        const QList<QPointF> path = squareStroke({0, 0});
        finger.down(path.first());
        for (qsizetype i = 1; i < path.size(); ++i)
            finger.move(path[i]);   // 10 units apart: no hold
        // No hold has started, so 450 ms snap nothing; the live line is still the last line, with
        // one point per event: the down plus 39 moves makes 40.
        time.pass(pad, 450);
        const DrawnLinePtr drawn = pad.currentLine();
        QCOMPARE(pad.lines().last(), drawn);
        QCOMPARE(drawn->points.size(), path.size());

        // A pause: a small move starts the timer, a move of 5 units cancels it.
        finger.move({0, 7});
        time.pass(pad, 200);
        finger.move({0, 2});   // 5 units from the anchor
        // 200 + 250 ms together exceed the hold delay, yet nothing snaps because the 5-unit move
        // reset the timer.
        time.pass(pad, 250);
        QCOMPARE(pad.currentLine(), drawn);

        // Holding still: the square snaps once the timer has run 360 ms.
        finger.move({0, 1});
        time.pass(pad, WritingPadController::holdDelayMs - 1);
        QCOMPARE(pad.currentLine(), drawn);
        time.pass(pad, 1);
        // The snap replaces the live line with a new shape line, which is also the only line.
        QVERIFY(pad.currentLine() != drawn);
        const DrawnLinePtr shape = pad.currentLine();
        QCOMPARE(pad.lines(), DrawnLines{shape});
        // The square closes on its start (0, 0) and keeps the corner (100, 100).
        QCOMPARE(shape->points.first().offset, QPointF(0, 0));
        QCOMPARE(shape->points.last().offset, QPointF(0, 0));
        QVERIFY(points(*shape).contains(QPointF(100, 100)));

        // Further moves extend the shape; another hold changes nothing.
        const qsizetype snappedPoints = shape->points.size();
        finger.move({20, 20});
        finger.move({21, 20});
        // A second hold of 500 ms does not snap the shape again.
        time.pass(pad, 500);
        QCOMPARE(pad.currentLine(), shape);
        // Each move appends one point to the snapped shape.
        QCOMPARE(shape->points.size(), snappedPoints + 2);
        finger.up();
        QCOMPARE(pad.lines(), DrawnLines{shape});
        pad.undo();
        QVERIFY(pad.lines().isEmpty());   // the shape goes as one line
    }

    void holdDoesNothingForShortLinesAndErasers()
    {
        ManualClock time;
        WritingPadController pad(time.clock());
        Finger finger(pad);
        finger.down({0, 0});
        finger.move({1, 1});
        finger.move({2, 1});
        time.pass(pad, 450);
        QCOMPARE(pad.lines().size(), 1);
        // Three points are too few to snap, so the 450 ms hold leaves the line as it is.
        QCOMPARE(pad.lines().first()->points.size(), 3);
        finger.up();

        // The stylus eraser never snaps, even on a snappable path.
        Finger eraser(pad, 2, PointerButtons::primary, PointerDeviceKind::InvertedStylus);
        const QList<QPointF> path = squareStroke({200, 0});
        eraser.down(path.first());
        for (qsizetype i = 1; i < path.size(); ++i)
            eraser.move(path[i]);
        // One small last move, as in the pen case, would start a hold.
        eraser.move(path.last() + QPointF(1, 0));
        time.pass(pad, 450);
        // The eraser keeps every raw point: the 40 of the path plus the last move.
        QCOMPARE(pad.lines().last()->points.size(), path.size() + 1);
        QVERIFY(pad.lines().last()->isEraser);
        eraser.up();
    }

    void tapSelectTogglesLines()
    {
        WritingPadController pad;
        drag(pad, {{0, 0}, {50, 0}});
        drag(pad, {{300, 300}, {350, 300}});
        const DrawnLinePtr a = pad.lines()[0];
        const DrawnLinePtr b = pad.lines()[1];
        pad.setToolMode(CanvasToolMode::tapSelect);
        // (0, 10) is 10 units from line a, within reach, so the tap adds a to the selection.
        tap(pad, {0, 10});
        QCOMPARE(pad.selectedLines(), DrawnLines{a});
        tap(pad, {350, 290});
        QCOMPARE(pad.selectedLines(), (DrawnLines{a, b}));
        QCOMPARE(pad.selectionCount(), 2);
        // A tap that hits no line empties the whole selection.
        tap(pad, {700, 700});
        QCOMPARE(pad.selectionCount(), 0);

        // A tap on a selected line within its reach but outside the highlight removes it.
        pad.zoomOut();   // reach 17 / (1 / 1.2) = 20.4 world units, margin 16
        // Selects a again at its start point.
        tap(pad, pad.worldToScreen({0, 0}));
        QCOMPARE(pad.selectedLines(), DrawnLines{a});
        tap(pad, pad.worldToScreen({5, 5}));   // inside the highlight: a drag, no toggle
        QCOMPARE(pad.selectedLines(), DrawnLines{a});
        // (−19, 0) is within 20.4 of a's start but beyond the 16-unit highlight margin, so the tap
        // toggles a off.
        tap(pad, pad.worldToScreen({-19, 0}));
        QCOMPARE(pad.selectionCount(), 0);
    }

    void tapReachDependsOnTheZoom_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("0.5") << 0.5;
        QTest::newRow("1") << 1.0;
        QTest::newRow("2") << 2.0;
    }

    void tapReachDependsOnTheZoom()
    {
        QFETCH(qreal, scale);
        WritingPadController pad;
        drag(pad, {{100, 100}, {300, 100}});
        pad.setToolMode(CanvasToolMode::tapSelect);
        // A pinch from scale 1 sets the scale to exactly 1 × scale.
        pad.onScaleStart({{0, 0}, 2});
        pad.onScaleUpdate({{0, 0}, scale, 2});
        pad.onScaleEnd({{}, 0});
        QCOMPARE(pad.scale(), scale);
        const QPointF point = pad.worldToScreen({100, 100});
        // Reach is measured on screen: at every scale 18 pixels from the line miss and 10 hit.
        tap(pad, point + QPointF(0, 18));
        QCOMPARE(pad.selectionCount(), 0);
        tap(pad, point + QPointF(0, -10));
        QCOMPARE(pad.selectionCount(), 1);
    }

    void overlappingLinesPickTheTopmost()
    {
        WritingPadController pad;
        drag(pad, {{0, 0}, {100, 0}});
        drag(pad, {{0, 4}, {100, 4}});
        pad.setToolMode(CanvasToolMode::tapSelect);
        // (0, 2) is 2 units from both lines; the tie goes to the later line, drawn on top.
        tap(pad, {0, 2});
        QCOMPARE(pad.selectedLines(), DrawnLines{pad.lines().last()});
    }

    void dragMovesTheSelectedLinesThemselves()
    {
        WritingPadController pad;
        drag(pad, {{0, 0}, {50, 0}});
        pad.setToolMode(CanvasToolMode::eraser);
        drag(pad, {{0, 100}, {50, 100}});
        // An eraser line and a one-point line now sit beside the pen line.
        drag(pad, {{400, 400}});
        const DrawnLines before = pad.lines();
        pad.setToolMode(CanvasToolMode::lasso);
        // The loop from (−20, −20) to (80, 120) encloses the first two lines but not (400, 400).
        drag(pad, {{-20, -20}, {80, -20}, {80, 120}, {-20, 120}});
        QCOMPARE(pad.selectedLines(), (DrawnLines{before[0], before[1]}));

        // Any tool but pan: a gesture inside the highlight drags the selection.
        pad.pickSwatchColor(PadColors::palette[2]);
        QCOMPARE(pad.toolMode(), CanvasToolMode::pen);
        QCOMPARE(pad.selectionCount(), 2);
        // (25, 50) lies inside the selection's highlight, so the pen drags instead of drawing; the
        // travel (45, 80) − (25, 50) = (20, 30) is added to every point of both lines.
        drag(pad, {{25, 50}, {35, 60}, {45, 80}});
        QCOMPARE(pad.lines(), before);   // same lines, same order, nothing drawn
        QCOMPARE(points(*before[0]), (QList<QPointF>{{20, 30}, {70, 30}}));
        QCOMPARE(points(*before[1]), (QList<QPointF>{{20, 130}, {70, 130}}));
        QCOMPARE(points(*before[2]), (QList<QPointF>{{400, 400}}));
        // The move ends with the release.
        QVERIFY(!pad.isMovingSelection());

        // The history knows no drags: undo takes the newest line.
        pad.undo();
        // Undo removes before[2], the newest line, not the move, and also clears the selection.
        QCOMPARE(pad.lines(), (DrawnLines{before[0], before[1]}));
        QCOMPARE(pad.redoStack(), DrawnLines{before[2]});
        QCOMPARE(pad.selectionCount(), 0);
    }

    void lassoPicksLinesWithAPointInside()
    {
        WritingPadController pad;
        QList<QPointF> longStroke;
        for (int x = -300; x <= 300; x += 20)
            longStroke.append({qreal(x), 50});
        drag(pad, longStroke);
        drag(pad, {{-300, 0}, {300, 0}});   // crossed by the lasso, no point inside
        pad.setToolMode(CanvasToolMode::lasso);
        Finger finger(pad);
        finger.down({-15, -15});
        // Each pointer event adds one lasso point, the down included.
        QCOMPARE(pad.lassoPoints().size(), 1);
        finger.move({15, -15});
        finger.move({15, 65});
        finger.move({-15, 65});
        QCOMPARE(pad.lassoPoints().size(), 4);
        finger.up();
        QCOMPARE(pad.selectedLines(), DrawnLines{pad.lines().first()});
        // A lasso of four points is evaluated on release and then emptied.
        QVERIFY(pad.lassoPoints().isEmpty());

        // A lasso of two points is neither evaluated nor emptied.
        drag(pad, {{500, 500}, {510, 500}});
        QCOMPARE(pad.selectionCount(), 0);   // its start emptied the selection
        QCOMPARE(pad.lassoPoints(), (QList<QPointF>{{500, 500}, {510, 500}}));
        pad.clearCanvas();
        QVERIFY(pad.lassoPoints().isEmpty());
    }

    void duplicateCopiesTheSelectionOffsetBy25()
    {
        WritingPadController pad;
        drag(pad, {{0, 0}, {10, 0}});
        pad.setToolMode(CanvasToolMode::eraser);
        pad.setStrokeWidth(14);
        // A single eraser tap, 14 wide, at (0, 40).
        drag(pad, {{0, 40}});
        drag(pad, {{500, 500}, {510, 500}});
        // Undoing the third line leaves one entry on the redo stack, which duplicating keeps.
        pad.undo();
        pad.setToolMode(CanvasToolMode::lasso);
        drag(pad, {{-5, -5}, {20, -5}, {20, 50}, {-5, 50}});
        QCOMPARE(pad.selectionCount(), 2);

        // The first call adds copies 25 units right and down and selects them; the second copies
        // those copies, so the last two lines sit 50 units off: (0, 0) becomes (50, 50) and (0,
        // 40) becomes (50, 90).
        pad.duplicateSelectedLines();
        pad.duplicateSelectedLines();
        QCOMPARE(pad.lines().size(), 6);
        const DrawnLines copies = pad.lines().mid(4);
        QCOMPARE(pad.redoStack().size(), 1);
        QCOMPARE(pad.selectedLines(), copies);
        QCOMPARE(points(*copies[0]), (QList<QPointF>{{50, 50}, {60, 50}}));
        QCOMPARE(points(*copies[1]), (QList<QPointF>{{50, 90}}));
        QVERIFY(copies[1]->isEraser);
        QCOMPARE(copies[1]->strokeWidth, 14.0);
        QCOMPARE(copies[0]->color, pad.lines()[0]->color);
        // lines()[2] is the first round's copy, a different line object from its own copy in the
        // second round.
        QVERIFY(copies[0] != pad.lines()[2]);

        // Copies have points of their own.
        copies[0]->points[0].offset = {0, 0};
        // Editing a copy's point leaves its source at (25, 25).
        QCOMPARE(pad.lines()[2]->points[0].offset, QPointF(25, 25));

        pad.deselect();
        // With nothing selected, duplicating adds nothing.
        pad.duplicateSelectedLines();
        QCOMPARE(pad.lines().size(), 6);
    }

    void redoBringsDeletedLinesBackLastSelectedFirst()
    {
        WritingPadController pad;
        drag(pad, {{0, 0}, {10, 0}});
        drag(pad, {{100, 300}, {110, 300}});
        drag(pad, {{200, 0}, {210, 0}});
        drag(pad, {{300, 300}, {310, 300}});
        // Named by position: b is the line at (200, 0), lines()[2], and c the line at (100, 300),
        // lines()[1].
        const DrawnLinePtr a = pad.lines()[0], b = pad.lines()[2], c = pad.lines()[1], d = pad.lines()[3];
        pad.setToolMode(CanvasToolMode::tapSelect);
        tap(pad, {0, 0});
        tap(pad, {200, 0});
        // The taps select a, b and c in that order.
        tap(pad, {100, 300});   // outside the highlight of the first two
        QCOMPARE(pad.selectedLines(), (DrawnLines{a, b, c}));
        // Deleted lines go to the redo stack; each redo restores one, the last selected (c) first,
        // appended after d.
        pad.deleteSelectedLines();
        QCOMPARE(pad.lines(), DrawnLines{d});
        QCOMPARE(pad.selectionCount(), 0);
        pad.redo();
        QCOMPARE(pad.lines(), (DrawnLines{d, c}));
        pad.redo();
        pad.redo();
        QCOMPARE(pad.lines(), (DrawnLines{d, c, b, a}));
        QVERIFY(!pad.canRedo());
        pad.deleteSelectedLines();   // nothing selected: nothing happens
        QCOMPARE(pad.lines().size(), 4);
    }

    void newLineEmptiesRedoAndSelection()
    {
        WritingPadController pad;
        drag(pad, {{0, 0}, {10, 0}});
        drag(pad, {{100, 0}, {110, 0}});
        pad.undo();
        QVERIFY(pad.canRedo());
        pad.setToolMode(CanvasToolMode::tapSelect);
        tap(pad, {0, 0});
        // The swatch switches to the pen while the selection stays.
        pad.pickSwatchColor(PadColors::palette[1]);
        QCOMPARE(pad.selectionCount(), 1);
        // This pen tap draws a one-point line in the new colour, and a new line empties both the
        // redo stack and the selection.
        tap(pad, {500, 500});
        QVERIFY(!pad.canRedo());
        QCOMPARE(pad.selectionCount(), 0);
        QCOMPARE(pad.lines().size(), 2);
        QCOMPARE(pad.lines().last()->color, PadColors::palette[1]);
    }

    void undoAndRedoAtTheEnds()
    {
        WritingPadController pad;
        QSignalSpy changes(&pad, &WritingPadController::changed);
        pad.undo();
        pad.redo();
        // Undo and redo with an empty history emit nothing.
        QCOMPARE(changes.size(), 0);
        pad.clearCanvas();   // allowed on an empty canvas
        QVERIFY(pad.lines().isEmpty());
    }

    void clearEmptiesTheCanvasButKeepsTheView()
    {
        WritingPadController pad;
        drag(pad, {{0, 0}, {10, 0}});
        drag(pad, {{100, 0}, {110, 0}});
        drag(pad, {{200, 0}, {210, 0}});
        pad.undo();
        pad.setToolMode(CanvasToolMode::tapSelect);
        tap(pad, {0, 0});
        pad.setBgMode(CanvasBgMode::ruled);
        pad.setPenColor(0xFF000000);
        pad.setStrokeWidth(14);
        pad.zoomIn();
        pad.onPointerSignal({{}, {5, 5}, false});
        const QPointF pan = pad.panOffset();
        // clearCanvas drops the lines, both history stacks and the selection, but keeps the view,
        // tool, background, colour and width.
        pad.clearCanvas();
        QVERIFY(pad.lines().isEmpty());
        QVERIFY(!pad.canUndo());
        QVERIFY(!pad.canRedo());
        QCOMPARE(pad.selectionCount(), 0);
        QCOMPARE(pad.panOffset(), pan);
        QCOMPARE(pad.scale(), 1.2);
        QCOMPARE(pad.toolMode(), CanvasToolMode::tapSelect);
        QCOMPARE(pad.bgMode(), CanvasBgMode::ruled);
        QCOMPARE(pad.penColor(), 0xFF000000u);
        QCOMPARE(pad.strokeWidth(), 14.0);
    }

    void undoMidStrokeLetsGoOfTheLiveLine()
    {
        ManualClock time;
        WritingPadController pad(time.clock());
        Finger finger(pad);
        const QList<QPointF> path = squareStroke({0, 0});
        finger.down(path.first());
        // The loop repeats the start point, so the live line holds the down plus 40 moves:
        // path.size() + 1 points.
        for (const QPointF& p : path)
            finger.move(p);
        pad.undo();   // from the toolbar, while the stylus still draws
        QVERIFY(pad.lines().isEmpty());
        // Moves after the undo no longer extend the undone line, which is why it stays at
        // path.size() + 1 points.
        finger.move({0, 1});
        time.pass(pad, 450);   // a hold must not bring the undone line back
        QVERIFY(pad.lines().isEmpty());
        finger.up();
        // The undone line is on the redo stack once; the release adds nothing back.
        QCOMPARE(pad.redoStack().size(), 1);
        QCOMPARE(pad.redoStack().first()->points.size(), path.size() + 1);
    }

    void toolButtonsAndSwatches_data()
    {
        QTest::addColumn<CanvasToolMode>("tool");
        QTest::addColumn<bool>("keepsSelection");
        QTest::addColumn<QString>("hint");
        const QString canvasHint =
            QStringLiteral("Infinite Canvas \u2022 100%\n(Butter-smooth 360\u00B0 2-Finger / Trackpad Pan)");
        // Only tapSelect keeps the selection when chosen; tapSelect and lasso replace the canvas
        // hint with their own instructions.
        QTest::newRow("pen") << CanvasToolMode::pen << false << canvasHint;
        QTest::newRow("eraser") << CanvasToolMode::eraser << false << canvasHint;
        QTest::newRow("tapSelect") << CanvasToolMode::tapSelect << true
                                   << QStringLiteral("Tap any line to select & move/duplicate");
        QTest::newRow("lasso") << CanvasToolMode::lasso << false
                               << QStringLiteral("Draw loop around items to select & move/duplicate");
        QTest::newRow("pan") << CanvasToolMode::pan << false << canvasHint;
    }

    void toolButtonsAndSwatches()
    {
        QFETCH(CanvasToolMode, tool);
        QFETCH(bool, keepsSelection);
        QFETCH(QString, hint);
        WritingPadController pad;
        drag(pad, {{0, 0}, {10, 0}});
        pad.setToolMode(CanvasToolMode::tapSelect);
        tap(pad, {0, 0});
        QCOMPARE(pad.selectionCount(), 1);
        pad.setToolMode(tool);
        QCOMPARE(pad.toolMode(), tool);
        QCOMPARE(pad.selectionCount(), keepsSelection ? 1 : 0);
        QCOMPARE(pad.hintText(), hint);
        // The accent swatch is marked only while the pen tool is active.
        QCOMPARE(pad.isSwatchMarked(PadColors::accent), tool == CanvasToolMode::pen);

        // A swatch picks the colour and the pen, and leaves the selection.
        pad.setToolMode(CanvasToolMode::tapSelect);
        tap(pad, {0, 0});
        const int selected = pad.selectionCount();
        // palette[6] is the white swatch, 0xFFFFFFFF.
        pad.pickSwatchColor(PadColors::palette[6]);
        QCOMPARE(pad.toolMode(), CanvasToolMode::pen);
        QCOMPARE(pad.penColor(), 0xFFFFFFFFu);
        QCOMPARE(pad.selectionCount(), selected);
        QVERIFY(pad.isSwatchMarked(0xFFFFFFFF));
    }

    void widthAndBackgroundAffectOnlyWhatComesNext()
    {
        WritingPadController pad;
        drag(pad, {{0, 0}, {10, 0}});
        pad.setStrokeWidth(8);
        QCOMPARE(pad.strokeWidthText(), QStringLiteral("8px"));
        // The label truncates, so 2.9 shows as 2px.
        pad.setStrokeWidth(2.9);
        QCOMPARE(pad.strokeWidthText(), QStringLiteral("2px"));
        pad.setBgMode(CanvasBgMode::blank);
        QCOMPARE(toText(pad.bgMode()), QStringLiteral("CanvasBgMode.blank"));
        // The first line keeps the 3.0 it was drawn with.
        QCOMPARE(pad.lines().first()->strokeWidth, 3.0);
    }

    void changedAreaCoversTheNewSegment()
    {
        WritingPadController pad;
        pad.zoomIn();
        pad.setStrokeWidth(8);
        Finger finger(pad);
        finger.down({100, 100});
        QVERIFY(pad.changedArea().isNull());   // a new line: everything
        finger.move({130, 110});
        const QRectF area = pad.changedArea();
        // Half the stroke width on screen, 8 × 1.2 / 2 = 4.8, around each end of the segment from
        // (100, 100) to (130, 110).
        const qreal reach = 8 * 1.2 / 2;
        QVERIFY(area.contains(QRectF(QPointF(100 - reach, 100 - reach), QPointF(130 + reach, 110 + reach))));
        // The area stays tight: less than 6 pixels wider than the segment plus its stroke.
        QVERIFY(area.width() < 30 + 2 * reach + 6);
        finger.up();
        // The release asks for a full repaint again.
        QVERIFY(pad.changedArea().isNull());
    }
};

QTEST_MAIN(WritingPadControllerTest)
#include "tst_writing_pad_controller.moc"
