// The writing pad's ink kept as tiles between repaints: whatever the view
// and the lines went through, a repaint at rest shows exactly the pixels of
// a fresh drawing, and only the tiles a change touches are drawn again.

#include "widgets/writing_pad/ink_tile_cache.h"
#include "widgets/writing_pad/writing_pad_canvas.h"
#include "widgets/writing_pad/writing_pad_controller.h"
#include "widgets/writing_pad/writing_pad_painter.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>
#include <random>

namespace {

constexpr QRgb paper = 0xFFFCFDFE;
const QSize area(280, 140);

// Small tiles, so that the area has many tile edges for ink to cross.
InkTileCache::Settings smallTiles(double budgetMs = 8)
{
    InkTileCache::Settings settings;
    settings.tileSize = 32;
    settings.renderBudgetMs = budgetMs;
    return settings;
}

QImage paint(const WritingPadController& pad, PadLayerCache* cache, qreal dpr)
{
    QImage image(area * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(paper);
    QPainter painter(&image);
    WritingPadPainter(pad.scene(false), cache).paint(painter, area);
    return image;
}

// Repaints until the cache needs no further frame, as the drawing area does.
QImage settle(const WritingPadController& pad, PadLayerCache& cache, qreal dpr)
{
    for (int frame = 0; frame < 200; ++frame) {
        QImage image = paint(pad, &cache, dpr);
        if (!cache.needsAnotherFrame())
            return image;
    }
    qFatal("the tiles never settled");
}

void drawLine(WritingPadController& pad, const QList<QPointF>& canvasPoints, qreal width, bool eraser = false)
{
    pad.setToolMode(eraser ? CanvasToolMode::eraser : CanvasToolMode::pen);
    pad.setStrokeWidth(width);
    pad.onScaleStart({canvasPoints.first(), 1});
    for (const QPointF& p : canvasPoints.mid(1))
        pad.onScaleUpdate({p, 1, 1});
    pad.onScaleEnd({{}, 0});
}

// Lines of several widths and colours all over the area and past its edges,
// every fifth an eraser line, some of one point.
void scribble(WritingPadController& pad, int count, quint32 seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(-20, 300);
    std::uniform_real_distribution<double> y(-20, 160);
    std::uniform_real_distribution<double> step(-11, 11);
    const qreal widths[] = {2, 3, 4, 8, 14};
    for (int i = 0; i < count; ++i) {
        pad.setPenColor(PadColors::palette[size_t(i) % PadColors::palette.size()]);
        QList<QPointF> points{QPointF(x(random), y(random))};
        for (int k = i % 6 == 0 ? 0 : 9; k > 0; --k)
            points.append(points.last() + QPointF(step(random), step(random)));
        drawLine(pad, points, widths[i % 5], i % 5 == 4);
    }
    pad.setToolMode(CanvasToolMode::pen);
}

// A two-finger pinch about `focal`: its start, its steps (the scale since
// the start) and its end.
void pinchStart(WritingPadController& pad, const QPointF& focal)
{
    pad.onPointerDown({1, focal, PointerDeviceKind::Touch, PointerButtons::primary});
    pad.onPointerDown({2, focal + QPointF(40, 0), PointerDeviceKind::Touch, PointerButtons::primary});
    pad.onScaleStart({focal, 2});
}

void pinchTo(WritingPadController& pad, const QPointF& focal, qreal factor) { pad.onScaleUpdate({focal, factor, 2}); }

void pinchEnd(WritingPadController& pad)
{
    pad.onPointerUp({1, {}, PointerDeviceKind::Touch, 0});
    pad.onPointerUp({2, {}, PointerDeviceKind::Touch, 0});
    pad.onScaleEnd({{}, 0});
}

// Moves the view by `delta` canvas pixels as a drag of the pan tool does.
void panBy(WritingPadController& pad, const QPointF& delta)
{
    const CanvasToolMode tool = pad.toolMode();
    pad.setToolMode(CanvasToolMode::pan);
    pad.onScaleStart({{100, 100}, 1});
    pad.onScaleUpdate({QPointF(100, 100) + delta, 1, 1});
    pad.onScaleEnd({{}, 0});
    pad.setToolMode(tool);
}

// A change to the pad; `frame` repaints, as the drawing area would between
// input events.
using Step = std::function<void(WritingPadController& pad, const std::function<void()>& frame)>;

} // namespace

Q_DECLARE_METATYPE(Step)

class WritingPadTilesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void atRestTheTilesGiveTheFreshPixels_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<Step>("change");
        const auto row = [](const char* name, qreal dpr, Step step) { QTest::newRow(name) << dpr << step; };
        for (const qreal dpr : {1.0, 2.0, 1.5}) {
            const QByteArray at = " at " + QByteArray::number(dpr);
            row(("pan by whole pixels" + at).constData(), dpr, [](auto& pad, auto&) { panBy(pad, {-45, 17}); });
            row(("pan by a fraction of a pixel" + at).constData(), dpr, [](auto& pad, auto&) { panBy(pad, {0.3, -0.2}); });
            row(("pan by more than half a pixel" + at).constData(), dpr, [](auto& pad, auto&) { panBy(pad, {7.6, 3.55}); });
            row(("pans back and forth" + at).constData(), dpr, [](auto& pad, auto& frame) {
                for (const QPointF d : {QPointF(100.25, 30), QPointF(-260.5, -91.75), QPointF(160.125, 61.5)}) {
                    panBy(pad, d);
                    frame();
                }
            });
            row(("wheel pans" + at).constData(), dpr, [](auto& pad, auto&) {
                for (int i = 0; i < 4; ++i)
                    pad.onPointerSignal({{}, {13, -7.5}, false});
            });
            row(("zoom in" + at).constData(), dpr, [](auto& pad, auto&) { pad.zoomIn(); });
            row(("zoom out twice" + at).constData(), dpr, [](auto& pad, auto& frame) {
                pad.zoomOut();
                frame();
                pad.zoomOut();
            });
            row(("zoom in, draw, zoom out" + at).constData(), dpr, [](auto& pad, auto& frame) {
                pad.zoomIn();
                frame();
                drawLine(pad, {{20, 20}, {200, 120}}, 3, true);
                frame();
                pad.zoomOut();
            });
            row(("control and wheel" + at).constData(), dpr, [](auto& pad, auto&) {
                pad.onPointerSignal({{}, {0, 120}, true});
                pad.onPointerSignal({{}, {0, -120}, true});
            });
            row(("pinch" + at).constData(), dpr, [](auto& pad, auto& frame) {
                pinchStart(pad, {130.5, 60.25});
                for (const qreal factor : {1.1, 1.27, 1.31}) {
                    pinchTo(pad, {130.5, 60.25}, factor);
                    frame();
                }
                pinchEnd(pad);
            });
            // Far enough that the zoom before would need too many tiles.
            row(("pinch far out" + at).constData(), dpr, [](auto& pad, auto& frame) {
                pinchStart(pad, {140, 70});
                for (const qreal factor : {0.8, 0.6, 0.45, 0.3}) {
                    pinchTo(pad, {140, 70}, factor);
                    frame();
                }
                pinchEnd(pad);
            });
        }
    }

    // The tiles are kept between the two repaints around each change.
    void atRestTheTilesGiveTheFreshPixels()
    {
        QFETCH(qreal, dpr);
        QFETCH(Step, change);
        WritingPadController pad;
        pad.setBgMode(CanvasBgMode::grid);
        panBy(pad, {12.5, 9.25});
        scribble(pad, 70, 1);
        PadLayerCache cache(smallTiles());
        QCOMPARE(settle(pad, cache, dpr), paint(pad, nullptr, dpr));
        change(pad, [&] { settle(pad, cache, dpr); });
        QCOMPARE(settle(pad, cache, dpr), paint(pad, nullptr, dpr));
    }

    void aPanDrawsOnlyTheInkItUncovers()
    {
        WritingPadController pad;
        scribble(pad, 70, 2);
        PadLayerCache cache(smallTiles());
        settle(pad, cache, 1);
        const quint64 before = cache.ink().tilesRendered();
        QVERIFY(before >= 9 * 5);   // 280 x 140 in tiles of 32
        // Left by just over a tile: one more column of 5 or 6 tiles.
        panBy(pad, {-33, 0});
        QCOMPARE(settle(pad, cache, 1), paint(pad, nullptr, 1));
        QVERIFY2(cache.ink().tilesRendered() - before <= 6, qPrintable(QString::number(cache.ink().tilesRendered() - before)));
        // By a fraction: nothing new.
        const quint64 panned = cache.ink().tilesRendered();
        panBy(pad, {0.4, 0.4});
        QCOMPARE(settle(pad, cache, 1), paint(pad, nullptr, 1));
        QVERIFY(cache.ink().tilesRendered() - panned <= 6);
    }

    void changesToTheLinesLeaveNoStaleInk_data()
    {
        QTest::addColumn<Step>("change");
        QTest::addColumn<int>("mostTilesDrawnAgain");   // of 45
        QTest::newRow("a new line") << Step([](auto& pad, auto&) { drawLine(pad, {{40, 40}, {70, 52}}, 4); }) << 0;
        QTest::newRow("a new eraser line")
            << Step([](auto& pad, auto&) { drawLine(pad, {{100, 30}, {150, 90}, {190, 40}}, 4, true); }) << 0;
        QTest::newRow("undo") << Step([](auto& pad, auto& frame) {
            drawLine(pad, {{40, 40}, {70, 52}}, 4);
            frame();
            pad.undo();
        }) << 6;
        // Tiles of 32: only the faded edge of this line reaches pixel 63.
        QTest::newRow("undo a line whose faded edge alone crosses a tile edge") << Step([](auto& pad, auto& frame) {
            drawLine(pad, {{65.8, 10}, {65.8, 50}}, 4);
            frame();
            pad.undo();
        }) << 4;
        QTest::newRow("undo twice, redo once") << Step([](auto& pad, auto&) {
            pad.undo();
            pad.undo();
            pad.redo();
        }) << 45;
        QTest::newRow("delete a selection") << Step([](auto& pad, auto&) {
            pad.setToolMode(CanvasToolMode::lasso);
            pad.onScaleStart({{60, 20}, 1});
            for (const QPointF p : {QPointF(140, 20), QPointF(140, 100), QPointF(60, 100), QPointF(60, 21)})
                pad.onScaleUpdate({p, 1, 1});
            pad.onScaleEnd({{}, 0});
            QVERIFY(pad.selectionCount() > 0);
            pad.deleteSelectedLines();
        }) << 45;
        QTest::newRow("duplicate and drag") << Step([](auto& pad, auto& frame) {
            pad.setToolMode(CanvasToolMode::tapSelect);
            const QPointF on = pad.worldToScreen(pad.lines()[3]->points.first().offset);
            pad.onScaleStart({on, 1});
            pad.onScaleEnd({{}, 0});
            QCOMPARE(pad.selectionCount(), 1);
            pad.duplicateSelectedLines();
            frame();
            const QPointF inside = pad.worldToScreen(pad.selectedLines().first()->points.first().offset);
            pad.onScaleStart({inside, 1});
            pad.onScaleUpdate({inside + QPointF(20.5, -11), 1, 1});
            frame();
            pad.onScaleUpdate({inside + QPointF(41, 3), 1, 1});
            frame();
            pad.onScaleEnd({{}, 0});
        }) << 45;
        QTest::newRow("clear") << Step([](auto& pad, auto&) { pad.clearCanvas(); }) << 45;
        QTest::newRow("clear, then a line") << Step([](auto& pad, auto&) {
            pad.clearCanvas();
            drawLine(pad, {{10, 10}, {270, 130}}, 8);
        }) << 45;
        QTest::newRow("a line cut short by a second finger") << Step([](auto& pad, auto&) {
            pad.onPointerDown({1, {50, 50}, PointerDeviceKind::Touch, PointerButtons::primary});
            pad.onScaleStart({{50, 50}, 1});
            pad.onScaleUpdate({{60, 55}, 1, 1});
            pad.onPointerDown({2, {200, 50}, PointerDeviceKind::Touch, PointerButtons::primary});
            pad.onPointerMove({2, {200, 50}, PointerDeviceKind::Touch, PointerButtons::primary});
            pad.onPointerUp({1, {}, PointerDeviceKind::Touch, 0});
            pad.onPointerUp({2, {}, PointerDeviceKind::Touch, 0});
            pad.onScaleEnd({{}, 0});
        }) << 0;
    }

    void changesToTheLinesLeaveNoStaleInk()
    {
        QFETCH(Step, change);
        QFETCH(int, mostTilesDrawnAgain);
        WritingPadController pad;
        pad.setBgMode(CanvasBgMode::ruled);
        scribble(pad, 60, 3);
        PadLayerCache cache(smallTiles());
        settle(pad, cache, 1);
        const quint64 before = cache.ink().tilesRendered();
        change(pad, [&] { settle(pad, cache, 1); });
        QCOMPARE(settle(pad, cache, 1), paint(pad, nullptr, 1));
        const quint64 again = cache.ink().tilesRendered() - before;
        QVERIFY2(again <= quint64(mostTilesDrawnAgain), qPrintable(QString::number(again)));
    }

    // The live line is drawn over the tiles until the stroke ends; taken
    // away mid-stroke and brought back, it is finished ink.
    void theLiveLineJoinsTheTilesWhenFinished()
    {
        WritingPadController pad;
        scribble(pad, 40, 4);
        PadLayerCache cache(smallTiles());
        settle(pad, cache, 1);
        pad.setToolMode(CanvasToolMode::eraser);
        pad.onScaleStart({{100, 70}, 1});
        pad.onScaleUpdate({{120, 75}, 1, 1});
        QCOMPARE(settle(pad, cache, 1), paint(pad, nullptr, 1));
        pad.onScaleUpdate({{150, 71}, 1, 1});
        QCOMPARE(settle(pad, cache, 1), paint(pad, nullptr, 1));
        pad.undo();
        QCOMPARE(settle(pad, cache, 1), paint(pad, nullptr, 1));
        pad.redo();
        pad.onScaleUpdate({{190, 91}, 1, 1});
        QCOMPARE(settle(pad, cache, 1), paint(pad, nullptr, 1));
        pad.onScaleEnd({{}, 0});
        pad.onScaleStart({{30, 30}, 1});
        pad.onScaleUpdate({{60, 35}, 1, 1});
        pad.onScaleEnd({{}, 0});
        const quint64 before = cache.ink().tilesRendered();
        QCOMPARE(settle(pad, cache, 1), paint(pad, nullptr, 1));
        QCOMPARE(cache.ink().tilesRendered(), before);   // drawn onto the tiles
    }

    void aPinchShowsTheOldTilesScaledUntilItSettles()
    {
        WritingPadController pad;
        scribble(pad, 70, 5);
        // A budget of one tile a frame.
        PadLayerCache cache(smallTiles(0));
        const QImage before = settle(pad, cache, 1);
        const double oldZoom = pad.scale();

        pinchStart(pad, {140, 70});
        for (const qreal factor : {1.1, 1.4, 1.5})
            pinchTo(pad, {140, 70}, factor);
        const QImage during = paint(pad, &cache, 1);
        QCOMPARE(cache.ink().tileCount(pad.scale()), 0);   // nothing drawn at the passing zoom
        QVERIFY(cache.ink().tileCount(oldZoom) > 0);
        QVERIFY(!cache.needsAnotherFrame());   // the old zoom has all it needs: nothing to do until the fingers move
        // The ink is there, larger: not a blank canvas, not the old picture,
        // not yet the pixels of the new zoom.
        QVERIFY(during != before);
        QVERIFY(during != paint(pad, nullptr, 1));
        QImage blank(during.size(), during.format());
        blank.fill(paper);
        QImage pattern = blank;
        {
            QPainter painter(&pattern);
            WritingPadScene empty = pad.scene(false);
            empty.lines.clear();
            WritingPadPainter(empty).paint(painter, area);
        }
        QVERIFY(during != pattern);

        pinchEnd(pad);
        int frames = 0;
        do {
            paint(pad, &cache, 1);
            ++frames;
        } while (cache.needsAnotherFrame() && frames < 200);
        QVERIFY2(frames > 5, "the new zoom is drawn a few tiles a frame");
        QCOMPARE(paint(pad, &cache, 1), paint(pad, nullptr, 1));
    }

    // Zooming out past the tiles kept, a frame renders only what its time
    // allows and leaves the rest for the next ones.
    void aPinchOutDrawsWhatTimeAllowsUntilItSettles()
    {
        WritingPadController pad;
        scribble(pad, 70, 8);
        PadLayerCache cache(smallTiles(0));
        settle(pad, cache, 1);
        pinchStart(pad, {140, 70});
        bool more = false;
        for (const qreal factor : {0.9, 0.7, 0.5, 0.35, 0.3}) {
            pinchTo(pad, {140, 70}, factor);
            paint(pad, &cache, 1);
            more = more || cache.needsAnotherFrame();
        }
        QVERIFY(more);
        pinchEnd(pad);
        QCOMPARE(settle(pad, cache, 1), paint(pad, nullptr, 1));
    }

    void theMemoryLimitNeverTakesTilesOnScreen()
    {
        WritingPadController pad;
        scribble(pad, 70, 6);
        InkTileCache::Settings settings = smallTiles();
        settings.memoryLimit = 4 * 32 * 32 * 4;   // four tiles
        PadLayerCache cache(settings);
        QCOMPARE(settle(pad, cache, 1), paint(pad, nullptr, 1));
        QVERIFY(cache.ink().tileCount() >= 45);
        panBy(pad, {-1000, -1000});
        QCOMPARE(settle(pad, cache, 1), paint(pad, nullptr, 1));
        QVERIFY(cache.ink().tileCount() <= 54);   // the old ones went
        panBy(pad, {1000, 1000});
        QCOMPARE(settle(pad, cache, 1), paint(pad, nullptr, 1));
    }

    void prefetchDrawsTheTilesAroundTheView()
    {
        WritingPadController pad;
        scribble(pad, 70, 7);
        PadLayerCache cache(smallTiles());
        settle(pad, cache, 1);
        const WritingPadPainter painter(pad.scene(false), &cache);
        int turns = 0;
        while (painter.prefetch(1, 0) && turns < 1000)
            ++turns;
        QCOMPARE(cache.ink().tileCount(), 11 * 7);   // the area and one tile around it
        const quint64 rendered = cache.ink().tilesRendered();
        panBy(pad, {-30, 25});
        QCOMPARE(settle(pad, cache, 1), paint(pad, nullptr, 1));
        QCOMPARE(cache.ink().tilesRendered(), rendered);
    }

    // On screen, the drawing area repaints by itself until the new zoom is
    // all drawn, and draws the ink around the view while idle.
    void theDrawingAreaFinishesWhatItStarted()
    {
        WritingPadController pad;
        scribble(pad, 70, 9);
        WritingPadCanvas canvas(&pad);
        canvas.setInkTileSettings(smallTiles(0));   // a tile a frame
        canvas.setFixedSize(area);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        const InkTileCache& ink = canvas.layerCache().ink();
        QTRY_COMPARE(ink.tileCount(), 11 * 7);   // the view and a tile around it
        pad.zoomIn();
        QTRY_COMPARE(ink.tileCount(pad.scale()), 11 * 7);   // rendered over frames, then drawn ahead
        QVERIFY(!canvas.layerCache().needsAnotherFrame());
        QImage shown(area, QImage::Format_ARGB32_Premultiplied);
        canvas.render(&shown);
        QImage fresh(area, QImage::Format_ARGB32_Premultiplied);
        fresh.fill(WritingPadCanvas::paperColor(false));
        QPainter painter(&fresh);
        WritingPadPainter(pad.scene(false)).paint(painter, area);
        painter.end();
        QCOMPARE(shown, fresh);
    }
};

QTEST_MAIN(WritingPadTilesTest)
#include "tst_writing_pad_tiles.moc"
