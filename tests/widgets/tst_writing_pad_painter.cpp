/*
 * Renders writing-pad scenes into images laid on paper and checks the pixels: where the grid and
 * ruled patterns fall and how wide they are, dot sizes, erasers, selection and lasso overlays, and
 * whether the layer cache, partial repaints, banded painting and each rasterizer build give the
 * same pixels. Helpers build lines and scenes, render them the way the pad does, and measure one
 * row as runs of coverage. `share` and `runsOnRow` turn pixels back into coverage, so widths and
 * centres can be checked in device pixels. Each `_data` slot feeds rows to the test slot of the
 * same name.
 */
#include "widgets/writing_pad/ink_rasterizer.h"
#include "widgets/writing_pad/processor_features.h"
#include "widgets/writing_pad/writing_pad_controller.h"
#include "widgets/writing_pad/writing_pad_painter.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSysInfo>
#include <QTest>

#include <random>

namespace {

// Paper colours that every render and repaint fills first; coverage is measured as the distance
// from them.
constexpr QRgb lightPaper = 0xFFFCFDFE;
constexpr QRgb darkPaper = 0xFF0F172A;

// One `StrokePoint` per point, so a single point gives a dot. The default is opaque, non-eraser
// ink.
DrawnLinePtr lineThrough(const QList<QPointF>& points, qreal width, QRgb color = 0xFF000000, bool eraser = false)
{
    auto line = std::make_shared<DrawnLine>();
    for (const QPointF& p : points)
        line->points.append(StrokePoint{p});
    line->strokeWidth = width;
    line->color = color;
    line->isEraser = eraser;
    return line;
}

// Only the lines, background, zoom and pan are set; tests change `isDark`, `selection`,
// `lassoPoints` or `liveLine` on the result.
WritingPadScene sceneOf(const DrawnLines& lines, CanvasBgMode bg = CanvasBgMode::blank, qreal scale = 1,
                        const QPointF& pan = {})
{
    WritingPadScene scene;
    scene.lines = lines;
    scene.bgMode = bg;
    scene.scale = scale;
    scene.panOffset = pan;
    return scene;
}

// The drawing area on its paper, as the pad shows it.
QImage render(const WritingPadScene& scene, const QSize& size = {280, 140}, qreal dpr = 1,
              PadLayerCache* cache = nullptr)
{
    // The image has `size * dpr` device pixels but a matching device pixel ratio, so the painter
    // works in `size` logical units. At dpr 2 and 280x140 that is 560x280 pixels.
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(scene.isDark ? darkPaper : lightPaper);
    QPainter painter(&image);
    // A null cache paints everything afresh; tests pass a cache to compare against this uncached
    // result.
    WritingPadPainter(scene, cache).paint(painter, size);
    return image;
}

// Repaints only `exposed` of `image`, paper first, as a widget does.
void repaint(QImage& image, const WritingPadScene& scene, const QSizeF& size, PadLayerCache& cache,
             const QRectF& exposed)
{
    QPainter painter(&image);
    // `toAlignedRect` rounds outward, so every partly exposed pixel is cleared to paper and
    // painted again, while pixels outside keep the previous frame.
    painter.setClipRect(exposed.toAlignedRect());
    painter.fillRect(exposed.toAlignedRect(), QColor::fromRgba(scene.isDark ? darkPaper : lightPaper));
    WritingPadPainter(scene, &cache).paint(painter, size, exposed);
}

// How much of `full` the pixel shows over `paper`, by the channel that differs most.
double share(QRgb pixel, QRgb paper, QRgb full)
{
    // Uses the channel with the largest paper-to-full gap to keep rounding noise small. If paper
    // and full match in every channel, the result stays 0.
    double best = 0;
    double result = 0;
    using Channel = int (*)(QRgb);
    for (const Channel channel : {Channel(qRed), Channel(qGreen), Channel(qBlue)}) {
        const double span = channel(full) - channel(paper);
        if (std::abs(span) > best) {
            best = std::abs(span);
            // Linear position between paper and full: with a gap from 250 to 50, a pixel value of
            // 150 gives 0.5. Values can fall below 0 or above 1.
            result = (channel(pixel) - channel(paper)) / span;
        }
    }
    return result;
}

// Source-over compositing on a one-pixel image gives the colour a fully covered pixel of a
// translucent colour would show on that paper.
QRgb over(QRgb paper, const QColor& colour)
{
    QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
    one.fill(paper);
    QPainter(&one).fillRect(0, 0, 1, 1, colour);
    return one.pixel(0, 0);
}

// Coverage profile of one device row: runs of touched pixels with their
// total coverage and centre.
struct Run {
    // Sum of shares along the run, which is about the stroke's width in device pixels.
    double total = 0;
    // Coverage-weighted mean of the pixel centres (x + 0.5).
    double centre = 0;
};

QList<Run> runsOnRow(const QImage& image, int row, QRgb paper, QRgb full)
{
    QList<Run> runs;
    double weighted = 0;
    bool inRun = false;
    for (int x = 0; x < image.width(); ++x) {
        const double s = share(image.pixel(x, row), paper, full);
        // Shares of 0.02 or less count as untouched, so faint antialiasing noise does not split or
        // extend runs.
        if (s > 0.02) {
            if (!inRun)
                runs.append(Run{});
            inRun = true;
            runs.last().total += s;
            weighted += s * (x + 0.5);
            // Shares 0.5 at x 3 and 0.5 at x 4 give total 1 and centre (0.5*3.5 + 0.5*4.5) / 1 =
            // 4.0.
            runs.last().centre = weighted / runs.last().total;
        } else {
            // Clears the weighted sum when a run ends, so the next run's centre does not include
            // earlier pixels.
            if (inRun)
                weighted = 0;
            inRun = false;
        }
    }
    return runs;
}

DrawnLines randomLines(int count, int pointsPerLine, quint32 seed)
{
    // A fixed seed makes the same lines on every run. Start points range beyond the 280x140
    // canvas, so clipping at the edges is exercised too.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> x(-30, 330);
    std::uniform_real_distribution<double> y(-30, 190);
    std::uniform_real_distribution<double> step(-9, 9);
    const qreal widths[] = {2, 3, 4, 8, 14};
    DrawnLines lines;
    for (int i = 0; i < count; ++i) {
        QList<QPointF> points;
        QPointF at(x(random), y(random));
        // Every seventh line is a single point, that is, a dot.
        const int n = i % 7 == 0 ? 1 : pointsPerLine;
        for (int k = 0; k < n; ++k) {
            points.append(at);
            at += QPointF(step(random), step(random));
        }
        // Widths cycle through five values, colours through eight palette entries, and every line
        // with i % 5 == 3 (width 8) is an eraser.
        lines.append(lineThrough(points, widths[i % 5], PadColors::palette[size_t(i) % 8], i % 5 == 3));
    }
    return lines;
}

} // namespace

class WritingPadPainterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gridAndRuledLines_data()
    {
        QTest::addColumn<CanvasBgMode>("mode");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QPointF>("pan");
        QTest::addColumn<QList<qreal>>("verticalXs");
        QTest::addColumn<QList<qreal>>("horizontalYs");
        QTest::addColumn<QLineF>("extent");   // x0, y0 -> x1, y1
        // Values from first to last inclusive, step apart.
        const auto from = [](qreal first, qreal step, qreal last) {
            QList<qreal> values;
            for (qreal v = first; v <= last; v += step)
                values.append(v);
            return values;
        };
        QTest::newRow("grid 280x140") << CanvasBgMode::grid << 1.0 << QPointF() << from(-28, 28, 308)
                                      << from(-28, 28, 168) << QLineF(-28, -28, 308, 168);
        QTest::newRow("grid at scale 2") << CanvasBgMode::grid << 2.0 << QPointF() << from(-28, 28, 168)
                                         << from(-28, 28, 112) << QLineF(-28, -28, 168, 112);
        // Pan (10, -30) shows world x -10..270 and y 30..170. The expected lines start one 28
        // spacing before the multiple at or below each edge and end one after the multiple at or
        // above it: -28 - 28 = -56, 280 + 28 = 308, 28 - 28 = 0, 196 + 28 = 224.
        QTest::newRow("grid panned") << CanvasBgMode::grid << 1.0 << QPointF(10, -30) << from(-56, 28, 308)
                                     << from(0, 28, 224) << QLineF(-56, 0, 308, 224);
        // Ruled paper has only horizontal lines, 32 apart: 140 rounds up to 160, plus 32 gives
        // 192.
        QTest::newRow("ruled") << CanvasBgMode::ruled << 1.0 << QPointF() << QList<qreal>{} << from(-32, 32, 192)
                               << QLineF(-32, -32, 320, 192);
        // Blank paper has no lines; the extent is never read.
        QTest::newRow("blank") << CanvasBgMode::blank << 1.0 << QPointF() << QList<qreal>{} << QList<qreal>{}
                               << QLineF();
    }

    void gridAndRuledLines()
    {
        QFETCH(CanvasBgMode, mode);
        QFETCH(qreal, scale);
        QFETCH(QPointF, pan);
        QFETCH(QList<qreal>, verticalXs);
        QFETCH(QList<qreal>, horizontalYs);
        QFETCH(QLineF, extent);
        const QList<QLineF> lines = WritingPadPainter::patternLines(mode, pan, scale, {280, 140});
        // Expected order: all verticals, then all horizontals, each spanning the row's extent.
        QCOMPARE(lines.size(), verticalXs.size() + horizontalYs.size());
        for (qsizetype i = 0; i < verticalXs.size(); ++i)
            QCOMPARE(lines[i], QLineF(verticalXs[i], extent.y1(), verticalXs[i], extent.y2()));
        for (qsizetype i = 0; i < horizontalYs.size(); ++i)
            QCOMPARE(lines[verticalXs.size() + i], QLineF(extent.x1(), horizontalYs[i], extent.x2(), horizontalYs[i]));
        if (mode == CanvasBgMode::grid && scale == 1 && pan.isNull()) {
            // -28..308 by 28 is 13 lines; -28..168 is 8.
            QCOMPARE(verticalXs.size(), 13);
            QCOMPARE(horizontalYs.size(), 8);
        }
    }

    void patternIsOneCanvasPixelWideAtEveryZoom_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QPointF>("pan");
        QTest::newRow("scale 1") << 1.0 << 1.0 << false << QPointF();
        QTest::newRow("scale 2") << 2.0 << 1.0 << false << QPointF();
        QTest::newRow("scale 0.5, dark") << 0.5 << 1.0 << true << QPointF();
        QTest::newRow("scale 1.37, panned") << 1.37 << 1.0 << false << QPointF(3.3, 0);
        // Covers zooming in, zooming out, a fractional zoom with pan, a dark theme and a device
        // ratio of 2.
        QTest::newRow("scale 2, device ratio 2") << 2.0 << 2.0 << true << QPointF();
    }

    void patternIsOneCanvasPixelWideAtEveryZoom()
    {
        QFETCH(qreal, scale);
        QFETCH(qreal, dpr);
        QFETCH(bool, dark);
        QFETCH(QPointF, pan);
        WritingPadScene scene = sceneOf({}, CanvasBgMode::grid, scale, pan);
        scene.isDark = dark;
        const QImage image = render(scene, {280, 140}, dpr);
        const QRgb paper = dark ? darkPaper : lightPaper;
        const QColor colour = WritingPadPainter::patternColor(dark);
        // The pattern colour is translucent, so its full strength on paper comes from `over`.
        QCOMPARE(colour.rgba(), dark ? 0x12FFFFFFu : 0x123F51B5u);
        const QRgb full = over(paper, colour);
        // A row between two horizontal lines crosses only vertical ones.
        const int row = int((14 * scale + pan.y()) * dpr);
        QList<Run> runs;
        for (const Run& run : runsOnRow(image, row, paper, full)) {
            if (run.centre > 2 && run.centre < image.width() - 2)   // not cut by the edge
                runs.append(run);
        }
        // Runs within 2 pixels of the image edge are cut and lose coverage, so only inner runs are
        // checked.
        QVERIFY(runs.size() >= 3);
        for (const Run& run : runs) {
            // Total coverage about `dpr` means one canvas pixel wide at any zoom; the line does
            // not thicken with scale.
            QVERIFY2(std::abs(run.total - dpr) < 0.12, qPrintable(QString::number(run.total)));
            // On a world multiple of 28.
            const double worldX = (run.centre / dpr - pan.x()) / scale;
            // Maps the device centre back through dpr, pan and scale. At scale 1.37, pan x 3.3,
            // neighbours lie 28 * 1.37 = 38.36 pixels apart.
            QVERIFY(std::abs(worldX - 28 * std::round(worldX / 28)) < 0.1 / scale);
        }
        for (qsizetype i = 0; i + 1 < runs.size(); ++i)
            QVERIFY(std::abs(runs[i + 1].centre - runs[i].centre - 28 * scale * dpr) < 0.1);
    }

    void gridAtScaleTwoIs56PixelsApart()
    {
        const QImage image = render(sceneOf({}, CanvasBgMode::grid, 2));
        const QRgb full = over(lightPaper, WritingPadPainter::patternColor(false));
        // Row 28 is world y 14 at scale 2, between two horizontal lines.
        const QList<Run> runs = runsOnRow(image, 28, lightPaper, full);
        QList<double> centres;
        for (const Run& run : runs)
            centres.append(run.centre);
        // Lines at 0 and 280 are half outside the image, so their only pixel is 0 or 279, giving
        // centres 0.5 and 279.5. The line at 56 covers pixels 55 and 56 equally. Comparing the
        // slice first prints the centres found before the count check.
        QCOMPARE(centres, (QList<double>{0.5, 56, 112, 168, 224, 279.5}).mid(0, centres.size()));
        QCOMPARE(centres.size(), 6);
    }

    void dotsAreDiscsAsWideAsTheLine_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("10 at 1") << 10.0 << 1.0;
        QTest::newRow("3 at 1") << 3.0 << 1.0;
        QTest::newRow("8 at 2") << 8.0 << 2.0;
        QTest::newRow("14 at 0.5") << 14.0 << 0.5;
    }

    void dotsAreDiscsAsWideAsTheLine()
    {
        QFETCH(qreal, width);
        QFETCH(qreal, scale);
        const QRgb ink = 0xFF10B981;
        // Dividing by scale puts the dot at device 60.5, the middle of pixel 60, so that pixel is
        // full ink.
        const QImage image = render(sceneOf({lineThrough({{60.5 / scale, 40.5 / scale}}, width, ink)}, CanvasBgMode::blank, scale));
        QCOMPARE(image.pixel(60, 40), ink);
        const QList<Run> across = runsOnRow(image, 40, lightPaper, ink);
        QCOMPARE(across.size(), 1);
        // One run about width times scale: 14 at 0.5 gives 7 pixels.
        QVERIFY2(std::abs(across.first().total - width * scale) < 0.3, qPrintable(QString::number(across.first().total)));
        QVERIFY(std::abs(across.first().centre - 60.5) < 0.05);
    }

    void erasersClearInkButNeverThePattern()
    {
        const QRgb ink = 0xFFEF4444;
        const auto ink1 = lineThrough({{20, 70}, {260, 70}}, 14, ink);
        // A dot clears 1.75 times the width as radius, so 6 gives 21 across.
        const auto eraser = lineThrough({{20, 70}, {260, 70}}, 6, 0xFF000000, true);   // 21 wide
        const auto ink2 = lineThrough({{140, 20}, {140, 120}}, 8, 0xFF3B82F6);

        // Over empty canvas an eraser changes nothing.
        const QImage patternOnly = render(sceneOf({}, CanvasBgMode::grid));
        QCOMPARE(render(sceneOf({eraser}, CanvasBgMode::grid)), patternOnly);

        // Over ink it uncovers the pattern, wherever it covers the ink fully.
        const QImage erased = render(sceneOf({ink1, eraser}, CanvasBgMode::grid));
        const QImage inked = render(sceneOf({ink1}, CanvasBgMode::grid));
        QCOMPARE(inked.pixel(84, 70), ink);
        // Rows 60..80 are the 21 rows the eraser clears around y 70; they hold all of the 14-wide
        // ink. Every seventh column is sampled.
        for (int y = 60; y <= 80; ++y) {
            for (int x = 20; x < 260; x += 7)
                QCOMPARE(erased.pixel(x, y), patternOnly.pixel(x, y));
        }
        // 84 is 3 * 28, a grid line the eraser must leave visible.
        QCOMPARE(erased.pixel(84, 70), patternOnly.pixel(84, 70));   // the grid line at x = 84
        QVERIFY(patternOnly.pixel(84, 70) != lightPaper);

        // Ink drawn afterwards is visible again.
        const QImage after = render(sceneOf({ink1, eraser, ink2}, CanvasBgMode::grid));
        QCOMPARE(after.pixel(140, 70), 0xFF3B82F6u);
        // The eraser hole at x 100 stays, even with later ink elsewhere.
        QCOMPARE(after.pixel(100, 70), patternOnly.pixel(100, 70));

        // A dot of the eraser clears a disc of 1.75 times its width in radius.
        const auto blot = lineThrough({{100.5, 70.5}}, 60, ink);
        const auto eraserDot = lineThrough({{100.5, 70.5}}, 4, 0xFF000000, true);
        const QImage holed = render(sceneOf({blot, eraserDot}));
        const QList<Run> row = runsOnRow(holed, 70, lightPaper, ink);
        QCOMPARE(row.size(), 2);
        // Width 4 clears radius 7, a 14-pixel hole, so the two ink runs left of it add up to 60 -
        // 14 = 46.
        QVERIFY(std::abs(60 - row[0].total - row[1].total - 14) < 0.3);
    }

    void selectionHighlightReachesSixteenBeyondTheInk_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QPointF>("pan");
        QTest::newRow("scale 1") << 1.0 << QPointF();
        // A panned zoom moves the line to device x 50..150.
        QTest::newRow("scale 2, panned") << 2.0 << QPointF(-150, -130);
        QTest::newRow("scale 0.5") << 0.5 << QPointF(20, 10);
    }

    void selectionHighlightReachesSixteenBeyondTheInk()
    {
        QFETCH(qreal, scale);
        QFETCH(QPointF, pan);
        const auto line = lineThrough({{100, 100}, {150, 100}}, 2);
        WritingPadScene scene = sceneOf({line}, CanvasBgMode::blank, scale, pan);
        const QImage plain = render(scene);
        scene.selection = {line};
        const QImage highlighted = render(scene);
        // World x to device column, rounded down like a pixel index.
        const auto at = [&](qreal worldX) { return int(std::floor(worldX * scale + pan.x())); };
        const int row = int(std::floor(100 * scale + pan.y()));
        // The border (2 canvas pixels wide) lies on world x = 84 and 166.
        QVERIFY(highlighted.pixel(at(84), row) != plain.pixel(at(84), row));
        QVERIFY(highlighted.pixel(at(166) - 1, row) != plain.pixel(at(166) - 1, row));
        QCOMPARE(highlighted.pixel(at(84) - 3, row), plain.pixel(at(84) - 3, row));
        QCOMPARE(highlighted.pixel(at(166) + 3, row), plain.pixel(at(166) + 3, row));
        // Inside, the accent tint.
        const QRgb tint = highlighted.pixel(at(120), int(std::floor(90 * scale + pan.y())));
        QVERIFY(qBlue(tint) > qRed(tint));

        // Lines without points have no bounds, so no highlight.
        scene.selection = {std::make_shared<DrawnLine>()};
        QCOMPARE(render(scene), plain);
    }

    void lassoOfOnePointIsNotDrawn()
    {
        WritingPadScene scene = sceneOf({}, CanvasBgMode::grid);
        const QImage plain = render(scene);
        // A single lasso point draws nothing; two points draw a visible path.
        scene.lassoPoints = {{100, 100}};
        QCOMPARE(render(scene), plain);
        scene.lassoPoints = {{100, 100}, {150, 120}};
        QVERIFY(render(scene) != plain);
    }

    void everyRepaintPaintsAnew()
    {
        const WritingPadPainter painter(sceneOf({}));
        // Two painters of the same empty scene still report that a repaint is needed.
        QVERIFY(painter.shouldRepaint(WritingPadPainter(sceneOf({}))));
    }

    void cachedLayersGiveTheSamePixels_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("1x") << 1.0 << 1.0;
        QTest::newRow("2x, zoomed") << 2.0 << 1.7;
    }

    void cachedLayersGiveTheSamePixels()
    {
        QFETCH(qreal, dpr);
        QFETCH(qreal, scale);
        const QSize size(280, 140);
        const DrawnLines lines = randomLines(60, 12, 7);
        WritingPadScene scene = sceneOf(lines, CanvasBgMode::grid, scale, {-12.25, 7.5});
        // Uncached reference that every cached render must equal pixel for pixel.
        const QImage fresh = render(scene, size, dpr);

        PadLayerCache cache;
        QCOMPARE(render(scene, size, dpr, &cache), fresh);
        // The second render with a filled cache must draw the same image.
        QCOMPARE(render(scene, size, dpr, &cache), fresh);   // from the cache

        // The cache grows with lines added at the end.
        PadLayerCache growing;
        // The cache is filled with the first 20 lines; the full list extends that same list.
        render(sceneOf(lines.mid(0, 20), CanvasBgMode::grid, scale, {-12.25, 7.5}), size, dpr, &growing);
        QCOMPARE(render(scene, size, dpr, &growing), fresh);

        // A live line on top is drawn over the cached ink.
        scene.liveLine = lines.last();
        // The live line repeats the last stored line, and the expected image stays `fresh`.
        QCOMPARE(render(scene, size, dpr, &growing), fresh);
        scene.liveLine.reset();

        // A change to all the ink redraws everything.
        WritingPadScene changed = sceneOf(lines.mid(10), CanvasBgMode::grid, scale, {-12.25, 7.5});
        // Dropping the first 10 lines is not an append, so the scene marks all ink changed; the
        // result must equal a render without a cache.
        changed.inkChanges.everythingChanged();
        QCOMPARE(render(changed, size, dpr, &growing), render(changed, size, dpr));
    }

    void repaintingTheChangedAreaMatchesAFullRepaint()
    {
        const QSizeF size(280, 140);
        WritingPadController pad;
        // Zooms in before drawing, so strokes go through the controller at a scale other than 1.
        pad.zoomIn();
        for (const DrawnLinePtr& line : randomLines(40, 10, 3)) {
            // Each random line is replayed as a gesture, with tool and width taken from the line.
            pad.setToolMode(line->isEraser ? CanvasToolMode::eraser : CanvasToolMode::pen);
            pad.setStrokeWidth(line->strokeWidth);
            pad.onScaleStart({line->points.first().offset, 1});
            for (const StrokePoint& p : line->points)
                pad.onScaleUpdate({p.offset, 1, 1});
            pad.onScaleEnd({{}, 0});
        }
        pad.setToolMode(CanvasToolMode::eraser);
        pad.setStrokeWidth(4);
        PadLayerCache cache;
        // The first render fills the cache; the stroke that follows then updates it.
        QImage screen = render(pad.scene(false), size.toSize(), 1, &cache);
        pad.onScaleStart({{40, 40}, 1});
        screen = render(pad.scene(false), size.toSize(), 1, &cache);
        const QList<QPointF> path{{43.3, 41}, {52, 60.7}, {90.1, 62}, {91, 62.5}, {150, 20}, {140, 90}};
        for (const QPointF& p : path) {
            pad.onScaleUpdate({p, 1, 1});
            // Each eraser move must report an area to repaint.
            QVERIFY(!pad.changedArea().isNull());
            // Only the changed area is cleared and repainted on the previous frame; the full
            // uncached render must still match.
            repaint(screen, pad.scene(false), size, cache, pad.changedArea());
            QCOMPARE(screen, render(pad.scene(false), size.toSize()));
        }
        pad.onScaleEnd({{}, 0});
        // After the stroke ends, the cache must still agree with a full uncached render.
        QCOMPARE(render(pad.scene(false), size.toSize(), 1, &cache), render(pad.scene(false), size.toSize()));
    }

    void bandsOnSeveralThreadsGiveTheSamePixels_data()
    {
        QTest::addColumn<int>("index");
        const auto builds = InkRasterizer::builds();
        for (int i = 0; i < builds.size(); ++i)
            QTest::newRow(builds[i].first) << i;
    }

    void bandsOnSeveralThreadsGiveTheSamePixels()
    {
        QFETCH(int, index);
        const InkBand::PaintFunction build = InkRasterizer::builds()[index].second;
        // Enough points to be split into bands.
        const DrawnLines lines = randomLines(700, 40, 11);
        QImage banded(560, 280, QImage::Format_ARGB32_Premultiplied);
        banded.fill(Qt::transparent);
        QImage single = banded;
        // All lines in one call, against one call per line below; the pixels must be identical.
        InkRasterizer::paintLines(banded, 2, {0.25, 0}, banded.rect(), lines, 0, lines.size(), false, build);
        for (qsizetype i = 0; i < lines.size(); ++i)
            InkRasterizer::paintLines(single, 2, {0.25, 0}, single.rect(), lines, i, i + 1, false, build);
        QCOMPARE(banded, single);
    }

    // The processor's own answer, read the way every compiler can, agrees
    // with what the kernel reports.
    void theAvx2BuildRunsWhereTheProcessorHasIt()
    {
        // Reads the kernel's flags only on Linux on 64-bit x86; elsewhere the test is skipped.
        QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
        if (QSysInfo::currentCpuArchitecture() != QLatin1String("x86_64") || !cpuinfo.open(QIODevice::ReadOnly))
            QSKIP("needs Linux on 64-bit x86");
        QSet<QByteArray> flags;
        for (const QByteArray& line : cpuinfo.readAll().split('\n')) {
            // Only the first `flags` line is read: the words after the colon, split on spaces.
            if (line.startsWith("flags")) {
                for (const QByteArray& flag : line.mid(line.indexOf(':') + 1).simplified().split(' '))
                    flags.insert(flag);
                break;
            }
        }
        // SSE2 is part of every 64-bit x86 processor, so it must always be listed.
        QVERIFY(flags.contains("sse2"));
        const bool expected = flags.contains("avx2") && flags.contains("fma");
        QCOMPARE(ProcessorFeatures::hasAvx2Fma(), expected);
        QList<QByteArray> names;
        for (const auto& build : InkRasterizer::builds())
            names.append(build.first);
        // Builds are listed best first and end with `portable`; `avx2` is listed only when both
        // AVX2 and FMA are present.
        const QList<QByteArray> best = expected ? QList<QByteArray>{"avx2", "sse2", "portable"}
                                                : QList<QByteArray>{"sse2", "portable"};
        QCOMPARE(names, best);
    }

    void everyBuildDrawsTheSameLines()
    {
        const DrawnLines lines = randomLines(300, 25, 5);
        const auto draw = [&](InkBand::PaintFunction build) {
            QImage image(400, 260, QImage::Format_ARGB32_Premultiplied);
            InkRasterizer::paintLines(image, 1.3, {-20.5, 7.25}, image.rect(), lines, 0, lines.size(), true, build);
            return image;
        };
        const auto builds = InkRasterizer::builds();
        // The last build, `portable`, is the reference the others are checked against.
        QCOMPARE(QByteArray(builds.last().first), QByteArray("portable"));
        const QImage portable = draw(builds.last().second);
        QVERIFY(portable != QImage(portable.size(), portable.format()));
        for (const auto& [name, build] : builds) {
            const QImage image = draw(build);
            if (QByteArray(name) == "avx2") {
                // Fused multiply-adds round once: a step of coverage apart at most.
                int most = 0;
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        const QRgb a = image.pixel(x, y), b = portable.pixel(x, y);
                        most = std::max({most, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                         std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
                    }
                }
                // Every channel of the `avx2` build may differ by at most 2 from `portable`.
                QVERIFY2(most <= 2, qPrintable(QString::number(most)));
            } else {
                // Builds other than `avx2` must match `portable` exactly.
                QVERIFY2(image == portable, name);
            }
        }
    }
};

// Generates `main` to run the slots; the class has `Q_OBJECT` and is defined in this file, so its
// moc output is included below.
QTEST_MAIN(WritingPadPainterTest)
#include "tst_writing_pad_painter.moc"
