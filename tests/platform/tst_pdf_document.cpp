/*
 * Tests PdfDocument, PdfPageGeometry, PdfPageMapping and pdfFromPhotos against qpdf and QtPdf.
 * Input PDFs are built in memory with qpdf (madeWithQpdf, with optional edits to the object tree
 * before writing) or with QPdfWriter, or read from worksheet fixture files. Each is opened with
 * PdfDocument::open, marked with appendLines, addMarkup and addNote, and saved. The saved file is
 * then either read back object by object through qpdf, or rendered with QtPdf before and after
 * marking and compared pixel by pixel with where the marks were drawn. store writes bytes into a
 * temporary folder first, because the qpdf tool and QtPdf are given file paths.
 */
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_page_geometry.h"
#include "platform/pdf/photo_pdf.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <optional>
#include <utility>

// The document layer against the real libraries: documents made here with
// qpdf and QPdfWriter (and the local back-end's worksheet files) are marked,
// saved, rendered with QtPdf and read back with qpdf.

using Handle = QPDFObjectHandle;
// Registers the type so it can be a QTest data column read by QFETCH; the same is done for
// PageSpec further down.
Q_DECLARE_METATYPE(PdfPageGeometry)

namespace {

// Writes a rectangle as a PDF array of left, top, right, bottom, which in PDF's y-up space are x0,
// y0, x1, y1; for example QRectF(0, 0, 595, 842) gives [0 0 595 842].
std::string boxText(const QRectF& box)
{
    return QStringLiteral("[%1 %2 %3 %4]").arg(box.left()).arg(box.top()).arg(box.right()).arg(box.bottom()).toStdString();
}

// configure runs before write(), so it can set writer options such as encryption;
// QByteArray(pointer, size) copies the bytes, so the result outlives writer and its buffer.
QByteArray written(QPDF& pdf, const std::function<void(QPDFWriter&)>& configure = {})
{
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    if (configure)
        configure(writer);
    writer.write();
    const auto buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

struct PageSpec {
    // cropBox and rotate left empty mean the page gets no such key; content becomes the page's
    // content stream.
    QRectF mediaBox;  // null: none on the page
    std::optional<QRectF> cropBox;
    std::optional<int> rotate;
    std::string content;
};

// Grey lines every 40 points over the MediaBox and a blue block: drawing in
// every colour but red.
std::string gridOver(const QRectF& box)
{
    // "G" sets a grey stroke and "w" a 0.6-point width; lines are 40 points apart from the box's
    // low edge, so x from 0 to 595 gives lines at 0, 40, ..., 560.
    std::string content = "0.55 G 0.6 w\n";
    for (double x = box.left(); x <= box.right(); x += 40)
        content += QStringLiteral("%1 %2 m %1 %3 l S\n").arg(x).arg(box.top()).arg(box.bottom()).toStdString();
    for (double y = box.top(); y <= box.bottom(); y += 40)
        content += QStringLiteral("%1 %2 m %3 %2 l S\n").arg(box.left()).arg(y).arg(box.right()).toStdString();
    // The blue rectangle is 90 by 60 points, placed 60 and 80 points in from the box's lower-left
    // corner.
    return content + QStringLiteral("0.15 0.35 0.85 rg %1 %2 90 60 re f\n").arg(box.left() + 60).arg(box.top() + 80).toStdString();
}

// Each page starts from a dictionary with empty resources, and a null mediaBox leaves /MediaBox
// out; finish runs after every page is added and before writing, for edits that PageSpec cannot
// express.
QByteArray madeWithQpdf(const QList<PageSpec>& pages, const std::function<void(QPDF&)>& finish = {})
{
    QPDF pdf;
    pdf.emptyPDF();
    QPDFPageDocumentHelper document(pdf);
    for (const PageSpec& spec : pages) {
        Handle page = Handle::parse("<< /Type /Page /Resources << >> >>");
        if (!spec.mediaBox.isNull())
            page.replaceKey("/MediaBox", Handle::parse(boxText(spec.mediaBox)));
        if (spec.cropBox)
            page.replaceKey("/CropBox", Handle::parse(boxText(*spec.cropBox)));
        if (spec.rotate)
            page.replaceKey("/Rotate", Handle::newInteger(*spec.rotate));
        page.replaceKey("/Contents", pdf.newStream(spec.content));
        // The page is made an indirect object before being added; false appends it after the pages
        // already added.
        document.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    }
    if (finish)
        finish(pdf);
    return written(pdf);
}

// A page of text written by Qt (its glyphs placed one by one).
QByteArray madeWithQt(const QPageSize& size, QPageLayout::Orientation orientation, const QStringList& lines)
{
    QByteArray bytes;
    QBuffer output(&bytes);
    output.open(QIODevice::WriteOnly);
    QPdfWriter writer(&output);
    writer.setPageSize(size);
    writer.setPageOrientation(orientation);
    writer.setPageMargins(QMarginsF(50, 50, 50, 50), QPageLayout::Point);
    // 72 dots per inch makes one painter unit one point, so the text positions and the frame are
    // in points inside the 50-point margins.
    writer.setResolution(72);
    QPainter painter(&writer);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(14);
    painter.setFont(font);
    qreal y = 30;
    for (const QString& line : lines) {
        painter.drawText(QPointF(10, y), line);
        y += 40;
    }
    painter.setPen(QPen(QColor(40, 40, 40), 2));
    // width() and height() are the painted area inside the margins, so the 2-point frame traces
    // its border.
    painter.drawRect(QRectF(0, 0, writer.width() - 1, writer.height() - 1));
    painter.end();
    return bytes;
}

// Equal within 0.01 points each way, enough for page sizes read back from a file.
bool closeTo(const QSizeF& a, const QSizeF& b)
{
    return std::abs(a.width() - b.width()) < 0.01 && std::abs(a.height() - b.height()) < 0.01;
}

// Paints the render over white into an opaque RGB32 image, so transparent pixels compare as white
// paper in the checks below.
QImage onWhite(const QImage& rendered)
{
    QImage page(rendered.size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter(&page).drawImage(0, 0, rendered);
    return page;
}

// The thresholds allow for anti-aliasing: red is the 255, 0, 0 stroke colour, and yellow covers
// the highlight and note colours used below.
bool isRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 70 && qBlue(c) < 70; }
bool isYellow(QRgb c) { return qRed(c) > 200 && qGreen(c) > 170 && qBlue(c) < 130; }
bool isLight(QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200; }
// Two colours differ when any channel is more than 40 apart.
bool differs(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))}) > 40;
}

// Projects p onto the line through a and b and clamps t to [0, 1] so the nearest point stays on
// the segment; a zero-length segment measures from a. For example, p (5, 5) against (0, 0)–(10, 0)
// gives t 0.5, nearest point (5, 0) and distance 5.
double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + ab * t;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// What is drawn on a page, in the pixels of its rendering.
struct Marks {
    // All in pixels of the rendered page, y down from its top as shown.
    QList<QPolygonF> strokes;
    QRectF highlight;
    QRectF note;
};

// Marks are placed at fixed fractions of the rendered size, so they fall at the same spots on any
// page size or rotation. On an 893 by 1263 pixel A4 render, the first stroke starts at (53.58,
// 63.15); the note is a square of noteIconSize points scaled to pixels.
Marks marksFor(const QSizeF& rendered, double pixelsPerPoint)
{
    const auto at = [&](double u, double v) { return QPointF(u * rendered.width(), v * rendered.height()); };
    Marks marks;
    marks.strokes = {QPolygonF{at(0.06, 0.05), at(0.3, 0.2), at(0.45, 0.09)}, QPolygonF{at(0.6, 0.58), at(0.92, 0.93)},
                     QPolygonF{at(0.1, 0.8), at(0.1, 0.95), at(0.4, 0.95)}};
    marks.highlight = QRectF(at(0.15, 0.44), at(0.55, 0.47));
    marks.note = QRectF(at(0.75, 0.28), QSizeF(1, 1) * PdfDocument::noteIconSize * pixelsPerPoint);
    return marks;
}

// Labels a failure message with the page and the pixel concerned.
QString where(const QString& page, const QPoint& pixel)
{
    return QStringLiteral("%1 at pixel (%2, %3)").arg(page).arg(pixel.x()).arg(pixel.y());
}

} // namespace

Q_DECLARE_METATYPE(PageSpec)

class PdfDocumentTest : public QObject {
    Q_OBJECT

private:
    // Deleted with its files when the test object goes away; m_files numbers the files so each
    // call to store writes a new one.
    QTemporaryDir m_folder;
    int m_files = 0;

    // Returns an empty path if the bytes cannot be written in full, so the load or check that uses
    // it fails.
    QString store(const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(QStringLiteral("file-%1.pdf").arg(++m_files));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }

    // `qpdf --check` on a saved file; skipped, once said, without the tool.
    void expectQpdfCheckPasses(const QByteArray& bytes)
    {
        // static, so the tool is looked up once per run; told is set by std::exchange, which
        // returns its old value, so the warning is printed only on the first skip.
        static const QString tool = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
        if (tool.isEmpty()) {
            static bool told = false;
            if (!std::exchange(told, true))
                qWarning("Skipping qpdf --check: the qpdf tool is not installed (Debian package qpdf).");
            return;
        }
        QProcess check;
        check.start(tool, {QStringLiteral("--check"), store(bytes)});
        // Allows 30 seconds; a non-zero exit fails with qpdf's combined output as the message.
        QVERIFY(check.waitForFinished(30000));
        QVERIFY2(check.exitStatus() == QProcess::NormalExit && check.exitCode() == 0,
                 qPrintable(QString::fromLocal8Bit(check.readAllStandardOutput() + check.readAllStandardError())));
    }

    void loadWithQtPdf(QPdfDocument& document, const QByteArray& bytes)
    {
        // A failed QCOMPARE returns from this helper only, so callers go on, but the test is
        // already marked as failed.
        QCOMPARE(document.load(store(bytes)), QPdfDocument::Error::None);
    }

private Q_SLOTS:
    void mapping_data()
    {
        QTest::addColumn<PdfPageGeometry>("page");
        // Crop box corners (x0, y0, x1, y1) shown at the rendered page's top
        // left and top right, by rotation: a quarter turn clockwise each.
        QTest::addColumn<QPointF>("topLeft");
        QTest::addColumn<QPointF>("topRight");
        // One MediaBox at the origin, and one offset with a negative x and a raised bottom, so the
        // mapping cannot assume a box at 0, 0.
        const QRectF mediaBoxes[] = {QRectF(0, 0, 595, 842), QRectF(-30, 120, 612, 792)};
        for (const int rotation : {0, 90, 180, 270})
            for (const QRectF& media : mediaBoxes)
                for (const bool cropped : {false, true}) {
                    // A 310 by 420 crop, 40 and 300 points in from the MediaBox's corner, so its
                    // centre is not the MediaBox's centre.
                    const std::optional<QRectF> crop =
                        cropped ? std::optional(QRectF(media.left() + 40, media.top() + 300, 310, 420)) : std::nullopt;
                    const PdfPageGeometry page = PdfPageGeometry::fromPageValues(media, crop, rotation);
                    const QRectF& b = page.cropBox;
                    // QRectF's top() is the smaller y, which in PDF user space is the lower edge;
                    // hence lowerLeft uses top().
                    const QPointF lowerLeft(b.left(), b.top()), upperLeft(b.left(), b.bottom());
                    const QPointF lowerRight(b.right(), b.top()), upperRight(b.right(), b.bottom());
                    // Row r is for rotation r × 90. Upright, the shown top edge runs from
                    // upperLeft to upperRight; a quarter turn clockwise shows the left edge on
                    // top, running from lowerLeft to upperLeft, and so on round.
                    const QPointF corners[4][2] = {{upperLeft, upperRight}, {lowerLeft, upperLeft},
                                                   {lowerRight, lowerLeft}, {upperRight, lowerRight}};
                    // 4 rotations × 2 MediaBoxes × cropped or not gives 16 rows.
                    QTest::addRow("rotate %d, MediaBox %s, %s", rotation, media.left() == 0 ? "at 0,0" : "offset",
                                  cropped ? "CropBox inside" : "no CropBox")
                        << page << corners[rotation / 90][0] << corners[rotation / 90][1];
                }
    }

    void mapping()
    {
        QFETCH(PdfPageGeometry, page);
        QFETCH(QPointF, topLeft);
        QFETCH(QPointF, topRight);
        const QSizeF points = page.displayedSize();
        // Quarter turns swap width and height; half turns do not.
        QCOMPARE(points, page.rotation % 180 ? page.cropBox.size().transposed() : page.cropBox.size());

        // 1.75 pixels per point, a scale that is not a whole number.
        const QSizeF rendered = points * 1.75;
        const auto near = [](const QPointF& a, const QPointF& b) { return QLineF(a, b).length() < 1e-6; };
        QVERIFY(near(PdfPageMapping::toUserSpace(page, rendered, {0, 0}), topLeft));
        QVERIFY(near(PdfPageMapping::toUserSpace(page, rendered, {rendered.width(), 0}), topRight));
        // The opposite corners: the crop box's centre is the rendered centre.
        const QPointF centre = page.cropBox.center();
        // The rendered bottom-right corner is topLeft reflected through the centre, that is centre
        // × 2 − topLeft.
        QVERIFY(near(PdfPageMapping::toUserSpace(page, rendered, {rendered.width(), rendered.height()}), centre * 2 - topLeft));
        QVERIFY(near(PdfPageMapping::toUserSpace(page, rendered, {rendered.width() / 2, rendered.height() / 2}), centre));
        // A point of user space back onto the rendered page, and a rectangle both ways.
        const QPointF inside(page.cropBox.left() + 17, page.cropBox.top() + 210);
        QVERIFY(near(PdfPageMapping::toUserSpace(page, rendered, PdfPageMapping::toRendered(page, rendered, inside)), inside));
        const QRectF shown(40, 60, 120, 30);
        const QRectF user = PdfPageMapping::toUserSpace(page, rendered, shown);
        // 120 by 30 pixels is 120/1.75 by 30/1.75 points, about 68.6 by 17.1, with the sides
        // swapped on quarter turns.
        QCOMPARE(user.size(), page.rotation % 180 ? QSizeF(30, 120) / 1.75 : QSizeF(120, 30) / 1.75);
        // Pixels 40..160 by 60..90 lie inside even the smallest render here, the 310 by 420 crop
        // at 1.75, so the result must stay within the crop box.
        QVERIFY(page.cropBox.contains(user));
        const QRectF back = PdfPageMapping::toRendered(page, rendered, user);
        QVERIFY(near(back.topLeft(), shown.topLeft()) && near(back.bottomRight(), shown.bottomRight()));
    }

    // The boxes and rotation as read from the file, against the page size
    // QtPdf reports for the same page.
    void geometryAsViewersRead_data()
    {
        QTest::addColumn<PageSpec>("spec");
        QTest::addColumn<QString>("inheritedFromTree");  // keys put on the page tree's root instead
        QTest::addColumn<PdfPageGeometry>("expected");
        // Builds the expected geometry directly, with no normalising.
        const auto geometry = [](QRectF media, QRectF crop, int rotation) { return PdfPageGeometry{media, crop, rotation}; };
        const QRectF a4(0, 0, 595, 842);
        QTest::newRow("plain A4") << PageSpec{a4, {}, {}, {}} << QString() << geometry(a4, a4, 0);
        // The spec leaves /MediaBox out; the body finds this row by its tag and writes [595 842 0
        // 0], whose reversed corners must read as plain A4.
        QTest::newRow("MediaBox corners reversed") << PageSpec{{}, {}, {}, {}} << QString() << geometry(a4, a4, 0);
        // With no MediaBox anywhere, the page is read as 612 by 792.
        QTest::newRow("no MediaBox: US Letter")
            << PageSpec{{}, {}, {}, {}} << QString() << geometry(QRectF(0, 0, 612, 792), QRectF(0, 0, 612, 792), 0);
        // Rotation is taken modulo 360 (-90 becomes 270, 450 becomes 90), and a value that is not
        // a multiple of 90, such as 45, reads as 0.
        QTest::newRow("rotate -90") << PageSpec{a4, {}, -90, {}} << QString() << geometry(a4, a4, 270);
        QTest::newRow("rotate 450") << PageSpec{a4, {}, 450, {}} << QString() << geometry(a4, a4, 90);
        QTest::newRow("rotate 45") << PageSpec{a4, {}, 45, {}} << QString() << geometry(a4, a4, 0);
        // The CropBox spans x −50..300 and y 100..900; clipped to the 600 by 800 MediaBox it
        // becomes x 0..300 and y 100..800, that is QRectF(0, 100, 300, 700).
        QTest::newRow("CropBox partly outside the MediaBox")
            << PageSpec{QRectF(0, 0, 600, 800), QRectF(-50, 100, 350, 800), 90, {}} << QString()
            << geometry(QRectF(0, 0, 600, 800), QRectF(0, 100, 300, 700), 90);
        // [10 20 510 320] is QRectF(10, 20, 500, 300); the page has neither key of its own, so
        // only inheritance can supply them.
        QTest::newRow("MediaBox and Rotate inherited from the page tree")
            << PageSpec{{}, {}, {}, {}} << QStringLiteral("<< /MediaBox [10 20 510 320] /Rotate 270 >>")
            << geometry(QRectF(10, 20, 500, 300), QRectF(10, 20, 500, 300), 270);
    }

    void geometryAsViewersRead()
    {
        QFETCH(PageSpec, spec);
        QFETCH(QString, inheritedFromTree);
        QFETCH(PdfPageGeometry, expected);
        // Every row gets the same small blue square, so each page has some content.
        spec.content = "0 0 1 rg 10 10 50 50 re f\n";
        const bool reversed = QByteArray(QTest::currentDataTag()).contains("reversed");
        const QByteArray bytes = madeWithQpdf({spec}, [&](QPDF& pdf) {
            Handle page = QPDFPageDocumentHelper(pdf).getAllPages().front().getObjectHandle();
            if (reversed)
                page.replaceKey("/MediaBox", Handle::parse("[595 842 0 0]"));
            if (!inheritedFromTree.isEmpty()) {
                // The keys are copied onto the root of the page tree, the /Pages object that the
                // catalog points to.
                Handle tree = pdf.getRoot().getKey("/Pages");
                for (const auto& [key, value] : Handle::parse(inheritedFromTree.toStdString()).getDictAsMap())
                    tree.replaceKey(key, value);
            }
        });
        const auto opened = PdfDocument::open(bytes);
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
        QCOMPARE(opened.value()->pageCount(), 1);
        const PdfPageGeometry page = opened.value()->page(0);
        QCOMPARE(page, expected);

        QPdfDocument viewer;
        loadWithQtPdf(viewer, bytes);
        // QtPdf reports the size as shown, already turned, and it must match displayedSize within
        // 0.01 points.
        QVERIFY(closeTo(viewer.pagePointSize(0), page.displayedSize()));
    }

    void unreadableFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");  // a part of the error; empty: the file opens after repair
        const QByteArray good = madeWithQpdf({{QRectF(0, 0, 595, 842), {}, {}, "0 0 1 rg 0 0 50 50 re f\n"},
                                              {QRectF(0, 0, 595, 842), {}, {}, "0 g 0 0 10 10 re f\n"}});
        QTest::newRow("empty") << QByteArray() << QStringLiteral("The file is empty.");
        QTest::newRow("not a PDF") << QByteArray("Dear tutor, here is my homework.\n")
                                   << QStringLiteral("This PDF could not be read");
        QTest::newRow("a header and nothing else") << QByteArray("%PDF-1.7\n%%EOF\n")
                                                   << QStringLiteral("This PDF could not be read");
        // /Pages points at object 2, which is the number 42 rather than a page tree.
        QTest::newRow("page tree that is a number")
            << QByteArray("%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n2 0 obj 42 endobj\n"
                          "trailer << /Root 1 0 R >>\n%%EOF\n")
            << QStringLiteral("This PDF has no pages.");
        QByteArray brokenOffsets = good;
        // 30 bytes past the last "xref" keyword falls among the table's entries; 40 bytes there
        // are overwritten with '7', so the offsets no longer match and the table has to be rebuilt
        // for the file to open.
        const qsizetype xref = brokenOffsets.lastIndexOf("xref");
        brokenOffsets.replace(xref + 30, 40, QByteArray(40, '7'));
        QTest::newRow("cross-reference table damaged (repaired)") << brokenOffsets << QString();
        QPDF pdf;
        // "good" is only the name qpdf uses for this input in its messages.
        pdf.processMemoryFile("good", good.constData(), size_t(good.size()));
        const QByteArray locked = written(pdf, [](QPDFWriter& writer) {
            // R6 encryption with a user password, so the file cannot be opened without it.
            writer.setR6EncryptionParameters("secret", "owner", true, true, true, true, true, true, qpdf_r3p_full, true);
        });
        QTest::newRow("password") << locked << QStringLiteral("This PDF is protected by a password.");
    }

    void unreadableFilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const auto opened = PdfDocument::open(bytes);
        // A non-empty error is a prefix that the message must start with.
        if (!error.isEmpty()) {
            QVERIFY(!opened.ok());
            QVERIFY2(opened.error().startsWith(error), qPrintable(opened.error()));
            return;
        }
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
        QCOMPARE(opened.value()->pageCount(), 2);
        // The repaired file must still hold both pages, take a line on page index 1, and save into
        // a file that qpdf --check accepts.
        QVERIFY(opened.value()->appendLines(1, {QPolygonF{{10, 10}, {100, 100}}}, Qt::red, 3));
        const auto saved = opened.value()->save();
        QVERIFY2(saved.ok(), qPrintable(saved.error()));
        expectQpdfCheckPasses(saved.value());
    }

    // Strokes, a highlight and a note drawn at known places of each page as
    // it is shown come out there, and nothing else on the page changes.
    void marksLandWhereTheyWereDrawn_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // a4 is A4 in exact points; letterLandscape gives the second page a wider-than-tall
        // MediaBox with no /Rotate.
        const QRectF a4(0, 0, 595.28, 841.89), letterLandscape(0, 0, 792, 612);
        // Content that leaves a scaled state saved, and content that restores
        // more than it saved before scaling at the top level.
        const std::string leavesStateOpen = "q 0.5 0 0 0.5 0 0 cm 0.2 0.6 0.3 rg 100 100 200 200 re f\n";
        const std::string restoresTooMuch = "Q Q 2 0 0 2 0 0 cm 0.2 0.6 0.3 rg 30 30 60 60 re f\n";
        QTest::newRow("A4 portrait and Letter landscape, unbalanced content")
            << madeWithQpdf({{a4, {}, {}, gridOver(a4) + leavesStateOpen},
                             {letterLandscape, {}, {}, gridOver(letterLandscape) + restoresTooMuch}});
        const QRectF offset(30, -40, 612, 792);
        const QRectF inside(80, 10, 420, 690);
        QList<PageSpec> turned;
        for (const int rotation : {90, 180, 270})
            turned.append({offset, inside, rotation, gridOver(offset) + leavesStateOpen});
        turned.append({QRectF(0, 0, 842, 595), {}, 90, gridOver(QRectF(0, 0, 842, 595)) + restoresTooMuch});
        QTest::newRow("rotated 90, 180, 270, offset MediaBox, CropBox inside") << madeWithQpdf(turned);
        QTest::newRow("CropBox off the centre")
            << madeWithQpdf({{a4, QRectF(40, 300, 360, 520), {}, gridOver(a4)}});
        QTest::newRow("A4 portrait text (QPdfWriter)")
            << madeWithQt(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                          {QStringLiteral("The hypotenuse is the longest side of a right triangle."),
                           QStringLiteral("x\u00b2 + 5x + 6 = (x + 2)(x + 3)")});
        QTest::newRow("Letter landscape text (QPdfWriter)")
            << madeWithQt(QPageSize(QPageSize::Letter), QPageLayout::Landscape, {QStringLiteral("Page two, turned.")});
        // The local back-end's worksheet submissions.
        const QDir fixtures(QStringLiteral(KORVANI_SOURCE_DIR "/devserver/fixtures/uploads/worksheets"));
        const QStringList names = fixtures.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
        // Fewer than seven files fails here, so a folder that cannot be found is not passed over
        // with no rows.
        QVERIFY(names.size() >= 7);
        for (const QString& name : names) {
            QFile file(fixtures.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QTest::addRow("back-end's %s", qPrintable(name)) << file.readAll();
        }
    }

    void marksLandWhereTheyWereDrawn()
    {
        QFETCH(QByteArray, bytes);
        const auto opened = PdfDocument::open(bytes);
        QVERIFY2(opened.ok(), qPrintable(opened.error()));
        PdfDocument& document = *opened.value();
        const double scale = 1.5;  // pixels per point
        QList<Marks> drawn;
        for (int i = 0; i < document.pageCount(); ++i) {
            const PdfPageGeometry page = document.page(i);
            // The rendered size is rounded to whole pixels, and the same rounded size is used to
            // render below, so marks mapped here line up with the images.
            const QSizeF rendered = (page.displayedSize() * scale).toSize();
            const Marks marks = marksFor(rendered, scale);
            QList<QPolygonF> lines;
            for (const QPolygonF& stroke : marks.strokes)
                lines.append(PdfPageMapping::renderedToUser(page, rendered).map(stroke));
            QVERIFY(document.appendLines(i, lines, QColor(255, 0, 0), 3));
            QVERIFY(document.addMarkup(i, PdfDocument::Markup::Highlight,
                                       {PdfPageMapping::toUserSpace(page, rendered, marks.highlight)},
                                       QColor(255, 235, 59), QStringLiteral("highlighted")));
            // The note is anchored at the top-left corner of its square as shown.
            QVERIFY(document.addNote(i, PdfPageMapping::toUserSpace(page, rendered, marks.note.topLeft()),
                                     QStringLiteral("See me"), QColor(255, 193, 7)));
            drawn.append(marks);
        }
        const auto saved = document.save();
        QVERIFY2(saved.ok(), qPrintable(saved.error()));
        expectQpdfCheckPasses(saved.value());
        // Failures inside expectQpdfCheckPasses return only from that helper, so this check stops
        // the test before rendering a file that failed.
        if (QTest::currentTestFailed())
            return;

        QPdfDocument before, after;
        loadWithQtPdf(before, bytes);
        loadWithQtPdf(after, saved.value());
        QCOMPARE(after.pageCount(), document.pageCount());
        QPdfDocumentRenderOptions options;
        options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
        for (int i = 0; i < document.pageCount(); ++i) {
            const QString pageName = QStringLiteral("page %1").arg(i + 1);
            // Saving must not change any page's shown size.
            QVERIFY2(closeTo(after.pagePointSize(i), document.page(i).displayedSize()), qPrintable(pageName));
            const QSize size = (document.page(i).displayedSize() * scale).toSize();
            const QImage original = onWhite(before.render(i, size, options));
            const QImage marked = onWhite(after.render(i, size, options));
            const Marks& marks = drawn.at(i);
            // A 3-point line is 4.5 pixels wide at this scale; half of that, 2.25, plus 2 pixels
            // for anti-aliasing gives 4.25.
            const double reach = 1.5 * scale + 2;  // half the line's width, and 2 pixels
            const auto nearStroke = [&](const QPointF& p) {
                for (const QPolygonF& stroke : marks.strokes)
                    for (qsizetype k = 1; k < stroke.size(); ++k)
                        if (distanceToSegment(p, stroke.at(k - 1), stroke.at(k)) <= reach)
                            return true;
                return false;
            };
            const QRectF highlightZone = marks.highlight.adjusted(-2, -2, 2, 2);
            const QRectF noteZone = marks.note.adjusted(-2, -2, 2, 2);
            int lightUnderHighlight = 0, yellowUnderHighlight = 0, changedInNote = 0;
            for (int y = 0; y < size.height(); ++y) {
                const auto* was = reinterpret_cast<const QRgb*>(original.constScanLine(y));
                const auto* now = reinterpret_cast<const QRgb*>(marked.constScanLine(y));
                for (int x = 0; x < size.width(); ++x) {
                    // Each pixel is tested at its centre.
                    const QPointF p(x + 0.5, y + 0.5);
                    // Only red that is new, not present in the original render, must lie within
                    // reach of a stroke.
                    if (isRed(now[x]) && !isRed(was[x]) && !nearStroke(p))
                        QFAIL(qPrintable(where(pageName + QStringLiteral(": red away from every stroke"), {x, y})));
                    const bool changed = differs(was[x], now[x]);
                    // Any other change must be by a stroke or inside the highlight or note area
                    // grown by 2 pixels; this catches marks at the wrong scale or offset, and
                    // content moved by the save.
                    if (changed && !nearStroke(p) && !highlightZone.contains(p) && !noteZone.contains(p))
                        QFAIL(qPrintable(where(pageName + QStringLiteral(": changed away from every mark"), {x, y})));
                    // Only light paper, inside the highlight shrunk by 2 pixels and away from
                    // strokes, is counted, so dark text under the highlight does not count against
                    // it.
                    if (marks.highlight.adjusted(2, 2, -2, -2).contains(p) && isLight(was[x]) && !nearStroke(p)) {
                        ++lightUnderHighlight;
                        yellowUnderHighlight += isYellow(now[x]);
                    }
                    changedInNote += changed && marks.note.adjusted(2, 2, -2, -2).contains(p);
                }
            }
            for (const QPolygonF& stroke : marks.strokes)
                for (qsizetype k = 1; k < stroke.size(); ++k) {
                    const QPointF a = stroke.at(k - 1), b = stroke.at(k);
                    // Samples each segment every 2 pixels (a 100-pixel segment gives 50 steps and
                    // 51 points) and looks for red in a 5 by 5 window around each point; with 0
                    // steps only the start is tested.
                    const int steps = int(QLineF(a, b).length() / 2);
                    for (int s = 0; s <= steps; ++s) {
                        const QPointF p = a + (b - a) * (steps ? double(s) / steps : 0.0);
                        bool red = false;
                        for (int dy = -2; dy <= 2 && !red; ++dy)
                            for (int dx = -2; dx <= 2 && !red; ++dx) {
                                const QPoint q = p.toPoint() + QPoint(dx, dy);
                                red = marked.rect().contains(q) && isRed(marked.pixel(q));
                            }
                        if (!red)
                            QFAIL(qPrintable(where(pageName + QStringLiteral(": no red where the stroke was drawn"), p.toPoint())));
                    }
                }
            const double innerArea = marks.highlight.adjusted(2, 2, -2, -2).width() * marks.highlight.adjusted(2, 2, -2, -2).height();
            // More than a third of the inner highlight must be light paper, so the yellow count
            // rests on enough pixels.
            QVERIFY2(lightUnderHighlight > innerArea / 3, qPrintable(pageName));
            QVERIFY2(yellowUnderHighlight >= lightUnderHighlight * 0.95,
                     qPrintable(QStringLiteral("%1: %2 of %3 light pixels under the highlight are yellow")
                                    .arg(pageName).arg(yellowUnderHighlight).arg(lightUnderHighlight)));
            const QRectF noteInside = marks.note.adjusted(2, 2, -2, -2);
            // More than half the note's inner pixels must change, so the icon is drawn at its full
            // size where it was placed.
            QVERIFY2(changedInNote > noteInside.width() * noteInside.height() / 2, qPrintable(pageName));
        }
    }

    // The screens mark words found through QtPdf's text selection: its
    // rectangles, taken as points on the shown page, come out under the words.
    void highlightCoversSelectedWords()
    {
        const QByteArray bytes = madeWithQt(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                            {QStringLiteral("Mark the word hypotenuse in this line.")});
        QPdfDocument viewer;
        loadWithQtPdf(viewer, bytes);
        const QString text = viewer.getAllText(0).text();
        const int start = int(text.indexOf(QStringLiteral("hypotenuse")));
        QVERIFY(start >= 0);
        // The selection starts at the word's index in the page text and is 10 characters long, the
        // length of "hypotenuse".
        const QPdfSelection word = viewer.getSelectionAtIndex(0, start, 10);
        QRectF box;
        // Unites the bounding rectangles of every polygon in the selection into one box.
        for (const QPolygonF& bound : word.bounds())
            box = box.united(bound.boundingRect());
        QVERIFY(box.width() > 40);

        const auto opened = PdfDocument::open(bytes);
        QVERIFY(opened.ok());
        const PdfPageGeometry page = opened.value()->page(0);
        // The box is mapped as if from a render at displayedSize, one pixel per point, as the
        // comment above describes.
        QVERIFY(opened.value()->addMarkup(0, PdfDocument::Markup::Highlight,
                                          {PdfPageMapping::toUserSpace(page, page.displayedSize(), box)},
                                          QColor(255, 235, 59), word.text()));
        const auto saved = opened.value()->save();
        QVERIFY(saved.ok());
        expectQpdfCheckPasses(saved.value());
        QPdfDocument marked;
        loadWithQtPdf(marked, saved.value());
        const double scale = 2;
        const QSize size = (page.displayedSize() * scale).toSize();
        QPdfDocumentRenderOptions options;
        options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
        const QImage original = onWhite(viewer.render(0, size, options));
        const QImage image = onWhite(marked.render(0, size, options));
        // The box scaled from points into render pixels.
        const QRectF shown(box.topLeft() * scale, box.size() * scale);
        int ink = 0, yellow = 0, light = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QPointF p(x + 0.5, y + 0.5);
                const QRgb was = original.pixel(x, y), now = image.pixel(x, y);
                // Outside the box grown by 2 pixels nothing may change; inside it shrunk by 2,
                // dark pixels count as letters and light ones must turn yellow.
                if (!shown.adjusted(-2, -2, 2, 2).contains(p)) {
                    QVERIFY2(!differs(was, now), qPrintable(where(QStringLiteral("outside the word"), {x, y})));
                } else if (shown.adjusted(2, 2, -2, -2).contains(p)) {
                    ink += qGray(was) < 100;
                    light += isLight(was);
                    yellow += isLight(was) && isYellow(now);
                }
            }
        QVERIFY2(ink > 100, "the word's letters lie inside its selection rectangle");
        // Every light pixel inside the word's box must have turned yellow.
        QCOMPARE(yellow, light);
    }

    void annotationsReadBack()
    {
        // Page 1 upright with an annotation of its own; page 2 turned 90 on an offset MediaBox.
        const QByteArray bytes = madeWithQpdf(
            {{QRectF(0, 0, 595, 842), {}, {}, "0 g 50 700 200 20 re f\n"}, {QRectF(30, -40, 612, 792), {}, 90, ""}},
            [](QPDF& pdf) {
                // Gives page 1 a link annotation before PdfDocument opens the file, so new
                // annotations must be added alongside it.
                Handle first = QPDFPageDocumentHelper(pdf).getAllPages().front().getObjectHandle();
                first.replaceKey("/Annots", Handle::newArray({pdf.makeIndirectObject(Handle::parse(
                                                "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /Border [0 0 0] >>"))}));
            });
        const auto opened = PdfDocument::open(bytes);
        QVERIFY(opened.ok());
        PdfDocument& document = *opened.value();
        // Parentheses and a backslash, which a PDF literal string must escape.
        const QString tricky = QStringLiteral("Step 2 (sign) is wrong \\ see ) here");
        // Text outside ASCII, including a character beyond the 16-bit range and a newline, so the
        // string must be written as UTF-16.
        const QString foreign = QStringLiteral("\u221a2 \u2248 1.414 \u2014 \u062a\u0645\u0631\u06cc\u0646 \U0001F44D\nline two");
        QVERIFY(document.addMarkup(0, PdfDocument::Markup::Highlight, {QRectF(100, 200, 150, 14), QRectF(100, 180, 90, 14)},
                                   QColor(255, 235, 59), tricky));
        QVERIFY(document.addMarkup(0, PdfDocument::Markup::StrikeOut, {QRectF(60, 600, 100, 12)}, Qt::red));
        QVERIFY(document.addMarkup(1, PdfDocument::Markup::Underline, {QRectF(100, 200, 20, 150)}, Qt::blue, foreign));
        QVERIFY(document.addNote(1, QPointF(300, 300), foreign, QColor(255, 193, 7)));
        QVERIFY(document.error().isEmpty());
        const auto saved = document.save();
        QVERIFY(saved.ok());
        expectQpdfCheckPasses(saved.value());

        QPDF pdf;
        pdf.processMemoryFile("saved", saved.value().constData(), size_t(saved.value().size()));
        auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
        const auto numbersOf = [](Handle array) {
            QList<double> values;
            for (Handle item : array.getArrayAsVector())
                values.append(item.getNumericValue());
            return values;
        };
        const auto annotations = [&](int page) { return pages.at(size_t(page)).getObjectHandle().getKey("/Annots").getArrayAsVector(); };
        // Checks the annotation's /P names its page, its normal appearance is a form XObject, and
        // /F is 4, the Print flag.
        const auto checkAppearance = [&](Handle annot, int page) {
            QVERIFY(annot.getKey("/P").isSameObjectAs(pages.at(size_t(page)).getObjectHandle()));
            Handle form = annot.getKey("/AP").getKey("/N");
            QVERIFY(form.isStream());
            QCOMPARE(form.getDict().getKey("/Subtype").getName(), std::string("/Form"));
            QCOMPARE(annot.getKey("/F").getIntValue(), 4);
        };

        auto first = annotations(0);
        QCOMPARE(first.size(), size_t(3));
        QCOMPARE(first[0].getKey("/Subtype").getName(), std::string("/Link"));  // kept, the new ones after it
        Handle highlight = first[1];
        QCOMPARE(highlight.getKey("/Subtype").getName(), std::string("/Highlight"));
        // Upright page: upper left, upper right, lower left, lower right.
        QCOMPARE(numbersOf(highlight.getKey("/QuadPoints")),
                 QList<double>({100, 214, 250, 214, 100, 200, 250, 200, 100, 194, 190, 194, 100, 180, 190, 180}));
        // The union of both quads: x 100..250 from the first rectangle and y 180..214 across both.
        QCOMPARE(numbersOf(highlight.getKey("/Rect")), QList<double>({100, 180, 250, 214}));
        QCOMPARE(QString::fromStdString(highlight.getKey("/Contents").getUTF8Value()), tricky);
        // The appearance form's /BBox equals the /Rect.
        QCOMPARE(numbersOf(highlight.getKey("/AP").getKey("/N").getDict().getKey("/BBox")), QList<double>({100, 180, 250, 214}));
        checkAppearance(highlight, 0);
        QCOMPARE(first[2].getKey("/Subtype").getName(), std::string("/StrikeOut"));
        // No text was given, so no /Contents is written.
        QVERIFY(!first[2].hasKey("/Contents"));
        checkAppearance(first[2], 0);

        auto second = annotations(1);
        QCOMPARE(second.size(), size_t(2));
        Handle underline = second[0];
        QCOMPARE(underline.getKey("/Subtype").getName(), std::string("/Underline"));
        // Turned 90 clockwise, the shown top edge is the rectangle's left side.
        QCOMPARE(numbersOf(underline.getKey("/QuadPoints")), QList<double>({100, 200, 100, 350, 120, 200, 120, 350}));
        QCOMPARE(QString::fromStdString(underline.getKey("/Contents").getUTF8Value()), foreign);
        // A string that starts with the bytes FE FF is UTF-16BE in PDF.
        QVERIFY(underline.getKey("/Contents").getStringValue().compare(0, 2, "\xFE\xFF") == 0);
        checkAppearance(underline, 1);
        Handle note = second[1];
        QCOMPARE(note.getKey("/Subtype").getName(), std::string("/Text"));
        QCOMPARE(QString::fromStdString(note.getKey("/Contents").getUTF8Value()), foreign);
        // Its top left corner as shown is the anchor: on this page the lower left in user space.
        QCOMPARE(numbersOf(note.getKey("/Rect")), QList<double>({300, 300, 320, 320}));
        // The matrix turns the icon's form a quarter turn counter-clockwise in user space, against
        // the page's clockwise /Rotate 90.
        QCOMPARE(numbersOf(note.getKey("/AP").getKey("/N").getDict().getKey("/Matrix")), QList<double>({0, 1, -1, 0, 0, 0}));
        checkAppearance(note, 1);
    }

    void failedEditsStopTheSave()
    {
        const auto opened = PdfDocument::open(madeWithQpdf({{QRectF(0, 0, 595, 842), {}, {}, ""}}));
        QVERIFY(opened.ok());
        PdfDocument& document = *opened.value();
        // A one-point polyline and one with a NaN coordinate leave nothing to draw; this still
        // returns true.
        QVERIFY(document.appendLines(0, {QPolygonF{{1, 1}}, QPolygonF{{qQNaN(), 3}, {4, 5}}}, Qt::red, 3));  // nothing to draw
        QVERIFY(!document.addMarkup(0, PdfDocument::Markup::Highlight, {QRectF(10, 10, 0, 5)}, Qt::yellow));
        QVERIFY(!document.addNote(1, QPointF(10, 10), QStringLiteral("x"), Qt::yellow));
        // error() keeps the first failure, the zero-width highlight on page index 0 (reported as
        // Page 1); the later note on the missing page index 1 does not replace it.
        QCOMPARE(document.error(), QStringLiteral("Page 1 could not be changed: there is no rectangle to mark"));
        const auto saved = document.save();
        QVERIFY(!saved.ok());
        // save refuses once any edit has failed, and gives the same message.
        QCOMPARE(saved.error(), document.error());
    }

    void photosBecomePagesOfTheirSize()
    {
        const auto photo = [](int width, int height) {
            QImage image(width, height, QImage::Format_RGB32);
            QPainter painter(&image);
            // The halves round down and the right and bottom parts take the rest, so odd sizes are
            // filled completely.
            const int w = width / 2, h = height / 2;
            painter.fillRect(0, 0, w, h, QColor(220, 40, 40));
            painter.fillRect(w, 0, width - w, h, QColor(40, 180, 60));
            painter.fillRect(0, h, w, height - h, QColor(40, 70, 210));
            painter.fillRect(w, h, width - w, height - h, QColor(240, 200, 30));
            return image;
        };
        // Landscape, tall portrait, and a size equal to A4 in points.
        const QList<QImage> photos = {photo(640, 480), photo(300, 900), photo(595, 842)};
        const auto built = pdfFromPhotos(photos);
        QVERIFY2(built.ok(), qPrintable(built.error()));
        expectQpdfCheckPasses(built.value());
        QPdfDocument pdf;
        loadWithQtPdf(pdf, built.value());
        QCOMPARE(pdf.pageCount(), 3);
        for (int i = 0; i < 3; ++i) {
            const QImage& source = photos.at(i);
            QCOMPARE(pdf.pagePointSize(i), QSizeF(source.size()));  // whole points: exact
            // Rendering at the photo's pixel size gives one pixel per point, so each probe
            // compares the same spot.
            const QImage page = onWhite(pdf.render(i, source.size()));
            // Probes 3 to 4 pixels in from each corner and at the centre of the top-left quadrant,
            // away from the quadrant borders where scaling blends colours.
            for (const QPoint& probe : {QPoint(3, 3), QPoint(source.width() - 4, 3), QPoint(3, source.height() - 4),
                                        QPoint(source.width() - 4, source.height() - 4), QPoint(source.width() / 4, source.height() / 4)}) {
                const QRgb want = source.pixel(probe), got = page.pixel(probe);
                QVERIFY2(!differs(want, got), qPrintable(where(QStringLiteral("photo %1").arg(i + 1), probe)));
            }
        }

        QCOMPARE(pdfFromPhotos({}).error(), QStringLiteral("There is no photo to put in the PDF."));
        // Photos are numbered from 1 in messages: a null image in second place is reported as
        // Photo 2.
        QCOMPARE(pdfFromPhotos({photo(10, 10), QImage()}).error(), QStringLiteral("Photo 2 could not be read."));
    }
};

QTEST_MAIN(PdfDocumentTest)
#include "tst_pdf_document.moc"
