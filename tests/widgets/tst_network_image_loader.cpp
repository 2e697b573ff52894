/*
 * Tests for NetworkImageLoader. Each case builds a TestApp with a scripted HTTP server, or uses no
 * server at all, and then either asks the loader for a URL or hands it bytes directly. It checks
 * the Task<PictureResult> that comes back, the server's request log and the loader's cache.
 * Row-driven cases show how status, body and content type decide between a raster picture, an SVG
 * picture and a failure. Other cases check shared concurrent fetches, caching of successes only,
 * and contain-fitted painting. The SVG feature rows render fixture files at 400 x 300 and count
 * green pixels in 50-pixel cells.
 */
#include "support/task_wait.h"
#include "support/test_app.h"

#include "widgets/network_image_loader.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTest>

namespace {

// Encodes a solid image of the given size and colour as PNG in memory, so rows can serve real
// image bytes whose decoded natural size is known in advance.
QByteArray pngBytes(const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A 40 by 20 SVG filled with blue. Its width and height give the natural size 40 x 20 that later
// checks expect, and paintsContainFittedAndCentred samples its blue fill at the canvas centre.
const QByteArray smallSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\" viewBox=\"0 0 40 20\">"
                            "<rect width=\"40\" height=\"20\" fill=\"#0000ff\"/></svg>";

QByteArray fixture(const QString& name)
{
    // Fixtures are read from the source tree through the KORVANI_SOURCE_DIR macro, so the working
    // directory does not matter. A missing file aborts the whole run through qFatal rather than
    // failing one row.
    QFile file(QStringLiteral(KORVANI_SOURCE_DIR "/tests/widgets/fixtures/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// Green pixels in one 50 x 50 cell of a 400 x 300 rendering.
int greenPixels(const QImage& image, int column, int row)
{
    int count = 0;
    // Cell (column, row) spans 50 pixels each way from (column*50, row*50). For example, column 3,
    // row 1 scans x 150..199 and y 50..99.
    for (int y = row * 50; y < row * 50 + 50; ++y) {
        for (int x = column * 50; x < column * 50 + 50; ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts only when it is nearly opaque, strongly green and low in red and
            // blue, so the white background and other colours are excluded.
            if (c.alpha() > 200 && c.green() > 200 && c.red() < 80 && c.blue() < 80)
                ++count;
        }
    }
    return count;
}

} // namespace

// QtTest runs the private slots in order, and each _data slot feeds rows to the slot of the same
// name without the suffix.
class TestNetworkImageLoader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decodesWhatTheServerSends_data();
    void decodesWhatTheServerSends();
    void concurrentRequestsShareOneFetch();
    void cacheServesLaterUsesAndFailuresAreNotCached();
    void refusedConnectionFails();
    void markupIsRenderedWithoutRequest();
    void paintsContainFittedAndCentred();
    void svgFeaturesOfExportedDrawings_data();
    void svgFeaturesOfExportedDrawings();
};

// Each row pairs a server answer with the expected outcome: ok, whether the picture is SVG, and
// its natural size. The rows show that success follows status and body, not content type. A PNG
// sent as octet-stream decodes, and so does an SVG sent as text/plain after whitespace and an XML
// declaration. A 404 that carries a valid PNG body still fails.
void TestNetworkImageLoader::decodesWhatTheServerSends_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("svg");
    QTest::addColumn<QSize>("size");

    QTest::newRow("png") << 200 << pngBytes({30, 20}, Qt::red) << QByteArray("image/png") << true << false << QSize(30, 20);
    QTest::newRow("png as octet stream") << 200 << pngBytes({8, 6}, Qt::red) << QByteArray("application/octet-stream")
                                         << true << false << QSize(8, 6);
    QTest::newRow("svg") << 200 << smallSvg << QByteArray("image/svg+xml") << true << true << QSize(40, 20);
    QTest::newRow("svg as plain text") << 200 << QByteArray("\n  <?xml version=\"1.0\"?>\n" + smallSvg)
                                       << QByteArray("text/plain") << true << true << QSize(40, 20);
    QTest::newRow("404 with an image body") << 404 << pngBytes({8, 6}, Qt::red) << QByteArray("image/png") << false << false << QSize();
    QTest::newRow("json, not an image") << 200 << QByteArray("{\"message\":\"ok\"}") << QByteArray("application/json")
                                        << false << false << QSize();
    QTest::newRow("html page") << 200 << QByteArray("<html><body>Not here</body></html>") << QByteArray("text/html")
                               << false << false << QSize();
    QTest::newRow("broken svg") << 200 << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect") << QByteArray("image/svg+xml")
                                << false << false << QSize();
    // An empty body with an image type must fail rather than yield an empty picture.
    QTest::newRow("empty body") << 200 << QByteArray() << QByteArray("image/png") << false << false << QSize();
}

void TestNetworkImageLoader::decodesWhatTheServerSends()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(bool, ok);
    QFETCH(bool, svg);
    QFETCH(QSize, size);

    TestApp app;
    TestHttpServer& server = app.server();
    // One route per test keeps the request count exact: every GET on this path gets the row's
    // status, body and type.
    server.on(QStringLiteral("GET /uploads/figure"), {status, body, contentType});
    NetworkImageLoader loader;

    const Task<PictureResult> task = loader.load(server.origin() + QStringLiteral("/uploads/figure"));
    QVERIFY(finishes(task));
    QCOMPARE(task.result().ok(), ok);
    QCOMPARE(server.requests().size(), 1);
    // Image fetches must not carry an Authorization header.
    QVERIFY(!server.lastRequest().hasHeader("Authorization"));
    // A failure must carry a non-empty message and leave no cache entry behind, so a later load
    // tries again.
    if (!ok) {
        QVERIFY(!task.result().error().isEmpty());
        QVERIFY(!loader.cached(server.origin() + QStringLiteral("/uploads/figure")));
        return;
    }
    QCOMPARE(task.result().value().isSvg(), svg);
    // The natural size is compared as QSizeF. For example, the png row expects 30 x 20.
    QCOMPARE(task.result().value().naturalSize(), QSizeF(size));
}

void TestNetworkImageLoader::concurrentRequestsShareOneFetch()
{
    TestApp app;
    TestHttpServer& server = app.server();
    server.on(QStringLiteral("GET /uploads/a.png"), {200, pngBytes({10, 10}, Qt::green), "image/png", 200});
    NetworkImageLoader loader;
    const QString url = server.origin() + QStringLiteral("/uploads/a.png");

    // Both loads start before the event loop turns, so the second must join the first's fetch.
    // fetchCount and the server log both stay at one.
    const Task<PictureResult> first = loader.load(url);
    const Task<PictureResult> second = loader.load(url);
    QVERIFY(finishes(first));
    QVERIFY(finishes(second));
    QVERIFY(first.result().ok());
    QVERIFY(second.result().ok());
    QCOMPARE(loader.fetchCount(), 1);
    QCOMPARE(server.requests().size(), 1);
}

void TestNetworkImageLoader::cacheServesLaterUsesAndFailuresAreNotCached()
{
    TestApp app;
    TestHttpServer& server = app.server();
    server.on(QStringLiteral("GET /uploads/a.svg"), {200, smallSvg, "image/svg+xml"});
    NetworkImageLoader loader;
    const QString url = server.origin() + QStringLiteral("/uploads/a.svg");

    // The first load fills the cache. The second returns an already finished task and makes no new
    // request.
    QVERIFY(finishes(loader.load(url)));
    const Task<PictureResult> again = loader.load(url);
    QVERIFY(again.isFinished());   // straight from the cache, no turn of the event loop
    QVERIFY(again.result().ok());
    QVERIFY(loader.cached(url));
    QCOMPARE(server.requests().size(), 1);

    const QString missing = server.origin() + QStringLiteral("/uploads/missing.png");
    // A 404 is not cached: each load of the missing path reaches the server, which takes the count
    // from 1 to 3.
    QVERIFY(finishes(loader.load(missing)));
    QVERIFY(finishes(loader.load(missing)));
    QCOMPARE(server.requests().size(), 3);

    // clearCache drops the stored SVG, so the next load fetches again and the count reaches 4.
    loader.clearCache();
    QVERIFY(finishes(loader.load(url)));
    QCOMPARE(server.requests().size(), 4);
}

void TestNetworkImageLoader::refusedConnectionFails()
{
    TestEnvironment environment;
    NetworkImageLoader loader;
    // closedBaseUrl names an address where nothing listens. chop(4) removes its last four
    // characters to leave the origin that the path is appended to.
    QString origin = TestHttpServer::closedBaseUrl();
    origin.chop(4);
    const Task<PictureResult> task = loader.load(origin + QStringLiteral("/uploads/a.png"));
    QVERIFY(finishes(task));
    QVERIFY(!task.result().ok());

    // A relative URL without scheme or host must fail synchronously: the task is already finished
    // when load returns.
    const Task<PictureResult> notAnAddress = loader.load(QStringLiteral("uploads/a.png"));
    QVERIFY(notAnAddress.isFinished());
    QVERIFY(!notAnAddress.result().ok());
}

void TestNetworkImageLoader::markupIsRenderedWithoutRequest()
{
    // fromMarkup decodes SVG text without any request. Truncated or non-SVG text gives a failed
    // result.
    const PictureResult good = NetworkImageLoader::fromMarkup(smallSvg);
    QVERIFY(good.ok());
    QCOMPARE(good.value().naturalSize(), QSizeF(40, 20));
    QVERIFY(!NetworkImageLoader::fromMarkup("<svg><path d=").ok());
    QVERIFY(!NetworkImageLoader::fromMarkup("not markup").ok());
}

void TestNetworkImageLoader::paintsContainFittedAndCentred()
{
    // containRect scales the natural size uniformly to fit the target and centres it. 40 x 20 into
    // 100 x 100 scales by 2.5 to 100 x 50, so y = (100 - 50)/2 = 25. 10 x 40 into the square at
    // (10, 10) scales by 2.5 to 25 x 100, so x = 10 + (100 - 25)/2 = 47.5.
    QCOMPARE(Picture::containRect({40, 20}, QRectF(0, 0, 100, 100)), QRectF(0, 25, 100, 50));
    QCOMPARE(Picture::containRect({10, 40}, QRectF(10, 10, 100, 100)), QRectF(47.5, 10, 25, 100));
    // A zero natural size gives an empty rectangle.
    QVERIFY(Picture::containRect({0, 0}, QRectF(0, 0, 100, 100)).isEmpty());

    QImage canvas(100, 100, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    NetworkImageLoader::fromMarkup(smallSvg).value().paint(painter, canvas.rect());
    painter.end();
    // Fitted into 100 x 100, the 40 x 20 drawing covers y 25 to 75, so (50, 50) is blue.
    QCOMPARE(canvas.pixelColor(50, 50), QColor(Qt::blue));
    QCOMPARE(canvas.pixelColor(50, 10).alpha(), 0);   // above the fitted drawing
}

// Features of SVG as vector editors and diagram tools write it. Each fixture
// paints one green square per feature; the rows marked not honoured are what
// this QtSvg draws wrong, kept so that a newer QtSvg shows up as a change.
void TestNetworkImageLoader::svgFeaturesOfExportedDrawings_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("shows");      // whether green must show (false: must stay hidden)
    QTest::addColumn<bool>("honoured");   // whether this QtSvg gets it right

    // Column and row name the 50-pixel cell in which the fixture draws that feature's square.
    const QString styled = QStringLiteral("styled_drawing.svg");
    QTest::newRow("style sheet: class") << styled << 0 << 0 << true << true;
    QTest::newRow("style sheet: id") << styled << 1 << 0 << true << true;
    QTest::newRow("style sheet: descendant") << styled << 2 << 0 << true << true;
    QTest::newRow("rgb() colour") << styled << 3 << 0 << true << true;
    QTest::newRow("style attribute") << styled << 4 << 0 << true << true;
    QTest::newRow("style sheet: two classes") << styled << 5 << 0 << true << true;
    QTest::newRow("custom property var()") << styled << 6 << 0 << true << false;
    QTest::newRow("stroke from a class") << styled << 7 << 0 << true << true;
    QTest::newRow("inherited fill, translate") << styled << 0 << 1 << true << true;
    QTest::newRow("matrix transform") << styled << 1 << 1 << true << true;
    QTest::newRow("rotate about a point") << styled << 2 << 1 << true << true;
    QTest::newRow("transform list") << styled << 3 << 1 << true << true;
    QTest::newRow("use with xlink:href") << styled << 4 << 1 << true << true;
    QTest::newRow("use with href") << styled << 5 << 1 << true << true;
    QTest::newRow("symbol with view box") << styled << 6 << 1 << true << false;
    QTest::newRow("display:none from a class") << styled << 0 << 2 << false << true;
    QTest::newRow("rule after a custom property") << styled << 1 << 2 << true << false;

    const QString nested = QStringLiteral("nested_svg.svg");
    QTest::newRow("outer drawing beside a nested svg") << nested << 0 << 0 << true << true;
    QTest::newRow("nested svg") << nested << 1 << 0 << true << true;
    // This row expects an empty cell yet is marked not honoured, so a green-free cell here would
    // show up as an unexpected pass.
    QTest::newRow("nothing else beside a nested svg") << nested << 4 << 3 << false << false;

    const QString geometry = QStringLiteral("geometry_figure.svg");
    QTest::newRow("marker-end") << geometry << 0 << 0 << true << false;
    QTest::newRow("linear gradient") << geometry << 1 << 0 << true << true;
    QTest::newRow("clip path: inside") << geometry << 0 << 3 << true << true;
    QTest::newRow("clip path: outside stays clear") << geometry << 0 << 4 << false << false;
    QTest::newRow("radial gradient") << geometry << 3 << 0 << true << true;
    QTest::newRow("pattern fill") << geometry << 4 << 0 << true << false;
    QTest::newRow("dashed stroke") << geometry << 5 << 0 << true << true;
    QTest::newRow("text") << geometry << 0 << 1 << true << true;
    QTest::newRow("text-anchor middle") << geometry << 1 << 1 << true << true;
    QTest::newRow("text-anchor end") << geometry << 2 << 1 << true << true;
    QTest::newRow("tspan fill") << geometry << 3 << 1 << true << true;
    QTest::newRow("tspan with x, y") << geometry << 4 << 1 << true << false;
    QTest::newRow("dominant-baseline") << geometry << 5 << 1 << true << true;
    QTest::newRow("font shorthand") << geometry << 6 << 1 << true << true;
    QTest::newRow("text transform") << geometry << 7 << 1 << true << true;

    const QString diagram = QStringLiteral("diagram_export.svg");
    QTest::newRow("switch fallback") << diagram << 0 << 0 << true << true;
    QTest::newRow("filter") << diagram << 1 << 0 << true << false;
    QTest::newRow("rgba() colour") << diagram << 2 << 0 << true << false;
    QTest::newRow("opacity") << diagram << 3 << 0 << true << true;
    QTest::newRow("mask: inside") << diagram << 0 << 3 << true << true;
    QTest::newRow("mask: outside stays clear") << diagram << 0 << 4 << false << false;
    QTest::newRow("path") << diagram << 5 << 0 << true << true;
    QTest::newRow("eight-digit colour") << diagram << 6 << 0 << true << false;
    QTest::newRow("fill from group style") << diagram << 7 << 0 << true << true;
}

void TestNetworkImageLoader::svgFeaturesOfExportedDrawings()
{
    QFETCH(QString, file);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(bool, shows);
    QFETCH(bool, honoured);

    // decode is given an explicit SVG content type, with no network involved. A decode failure
    // stops the row and prints the loader's error text.
    const PictureResult picture = NetworkImageLoader::decode(fixture(file), "image/svg+xml");
    QVERIFY2(picture.ok(), qPrintable(picture.error()));
    // The 400 x 300 canvas is the grid that greenPixels assumes: 8 columns by 6 rows of 50-pixel
    // cells.
    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    picture.value().paint(painter, image.rect());
    painter.end();

    // Setting KORVANI_SAVE_PROBES saves each rendering as a PNG in /tmp, named after the fixture,
    // for inspection by eye.
    if (qEnvironmentVariableIsSet("KORVANI_SAVE_PROBES"))
        image.save(QStringLiteral("/tmp/probe_%1").arg(file).replace(QLatin1String(".svg"), QLatin1String(".png")));
    const int green = greenPixels(image, column, row);
    // QEXPECT_FAIL with Continue marks the next check as an expected failure and carries on. If
    // that check passes, QtTest reports an unexpected pass and the test fails, so a QtSvg that
    // starts honouring the feature is noticed.
    if (!honoured)
        QEXPECT_FAIL("", "not honoured by this QtSvg", Continue);
    // A shown feature needs at least 150 of the cell's 2500 pixels to be green; a hidden one must
    // leave none.
    if (shows)
        QVERIFY2(green >= 150, qPrintable(QStringLiteral("%1 green pixels").arg(green)));
    else
        QVERIFY2(green == 0, qPrintable(QStringLiteral("%1 green pixels").arg(green)));
}

// QTEST_MAIN supplies main(), which creates the application object and runs each private slot. The
// moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestNetworkImageLoader)
#include "tst_network_image_loader.moc"
