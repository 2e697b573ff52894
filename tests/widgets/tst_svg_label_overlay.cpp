/*
 * Tests for SvgLabelOverlay, which shows a figure through its FigureView and places the question's
 * labels over it. A figure given as SVG markup is rendered in place with no request. A stored path
 * is fetched from the test server's origin, with a 24×24 spinner until the figure is shown or
 * failed. Label x and y are read as percentages of the overlay's box, their font size scales with
 * the box, and labels may extend past the box without being clipped. Each test builds its own
 * TestApp or TestEnvironment before creating overlays.
 */
#include "support/settle.h"
#include "support/test_app.h"

#include "widgets/latex_rich_text.h"
#include "widgets/spinner.h"
#include "widgets/svg_label_overlay.h"

#include <QTest>

namespace {

// Inline triangle markup: it starts with an svg element, so with isSvg set it is rendered directly
// and never requested.
const QString inlineSvg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 40 30\">"
                                         "<path d=\"M0 30 L20 0 L40 30 Z\" fill=\"#3B82F6\"/></svg>");

// The body the test server returns for the stored SVG route, a complete document with its own
// width and height.
const QByteArray storedSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\">"
                             "<rect width=\"40\" height=\"30\" fill=\"#10B981\"/></svg>";

// Labels at the box's top-left corner, the middle of its right edge and its bottom-right corner,
// plus one with isVisible false that placement must skip; only the second sets a colour and a
// weight, so the others exercise the defaults.
QList<FigureLabel> edgeLabels()
{
    return JsonRecord::listOf<FigureLabel>(Json::parseArray(R"([
        {"id":"lbl_1","text":"A","x":0,"y":0,"alignment":"left","fontSize":14},
        {"id":"lbl_2","text":"$\\theta$","x":100,"y":50,"alignment":"right","fontSize":14,"color":"#EF4444","fontWeight":"bold"},
        {"id":"lbl_3","text":"C","x":100,"y":100,"alignment":"center","fontSize":14},
        {"id":"lbl_4","text":"hidden","x":50,"y":50,"isVisible":false}
    ])").value());
}

} // namespace

class TestSvgLabelOverlay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void inlineMarkupIsNeverFetched();
    void storedFiguresAreFetchedFromTheServerOrigin_data();
    void storedFiguresAreFetchedFromTheServerOrigin();
    void whatCountsAsMarkup_data();
    void whatCountsAsMarkup();
    void labelsFollowTheBox_data();
    void labelsFollowTheBox();
    void labelsAreNotClippedAtTheBox();
    void givenHeightFixesTheBox();
    void figuresOfTheLocalBackEnd();
};

void TestSvgLabelOverlay::inlineMarkupIsNeverFetched()
{
    TestApp app;
    TestHttpServer& server = app.server();
    // Valid inline markup is shown at once, with no loading state, and the figure's address stays
    // empty because nothing is fetched.
    SvgLabelOverlay overlay(inlineSvg, true, edgeLabels());
    QCOMPARE(overlay.figure()->state(), FigureView::State::shown);
    QVERIFY(overlay.figure()->address().isEmpty());

    // Truncated markup still counts as inline because it starts with <svg, so it fails in place
    // instead of being requested.
    SvgLabelOverlay broken(QStringLiteral("<svg><path d="), true, {});
    QCOMPARE(broken.figure()->state(), FigureView::State::failed);
    QVERIFY(roundTrip(server.origin()));
    // Neither the valid overlay nor the broken one reached the server.
    QVERIFY(server.requests().isEmpty());
}

void TestSvgLabelOverlay::storedFiguresAreFetchedFromTheServerOrigin_data()
{
    QTest::addColumn<QString>("questionImage");
    QTest::addColumn<bool>("isSvg");
    QTest::addColumn<QString>("requestPath");
    QTest::addColumn<FigureView::State>("state");
    // The first row has a route with an SVG body; the second has none registered, so its fetch
    // fails and the figure ends failed.
    QTest::newRow("relative svg") << "uploads/overlay-a.svg" << true << "/uploads/overlay-a.svg" << FigureView::State::shown;
    QTest::newRow("missing file") << "uploads/overlay-missing.png" << false << "/uploads/overlay-missing.png"
                                  << FigureView::State::failed;
}

void TestSvgLabelOverlay::storedFiguresAreFetchedFromTheServerOrigin()
{
    QFETCH(QString, questionImage);
    QFETCH(bool, isSvg);
    QFETCH(QString, requestPath);
    QFETCH(FigureView::State, state);

    TestApp app;
    TestHttpServer& server = app.server();
    server.on(QStringLiteral("GET /uploads/overlay-a.svg"), {200, storedSvg, "image/svg+xml", 100});
    SvgLabelOverlay overlay(questionImage, isSvg, edgeLabels());
    overlay.resize(240, 180);
    overlay.show();
    // The address is the origin joined to the relative path by one slash, e.g. origin +
    // "/uploads/overlay-a.svg".
    QCOMPARE(overlay.figure()->address(), server.origin() + QLatin1Char('/') + questionImage);
    QCOMPARE(overlay.figure()->state(), FigureView::State::loading);
    auto* spinner = overlay.figure()->findChild<Spinner*>();
    QVERIFY(spinner);
    QVERIFY(spinner->isTurning());
    QCOMPARE(spinner->size(), QSize(24, 24));

    // QTRY_COMPARE polls until the fetch settles; afterwards the spinner is no longer a child, so
    // findChild returns null.
    QTRY_COMPARE(overlay.figure()->state(), state);
    QVERIFY(!overlay.figure()->findChild<Spinner*>());
    // One request per overlay, whether it succeeds or fails.
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.lastRequest().path, requestPath);
    QCOMPARE(overlay.placedLabels().size(), 3);   // the labels stay whatever the figure does
}

void TestSvgLabelOverlay::whatCountsAsMarkup_data()
{
    QTest::addColumn<QString>("questionImage");
    QTest::addColumn<bool>("isSvg");
    QTest::addColumn<bool>("inlineMarkup");
    // Only markup flagged as SVG counts, and only an svg element or a bare path; other elements
    // such as circle are fetched like a stored path.
    QTest::newRow("svg element") << inlineSvg << true << true;
    QTest::newRow("bare path") << "<path d=\"M0 0\"/>" << true << true;
    QTest::newRow("other markup is fetched") << "<circle r=\"4\"/>" << true << false;
    QTest::newRow("markup not flagged as svg") << inlineSvg << false << false;
    QTest::newRow("stored path") << "uploads/a.svg" << true << false;
}

void TestSvgLabelOverlay::whatCountsAsMarkup()
{
    QFETCH(QString, questionImage);
    QFETCH(bool, isSvg);
    QFETCH(bool, inlineMarkup);
    QCOMPARE(FigureView::isInlineMarkup(questionImage, isSvg), inlineMarkup);
}

void TestSvgLabelOverlay::labelsFollowTheBox_data()
{
    QTest::addColumn<QSize>("box");
    QTest::addColumn<qreal>("fontSize");
    // 240×180 is 0.6 of 400×300, so the nominal size 14 becomes 14 × 0.6 = 8.4.
    QTest::newRow("question card") << QSize(240, 180) << 8.4;
    QTest::newRow("nominal") << QSize(400, 300) << 14.0;
}

void TestSvgLabelOverlay::labelsFollowTheBox()
{
    QFETCH(QSize, box);
    QFETCH(qreal, fontSize);
    TestEnvironment environment;
    SvgLabelOverlay overlay(inlineSvg, true, edgeLabels());
    overlay.resize(box);
    overlay.show();
    QCOMPARE(overlay.box(), QRect(QPoint(), box));

    const QList<SvgLabelOverlay::PlacedLabel> placed = overlay.placedLabels();
    QCOMPARE(placed.size(), 3);   // the hidden label is left out
    // index is the label's position in the input list given to the overlay.
    QCOMPARE(placed[0].index, 0);
    QCOMPARE(placed[2].index, 2);
    for (const auto& label : placed) {
        QVERIFY(qFuzzyCompare(*label.view->style().fontSize, fontSize));
        // Text is always left-aligned inside its view; the alignment field moves the rect instead.
        QCOMPARE(label.view->textAlign(), Qt::AlignLeft);
        QCOMPARE(label.rect.size(), QSizeF(label.view->sizeHint()));
    }
    // Left at the top-left corner: left edge on the box's, half above it.
    QCOMPARE(placed[0].rect.left(), 0.0);
    // Each placed label is centred vertically on its y, so y 0 puts its middle on the top edge.
    QCOMPARE(placed[0].rect.top(), -placed[0].rect.height() / 2);
    QCOMPARE(placed[0].view->style().color->rgba(), 0xFF000000u);   // no colour: black
    QCOMPARE(*placed[0].view->style().weight, 400);
    // Right at the right edge ends on it; bold and red.
    QCOMPARE(placed[1].rect.right(), qreal(box.width()));
    // y 50 is half the box height: 90 for the card box, 150 for the nominal one.
    QCOMPARE(placed[1].rect.center().y(), box.height() / 2.0);
    QCOMPARE(placed[1].view->style().color->rgba(), 0xFFEF4444u);
    QCOMPARE(*placed[1].view->style().weight, 700);
    // Centred on the bottom-right corner: half of it outside.
    QCOMPARE(placed[2].rect.center(), QPointF(box.width(), box.height()));
}

void TestSvgLabelOverlay::labelsAreNotClippedAtTheBox()
{
    TestEnvironment environment;
    QWidget page;
    page.resize(400, 300);
    // After the labels come the width-to-height ratio 4/3 and no fixed height; the page is the Qt
    // parent, so it owns and deletes the overlay.
    auto* overlay = new SvgLabelOverlay(inlineSvg, true, edgeLabels(), 4.0 / 3, std::nullopt, &page);
    overlay->setGeometry(80, 60, 240, 180);
    page.show();
    settle();

    for (const auto& label : overlay->placedLabels()) {
        // Each label keeps its whole size, and sits where the box says, in the page.
        QCOMPARE(label.view->size(), label.view->sizeHint());
        const QRect onPage(label.view->mapTo(&page, QPoint()), label.view->size());
        // Page position is the overlay's (80, 60) plus the rect offset; one pixel of tolerance
        // absorbs rounding the rect's fractional coordinates to widget pixels.
        QVERIFY2(qAbs(onPage.left() - (80 + label.rect.left())) <= 1, qPrintable(QString::number(onPage.left())));
        QVERIFY2(qAbs(onPage.top() - (60 + label.rect.top())) <= 1, qPrintable(QString::number(onPage.top())));
        QVERIFY(label.view->isVisible());
    }
    // The one at the top-left corner sticks out above the box.
    const QRect first(overlay->placedLabels().first().view->mapTo(&page, QPoint()), QSize(1, 1));
    // rect.top is minus half the label's height, so its page top lies above the overlay's 60.
    QVERIFY(first.top() < 60);

    overlay->hide();
    // Hiding the overlay hides its label views as well.
    QVERIFY(!overlay->placedLabels().first().view->isVisible());
}

void TestSvgLabelOverlay::givenHeightFixesTheBox()
{
    TestEnvironment environment;
    SvgLabelOverlay overlay(inlineSvg, true, {}, 4.0 / 3, 180.0);
    // With a fixed height of 180 and ratio 4/3 the hinted width is 180 × 4/3 = 240.
    QCOMPARE(overlay.sizeHint(), QSize(240, 180));
    overlay.resize(500, 180);
    overlay.show();
    // The height stays at the given 180 and the box keeps 240×180 even in a 500-wide widget; the
    // figure fills exactly that box.
    QCOMPARE(overlay.height(), 180);
    QCOMPARE(overlay.box().size(), QSize(240, 180));
    QCOMPARE(overlay.figure()->geometry(), overlay.box());
}

// The figures the local back-end stores: an SVG and a PNG load, a missing
// file shows the broken-image state.
void TestSvgLabelOverlay::figuresOfTheLocalBackEnd()
{
    LOCAL_BACKEND_APP(app);
    SvgLabelOverlay svg(QStringLiteral("uploads/triangle.svg"), true, {}, 4.0 / 3, 180.0);
    SvgLabelOverlay png(QStringLiteral("uploads/parabola.png"), false, {}, 4.0 / 3, 180.0);
    SvgLabelOverlay missing(QStringLiteral("uploads/no-such-figure.png"), false, {}, 4.0 / 3, 180.0);
    // The overlays are never shown, yet their figures still load.
    QTRY_COMPARE(svg.figure()->state(), FigureView::State::shown);
    QTRY_COMPARE(png.figure()->state(), FigureView::State::shown);
    QTRY_COMPARE(missing.figure()->state(), FigureView::State::failed);
    // The failure text carries the HTTP status of the missing file.
    QVERIFY(missing.figure()->errorText().contains(QStringLiteral("404")));
}

QTEST_MAIN(TestSvgLabelOverlay)
#include "tst_svg_label_overlay.moc"
