#include "domain/records/assessment_question_rules.h"
#include "presentation/features/exams/taking/answer_inputs.h"
#include "presentation/features/exams/taking/inputs/geometry_canvas.h"
#include "presentation/features/exams/taking/inputs/geometry_canvas_model.h"
#include "support/question_fixtures.h"
#include "support/test_answer_context.h"
#include "support/test_environment.h"

#include <QTest>

#include <memory>

namespace {

using EndRef = GeometryCanvasModel::EndRef;

GeometryNode node(const QString& id, double x, double y)
{
    return GeometryNode::create(id, id.toUpper(), x, y, false);
}

// A line whose start stands at `start` (unit coordinates) and whose end is far away.
QList<LineState> lineFrom(const QPointF& start)
{
    LineState line;
    line.start = start;
    line.end = QPointF(1, 1);
    return {line};
}

// The question of the fixtures with its points replaced.
AssessmentQuestion geometricQuestion(const QList<GeometryNode>& nodes, qint64 lines = 1, bool hidden = false)
{
    AssessmentQuestion::Fields fields;
    fields.type = QuestionTypes::code(QuestionType::geometric);
    fields.geometryNodes = nodes;
    fields.geometryLinesCount = lines;
    fields.hideGeometryNodes = hidden;
    return AssessmentQuestion::write(fields);
}

// The answer area of `question` in a window wider than the widest canvas.
struct CanvasScreen {
    explicit CanvasScreen(const AssessmentQuestion& question) : context(question)
    {
        host.resize(700, 520);
        QWidget* area = buildAnswerInputs(context, &host);
        area->setGeometry(0, 0, 700, 520);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        canvas = area->findChild<GeometryCanvasInput*>();
        QVERIFY(canvas);
    }
    // A point of the canvas in unit coordinates, in the canvas widget's.
    QPoint at(qreal x, qreal y) const
    {
        return canvas->canvasRect().topLeft() + QPoint(qRound(x * 650), qRound(y * 487.5));
    }

    TestAnswerContext context;
    QWidget host;
    GeometryCanvasInput* canvas = nullptr;
};

} // namespace

class GeometricCanvasTest : public QObject {
    Q_OBJECT

    // The inputs' pictures load through the process-wide environment: a
    // throw-away one for each test, so nothing lands in the user's folders.
    std::unique_ptr<TestEnvironment> m_environment;

private Q_SLOTS:
    void init() { m_environment = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_environment.reset(); }

    void canvasIsFourByThreeAtMost650Wide_data()
    {
        QTest::addColumn<qreal>("available");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("narrow") << 400.0 << QSizeF(400, 300);
        QTest::newRow("exactly the most") << 650.0 << QSizeF(650, 487.5);
        QTest::newRow("wide") << 1280.0 << QSizeF(650, 487.5);
        QTest::newRow("no room") << -20.0 << QSizeF(0, 0);
    }
    void canvasIsFourByThreeAtMost650Wide()
    {
        QFETCH(qreal, available);
        QFETCH(QSizeF, size);
        QCOMPARE(GeometryCanvasModel::canvasSize(available), size);
    }

    void linesStartLooseInTheirPlaces()
    {
        const auto lines = GeometryCanvasModel::startingLines(2);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).start, QPointF(0.15, 0.82));
        QCOMPARE(lines.at(0).end, QPointF(0.85, 0.82));
        QVERIFY(qAbs(lines.at(1).start.x() - 0.20) < 1e-9 && qAbs(lines.at(1).start.y() - 0.90) < 1e-9);
        QVERIFY(qAbs(lines.at(1).end.x() - 0.80) < 1e-9 && qAbs(lines.at(1).end.y() - 0.90) < 1e-9);
        QVERIFY(!lines.at(1).startNodeId && !lines.at(1).endNodeId);
    }

    // Distances in pixels of a 650 × 487.5 canvas: a point at (50 %, 50 %) and
    // an end released `offset` pixels to its right.
    void releaseSnapsBelowThirtyPixels_data()
    {
        QTest::addColumn<qreal>("offset");
        QTest::addColumn<bool>("snaps");
        QTest::newRow("on the point") << 0.0 << true;
        QTest::newRow("29.9 px") << 29.9 << true;
        QTest::newRow("30 px") << 30.0 << false;
        QTest::newRow("far") << 200.0 << false;
    }
    void releaseSnapsBelowThirtyPixels()
    {
        QFETCH(qreal, offset);
        QFETCH(bool, snaps);
        const QSizeF canvas(650, 487.5);
        const QPointF released(0.5 + offset / canvas.width(), 0.5);
        GeometryCanvasModel model({node(QStringLiteral("p"), 50, 50)}, lineFrom(released), canvas);
        QCOMPARE(model.release({0, true}), snaps);
        QCOMPARE(model.endIsSnapped({0, true}), snaps);
        QCOMPARE(model.lines().at(0).start, snaps ? QPointF(0.5, 0.5) : released);
    }

    void tiesGoToTheFirstListedPointAndPointsWithoutIdsAreSkipped()
    {
        // Two points exactly 10 px left and right of the released end.
        const QSizeF canvas(40, 30);
        GeometryCanvasModel tie({node(QStringLiteral("b"), 25, 50), node(QStringLiteral("a"), 75, 50)},
                                lineFrom(QPointF(0.5, 0.5)), canvas);
        QVERIFY(tie.release({0, true}));
        QCOMPARE(tie.lines().at(0).startNodeId, std::optional<QString>(QStringLiteral("b")));

        // The nearest point has no id: nothing snaps, not even to a farther one.
        GeometryCanvasModel nameless({node(QString(), 50, 50), node(QStringLiteral("c"), 60, 50)},
                                     lineFrom(QPointF(0.5, 0.5)), canvas);
        QVERIFY(!nameless.release({0, true}));

        // No points at all.
        GeometryCanvasModel empty({}, lineFrom(QPointF(0.5, 0.5)), canvas);
        QVERIFY(!empty.release({0, true}));
    }

    void draggingMovesLooseAndClamped()
    {
        GeometryCanvasModel model({node(QStringLiteral("p"), 50, 50)}, lineFrom(QPointF(0.5, 0.5)), {400, 300});
        QVERIFY(model.release({0, true}));
        model.drag({0, true}, QPointF(40, -30));
        QVERIFY(!model.endIsSnapped({0, true}));
        QCOMPARE(model.lines().at(0).start, QPointF(0.6, 0.4));
        model.drag({0, true}, QPointF(-1000, -1000));
        QCOMPARE(model.lines().at(0).start, QPointF(0, 0));
        // An empty canvas moves nothing (no division by zero).
        GeometryCanvasModel flat({}, lineFrom(QPointF(0.5, 0.5)), {0, 0});
        flat.drag({0, true}, QPointF(10, 10));
        QCOMPARE(flat.lines().at(0).start, QPointF(0.5, 0.5));
    }

    void connectionsNameBothEndsInTextOrder()
    {
        const auto line = [](const char* a, const char* b) {
            LineState state;
            if (a)
                state.startNodeId = QString::fromLatin1(a);
            if (b)
                state.endNodeId = QString::fromLatin1(b);
            return state;
        };
        // "a10" comes before "a2": ids are compared character by character.
        QCOMPARE(GeometryCanvasModel::connections({line("a2", "a10")}), QStringList{QStringLiteral("a10-a2")});
        QCOMPARE(GeometryCanvasModel::connections({line("a10", "a2")}), QStringList{QStringLiteral("a10-a2")});
        // Loose ends give nothing; one point at both ends, and two equal lines, give what they are.
        QCOMPARE(GeometryCanvasModel::connections({line("a", nullptr), line("p", "p")}), QStringList{QStringLiteral("p-p")});
        QCOMPARE(GeometryCanvasModel::connections({line("x", "y"), line("y", "x")}),
                 (QStringList{QStringLiteral("x-y"), QStringLiteral("x-y")}));
    }

    void handleOnTopWinsAndBoxIsFortyPixels()
    {
        LineState first;
        first.start = QPointF(0.5, 0.5);
        first.end = QPointF(0.9, 0.9);
        LineState second = first;
        second.end = QPointF(0.5, 0.5);
        GeometryCanvasModel model({}, {first, second}, {400, 300});
        QCOMPARE(model.handleAt({200, 150}), std::optional<EndRef>(EndRef{1, false}));
        QCOMPARE(model.handleAt({219, 169}), std::optional<EndRef>(EndRef{1, false}));
        QCOMPARE(model.handleAt({221, 150}), std::nullopt);
    }

    // The widget: dragging a handle onto a point with the mouse, hidden points
    // included, makes the connection; nothing is stored during the drag.
    void draggingOnTheCanvasConnectsPoints()
    {
        for (const bool hidden : {false, true}) {
            CanvasScreen screen(geometricQuestion({node(QStringLiteral("n2"), 20, 20), node(QStringLiteral("n1"), 80, 20)}, 1, hidden));
            TestAnswerContext& context = screen.context;
            GeometryCanvasInput* canvas = screen.canvas;
            QCOMPARE(canvas->canvasRect().size(), QSize(650, 488));
            const auto at = [&](qreal x, qreal y) { return screen.at(x, y); };

            QTest::mousePress(canvas, Qt::LeftButton, {}, at(0.15, 0.82));
            QTest::mouseMove(canvas, at(0.18, 0.2));
            QTest::mouseMove(canvas, at(0.205, 0.205));
            QCOMPARE(context.changes(), 0);
            QTest::mouseRelease(canvas, Qt::LeftButton, {}, at(0.205, 0.205));
            QCOMPARE(context.changes(), 1);
            QCOMPARE(context.geometryLines().at(0).startNodeId, std::optional<QString>(QStringLiteral("n2")));
            QCOMPARE(context.currentAnswers(), QStringList());

            QTest::mousePress(canvas, Qt::LeftButton, {}, at(0.85, 0.82));
            QTest::mouseMove(canvas, at(0.8, 0.5));
            QTest::mouseMove(canvas, at(0.79, 0.21));
            QTest::mouseRelease(canvas, Qt::LeftButton, {}, at(0.79, 0.21));
            QCOMPARE(context.currentAnswers(), QStringList{QStringLiteral("n1-n2")});

            // Dragged off its point and dropped far away, the end drops the connection.
            QTest::mousePress(canvas, Qt::LeftButton, {}, at(0.8, 0.2));
            QTest::mouseMove(canvas, at(0.7, 0.5));
            QTest::mouseMove(canvas, at(0.6, 0.6));
            QVERIFY(!canvas->model().endIsSnapped({0, false}));
            QTest::mouseRelease(canvas, Qt::LeftButton, {}, at(0.6, 0.6));
            QCOMPARE(context.currentAnswers(), QStringList());
        }
    }

    void gradedCanvasIgnoresDrags()
    {
        CanvasScreen screen(QuestionFixtures::fixtureQuestions().at(5));
        TestAnswerContext& context = screen.context;
        GeometryCanvasInput* canvas = screen.canvas;
        context.grade();
        const QPoint start = screen.at(0.15, 0.82);
        QTest::mousePress(canvas, Qt::LeftButton, {}, start);
        QTest::mouseMove(canvas, start + QPoint(0, -200));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, start + QPoint(0, -200));
        QCOMPARE(context.refusals(), 0);
        QCOMPARE(canvas->model().lines(), context.geometryLines());
        QCOMPARE(context.geometryLines(), GeometryCanvasModel::startingLines(2));
    }
};

QTEST_MAIN(GeometricCanvasTest)
#include "tst_geometric_canvas.moc"
