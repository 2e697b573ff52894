/*
 * Unit tests that fix the behaviour of PadGeometry's free functions: view transforms, group
 * bounds, hit testing, lasso selection, fling planning, simplification, resampling and the
 * auto-shape recogniser. Helpers in the anonymous namespace build DrawnLine inputs from point
 * lists, so each test is a direct function call with fixed numbers and needs no widget. Several
 * shape tests take their expected result from resampleFigure or rdpSimplify, so a change to either
 * of those also moves what the recogniser tests expect.
 */
#include "widgets/writing_pad/pad_geometry.h"

#include <QTest>

#include <cmath>

namespace {

// Wraps the points in a new shared line, each StrokePoint built from its position only. The colour
// is a fixed value; the test that checks colour overrides it afterwards.
DrawnLinePtr lineThrough(const QList<QPointF>& points, qreal width = 3, bool eraser = false)
{
    auto line = std::make_shared<DrawnLine>();
    for (const QPointF& p : points)
        line->points.append(StrokePoint{p});
    line->strokeWidth = width;
    line->isEraser = eraser;
    line->color = 0xFF10B981;
    return line;
}

// Points every `step` units along the edges of `vertices`, the last vertex included.
QList<QPointF> along(const QList<QPointF>& vertices, qreal step)
{
    // Starts with the first vertex, then appends each edge's points from k = 1 on, so a vertex
    // shared by two edges appears only once.
    QList<QPointF> points{vertices.first()};
    for (qsizetype i = 0; i + 1 < vertices.size(); ++i) {
        const QPointF a = vertices[i];
        const QPointF b = vertices[i + 1];
        // n is at least 1, so a zero-length edge still appends its end point. For example, a
        // 100-unit edge at step 5 gives 20 points.
        const int n = std::max(1, int(std::round(QLineF(a, b).length() / step)));
        for (int k = 1; k <= n; ++k)
            points.append(a + (b - a) * (qreal(k) / n));
    }
    return points;
}

// `count` points on an ellipse, from angle `from` on, one full turn less one step.
QList<QPointF> aroundEllipse(const QPointF& centre, qreal rx, qreal ry, int count, qreal from = 0)
{
    QList<QPointF> points;
    for (int k = 0; k < count; ++k) {
        // k/count stops one step short of a full turn, so the last point lies next to the first
        // but not on it.
        const qreal theta = from + 2 * M_PI * k / count;
        points.append(centre + QPointF(std::cos(theta) * rx, std::sin(theta) * ry));
    }
    return points;
}

QList<QPointF> positions(const DrawnLine& line)
{
    QList<QPointF> result;
    for (const StrokePoint& p : line.points)
        result.append(p.offset);
    return result;
}

// Compares the straight-line distance, not the per-axis differences, against an inclusive
// tolerance.
bool near(const QPointF& a, const QPointF& b, qreal tolerance = 1e-9)
{
    return QLineF(a, b).length() <= tolerance;
}

} // namespace

// Each private slot is one test case. QTest runs a slot ending in _data first, then runs the slot
// of the same name once per row.
class WritingPadGeometryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void viewTransform_data()
    {
        QTest::addColumn<QPointF>("canvas");
        QTest::addColumn<QPointF>("pan");
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QPointF>("world");
        QTest::newRow("identity") << QPointF(30, 40) << QPointF(0, 0) << 1.0 << QPointF(30, 40);
        QTest::newRow("panned") << QPointF(30, 40) << QPointF(10, -20) << 1.0 << QPointF(20, 60);
        QTest::newRow("zoomed in") << QPointF(30, 40) << QPointF(0, 0) << 2.0 << QPointF(15, 20);
        // The rows expect world = (canvas − pan) / scale and screen as its inverse. For example,
        // ((30 − 10) / 0.25, (40 − 20) / 0.25) = (80, 80).
        QTest::newRow("both, per axis") << QPointF(30, 40) << QPointF(10, 20) << 0.25 << QPointF(80, 80);
    }

    void viewTransform()
    {
        QFETCH(QPointF, canvas);
        QFETCH(QPointF, pan);
        QFETCH(qreal, scale);
        QFETCH(QPointF, world);
        QCOMPARE(PadGeometry::screenToWorld(canvas, pan, scale), world);
        // Checking the inverse as well catches a change made to only one of the two functions.
        QCOMPARE(PadGeometry::worldToScreen(world, pan, scale), canvas);
    }

    void groupBoundsGrowBySixteenAndAreHalfOpen()
    {
        const DrawnLines lines{lineThrough({{100, 200}, {150, 260}}), lineThrough({{120, 190}})};
        const std::optional<QRectF> bounds = PadGeometry::groupBounds(lines);
        QVERIFY(bounds);
        // The points span x 100..150 and y 190..260, with the single-point line setting the top.
        // Adding 16 on every side gives 84..166 by 174..276.
        QCOMPARE(*bounds, QRectF(QPointF(84, 174), QPointF(166, 276)));
        // The left and top edges count as inside; the right and bottom edges count as outside.
        QVERIFY(PadGeometry::boundsContain(*bounds, {84, 174}));
        QVERIFY(PadGeometry::boundsContain(*bounds, {165.99, 275.99}));
        QVERIFY(!PadGeometry::boundsContain(*bounds, {166, 200}));
        QVERIFY(!PadGeometry::boundsContain(*bounds, {100, 276}));
        QVERIFY(!PadGeometry::boundsContain(*bounds, {83.99, 200}));

        QVERIFY(!PadGeometry::groupBounds({}));
        // A line with no points adds nothing, so no bounds are returned, just as for an empty
        // list.
        QVERIFY(!PadGeometry::groupBounds({std::make_shared<DrawnLine>()}));
    }

    void hitReachIsWidthPlusFourteenCanvasPixels_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<qreal>("canvasDistance");
        QTest::addColumn<bool>("hit");
        for (const qreal scale : {0.5, 1.0, 2.0}) {
            const QByteArray at = QByteArray::number(scale);
            // Each canvas distance is the same at every scale, so the reach in world units must
            // shrink as 1/scale. At every zoom, 17 px must hit and 18 px must miss.
            QTest::newRow((at + " 10px").constData()) << scale << 10.0 << true;
            QTest::newRow((at + " 17px").constData()) << scale << 17.0 << true;
            QTest::newRow((at + " 18px").constData()) << scale << 18.0 << false;
        }
    }

    void hitReachIsWidthPlusFourteenCanvasPixels()
    {
        QFETCH(qreal, scale);
        QFETCH(qreal, canvasDistance);
        QFETCH(bool, hit);
        // Reach is measured to the points, not to the segments between them.
        const DrawnLinePtr line = lineThrough({{0, 0}, {400, 0}}, 3);
        // Converts the canvas distance to world units. For example, 17 px at scale 2 puts the tap
        // 8.5 units above the first point.
        const QPointF tap(0, -canvasDistance / scale);
        QCOMPARE(PadGeometry::findLineAt({line}, tap, scale) == line, hit);
        // (200, 0) lies on the drawn segment but is 200 units from both points.
        QVERIFY(!PadGeometry::findLineAt({line}, {200, 0}, scale));
    }

    void hitTestPicksTheTopmostLine()
    {
        const DrawnLinePtr below = lineThrough({{0, 0}, {50, 0}});
        const DrawnLinePtr eraserOnTop = lineThrough({{0, 5}}, 3, true);
        // At (0, 2) both lines are in reach, 2 and 3 units away. The line later in the list wins,
        // whatever its kind, eraser included.
        QCOMPARE(PadGeometry::findLineAt({below, eraserOnTop}, {0, 2}, 1), eraserOnTop);
        QCOMPARE(PadGeometry::findLineAt({eraserOnTop, below}, {0, 2}, 1), below);
        // At (50, 0) only the lower line's end point is in reach, so that line is found even when
        // it is listed first.
        QCOMPARE(PadGeometry::findLineAt({eraserOnTop, below}, {50, 0}, 1), below);
    }

    void lassoPicksWholeLinesByTheirPoints()
    {
        const DrawnLinePtr longLine = lineThrough({{-500, 50}, {50, 50}, {500, 50}});
        const DrawnLinePtr crossedOnly = lineThrough({{-500, 20}, {500, 20}});
        const DrawnLinePtr outside = lineThrough({{300, 300}});
        const QList<QPointF> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
        // crossedOnly passes through the square but has no point inside it, so it is left out.
        // longLine is taken whole because its point (50, 50) is inside.
        QCOMPARE(PadGeometry::linesInLasso({outside, crossedOnly, longLine}, square), DrawnLines{longLine});

        // A five-pointed star drawn in one go winds twice around its centre:
        // inside by the non-zero rule (even-odd would leave it out).
        QList<QPointF> star;
        for (int k = 0; k < 5; ++k) {
            // Stepping 144 degrees per vertex visits every second corner of a pentagon, which
            // traces the star's crossing outline.
            const qreal theta = -M_PI / 2 + k * 4 * M_PI / 5;
            star.append({100 * std::cos(theta), 100 * std::sin(theta)});
        }
        const DrawnLinePtr centre = lineThrough({{0, 0}});
        const DrawnLinePtr tip = lineThrough({{0, -90}});
        // The result keeps the order of the input list.
        QCOMPARE(PadGeometry::linesInLasso({tip, centre}, star), (DrawnLines{tip, centre}));
        // An empty lasso selects nothing.
        QVERIFY(PadGeometry::linesInLasso({centre}, {}).isEmpty());
    }

    void flingPlan_data()
    {
        QTest::addColumn<QPointF>("velocity");
        QTest::addColumn<bool>("flings");
        QTest::addColumn<QPointF>("travel");
        QTest::addColumn<int>("durationMs");
        // Travel is 0.28 times the velocity on each axis. For example, 1000 px/s gives 280 px.
        QTest::newRow("1000 px/s") << QPointF(1000, 0) << true << QPointF(280, 0) << 392;
        QTest::newRow("2000 px/s") << QPointF(0, -2000) << true << QPointF(0, -560) << 550;
        // Duration depends only on speed: the diagonal row also has speed 1000 and also gets 392
        // ms. It does not fall below 280 ms at 150 and 100 px/s.
        QTest::newRow("150 px/s") << QPointF(150, 0) << true << QPointF(42, 0) << 280;
        QTest::newRow("diagonal 1000 px/s") << QPointF(600, 800) << true << QPointF(168, 224) << 392;
        QTest::newRow("100 px/s") << QPointF(0, 100) << true << QPointF(0, 28) << 280;
        // 100 px/s still flings; 99 px/s gives no plan at all.
        QTest::newRow("99 px/s") << QPointF(99, 0) << false << QPointF() << 0;
    }

    void flingPlan()
    {
        QFETCH(QPointF, velocity);
        QFETCH(bool, flings);
        QFETCH(QPointF, travel);
        QFETCH(int, durationMs);
        const std::optional<PadGeometry::FlingPlan> plan = PadGeometry::planInertialFling(velocity);
        QCOMPARE(bool(plan), flings);
        if (!plan)
            return;
        QVERIFY(near(plan->travel, travel, 1e-9));
        QCOMPARE(plan->durationMs, durationMs);
        QCOMPARE(PadGeometry::flingEasing(0), 0.0);
        // The easing runs from 0 to 1 and is already three quarters done halfway, so the motion
        // slows toward its end.
        QCOMPARE(PadGeometry::flingEasing(0.5), 0.75);
        QCOMPARE(PadGeometry::flingEasing(1), 1.0);
    }

    void perpendicularDistanceIsToTheSegment_data()
    {
        QTest::addColumn<QPointF>("p");
        QTest::addColumn<QPointF>("a");
        QTest::addColumn<QPointF>("b");
        QTest::addColumn<qreal>("distance");
        QTest::newRow("beside the middle") << QPointF(5, 3) << QPointF(0, 0) << QPointF(10, 0) << 3.0;
        // Beyond either end, the distance is to the nearest end point. For example, (−3, 4) is 5
        // from (0, 0), not the 4 it would be from the infinite line.
        QTest::newRow("before the start") << QPointF(-3, 4) << QPointF(0, 0) << QPointF(10, 0) << 5.0;
        QTest::newRow("past the end") << QPointF(13, -4) << QPointF(0, 0) << QPointF(10, 0) << 5.0;
        QTest::newRow("on the segment") << QPointF(7, 0) << QPointF(0, 0) << QPointF(10, 0) << 0.0;
        // A zero-length segment gives the plain distance to its single point.
        QTest::newRow("zero-length segment") << QPointF(3, 4) << QPointF(0, 0) << QPointF(0, 0) << 5.0;
    }

    void perpendicularDistanceIsToTheSegment()
    {
        QFETCH(QPointF, p);
        QFETCH(QPointF, a);
        QFETCH(QPointF, b);
        QFETCH(qreal, distance);
        QCOMPARE(PadGeometry::perpendicularDistance(p, a, b), distance);
    }

    void rdpSimplify()
    {
        const QList<QPointF> two{{0, 0}, {1, 1}};
        // A two-point polyline comes back unchanged, even with zero tolerance.
        QCOMPARE(PadGeometry::rdpSimplify(two, 0), two);
        // (5, 0.5) is only 0.5 from the chord, under the tolerance of 1, so it is dropped.
        QCOMPARE(PadGeometry::rdpSimplify({{0, 0}, {5, 0.5}, {10, 0}}, 1), (QList<QPointF>{{0, 0}, {10, 0}}));
        // The corner (10, 0) is about 7.07 from the chord (0, 0)–(10, 10), so it is kept. Each
        // half is then straight.
        QCOMPARE(PadGeometry::rdpSimplify({{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}}, 1),
                 (QList<QPointF>{{0, 0}, {10, 0}, {10, 10}}));
        // Two interior points equally far from the chord: the earlier splits.
        // Splitting at (1, 1) drops (2, 1) (0.447 from its chord); splitting
        // at (2, 1) would keep (1, 1) (0.632 from its chord).
        QCOMPARE(PadGeometry::rdpSimplify({{0, 0}, {1, 1}, {2, 1}, {3, 0}}, 0.5),
                 (QList<QPointF>{{0, 0}, {1, 1}, {3, 0}}));
    }

    void resampling_data()
    {
        QTest::addColumn<QList<QPointF>>("vertices");
        QTest::addColumn<int>("count");
        // A 30-unit edge at spacing 3 gives 10 intervals, which is 11 points.
        QTest::newRow("30 units: every 3") << QList<QPointF>{{0, 0}, {30, 0}} << 11;
        // Short edges, even zero-length ones, still get 2 intervals, which is 3 points.
        QTest::newRow("4 units: at least 2 per edge") << QList<QPointF>{{0, 0}, {4, 0}} << 3;
        QTest::newRow("0 units") << QList<QPointF>{{1, 1}, {1, 1}} << 3;
        // 1200 units at spacing 3 would be 400 intervals; the cap of 300 leaves 301 points.
        QTest::newRow("1200 units: at most 300 per edge") << QList<QPointF>{{0, 0}, {0, 1200}} << 301;
        // 10 intervals on the 30-unit edge plus 3 on the 9-unit edge, sharing the middle vertex,
        // give 14 points.
        QTest::newRow("two edges") << QList<QPointF>{{0, 0}, {30, 0}, {30, 9}} << 14;
    }

    void resampling()
    {
        QFETCH(QList<QPointF>, vertices);
        QFETCH(int, count);
        const QList<QPointF> points = PadGeometry::resampleFigure(vertices);
        QCOMPARE(points.size(), count);
        QCOMPARE(points.first(), vertices.first());
        QCOMPARE(points.last(), vertices.last());
        // Only the 30-unit row has a spacing that is easy to check: its second point is 3 units
        // along.
        if (vertices.size() == 2 && count == 11)
            QCOMPARE(points[1], QPointF(3, 0));
    }

    void recogniserRefusesWhatIsNoShape()
    {
        const QList<QPointF> square = along({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 10}}, 5);
        QVERIFY(PadGeometry::recognizeAndSnapAutoShape(*lineThrough(square)));
        // The same stroke drawn as an eraser is refused.
        QVERIFY(!PadGeometry::recognizeAndSnapAutoShape(*lineThrough(square, 3, true)));

        const QList<QPointF> five{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 10}};
        // The five corner points alone are refused, while adding a sixth point is accepted. Here
        // the point count decides, not the shape.
        QVERIFY(!PadGeometry::recognizeAndSnapAutoShape(*lineThrough(five)));
        QVERIFY(PadGeometry::recognizeAndSnapAutoShape(*lineThrough(five + QList<QPointF>{{0, 5}})));

        const QList<QPointF> small = along({{0, 0}, {13.9, 0}, {13.9, 13.9}, {0, 13.9}, {0, 1}}, 1);
        // A square only 13.9 units across is refused, even though it is densely sampled.
        QVERIFY(!PadGeometry::recognizeAndSnapAutoShape(*lineThrough(small)));
    }

    void shapeKeepsColourAndWidthAndIsInk()
    {
        // A nearly straight open stroke; its width of 8 and its non-default colour must carry over
        // to the shape.
        auto line = lineThrough(along({{0, 0}, {30, 1}, {60, 0}}, 5), 8);
        line->color = 0xFFEC4899;
        const std::optional<DrawnLine> shape = PadGeometry::recognizeAndSnapAutoShape(*line);
        QVERIFY(shape);
        QCOMPARE(shape->color, 0xFFEC4899u);
        QCOMPARE(shape->strokeWidth, 8.0);
        QVERIFY(!shape->isEraser);
    }

    void gapDecidesClosedOrOpen_data()
    {
        QTest::addColumn<qreal>("endX");
        QTest::addColumn<bool>("closed");
        QTest::newRow("gap 44 of 100: closed") << 44.0 << true;
        QTest::newRow("gap 45 of 100: open") << 45.0 << false;
    }

    void gapDecidesClosedOrOpen()
    {
        QFETCH(qreal, endX);
        QFETCH(bool, closed);
        // The stroke traces three sides of a 100-unit square and stops endX from its start, so the
        // gap equals endX.
        const QList<QPointF> points{{0, 0}, {0, 50}, {0, 100}, {50, 100}, {100, 100}, {100, 50}, {100, 0}, {endX, 0}};
        const std::optional<DrawnLine> shape = PadGeometry::recognizeAndSnapAutoShape(*lineThrough(points));
        QVERIFY(shape);
        // A closed figure ends where it starts; an open one where the pen stopped.
        QCOMPARE(shape->points.first().offset == shape->points.last().offset, closed);
        if (!closed)
            QCOMPARE(shape->points.last().offset, QPointF(endX, 0));
    }

    void wobblyOpenStrokeBecomesItsChord_data()
    {
        QTest::addColumn<qreal>("length");
        QTest::addColumn<int>("count");
        QTest::newRow("30 units") << 30.0 << 11;
        QTest::newRow("100 units") << 100.0 << 34;
    }

    void wobblyOpenStrokeBecomesItsChord()
    {
        QFETCH(qreal, length);
        QFETCH(int, count);
        QList<QPointF> points;
        for (int k = 0; k <= 10; ++k)   // within 0.08 x length of the chord
            points.append({length * k / 10, (k % 2 ? 0.07 : -0.07) * length * (k > 0 && k < 10)});
        const std::optional<DrawnLine> shape = PadGeometry::recognizeAndSnapAutoShape(*lineThrough(points));
        QVERIFY(shape);
        // The counts match resampling the chord at spacing 3: 10 intervals for 30 units, and
        // round(100 / 3) = 33 for 100 units.
        QCOMPARE(shape->points.size(), count);
        QCOMPARE(shape->points.first().offset, QPointF(0, 0));
        QCOMPARE(shape->points.last().offset, QPointF(length, 0));
        for (const StrokePoint& p : shape->points)
            QCOMPARE(p.offset.y(), 0.0);
    }

    void zigzagStaysAPolyline()
    {
        const QList<QPointF> corners{{0, 0}, {50, 100}, {100, 0}, {150, 100}, {200, 0}};
        const std::optional<DrawnLine> shape = PadGeometry::recognizeAndSnapAutoShape(*lineThrough(along(corners, 5)));
        QVERIFY(shape);
        // The zigzag's corners survive: the result equals resampling the five corners directly.
        QCOMPARE(positions(*shape), PadGeometry::resampleFigure(corners));
    }

    void roundLoopBecomesACircle()
    {
        // A round loop of radius 50 with 40 points, stopping one step short of closing.
        const QPointF centre(200, 200);
        const std::optional<DrawnLine> shape =
            PadGeometry::recognizeAndSnapAutoShape(*lineThrough(aroundEllipse(centre, 50, 50, 40)));
        QVERIFY(shape);
        // 72 chords of about 4.36 units, 2 points each, and the closing point.
        QCOMPARE(shape->points.size(), 145);
        QVERIFY(near(shape->points.first().offset, {250, 200}, 1e-6));
        QVERIFY(near(shape->points.last().offset, {250, 200}, 1e-6));
        // Even indices are the outline vertices, and each must lie within 0.5 of the true radius.
        for (int i = 0; i < 145; i += 2)
            QVERIFY(std::abs(QLineF(centre, shape->points[i].offset).length() - 50) < 0.5);
        // Clockwise on screen: from the right-most point on downwards.
        QVERIFY(shape->points[2].offset.y() > 200);
    }

    void flatLoops_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("ellipse");
        QTest::newRow("200 x 100: ellipse") << 200.0 << true;
        QTest::newRow("300 x 100: polygon") << 300.0 << false;
    }

    void flatLoops()
    {
        QFETCH(qreal, width);
        QFETCH(bool, ellipse);
        const QPointF centre(500, 300);
        // Both loops are 100 units high; only the width, and so the aspect ratio, differs between
        // the rows.
        const QList<QPointF> loop = aroundEllipse(centre, width / 2, 50, 60);
        const std::optional<DrawnLine> shape = PadGeometry::recognizeAndSnapAutoShape(*lineThrough(loop));
        QVERIFY(shape);
        if (ellipse) {
            // Outline vertices every 5 degrees: 0 at the right, 18 at the bottom.
            QVERIFY(near(shape->points.first().offset, centre + QPointF(width / 2, 0), 1e-6));
            // Each of the 72 chords contributes the same number of points, plus one closing point.
            const qsizetype perChord = (shape->points.size() - 1) / 72;
            QVERIFY(near(shape->points[18 * perChord].offset, centre + QPointF(0, 50), 1e-6));
        } else {
            // Builds the expected polygon by hand: simplify at 0.07 × width (21 here), drop the
            // end point beside the start, then close on the first corner.
            QList<QPointF> corners = PadGeometry::rdpSimplify(loop, 0.07 * width);
            corners.removeLast();   // next to the start
            QCOMPARE(corners.size(), 4);
            corners.append(corners.first());
            QCOMPARE(positions(*shape), PadGeometry::resampleFigure(corners));
        }
    }

    void closedTriangleBecomesAPolygon()
    {
        const QList<QPointF> corners{{0, 0}, {120, 0}, {60, 100}, {0, 0}};
        // The pen stops at (3, 5), near the start; the expected figure closes exactly at (0, 0).
        const std::optional<DrawnLine> shape =
            PadGeometry::recognizeAndSnapAutoShape(*lineThrough(along({{0, 0}, {120, 0}, {60, 100}, {3, 5}}, 5)));
        QVERIFY(shape);
        QCOMPARE(positions(*shape), PadGeometry::resampleFigure(corners));
    }

    void squareDependsOnWhereItStarts()
    {
        // From a corner: the end next to the start is dropped, 4 corners remain.
        const std::optional<DrawnLine> fromCorner = PadGeometry::recognizeAndSnapAutoShape(
            *lineThrough(along({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 8}}, 5)));
        QVERIFY(fromCorner);
        QCOMPARE(positions(*fromCorner),
                 PadGeometry::resampleFigure({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}));

        // From the middle of an edge: 5 vertices and round enough, a circle.
        const std::optional<DrawnLine> fromEdge = PadGeometry::recognizeAndSnapAutoShape(
            *lineThrough(along({{50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {42, 0}}, 5)));
        // Starting mid-edge leaves an extra vertex at (50, 0). The result is a 145-point circle
        // that begins at (100, 50), to the right of the square's centre.
        QVERIFY(fromEdge);
        QCOMPARE(fromEdge->points.size(), 145);
        QVERIFY(near(fromEdge->points.first().offset, {100, 50}, 1e-6));
    }
};

// Runs the tests without creating an application object, since only plain function calls are made.
// The moc include below is required because the Q_OBJECT class is declared in this .cpp file.
QTEST_APPLESS_MAIN(WritingPadGeometryTest)
#include "tst_writing_pad_geometry.moc"
