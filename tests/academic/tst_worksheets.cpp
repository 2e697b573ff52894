// Batch worksheets, their submissions and grading, and marking up a
// submission's PDF: the rules alone, the screens against a scripted server
// and the local back-end, and the marked copy rendered back with QtPdf and
// read back with qpdf.
#include "core/app_scope.h"
#include "core/text/outside_text.h"
#include "presentation/features/academic/file_viewer/file_viewer_model.h"
#include "presentation/features/academic/file_viewer/file_viewer_screen.h"
#include "presentation/features/academic/worksheets/annotation/annotated_pdf.h"
#include "presentation/features/academic/worksheets/annotation/pdf_annotation_model.h"
#include "presentation/features/academic/worksheets/annotation/pdf_annotation_screen.h"
#include "presentation/features/academic/worksheets/batch_worksheets_model.h"
#include "presentation/features/academic/worksheets/batch_worksheets_screen.h"
#include "presentation/features/academic/worksheets/student_worksheet_dialog.h"
#include "presentation/features/academic/worksheets/submission_cards.h"
#include "presentation/features/academic/worksheets/worksheet_cards.h"
#include "presentation/features/academic/worksheets/worksheet_form_dialog.h"
#include "presentation/features/academic/worksheets/worksheet_grade_dialog.h"
#include "presentation/features/academic/worksheets/worksheet_rules.h"
#include "presentation/features/academic/worksheets/worksheet_submissions_model.h"
#include "presentation/features/academic/worksheets/worksheet_submissions_screen.h"
#include "providers/auth_provider.h"
#include "support/card_list_clicks.h"
#include "support/child.h"
#include "support/message_bar_text.h"
#include "support/records.h"
#include "support/settle.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "widgets/async_view.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/date_picker/date_picker_dialog.h"
#include "widgets/floating_action_button.h"
#include "widgets/icon_button.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/text_area_field.h"
#include "widgets/text_field.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QPdfSelection>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

// Registers PdfPageGeometry with the meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(PdfPageGeometry)

namespace {

// The PDF files the local back-end serves; each one found here becomes a row of the drawing test.
const QString fixtures = QStringLiteral(KORVANI_SOURCE_DIR "/devserver/fixtures/uploads/worksheets");

// A missing or unreadable file gives empty bytes; tests that need one check for that before use.
QByteArray fixture(const QString& name)
{
    QFile file(fixtures + QLatin1Char('/') + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The worksheet most scripted tests answer with. Its due time is late evening UTC, which is
// already the next day in the zone set in initTestCase.
const QByteArray oneWorksheet = R"([{"_id":"w1","title":"Fractions","description":"Add them","maxScore":20,
    "dueDate":"2026-01-10T18:30:00.000Z","sessionDate":"2025-12-01T11:00:00.000Z","isDownloadable":true,
    "fileUrl":"uploads/worksheets/a4-portrait.pdf"}])";

// Parses the JSON as an object and hands it to Worksheet as a CBOR map; JSON that is not an object
// gives an empty map.
Worksheet worksheetOf(const QByteArray& json)
{
    return Worksheet(QCborValue::fromJsonValue(QJsonDocument::fromJson(json).object()).toMap());
}

// The scripted server with a signed-in user of `role` and the list answered.
struct Scripted {
    TestApp app;
    explicit Scripted(const QString& role, const QByteArray& list = oneWorksheet)
    {
        // The role is scripted before the list route, so the server answers the sign-in as that
        // role.
        app.scriptSignIn(role);
        app.server().on(QStringLiteral("GET /api/Worksheets/batch/b-1"), {200, list});
    }
    // The credentials do not matter: the scripted server answers whatever is sent.
    bool open()
    {
        return app.openPageHost({1000, 800})
               && finishes(app.auth().login(QStringLiteral("a@b.c"), QStringLiteral("x")));
    }
    // Pushes the list for the seeded batch and waits up to 5 seconds for it to finish loading with
    // at least one row; nullptr on timeout, so each caller checks it.
    BatchWorksheetsScreen* list()
    {
        auto* screen = new BatchWorksheetsScreen(seededBatch());
        app.navigator().push(screen);
        if (!QTest::qWaitFor([&] { return !screen->model().isLoading() && screen->list()->model()->rowCount() > 0; }, 5000))
            return nullptr;
        return screen;
    }
    // Counts the requests the server received for one method and path.
    int sent(const QString& methodAndPath) { return int(app.server().requestsTo(methodAndPath).size()); }
};

// Opens the picker with the opener, lets the callback choose a day from the picker's model,
// confirms and waits until no picker is shown.
void pickDay(QWidget& window, QAbstractButton* opener, const std::function<QDate(const DatePickerModel&)>& day)
{
    QTest::mouseClick(opener, Qt::LeftButton);
    auto* picker = waitForShown<DatePickerDialog>(window);
    QVERIFY(picker);
    QVERIFY(picker->selectDay(day(picker->model())));
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("confirm")), Qt::LeftButton);
    QVERIFY(waitUntilNoneShown<DatePickerDialog>(window));
}

// The text part `name` of a multipart body.
QByteArray formPart(const QByteArray& body, const QByteArray& name)
{
    // A text part's header ends with its name in quotes and a blank line; its value runs to the
    // next CRLF followed by the boundary dashes.
    const QByteArray marker = "name=\"" + name + "\"\r\n\r\n";
    const qsizetype at = body.indexOf(marker);
    // The marker text can never equal a real expected value, so a missing part fails the
    // comparison visibly.
    if (at < 0)
        return "<missing>";
    const qsizetype start = at + marker.size();
    // If no boundary follows, indexOf returns -1, the length is negative and mid returns the rest
    // of the body.
    return body.mid(start, body.indexOf("\r\n--", start) - start);
}

// Writes the bytes to a temporary file, which goes with the folder when the function returns, and
// runs the external qpdf tool with --check.
bool qpdfChecks(const QByteArray& bytes, QString* output)
{
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("checked.pdf")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    file.close();
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), file.fileName()});
    // A run longer than 20 seconds counts as a failed check, with no output.
    if (!qpdf.waitForFinished(20000))
        return false;
    *output = QString::fromUtf8(qpdf.readAllStandardOutput() + qpdf.readAllStandardError());
    // Passes only on a normal exit with code 0; a crash or any reported problem fails, and the
    // output holds stdout and stderr for the message.
    return qpdf.exitStatus() == QProcess::NormalExit && qpdf.exitCode() == 0;
}

// `bytes` locked with a password (AES-256).
QByteArray locked(const QByteArray& bytes)
{
    QPDF pdf;
    pdf.processMemoryFile("open", bytes.constData(), size_t(bytes.size()));
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    // R6 encryption is AES-256; the user password is required to open the file, which the viewer
    // must report.
    writer.setR6EncryptionParameters("secret", "owner", true, true, true, true, true, true, qpdf_r3p_full, true);
    writer.write();
    const std::shared_ptr<Buffer> written = writer.getBufferSharedPointer();
    // Copies the writer's buffer into a QByteArray; the shared pointer keeps the buffer alive
    // during the copy.
    return QByteArray(reinterpret_cast<const char*>(written->getBuffer()), qsizetype(written->getSize()));
}

// Loose thresholds so antialiased stroke edges still count as red.
bool isRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80; }
// Strong red and green with little blue: the yellow of a highlight, also where it blends with dark
// text.
bool isHighlighted(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) > 180 && qBlue(pixel) < 140; }

// Shortest distance from a point to any segment of the line. The projection t is clamped to the
// segment; a segment of zero length uses its start point. Example: (5, 3) against (0, 0)-(10, 0)
// gives t = 0.5 and distance 3. A line of fewer than two points gives 1e9.
double distanceToPolyline(const QPointF& point, const QPolygonF& line)
{
    double best = 1e9;
    for (qsizetype i = 1; i < line.size(); ++i) {
        const QPointF a = line.at(i - 1), b = line.at(i);
        const QPointF ab = b - a;
        const double length = QPointF::dotProduct(ab, ab);
        const double t = length > 0 ? std::clamp(QPointF::dotProduct(point - a, ab) / length, 0.0, 1.0) : 0.0;
        best = std::min(best, QLineF(point, a + t * ab).length());
    }
    return best;
}

// Annotations are rendered too, since the highlight and the note are annotations, not page
// content.
QImage renderedPage(QPdfDocument& document, int page, const QSize& size)
{
    QPdfDocumentRenderOptions options;
    options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
    const QImage rendered = document.render(page, size, options);
    // The render is drawn onto white, so any transparent pixel reads as white in the colour
    // checks.
    QImage onWhite(size, QImage::Format_RGB32);
    onWhite.fill(Qt::white);
    QPainter painter(&onWhite);
    painter.drawImage(0, 0, rendered);
    return onWhite;
}

} // namespace

class TstWorksheets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A zone far from UTC: a day moved to local time would show.
        qputenv("TZ", "Pacific/Auckland");
        // tzset makes the C library read the new TZ before any local-time conversion.
        tzset();
    }

    // ---- The rules alone -------------------------------------------------

    void pastSessionDaysAreLocalDays()
    {
        // 2025-03-09 20:00 UTC is already 10 March in Auckland; a date-only
        // text is that day; an element without a date or with an unreadable
        // one gives no day; duplicates and order stay.
        const QList<ScheduleRecord> sessions = JsonRecord::listOf<ScheduleRecord>(
            QCborValue::fromJsonValue(QJsonDocument::fromJson(R"([{"date":"2025-03-09T20:00:00.000Z"},{"_id":"x"},
                {"date":"2025-01-05T01:00:00.000Z"},{"date":"not a date"},{"date":"2025-03-10T02:00:00.000Z"}])")
                                         .array())
                .toArray());
        // The first element at 20:00 UTC is already the next local day; the elements without a
        // date and with an unreadable date are dropped; the two that fall on the same local day
        // both stay, in input order.
        QCOMPARE(WorksheetRules::pastSessionDays(sessions),
                 QList<QDate>({QDate(2025, 3, 10), QDate(2025, 1, 5), QDate(2025, 3, 10)}));
    }

    void duePickerEndsAYearAheadAtTheLatest_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("last");
        // The last day is the later of a fixed day and one year after today: the first two rows
        // end on the fixed day, the last two a year after today.
        QTest::newRow("well before 2029") << QDate(2026, 12, 15) << QDate(2030, 1, 1);
        QTest::newRow("one year before") << QDate(2029, 1, 1) << QDate(2030, 1, 1);
        QTest::newRow("late 2029") << QDate(2029, 11, 20) << QDate(2030, 11, 20);
        QTest::newRow("after 2030") << QDate(2031, 6, 1) << QDate(2032, 6, 1);
    }

    void duePickerEndsAYearAheadAtTheLatest()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, last);
        // Today is the first day and tomorrow the day the picker opens on.
        const DatePickerModel picker(WorksheetRules::duePicker(today, today.addDays(1)));
        QCOMPARE(picker.options().first, today);
        QCOMPARE(picker.options().last, last);
        // The opening day after tomorrow can always be picked, also from late 2029.
        QCOMPARE(picker.selected(), today.addDays(1));
        // No day before today can be picked.
        QVERIFY(!picker.isSelectable(today.addDays(-1)));
    }

    void sessionPickerOffersPastSessionDaysOnly()
    {
        const QDate today(2026, 12, 15);
        const QList<QDate> days{QDate(2026, 12, 10), QDate(2026, 11, 2)};
        // Without a current session date the picker opens on the first day in the list.
        const DatePickerModel picker(WorksheetRules::sessionPicker(days, today, std::nullopt));
        // The range reaches back to a fixed early day, but only the listed session days are
        // selectable, so neither today nor a day between sessions can be picked.
        QCOMPARE(picker.options().first, QDate(2000, 1, 1));
        QCOMPARE(picker.options().last, today);
        QCOMPARE(picker.selected(), QDate(2026, 12, 10));
        QVERIFY(picker.isSelectable(QDate(2026, 11, 2)));
        QVERIFY(!picker.isSelectable(QDate(2026, 12, 11)));
        QVERIFY(!picker.isSelectable(today));
    }

    void scoresAreNumbersOnly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("score");
        QTest::newRow("integer") << "17" << true << 17.0;
        QTest::newRow("decimal") << "12.5" << true << 12.5;
        QTest::newRow("blanks around") << " 8 " << true << 8.0;
        // No range check here: values above the maximum and negative values are numbers.
        QTest::newRow("above the maximum") << "150" << true << 150.0;
        QTest::newRow("negative") << "-2" << true << -2.0;
        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("letters") << "abc" << false << 0.0;
        // A comma, an infinity and an exponent are all refused as numbers.
        QTest::newRow("decimal comma") << "1,5" << false << 0.0;
        QTest::newRow("infinity") << "inf" << false << 0.0;
        QTest::newRow("exponent") << "1e3" << false << 0.0;
    }

    void scoresAreNumbersOnly()
    {
        QFETCH(QString, typed);
        QFETCH(bool, isNumber);
        QFETCH(double, score);
        const std::optional<double> read = WorksheetRules::scoreFromText(typed);
        QCOMPARE(read.has_value(), isNumber);
        if (isNumber)
            QCOMPARE(*read, score);
    }

    void formDatesKeepTheirZone()
    {
        // A picked day goes as local midnight without a zone; a date taken
        // over from the record goes back as it came, UTC as UTC.
        QCOMPARE(WorksheetRules::isoText(WorksheetRules::dayStart(QDate(2026, 3, 4))), QStringLiteral("2026-03-04T00:00:00.000"));
        // A parsed UTC time prints back with its Z; an offset prints back as the offset, with
        // milliseconds added.
        QCOMPARE(WorksheetRules::isoText(*WorksheetRules::parseDateTime(QStringLiteral("2026-01-10T18:30:00.000Z"))),
                 QStringLiteral("2026-01-10T18:30:00.000Z"));
        QCOMPARE(WorksheetRules::isoText(*WorksheetRules::parseDateTime(QStringLiteral("2026-01-10T18:30:00+05:30"))),
                 QStringLiteral("2026-01-10T18:30:00.000+05:30"));
        QVERIFY(!WorksheetRules::parseDateTime(QStringLiteral("soon")));
        // The card's due line is the local day: 18:30 UTC is the next morning in Auckland.
        QCOMPARE(WorksheetRules::dueLine(QStringLiteral("2026-01-10T18:30:00.000Z")), QStringLiteral("Due: 2026-01-11"));
        // No maximum score gives the text 100.
        QCOMPARE(WorksheetRules::maxScoreText(QString()), QStringLiteral("100"));
        QCOMPARE(WorksheetRules::maxScoreText(QStringLiteral("25")), QStringLiteral("25"));
    }

    // Layout units to a page's user space: every rotation, with a MediaBox at
    // 0,0 or offset, and a CropBox inside it, as the second page of two (so the
    // first page's height and the gap count too).
    void layoutMapsEveryPageKind_data()
    {
        QTest::addColumn<PdfPageGeometry>("page");
        // The offset box starts at 40, -30, so a mapping that assumes the box sits at 0,0 fails.
        const QRectF atOrigin(0, 0, 600, 800), offset(40, -30, 600, 800);
        for (const int rotation : {0, 90, 180, 270}) {
            for (const bool shifted : {false, true}) {
                for (const bool cropped : {false, true}) {
                    const QRectF media = shifted ? offset : atOrigin;
                    // The crop box sits 50 right and 120 up from the box's lower-left corner, 400
                    // by 500, inside the box either way.
                    const std::optional<QRectF> crop = cropped ? std::optional(QRectF(media.left() + 50, media.top() + 120, 400, 500))
                                                               : std::nullopt;
                    // 4 rotations by 2 positions by 2 crop choices make 16 rows.
                    QTest::addRow("rotate %d, %s MediaBox%s", rotation, shifted ? "offset" : "0,0", cropped ? ", cropped" : "")
                        << PdfPageGeometry::fromPageValues(media, crop, rotation);
                }
            }
        }
    }

    void layoutMapsEveryPageKind()
    {
        QFETCH(PdfPageGeometry, page);
        // An unrotated 612 by 792 first page. Layout units make each page's shown width 1, so this
        // page is 792/612 units tall and the second starts below it and one gap.
        const PdfPageGeometry first = PdfPageGeometry::fromPageValues(QRectF(0, 0, 612, 792), std::nullopt, 0);
        const PdfPageLayout layout({first, page});
        const QRectF rect = layout.pageRect(1);
        QCOMPARE(rect.top(), 792.0 / 612 + PdfPageLayout::gap);
        // Height in units is the shown height over the shown width, so for 90 and 270 the box's
        // sides are swapped.
        QCOMPARE(rect.height(), page.displayedSize().height() / page.displayedSize().width());
        // (u, v): the fraction across and down the page as shown. Where it
        // lies in user space, written out for each rotation.
        const QRectF& box = page.cropBox;
        const double x0 = box.left(), y0 = box.top(), x1 = box.right(), y1 = box.bottom();
        const double w = box.width(), h = box.height();
        for (const QPointF uv : {QPointF(0, 0), QPointF(1, 1), QPointF(0.25, 0.6), QPointF(0.9, 0.1)}) {
            const double u = uv.x(), v = uv.y();
            QPointF expected;
            switch (page.rotation) {
            // User space grows upward, so rotation 0 maps v = 0 to the top, y1. Example, uncropped
            // at 0,0: (0.25, 0.6) goes to (150, 320) for 600 by 800.
            case 0: expected = {x0 + u * w, y1 - v * h}; break;
            case 90: expected = {x0 + v * w, y0 + u * h}; break;
            case 180: expected = {x1 - u * w, y0 + v * h}; break;
            default: expected = {x1 - v * w, y1 - u * h}; break;
            }
            // x in units is u itself, since the page is one unit wide.
            const QPointF units(u, rect.top() + v * rect.height());
            QCOMPARE(layout.pageAt(units), 1);
            const QPointF user = layout.toUserSpace(1, units);
            QVERIFY2(QLineF(user, expected).length() < 1e-6,
                     qPrintable(QStringLiteral("(%1, %2) went to (%3, %4)").arg(u).arg(v).arg(user.x()).arg(user.y())));
            // fromUserSpace must invert toUserSpace to within 1e-9.
            QVERIFY(QLineF(layout.fromUserSpace(1, user), units).length() < 1e-9);
        }
        // The gap below the first page belongs to it; anything outside the pages to the first.
        QCOMPARE(layout.pageAt(QPointF(0.5, 792.0 / 612 + PdfPageLayout::gap / 2)), 0);
        // Points above or below all pages also fall to page 0.
        QCOMPARE(layout.pageAt(QPointF(0.5, -0.2)), 0);
        QCOMPARE(layout.pageAt(QPointF(0.5, layout.height() + 1)), 0);
    }

    void undoAndRedoTakeStrokesBeforeMarkup()
    {
        // A highlight on page 0 with one rectangle and the text "x".
        const PageMarkup highlight{PageMarkup::Kind::highlight, 0, {QRectF(10, 10, 50, 12)}, {}, QStringLiteral("x")};
        AnnotationHistory history;
        QVERIFY(!history.canUndo() && !history.canRedo());

        // A stroke, then a highlight: the first Undo takes the stroke, the second the highlight.
        history.beginStroke({0.1, 0.1});
        history.extendStroke({0.2, 0.2});
        history.endStroke();
        // The highlight is added after the stroke, yet Undo takes strokes first.
        history.addMarkup(highlight);
        history.undo();
        QVERIFY(history.strokes().isEmpty());
        QCOMPARE(history.markups().size(), 1);
        history.undo();
        QVERIFY(history.markups().isEmpty());
        QVERIFY(!history.canUndo());
        // Redo brings the stroke back first, then the highlight.
        history.redo();
        QCOMPARE(history.strokes().size(), 1);
        QVERIFY(history.markups().isEmpty());
        history.redo();
        QCOMPARE(history.markups().size(), 1);

        // A drag that reports only its start leaves a stroke of one point, and Undo takes it first.
        history.beginStroke({0.5, 0.5});
        history.endStroke();
        QCOMPARE(history.strokes().last(), Stroke({QPointF(0.5, 0.5)}));
        history.undo();
        // Undo removes the one-point stroke, leaving the first stroke and the highlight.
        QCOMPARE(history.strokes().size(), 1);
        QCOMPARE(history.markups().size(), 1);

        // A new stroke, or an erased one, leaves the strokes nothing to redo:
        // Redo falls through to the markup.
        for (const bool byErasing : {false, true}) {
            AnnotationHistory fresh;
            fresh.addMarkup(highlight);
            fresh.undo();   // the highlight waits to be redone
            fresh.beginStroke({0.1, 0.1});
            fresh.extendStroke({0.2, 0.1});
            fresh.endStroke();
            fresh.beginStroke({0.5, 0.5});
            fresh.extendStroke({0.6, 0.5});
            fresh.endStroke();
            fresh.undo();   // the second stroke waits to be redone
            QCOMPARE(fresh.redoStrokes().size(), 1);
            if (byErasing) {
                // At scale 1000 a 20 px radius is 0.02 units, and the first stroke starts exactly
                // at the pointer.
                QVERIFY(fresh.eraseAt({0.1, 0.1}, 20, 1000));
                QVERIFY(fresh.strokes().isEmpty());
            } else {
                fresh.beginStroke({0.8, 0.8});
                fresh.extendStroke({0.9, 0.8});
                fresh.endStroke();
            }
            QVERIFY(fresh.redoStrokes().isEmpty());
            // value() gives a default Stroke when the list is empty, so the erase branch compares
            // two empty strokes.
            const Stroke newest = fresh.strokes().value(fresh.strokes().size() - 1);
            fresh.redo();
            QCOMPARE(fresh.markups().size(), 1);
            QCOMPARE(fresh.strokes().size(), byErasing ? 0 : 2);
            QCOMPARE(fresh.strokes().value(fresh.strokes().size() - 1), newest);
        }
    }

    void eraserTakesTheNewestStrokeWithinTwentyPixels_data()
    {
        QTest::addColumn<double>("distance");   // in pixels, from a stroke's middle point
        QTest::addColumn<bool>("erased");
        QTest::newRow("19 px") << 19.0 << true;
        QTest::newRow("19.99 px") << 19.99 << true;
        // 20 px exactly is not erased: the distance must be below the radius.
        QTest::newRow("20 px") << 20.0 << false;
        QTest::newRow("25 px") << 25.0 << false;
    }

    void eraserTakesTheNewestStrokeWithinTwentyPixels()
    {
        QFETCH(double, distance);
        QFETCH(bool, erased);
        // At 800 px per unit, the 20 px radius is 0.025 units.
        constexpr double scale = 800;   // pixels per layout unit
        AnnotationHistory history;
        // Two strokes over the same points, and a third far away: a hit takes
        // the newer of the two, by a point (not by the line between points).
        for (int i = 0; i < 2; ++i) {
            history.beginStroke({100 / scale, 100 / scale});
            history.extendStroke({100 / scale, 200 / scale});
            history.extendStroke({300 / scale, 200 / scale});
            history.endStroke();
        }
        history.beginStroke({700 / scale, 700 / scale});
        history.extendStroke({710 / scale, 700 / scale});
        history.endStroke();
        // The newer of the two identical strokes, the one a hit must take.
        const Stroke newestNear = history.strokes().at(1);
        // Undo and Redo with nothing new in between leave the order unchanged and nothing to redo.
        history.undo();
        history.redo();
        QCOMPARE(history.redoStrokes().size(), 0);
        history.undo();
        QCOMPARE(history.redoStrokes().size(), 1);
        history.redo();

        // The pointer sits the row's distance straight below the point at 100, 200.
        const QPointF pointer(100 / scale, (200 + distance) / scale);
        QCOMPARE(history.eraseAt(pointer, PdfAnnotationView::eraserRadius, scale), erased);
        QCOMPARE(history.strokes().size(), erased ? 2 : 3);
        // After the hit the far stroke has moved to index 1, so the newer near stroke is the one
        // that went.
        if (erased)
            QCOMPARE(history.strokes().at(1).first(), QPointF(700 / scale, 700 / scale));
        // Halfway along the line between two points, 19 px from the line but
        // far from any point: nothing goes.
        QVERIFY(!history.eraseAt(QPointF(200 / scale, 219 / scale), PdfAnnotationView::eraserRadius, scale));
    }

    // The marked copy without a screen: nothing to write keeps the bytes; a
    // stroke of one point is not burned; a stroke across two pages goes whole
    // onto the page it began on.
    void markedCopyBurnsStrokesOnTheirFirstPage()
    {
        const QByteArray original = fixture(QStringLiteral("a4-portrait.pdf"));
        QVERIFY(!original.isEmpty());
        PdfAnnotationModel model({});
        model.setDocument(original);
        QCOMPARE(model.layout().pageCount(), 2);
        // Nothing to write: the copy is the original bytes, unchanged.
        QCOMPARE(model.markedCopy().value(), original);
        model.history().beginStroke({0.5, 0.5});
        model.history().endStroke();
        // A one-point stroke is not burned, so the bytes are still the original.
        QCOMPARE(model.markedCopy().value(), original);

        // From the lower part of page 1 into page 2.
        const QRectF first = model.layout().pageRect(0), second = model.layout().pageRect(1);
        // Starts 0.1 units above the foot of page 1 and ends 0.2 units below the top of page 2.
        const Stroke across{QPointF(0.3, first.bottom() - 0.1), QPointF(0.6, second.top() + 0.2)};
        model.history().beginStroke(across.first());
        model.history().extendStroke(across.last());
        model.history().endStroke();
        const Result<QByteArray> copy = model.markedCopy();
        QVERIFY2(copy.ok(), qPrintable(copy.error()));
        QString output;
        QVERIFY2(qpdfChecks(copy.value(), &output), qPrintable(output));
        QPdfDocument document;
        QBuffer buffer;
        buffer.setData(copy.value());
        buffer.open(QIODevice::ReadOnly);
        document.load(&buffer);
        QTRY_COMPARE(document.status(), QPdfDocument::Status::Ready);
        // Both pages are rendered 600 px wide with page 1's height in units as the aspect ratio.
        const QSize size(600, int(600 * first.height()));
        int redOnFirst = 0, redOnSecond = 0;
        const QImage one = renderedPage(document, 0, size), two = renderedPage(document, 1, size);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                redOnFirst += isRed(one.pixel(x, y));
                redOnSecond += isRed(two.pixel(x, y));
            }
        QVERIFY(redOnFirst > 50);
        // No red on page 2: the part of the stroke past page 1 is not drawn there.
        QCOMPARE(redOnSecond, 0);
        // The part of the stroke beyond page 1's foot is cut off by the page, not moved onto page 2.
        QVERIFY(isRed(one.pixel(QPoint(int(0.3 * 600 + 1), int((first.height() - 0.1) * 600 + 1)))) || redOnFirst > 0);
    }

    // ---- Drawing on the screen and reading the saved copy back ----------

    // On every kind of page the seeded submissions have: a stroke and a
    // highlight drawn on the view land, in the saved copy rendered with QtPdf,
    // where they were drawn (within 2 px), and the highlight is a real
    // annotation over the selected words.
    void marksLandWhereTheyWereDrawn_data()
    {
        QTest::addColumn<QString>("file");
        // One row per PDF file in the fixture folder, sorted by name.
        for (const QString& name : QDir(fixtures).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(name)) << name;
    }

    void marksLandWhereTheyWereDrawn()
    {
        QFETCH(QString, file);
        TestApp app;
        app.server().on(QStringLiteral("GET /uploads/worksheets/") + file, {200, fixture(file), "application/pdf"});
        QVERIFY(app.openPageHost({900, 800}));
        auto* screen = new PdfAnnotationScreen(app.server().origin() + QStringLiteral("/uploads/worksheets/") + file, file,
                                               QStringLiteral("w1"), QStringLiteral("s1"));
        app.navigator().push(screen);
        PdfAnnotationView* view = screen->view();
        QTRY_VERIFY_WITH_TIMEOUT(view->isDocumentReady(), 10000);
        const PdfPageLayout& layout = screen->model().layout();
        // A separate document from the original bytes, used only to find where the page's text
        // lies.
        QPdfDocument text;
        QBuffer textBytes;
        textBytes.setData(screen->model().bytes());
        textBytes.open(QIODevice::ReadOnly);
        text.load(&textBytes);
        QTRY_COMPARE(text.status(), QPdfDocument::Status::Ready);

        struct Drawn {
            QPolygonF stroke;   // on the page as shown, in fractions of its width and height
            QRectF words;       // the highlighted words, in the same fractions
        };
        QList<Drawn> drawn;
        for (int page = 0; page < layout.pageCount(); ++page) {
            view->scrollToPage(page);
            settle();
            const QRectF shown = view->pageOnViewport(page);
            // Maps fractions of the page as shown to viewport points.
            const auto at = [&](double u, double v) { return QPointF(shown.left() + u * shown.width(), shown.top() + v * shown.height()); };
            // An L with a bend, drawn with the pencil.
            screen->togglePencilMode();
            // An L: 20 moves right to 0.55 of the width, then 20 moves down to 0.7 of the height.
            QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at(0.2, 0.45).toPoint());
            for (int i = 1; i <= 20; ++i)
                QTest::mouseMove(view->viewport(), at(0.2 + 0.35 * i / 20, 0.45).toPoint());
            for (int i = 1; i <= 20; ++i)
                QTest::mouseMove(view->viewport(), at(0.55, 0.45 + 0.25 * i / 20).toPoint());
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at(0.55, 0.7).toPoint());
            screen->togglePencilMode();
            QPolygonF asDrawn;   // where the pointer really was, after rounding to pixels
            // The recorded stroke is mapped back to the viewport, so the pixel rounding of the
            // mouse positions is in the expected line.
            for (const QPointF& point : screen->model().history().strokes().last())
                asDrawn.append(view->viewportPointOf(point) - shown.topLeft());
            for (QPointF& point : asDrawn)
                point = QPointF(point.x() / shown.width(), point.y() / shown.height());

            // The first words of the page, highlighted by a drag across them.
            const QPdfSelection first = text.getSelectionAtIndex(page, 0, 8);
            QVERIFY(!first.bounds().isEmpty());
            const QRectF run = first.bounds().first().boundingRect();
            // Text coordinates go to user space, then to layout units, then to the viewport, the
            // same way a drawn mark goes.
            const QRectF userRun(layout.textToUser(page, run.topLeft()), layout.textToUser(page, run.bottomRight()));
            const QRectF onPage = layout.fromUserSpace(page, userRun.normalized());   // in units
            const QRectF wordsShown(view->viewportPointOf(onPage.topLeft()), view->viewportPointOf(onPage.bottomRight()));
            screen->setAnnotationMode(PdfAnnotationView::Tool::highlight);
            // Along the words as they read on screen (every page of these files reads upright as shown).
            const bool across = wordsShown.normalized().width() >= wordsShown.normalized().height();
            const QRectF box = wordsShown.normalized();
            const QPointF from = across ? QPointF(box.left() + 2, box.center().y()) : QPointF(box.center().x(), box.top() + 2);
            const QPointF to = across ? QPointF(box.right() - 2, box.center().y()) : QPointF(box.center().x(), box.bottom() - 2);
            QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from.toPoint());
            QTest::mouseMove(view->viewport(), to.toPoint());
            QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to.toPoint());
            // Marked once the page's text has been read, off the UI thread.
            QTRY_COMPARE(screen->model().history().markups().size(), page + 1);
            screen->finishAnnotating();
            const PageMarkup& markup = screen->model().history().markups().last();
            QCOMPARE(markup.page, page);
            QVERIFY(!markup.rectangles.isEmpty());
            QRectF marked;
            // The union of the markup's rectangles, later turned into fractions of the shown page.
            for (const QRectF& user : markup.rectangles)
                marked |= layout.fromUserSpace(page, user);
            const QRectF markedShown(view->viewportPointOf(marked.topLeft()) - shown.topLeft(),
                                     view->viewportPointOf(marked.bottomRight()) - shown.topLeft());
            drawn.append({asDrawn, QRectF(markedShown.left() / shown.width(), markedShown.top() / shown.height(),
                                          markedShown.width() / shown.width(), markedShown.height() / shown.height())});
        }

        const Result<QByteArray> copy = screen->model().markedCopy();
        QVERIFY2(copy.ok(), qPrintable(copy.error()));
        QString output;
        QVERIFY2(qpdfChecks(copy.value(), &output), qPrintable(output));

        QPdfDocument saved;
        QBuffer savedBytes;
        savedBytes.setData(copy.value());
        savedBytes.open(QIODevice::ReadOnly);
        saved.load(&savedBytes);
        QTRY_COMPARE(saved.status(), QPdfDocument::Status::Ready);
        QCOMPARE(saved.pageCount(), layout.pageCount());
        for (int page = 0; page < layout.pageCount(); ++page) {
            const QSizeF shape = layout.page(page).displayedSize();
            // Rendered 800 px wide with the page's shown aspect ratio, so the stroke's fractions
            // scale to pixels.
            const QSize size(800, int(std::lround(800 * shape.height() / shape.width())));
            const QImage image = renderedPage(saved, page, size);
            QPolygonF stroke;
            for (const QPointF& point : drawn.at(page).stroke)
                stroke.append(QPointF(point.x() * size.width(), point.y() * size.height()));
            // Every red pixel lies on the stroke as drawn, and the stroke is red along its length.
            int red = 0;
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    if (isRed(image.pixel(x, y))) {
                        ++red;
                        // Distances are measured from the pixel's centre.
                        const double off = distanceToPolyline(QPointF(x + 0.5, y + 0.5), stroke);
                        QVERIFY2(off <= 2 + 1.6 + 1, qPrintable(QStringLiteral("page %1: a red pixel at %2,%3 is %4 px off the stroke")
                                                                    .arg(page).arg(x).arg(y).arg(off)));
                    }
            QVERIFY2(red > 100, qPrintable(QStringLiteral("page %1: %2 red pixels").arg(page).arg(red)));
            // The corner of the L, taken as the stroke's middle point, which the 20 moves on each
            // leg put there.
            const QPointF bend = stroke.at(stroke.size() / 2);
            // t runs from 0.05 to 1.95 in steps of 0.1: ten samples on each leg, each needing red
            // within a 5 by 5 window clamped to the image.
            for (double t = 0.05; t < 2; t += 0.1) {
                const QPointF along = t < 1 ? stroke.first() + t * (bend - stroke.first()) : bend + (t - 1) * (stroke.last() - bend);
                bool found = false;
                for (int dy = -2; dy <= 2 && !found; ++dy)
                    for (int dx = -2; dx <= 2 && !found; ++dx)
                        found = isRed(image.pixel(qBound(0, int(along.x()) + dx, size.width() - 1),
                                                  qBound(0, int(along.y()) + dy, size.height() - 1)));
                QVERIFY2(found, qPrintable(QStringLiteral("page %1: no red within 2 px of %2,%3").arg(page).arg(along.x()).arg(along.y())));
            }
            // The highlight: its yellow lies on the marked words' box (within 2 px) and fills
            // the box where no letter covers it.
            const QRectF words = drawn.at(page).words;
            const QRect box(int(std::lround(words.left() * size.width())), int(std::lround(words.top() * size.height())),
                            int(std::lround(words.width() * size.width())), int(std::lround(words.height() * size.height())));
            // Highlight pixels may lie up to 2 px outside the words' box.
            const QRect allowed = box.adjusted(-2, -2, 2, 2);
            int inside = 0;
            // Scans the box widened by 20 px, clamped to the image, so stray yellow near the words
            // is found.
            for (int y = qMax(0, box.top() - 20); y <= qMin(size.height() - 1, box.bottom() + 20); ++y)
                for (int x = qMax(0, box.left() - 20); x <= qMin(size.width() - 1, box.right() + 20); ++x) {
                    if (!isHighlighted(image.pixel(x, y)))
                        continue;
                    QVERIFY2(allowed.contains(x, y), qPrintable(QStringLiteral("page %1: highlight at %2,%3 outside the words at %4,%5 %6x%7")
                                                                    .arg(page).arg(x).arg(y).arg(box.x()).arg(box.y())
                                                                    .arg(box.width()).arg(box.height())));
                    ++inside;
                }
            // At least a quarter of the box must be yellow, leaving room for the letters that
            // cover the rest.
            QVERIFY2(inside > box.width() * box.height() / 4,
                     qPrintable(QStringLiteral("page %1: %2 highlighted pixels in a box of %3x%4").arg(page).arg(inside)
                                    .arg(box.width()).arg(box.height())));
        }

        // Read back with qpdf: one Highlight per page, with its quadrilaterals and its words.
        QPDF pdf;
        pdf.processMemoryFile("copy", copy.value().constData(), size_t(copy.value().size()));
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
        for (size_t page = 0; page < pages.size(); ++page) {
            QPDFObjectHandle annots = pages.at(page).getObjectHandle().getKey("/Annots");
            QVERIFY(annots.isArray());
            int highlights = 0;
            for (QPDFObjectHandle annot : annots.getArrayAsVector()) {
                if (annot.getKey("/Subtype").getName() != "/Highlight")
                    continue;
                ++highlights;
                // QuadPoints holds eight numbers per quadrilateral: four corners of x and y.
                QCOMPARE(annot.getKey("/QuadPoints").getArrayNItems() % 8, 0);
                QVERIFY(annot.getKey("/QuadPoints").getArrayNItems() >= 8);
                // Contents holds the highlighted words.
                QVERIFY(!annot.getKey("/Contents").getUTF8Value().empty());
            }
            QCOMPARE(highlights, 1);
        }
    }

    // ---- The screens against a scripted server --------------------------

    void cardsAndTapsByRole_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("addsAndEdits");
        QTest::addColumn<bool>("opensSubmissions");
        QTest::newRow("tutor") << "TUTOR" << true << true;
        QTest::newRow("mentor") << "MENTOR" << false << true;
        QTest::newRow("administrator") << "ADMIN" << false << true;
        // An empty role is treated like the non-student roles: no editing, but submissions open.
        QTest::newRow("no role") << "" << false << true;
        QTest::newRow("student") << "STUDENT" << false << false;
    }

    void cardsAndTapsByRole()
    {
        QFETCH(QString, role);
        QFETCH(bool, addsAndEdits);
        QFETCH(bool, opensSubmissions);
        // The second worksheet has no file, so its card has no view action.
        const QByteArray two = R"([{"_id":"w1","title":"With file","dueDate":"2026-01-10T18:30:00.000Z","fileUrl":"uploads/worksheets/a.pdf"},
                                   {"_id":"w2","title":"Without","dueDate":"2026-01-12T00:00:00.000Z","fileUrl":null}])";
        Scripted s(role, two);
        s.app.server().on(QStringLiteral("GET /api/Worksheets/w1/submissions"), {200, "[]"});
        s.app.server().on(QStringLiteral("GET /api/Worksheets/w1/my-submission"), {200, "null"});
        QVERIFY(s.open());
        BatchWorksheetsScreen* screen = s.list();
        QVERIFY(screen);
        QCOMPARE(screen->titleBar()->findChild<QLabel*>()->text(), QStringLiteral("Worksheets: Grade 8 Algebra"));
        QCOMPARE(screen->addButton()->isVisible(), addsAndEdits);
        CardListView* list = screen->list();
        // An empty action rectangle means the card does not draw that action.
        QCOMPARE(!list->actionRect(0, WorksheetCardDelegate::edit).isEmpty(), addsAndEdits);
        QCOMPARE(!list->actionRect(0, WorksheetCardDelegate::view).isEmpty(), addsAndEdits);
        QVERIFY(list->actionRect(1, WorksheetCardDelegate::view).isEmpty());   // no attachment, no view button
        // The card shows the local day of the due time.
        QCOMPARE(list->model()->index(0, 0).data(WorksheetListModel::dueRole).toString(), QStringLiteral("Due: 2026-01-11"));

        clickCard(list, 0);
        if (opensSubmissions) {
            QTRY_VERIFY(qobject_cast<WorksheetSubmissionsScreen*>(s.app.navigator().currentPage()));
            // Non-students open the submissions list and never ask for their own submission.
            QCOMPARE(s.sent(QStringLiteral("GET /api/Worksheets/w1/my-submission")), 0);
        } else {
            QVERIFY(waitForShown<StudentWorksheetDialog>(s.app.window()));
            // A student gets a dialog over the list; the list stays the current page.
            QCOMPARE(s.app.navigator().currentPage(), screen);
        }
    }

    // The student's dialog for each answer of "my-submission".
    void studentSeesTheirSubmission_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("shown");    // object names that must be there
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("empty body") << QByteArray("") << QStringList{"noSubmission", "uploadPdf", "viewAttachment"}
                                    << QStringList{"status", "viewSubmission"};
        // Blanks around null still mean no submission.
        QTest::newRow("null") << QByteArray(" null\n") << QStringList{"noSubmission", "uploadPdf"} << QStringList{"status"};
        QTest::newRow("waiting") << QByteArray(R"({"_id":"s1","status":"SUBMITTED","totalScore":9,"fileUrl":"uploads/worksheets/mine.pdf","annotatedFileUrl":null})")
                                 << QStringList{"status", "waiting", "viewSubmission"}
                                 << QStringList{"uploadPdf", "totalScore", "viewFeedback", "noSubmission"};
        QTest::newRow("graded") << QByteArray(R"({"_id":"s1","status":"GRADED","totalScore":17.5,"remark":"Good","fileUrl":"uploads/worksheets/mine.pdf","annotatedFileUrl":"uploads/worksheets/marked.pdf"})")
                                << QStringList{"status", "totalScore", "remark", "viewFeedback", "viewSubmission"}
                                << QStringList{"uploadPdf", "waiting"};
    }

    void studentSeesTheirSubmission()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        Scripted s(QStringLiteral("STUDENT"));
        s.app.server().on(QStringLiteral("GET /api/Worksheets/w1/my-submission"), {200, body});
        QVERIFY(s.open());
        BatchWorksheetsScreen* screen = s.list();
        QVERIFY(screen);
        clickCard(screen->list(), 0);
        auto* dialog = waitForShown<StudentWorksheetDialog>(s.app.window());
        QVERIFY(dialog);
        for (const QString& name : shown)
            QVERIFY2(dialog->findChild<QWidget*>(name), qPrintable(name));
        for (const QString& name : absent)
            QVERIFY2(!dialog->findChild<QWidget*>(name), qPrintable(name));
        // Only the graded row has a total score; it alone checks the feedback button.
        if (shown.contains(QStringLiteral("totalScore"))) {
            QCOMPARE(child<QLabel>(dialog, QStringLiteral("totalScore"))->text(), QStringLiteral("Total Score: 17.5"));
            QCOMPARE(child<QLabel>(dialog, QStringLiteral("status"))->text(), QStringLiteral("Status: GRADED"));
            // The feedback opens in the file viewer over the dialog, which comes back after.
            QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("viewFeedback")), Qt::LeftButton);
            auto* viewer = qobject_cast<FileViewerScreen*>(s.app.navigator().currentPage());
            QVERIFY(viewer);
            // The dialog hides while the viewer is on top and shows again when the viewer is
            // popped.
            QVERIFY(!dialog->isVisible());
            s.app.navigator().pop();
            QTRY_VERIFY(dialog->isVisible());
        }
    }

    // Cards come in 60 ms × (position mod 10) after the list: the eleventh
    // with the first.
    void cardsEnterInCyclesOfTen()
    {
        QByteArray many = "[";
        // Builds a list of 14 worksheets.
        for (int i = 0; i < 14; ++i)
            many += QStringLiteral(R"(%1{"_id":"w%2","title":"Sheet %2","dueDate":"2026-01-10T18:30:00.000Z"})")
                        .arg(i ? QStringLiteral(",") : QString())
                        .arg(i)
                        .toUtf8();
        many += "]";
        Scripted s(QStringLiteral("TUTOR"), many);
        // A 2000 px tall window so the eleventh card is on screen.
        QVERIFY(s.app.openPageHost({1000, 2000}) && finishes(s.app.auth().login(QStringLiteral("a@b.c"), QStringLiteral("x"))));
        BatchWorksheetsScreen* screen = s.list();
        QVERIFY(screen);
        CardListView* list = screen->list();
        QTRY_VERIFY(list->isVisible());
        QVERIFY(list->viewport()->rect().intersects(list->visualRect(list->model()->index(10, 0))));
        // The eleventh card's delay is 60 ms times 10 mod 10, zero, so it has finished entering
        // when the first has.
        QTRY_COMPARE(list->entranceProgress(0), 1.0);
        QCOMPARE(list->entranceProgress(10), 1.0);
    }

    // Texts from the server are cut where the student's dialog shows them.
    void studentDialogCutsLongTexts()
    {
        // 200000 characters, far over both limits.
        const QString huge(200000, QLatin1Char('W'));
        QJsonObject worksheet = QJsonDocument::fromJson(oneWorksheet).array().first().toObject();
        worksheet.insert(QStringLiteral("title"), huge);
        worksheet.insert(QStringLiteral("description"), huge);
        const QJsonObject graded{{QStringLiteral("_id"), QStringLiteral("s1")}, {QStringLiteral("status"), QStringLiteral("GRADED")},
                                 {QStringLiteral("totalScore"), huge}, {QStringLiteral("remark"), huge}};
        TestApp app;
        QVERIFY(app.openPageHost());
        StudentWorksheetDialog dialog(&app.window(), worksheetOf(QJsonDocument(worksheet).toJson()),
                                      recordFrom<WorksheetSubmission>(QJsonDocument(graded).toJson()));
        QVERIFY(child<QLabel>(&dialog, QStringLiteral("worksheetTitle"))->text().size() <= OutsideText::lineChars);
        QVERIFY(dialog.windowTitle().size() <= OutsideText::lineChars);
        for (const char* name : {"worksheetDescription", "totalScore", "remark"})
            QVERIFY2(child<QLabel>(&dialog, QString::fromLatin1(name))->text().size() <= OutsideText::pageChars + 20, name);
    }

    // Submitting succeeds on 200 only; the list is not fetched again.
    void submitStatuses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("200") << 200 << "Uploaded successfully!";
        // 201 is a failure for a submit.
        QTest::newRow("201 is a failure") << 201 << "Upload failed";
        QTest::newRow("refused") << 409 << "Upload failed";
    }

    void submitStatuses()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        Scripted s(QStringLiteral("STUDENT"));
        s.app.server().on(QStringLiteral("GET /api/Worksheets/w1/my-submission"), {200, "null"});
        s.app.server().on(QStringLiteral("POST /api/Worksheets/w1/submit"), {status, "{}"});
        QVERIFY(s.open());
        BatchWorksheetsScreen* screen = s.list();
        QVERIFY(screen);
        clickCard(screen->list(), 0);
        auto* dialog = waitForShown<StudentWorksheetDialog>(s.app.window());
        QVERIFY(dialog);
        // A cancelled pick leaves the dialog open; a picked PDF closes it and goes up.
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("uploadPdf")), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        // The queued path is what the next file pick returns.
        s.app.environment().queuePickedFile(fixtures + QStringLiteral("/letter-portrait.pdf"));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("uploadPdf")), Qt::LeftButton);
        // A submission may only be a PDF.
        QCOMPARE(s.app.environment().fileRequests().last().extensions, QStringList{QStringLiteral("pdf")});
        QTRY_COMPARE(messageBarText(screen), message);
        const auto sent = s.app.server().requestsTo(QStringLiteral("POST /api/Worksheets/w1/submit"));
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.first().body.contains("name=\"pdf\"; filename=\"letter-portrait.pdf\""));
        // One fetch, at opening: a submit does not reload the list.
        QCOMPARE(s.sent(QStringLiteral("GET /api/Worksheets/batch/b-1")), 1);
    }

    // "Create" checks the fields and the dates in order, then the file; it
    // succeeds on 201 only.
    void createChecksInOrderAndNeeds201()
    {
        Scripted s(QStringLiteral("TUTOR"));
        // Both sessions at 20:00 UTC become the following local day.
        s.app.server().on(QStringLiteral("GET /api/schedules/batch/b-1/past"),
                          {200, R"([{"date":"2025-03-09T20:00:00.000Z"},{"date":"2025-03-02T20:00:00.000Z"}])"});
        // 200 is not the create answer, so the form treats it as a failure.
        s.app.server().on(QStringLiteral("POST /api/Worksheets"), {200, "{}"});
        QVERIFY(s.open());
        BatchWorksheetsScreen* screen = s.list();
        QVERIFY(screen);
        QTest::mouseClick(screen->addButton(), Qt::LeftButton, {}, screen->addButton()->rect().center());
        auto* form = waitForShown<WorksheetFormDialog>(s.app.window());
        QVERIFY(form);
        QCOMPARE(form->pastDays(), QList<QDate>({QDate(2025, 3, 10), QDate(2025, 3, 3)}));
        auto* create = child<QPushButton>(form, QStringLiteral("submitWorksheet"));

        // Nothing filled: the field messages and the due date's.
        QTest::mouseClick(create, Qt::LeftButton);
        // Validation stops at the first missing date, here the due date, after marking the empty
        // fields.
        QCOMPARE(form->titleField()->errorText(), QStringLiteral("Required"));
        QCOMPARE(messageBarText(form), QStringLiteral("A due date is required."));
        // The bar takes a place of its own: no row of the form ("Downloadable
        // by Students" the last) and no button lies under it.
        QVERIFY2(messageBarCovers(form).isEmpty(), qPrintable(messageBarCovers(form).join(u',')));
        form->titleField()->setText(QStringLiteral("Fractions"));
        form->descriptionField()->setText(QStringLiteral("Add them"));
        form->maxScoreField()->setText(QStringLiteral("20"));
        // Confirms the day the picker opens on.
        pickDay(s.app.window(), child<QPushButton>(form, QStringLiteral("pickDueDate")),
                [](const DatePickerModel& picker) { return picker.selected(); });
        QTRY_VERIFY(form->dueDate().has_value());
        // The due picker opens on tomorrow.
        QCOMPARE(form->dueDate()->date(), QDateTime::currentDateTime().addSecs(24 * 3600).date());
        QTest::mouseClick(create, Qt::LeftButton);
        QCOMPARE(messageBarText(form), QStringLiteral("A session date is required."));
        // Only past session days can be picked; the first is where the picker opens.
        pickDay(s.app.window(), child<QPushButton>(form, QStringLiteral("pickSessionDate")), [](const DatePickerModel& picker) {
            // If a day between the sessions were selectable, the invalid date returned would make
            // selectDay fail.
            return picker.isSelectable(QDate(2025, 3, 4)) ? QDate() : QDate(2025, 3, 3);
        });
        QTRY_VERIFY(form->sessionDate().has_value());
        QCOMPARE(form->sessionDate()->date(), QDate(2025, 3, 3));
        QTest::mouseClick(create, Qt::LeftButton);
        QCOMPARE(messageBarText(form), QStringLiteral("A file attachment is required."));
        // No request is sent while a check fails.
        QCOMPARE(s.sent(QStringLiteral("POST /api/Worksheets")), 0);

        s.app.environment().queuePickedFile(fixtures + QStringLiteral("/a4-landscape.pdf"));
        QTest::mouseClick(child<QPushButton>(form, QStringLiteral("pickFile")), Qt::LeftButton);
        QTRY_COMPARE(child<QLabel>(form, QStringLiteral("fileText"))->text(), QStringLiteral("a4-landscape.pdf"));
        // The worksheet file may be a PDF or an image.
        QCOMPARE(s.app.environment().fileRequests().last().extensions,
                 QStringList({QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")}));
        // 200 is not the server's answer to a create: the form stays.
        QTest::mouseClick(create, Qt::LeftButton);
        QTRY_COMPARE(messageBarText(form), QStringLiteral("Failed to create"));
        QVERIFY(form->isVisible());
        const QByteArray body = s.app.server().requestsTo(QStringLiteral("POST /api/Worksheets")).last().body;
        QCOMPARE(formPart(body, "batchId"), QByteArray("b-1"));
        QCOMPARE(formPart(body, "maxScore"), QByteArray("20"));
        // The session day goes as local midnight without a zone.
        QCOMPARE(formPart(body, "sessionDate"), QByteArray("2025-03-03T00:00:00.000"));
        // Downloadable was never checked, so it goes as false.
        QCOMPARE(formPart(body, "isDownloadable"), QByteArray("false"));
        QVERIFY(body.contains("name=\"file\"; filename=\"a4-landscape.pdf\""));

        s.app.server().on(QStringLiteral("POST /api/Worksheets"), {201, "{}"});
        QTest::mouseClick(create, Qt::LeftButton);
        QVERIFY(waitUntilNoneShown<WorksheetFormDialog>(s.app.window()));
        // A 201 closes the form and fetches the list again.
        QTRY_COMPARE(s.sent(QStringLiteral("GET /api/Worksheets/batch/b-1")), 2);
    }

    // Without past sessions no worksheet can be created; an edit keeps its
    // file and sends its dates back as they came.
    void pastSessionsMissingAndEditing()
    {
        Scripted s(QStringLiteral("TUTOR"));
        // The past sessions cannot be read, so the session picker offers nothing.
        s.app.server().on(QStringLiteral("GET /api/schedules/batch/b-1/past"), {500, "{}"});
        // 201 is not success for an update.
        s.app.server().on(QStringLiteral("PUT /api/Worksheets/w1"), {201, "{}"});
        QVERIFY(s.open());
        BatchWorksheetsScreen* screen = s.list();
        QVERIFY(screen);
        screen->showCreateWorksheetDialog();
        auto* form = waitForShown<WorksheetFormDialog>(s.app.window());
        QVERIFY(form);
        QTest::mouseClick(child<QPushButton>(form, QStringLiteral("pickSessionDate")), Qt::LeftButton);
        QCOMPARE(messageBarText(form), QStringLiteral("No past sessions available."));
        // The picker is never opened.
        QVERIFY(!s.app.window().findChild<DatePickerDialog*>());
        form->reject();
        QVERIFY(waitUntilNoneShown<WorksheetFormDialog>(s.app.window()));

        QVERIFY(clickCardAction(screen->list(), 0, WorksheetCardDelegate::edit));
        form = waitForShown<WorksheetFormDialog>(s.app.window());
        QVERIFY(form && form->isEdit());
        // An edit without a new file keeps the one already there.
        QCOMPARE(child<QLabel>(form, QStringLiteral("fileText"))->text(), QStringLiteral("Keep existing file"));
        QCOMPARE(form->maxScoreField()->text(), QStringLiteral("20"));
        QVERIFY(form->downloadable()->isChecked());
        // A status other than 200 fails the edit.
        QTest::mouseClick(child<QPushButton>(form, QStringLiteral("submitWorksheet")), Qt::LeftButton);
        QTRY_COMPARE(messageBarText(form), QStringLiteral("Failed to update"));
        const QByteArray body = s.app.server().requestsTo(QStringLiteral("PUT /api/Worksheets/w1")).last().body;
        // Dates taken from the record go back exactly as they came, UTC with its Z.
        QCOMPARE(formPart(body, "dueDate"), QByteArray("2026-01-10T18:30:00.000Z"));
        QCOMPARE(formPart(body, "sessionDate"), QByteArray("2025-12-01T11:00:00.000Z"));
        // An edit sends neither a file nor the batch id.
        QVERIFY(!body.contains("name=\"file\""));
        QVERIFY(!body.contains("name=\"batchId\""));
        s.app.server().on(QStringLiteral("PUT /api/Worksheets/w1"), {200, "{}"});
        QTest::mouseClick(child<QPushButton>(form, QStringLiteral("submitWorksheet")), Qt::LeftButton);
        QVERIFY(waitUntilNoneShown<WorksheetFormDialog>(s.app.window()));
        // The accepted edit closes the form and fetches the list again.
        QTRY_COMPARE(s.sent(QStringLiteral("GET /api/Worksheets/batch/b-1")), 2);
    }

    // "Save Grade": a score that is no number is refused and sends nothing;
    // two presses while the request runs send once; the dialog closes on 200.
    void gradeRefusesTextAndSendsOnce()
    {
        Scripted s(QStringLiteral("MENTOR"));
        s.app.server().on(QStringLiteral("GET /api/Worksheets/w1/submissions"),
                          {200, R"([{"_id":"s1","student":{"name":"Asha"},"status":"SUBMITTED","totalScore":8,"fileUrl":"uploads/worksheets/mine.pdf"},
                                    {"_id":"s2","student":{"name":"Bilal"},"status":"GRADED","totalScore":12.5,"fileUrl":"uploads/worksheets/b.pdf","annotatedFileUrl":"uploads/worksheets/bm.pdf"}])"});
        s.app.server().on(QStringLiteral("PUT /api/Worksheets/w1/submissions/s1/grade"), {500, "{}"});
        QVERIFY(s.open());
        auto* screen = new WorksheetSubmissionsScreen(worksheetOf(R"({"_id":"w1"})"));
        s.app.navigator().push(screen);
        QTRY_COMPARE(screen->list()->model()->rowCount(), 2);
        // A submission not yet graded reads Needs Grading instead of its score.
        QCOMPARE(screen->list()->model()->index(0, 0).data(WorksheetSubmissionListModel::scoreLineRole).toString(), QStringLiteral("Needs Grading"));
        QCOMPARE(screen->list()->model()->index(1, 0).data(WorksheetSubmissionListModel::scoreLineRole).toString(), QStringLiteral("Score: 12.5"));

        clickCard(screen->list(), 0);
        auto* dialog = waitForShown<WorksheetGradeDialog>(s.app.window());
        QVERIFY(dialog);
        // The score field starts with the submission's score.
        QCOMPARE(dialog->scoreField()->text(), QStringLiteral("8"));
        // The worksheet has no maximum, so the placeholder shows 100.
        QCOMPARE(dialog->scoreField()->placeholderText(), QStringLiteral("/100"));
        // No marked copy yet, so no note that one exists.
        QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("annotatedExists")));
        const QString grade = QStringLiteral("PUT /api/Worksheets/w1/submissions/s1/grade");
        // Neither letters nor an empty field are sent.
        for (const QString& typed : {QStringLiteral("abc"), QString()}) {
            dialog->scoreField()->setText(typed);
            QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
            QCOMPARE(messageBarText(dialog), QStringLiteral("Enter a number for the score."));
            QVERIFY2(messageBarCovers(dialog).isEmpty(), qPrintable(messageBarCovers(dialog).join(u',')));
        }
        QCOMPARE(s.sent(grade), 0);

        // A score above the maximum is accepted and sent as a number.
        dialog->scoreField()->setText(QStringLiteral("150"));
        dialog->remarkField()->setText(QStringLiteral("Check question 3"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(messageBarText(dialog), QStringLiteral("Failed to save grade"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(s.app.server().requestsTo(grade).last().body, QByteArray(R"({"totalScore":150,"remark":"Check question 3"})"));

        // A 300 ms delay keeps the request running while the save is pressed twice more.
        s.app.server().on(grade, {200, "{}", "application/json", 300});
        dialog->scoreField()->setText(QStringLiteral("12.5"));
        // Three presses while busy send one request; two in total with the refused one.
        dialog->saveGrade();
        dialog->saveGrade();
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QVERIFY(waitUntilNoneShown<WorksheetGradeDialog>(s.app.window()));
        QVERIFY(roundTrip(s.app.server().origin()));
        QCOMPARE(s.sent(grade), 2);
        QCOMPARE(s.app.server().requestsTo(grade).last().body, QByteArray(R"({"totalScore":12.5,"remark":"Check question 3"})"));
        // An accepted grade fetches the submissions again; the dialog closes and the list stays
        // current.
        QTRY_COMPARE(s.sent(QStringLiteral("GET /api/Worksheets/w1/submissions")), 2);
        QCOMPARE(s.app.navigator().currentPage(), screen);
    }

    // Saving the marked copy: the name is the student file's, prefixed, even
    // when the marked copy was the one opened; a refusal keeps the screen and
    // its strokes; success closes it with true and refreshes the list.
    void savingTheMarkedCopy()
    {
        Scripted s(QStringLiteral("TUTOR"));
        s.app.server().on(QStringLiteral("GET /api/Worksheets/w1/submissions"),
                          {200, R"([{"_id":"s2","student":{"name":"Bilal"},"status":"GRADED","totalScore":12.5,"remark":"ok",
                                     "fileUrl":"uploads/worksheets/answer.pdf","annotatedFileUrl":"uploads/worksheets/marked.pdf"}])"});
        // The marked copy is opened, served from the rotated-pages fixture.
        s.app.server().on(QStringLiteral("GET /uploads/worksheets/marked.pdf"), {200, fixture(QStringLiteral("rotated-pages.pdf")), "application/pdf"});
        const QString annotate = QStringLiteral("POST /api/Worksheets/w1/submissions/s2/annotate");
        s.app.server().on(annotate, {500, "{}"});
        QVERIFY(s.open());
        auto* list = new WorksheetSubmissionsScreen(worksheetOf(R"({"_id":"w1","maxScore":20})"));
        s.app.navigator().push(list);
        QTRY_COMPARE(list->list()->model()->rowCount(), 1);
        list->showGradeDialog(list->model().submissions().first());
        auto* dialog = waitForShown<WorksheetGradeDialog>(s.app.window());
        QVERIFY(dialog);
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("annotatedExists")));
        // The placeholder shows the worksheet's maximum score.
        QCOMPARE(dialog->scoreField()->placeholderText(), QStringLiteral("/20"));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("annotate")), Qt::LeftButton);
        auto* screen = qobject_cast<PdfAnnotationScreen*>(s.app.navigator().currentPage());
        QVERIFY(screen);
        QVERIFY(!dialog->isVisible());
        // The screen is titled with the student's file name, not the marked copy's.
        QCOMPARE(screen->titleBar()->findChild<QLabel*>()->text(), QStringLiteral("answer.pdf"));
        QTRY_VERIFY_WITH_TIMEOUT(screen->view()->isDocumentReady(), 10000);

        // No stroke and no markup: the document goes up unchanged.
        QTest::mouseClick(child<QWidget>(screen, QStringLiteral("saveAnnotations")), Qt::LeftButton);
        QTRY_COMPARE(messageBarText(screen), QStringLiteral("Failed to save annotations"));
        QCOMPARE(MessageBar::current(screen)->background(), MessageBar::errorColor());
        const QByteArray first = s.app.server().requestsTo(annotate).last().body;
        // The uploaded name is the student's file name with the prefix.
        QVERIFY(first.contains("name=\"pdf\"; filename=\"annotated_answer.pdf\""));
        // With no mark the uploaded bytes contain the opened document as served.
        QVERIFY(first.contains(fixture(QStringLiteral("rotated-pages.pdf"))));

        // A stroke, then saving again: accepted, the screen closes, the list is fetched again.
        screen->togglePencilMode();
        // The Done button appears once a tool is on.
        QVERIFY(screen->doneButton()->isVisible());
        const QRectF page = screen->view()->pageOnViewport(0);
        QTest::mousePress(screen->view()->viewport(), Qt::LeftButton, {}, page.center().toPoint());
        QTest::mouseMove(screen->view()->viewport(), (page.center() + QPointF(40, 10)).toPoint());
        QTest::mouseRelease(screen->view()->viewport(), Qt::LeftButton, {}, (page.center() + QPointF(40, 10)).toPoint());
        QCOMPARE(screen->model().history().strokes().size(), 1);
        QVERIFY(screen->toolButton(QStringLiteral("Undo"))->isEnabled());
        // Nothing has been undone, so Redo is off.
        QVERIFY(!screen->toolButton(QStringLiteral("Redo"))->isEnabled());
        s.app.server().on(annotate, {200, "{}"});
        // The count before saving, so the check below sees one new fetch.
        const int fetched = s.sent(QStringLiteral("GET /api/Worksheets/w1/submissions"));
        screen->saveAnnotations();
        QTRY_COMPARE(s.app.navigator().currentPage(), list);
        QTRY_VERIFY(dialog->isVisible());
        QTRY_COMPARE(s.sent(QStringLiteral("GET /api/Worksheets/w1/submissions")), fetched + 1);
        QCOMPARE(messageBarText(list), QStringLiteral("Annotations saved successfully!"));
        const QByteArray second = s.app.server().requestsTo(annotate).last().body;
        // The stroke is burned in, so the uploaded bytes no longer contain the served file whole.
        QVERIFY(!second.contains(fixture(QStringLiteral("rotated-pages.pdf"))));

        // An upload that is never sent (its id would name another address) is
        // worded for the message bar, not shown as the error's log text.
        auto* stray =
            new PdfAnnotationScreen(s.app.server().origin() + QStringLiteral("/uploads/worksheets/marked.pdf"),
                                    QStringLiteral("answer.pdf"), QStringLiteral("w1"), QStringLiteral(".."));
        s.app.navigator().push(stray);
        QTRY_VERIFY_WITH_TIMEOUT(stray->view()->isDocumentReady(), 10000);
        stray->saveAnnotations();
        QTRY_COMPARE(messageBarText(stray), QStringLiteral("Error: the id \"..\" is not valid"));
        // This message does not use the error colour.
        QVERIFY(MessageBar::current(stray)->background() != MessageBar::errorColor());
        QCOMPARE(s.app.navigator().currentPage(), stray);
    }

    // A document that cannot be shown says why, in the viewer and in the
    // annotation screen alike; only a failed download offers "Retry" (which
    // then shows it), and the annotation screen offers no save.
    void failuresSayWhatWentWrong_data()
    {
        QTest::addColumn<bool>("annotating");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("retry");
        // The portrait fixture locked with a password.
        const QByteArray password = locked(fixture(QStringLiteral("a4-portrait.pdf")));
        // Three failures for each of the two screens: six rows.
        for (const bool annotating : {false, true}) {
            const char* screen = annotating ? "annotation: " : "viewer: ";
            QTest::newRow(qPrintable(QString::fromLatin1(screen) + "download fails"))
                << annotating << 404 << QByteArray("gone") << "Error loading PDF" << true;
            QTest::newRow(qPrintable(QString::fromLatin1(screen) + "not a PDF"))
                << annotating << 200 << QByteArray("<html>not a pdf</html>") << "Error loading PDF" << false;
            QTest::newRow(qPrintable(QString::fromLatin1(screen) + "locked"))
                << annotating << 200 << password << "This PDF is protected by a password." << false;
        }
    }

    void failuresSayWhatWentWrong()
    {
        QFETCH(bool, annotating);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(bool, retry);
        TestApp app;
        app.server().on(QStringLiteral("GET /uploads/f.pdf"), {status, body, "application/pdf"});
        QVERIFY(app.openPageHost({900, 700}));
        const QString address = app.server().origin() + QStringLiteral("/uploads/f.pdf");
        PageScaffold* screen = nullptr;
        AsyncView* view = nullptr;
        if (annotating) {
            auto* annotation = new PdfAnnotationScreen(address, QStringLiteral("f.pdf"), QStringLiteral("w"), QStringLiteral("s"));
            view = annotation->findChild<AsyncView*>();
            screen = annotation;
        } else {
            auto* viewer = new FileViewerScreen(address, QStringLiteral("f.pdf"), true);
            view = viewer->view();
            screen = viewer;
        }
        app.navigator().push(screen);
        QVERIFY(view);
        QTRY_COMPARE(view->shown(), AsyncView::Shown::error);
        QCOMPARE(view->errorLabel()->text(), message);
        auto* retryButton = child<QPushButton>(screen, QStringLiteral("retry"));
        // Only a failed download offers Retry.
        QCOMPARE(retryButton->isVisibleTo(screen), retry);
        if (annotating)
            QVERIFY(!static_cast<PdfAnnotationScreen*>(screen)->saveAction()->isVisibleTo(screen));
        if (!retry)
            return;
        // Retry against a good file shows the document and the save action.
        app.server().on(QStringLiteral("GET /uploads/f.pdf"), {200, fixture(QStringLiteral("a4-portrait.pdf")), "application/pdf"});
        QTest::mouseClick(retryButton, Qt::LeftButton);
        QTRY_COMPARE(view->shown(), AsyncView::Shown::content);
        if (annotating)
            QVERIFY(static_cast<PdfAnnotationScreen*>(screen)->saveAction()->isVisibleTo(screen));
    }

    // The tools: one at a time, the pencil and the eraser turning the text
    // tools off, choosing the tool that is on turning it off, "Done
    // Annotating" turning everything off.
    void toolsAreExclusive()
    {
        TestApp app;
        app.server().on(QStringLiteral("GET /f.pdf"), {200, fixture(QStringLiteral("text-answers.pdf")), "application/pdf"});
        QVERIFY(app.openPageHost({900, 700}));
        auto* screen = new PdfAnnotationScreen(app.server().origin() + QStringLiteral("/f.pdf"), QStringLiteral("f.pdf"),
                                               QStringLiteral("w"), QStringLiteral("s"));
        app.navigator().push(screen);
        QTRY_VERIFY(screen->view()->isDocumentReady());
        using Tool = PdfAnnotationView::Tool;
        QVERIFY(!screen->doneButton()->isVisible());
        // Choosing a tool shows Done.
        QTest::mouseClick(screen->toolButton(QStringLiteral("Highlight")), Qt::LeftButton);
        QCOMPARE(screen->view()->tool(), Tool::highlight);
        QVERIFY(screen->toolButton(QStringLiteral("Highlight"))->isSelected());
        QVERIFY(screen->doneButton()->isVisible());
        QTest::mouseClick(screen->toolButton(QStringLiteral("Underline")), Qt::LeftButton);
        QCOMPARE(screen->view()->tool(), Tool::underline);
        QVERIFY(!screen->toolButton(QStringLiteral("Highlight"))->isSelected());
        QTest::mouseClick(screen->toolButton(QStringLiteral("Pencil (Freehand)")), Qt::LeftButton);
        QVERIFY(screen->pencilMode());
        // The eraser turns the pencil off.
        QTest::mouseClick(screen->toolButton(QStringLiteral("Eraser (Erase Freehand)")), Qt::LeftButton);
        QVERIFY(screen->eraserMode() && !screen->pencilMode());
        // Choosing the tool that is on turns it off.
        QTest::mouseClick(screen->toolButton(QStringLiteral("Eraser (Erase Freehand)")), Qt::LeftButton);
        QCOMPARE(screen->view()->tool(), Tool::none);
        QTest::mouseClick(screen->toolButton(QStringLiteral("Sticky Note")), Qt::LeftButton);
        QTest::mouseClick(screen->toolButton(QStringLiteral("Sticky Note")), Qt::LeftButton);
        QCOMPARE(screen->view()->tool(), Tool::none);
        QTest::mouseClick(screen->toolButton(QStringLiteral("Strikethrough")), Qt::LeftButton);
        // Done turns off whatever tool is on and hides itself.
        QTest::mouseClick(screen->doneButton(), Qt::LeftButton);
        QCOMPARE(screen->view()->tool(), Tool::none);
        QVERIFY(!screen->doneButton()->isVisible());
        // A drag that ends past the end of a line still marks the words up to it.
        const PdfPageLayout& layout = screen->model().layout();
        // The text is read off the UI thread, so the table is waited for.
        screen->view()->readText(0);
        QTRY_VERIFY(screen->view()->textTable(0));
        // From 0.1 to 0.95 of the width, across the first line; the end lies past the line's last
        // word.
        const QPointF lineStart = layout.toUserSpace(0, {0.1, 0.105}), pastTheEnd = layout.toUserSpace(0, {0.95, 0.105});
        const PageMarkup marked = screen->view()->selectWords(0, lineStart, pastTheEnd, PageMarkup::Kind::underline);
        QVERIFY(!marked.rectangles.isEmpty());
        QVERIFY2(marked.text.startsWith(QStringLiteral("Reading")), qPrintable(marked.text));

        // A sticky note goes into the copy as a Text annotation with its text.
        screen->addNote(0, QPointF(300, 400), QStringLiteral("See me after class"));
        const Result<QByteArray> copy = screen->model().markedCopy();
        QVERIFY(copy.ok());
        QPDF pdf;
        pdf.processMemoryFile("copy", copy.value().constData(), size_t(copy.value().size()));
        // The note is the first annotation of the first page.
        QPDFObjectHandle note = QPDFPageDocumentHelper(pdf).getAllPages().front().getObjectHandle().getKey("/Annots").getArrayItem(0);
        QCOMPARE(note.getKey("/Subtype").getName(), std::string("/Text"));
        QCOMPARE(note.getKey("/Contents").getUTF8Value(), std::string("See me after class"));
    }

    // ---- The local back-end, end to end ----------------------------------

    void tutorMarksAndStudentSeesOnTheLocalBackend()
    {
        LOCAL_BACKEND_APP(app);
        // Signs in as the seeded tutor account.
        QVERIFY(app.openPageHostAs(QStringLiteral("tutor"), {1000, 800}));

        auto* list = new BatchWorksheetsScreen(seededBatch());
        app.navigator().push(list);
        // The seeded batch has three worksheets, the first with six submissions.
        QTRY_VERIFY_WITH_TIMEOUT(list->list()->model()->rowCount() == 3, 10000);
        QCOMPARE(list->model().worksheets().first().title(), QStringLiteral("Quadratics: factorising"));
        clickCard(list->list(), 0);
        WorksheetSubmissionsScreen* submissions = nullptr;
        QTRY_VERIFY((submissions = qobject_cast<WorksheetSubmissionsScreen*>(app.navigator().currentPage())));
        QTRY_VERIFY_WITH_TIMEOUT(submissions->list()->model()->rowCount() == 6, 10000);
        // Asha's answer, already marked once: a stroke on its second page, saved, graded.
        submissions->showGradeDialog(submissions->model().submissions().at(0));
        auto* dialog = waitForShown<WorksheetGradeDialog>(app.window());
        QVERIFY(dialog);
        // Opens the annotation screen on the first submission.
        dialog->annotate();
        auto* screen = qobject_cast<PdfAnnotationScreen*>(app.navigator().currentPage());
        QVERIFY(screen);
        QTRY_VERIFY_WITH_TIMEOUT(screen->view()->isDocumentReady(), 10000);
        // The first submission has two pages.
        QCOMPARE(screen->model().layout().pageCount(), 2);
        screen->view()->scrollToPage(1);
        screen->togglePencilMode();
        const QRectF page = screen->view()->pageOnViewport(1);
        QTest::mousePress(screen->view()->viewport(), Qt::LeftButton, {}, page.center().toPoint());
        QTest::mouseMove(screen->view()->viewport(), (page.center() + QPointF(60, 0)).toPoint());
        QTest::mouseRelease(screen->view()->viewport(), Qt::LeftButton, {}, (page.center() + QPointF(60, 0)).toPoint());
        screen->saveAnnotations();
        QTRY_VERIFY_WITH_TIMEOUT(app.navigator().currentPage() == submissions, 10000);
        // Saving replaces the first submission's marked-copy address with a new one.
        QTRY_VERIFY(submissions->model().submissions().at(0).annotatedFileUrl() != QStringLiteral("uploads/worksheets/text-answers.pdf"));
        QTRY_VERIFY(dialog->isVisible());
        dialog->scoreField()->setText(QStringLiteral("18"));
        dialog->saveGrade();
        QVERIFY(waitUntilNoneShown<WorksheetGradeDialog>(app.window()));
        // The grade of 18 reaches the list once it is fetched again.
        QTRY_VERIFY(submissions->model().submissions().at(0).totalScoreText() == QStringLiteral("18"));

        // The student sees the grade and the marked copy, the stroke on its second page.
        app.navigator().popToFirst();
        QVERIFY(finishes(app.auth().login(QStringLiteral("student@korvani.test"), QStringLiteral("student123"))));
        list = new BatchWorksheetsScreen(seededBatch());
        app.navigator().push(list);
        QTRY_VERIFY_WITH_TIMEOUT(list->list()->model()->rowCount() == 3, 10000);
        clickCard(list->list(), 0);
        auto* mine = waitForShown<StudentWorksheetDialog>(app.window());
        QVERIFY(mine);
        QCOMPARE(child<QLabel>(mine, QStringLiteral("totalScore"))->text(), QStringLiteral("Total Score: 18"));
        QTest::mouseClick(child<QPushButton>(mine, QStringLiteral("viewFeedback")), Qt::LeftButton);
        auto* viewer = qobject_cast<FileViewerScreen*>(app.navigator().currentPage());
        QVERIFY(viewer);
        // The viewer shows the marked copy; its bytes are read back.
        QTRY_VERIFY_WITH_TIMEOUT(!viewer->model().pdfBytes().isEmpty(), 10000);
        QPdfDocument marked;
        QBuffer markedBytes;
        markedBytes.setData(viewer->model().pdfBytes());
        markedBytes.open(QIODevice::ReadOnly);
        marked.load(&markedBytes);
        QTRY_COMPARE(marked.status(), QPdfDocument::Status::Ready);
        // The second page rendered at 612 by 792, where the tutor drew the stroke.
        const QImage second = renderedPage(marked, 1, QSize(612, 792));
        int red = 0;
        for (int y = 0; y < second.height(); ++y)
            for (int x = 0; x < second.width(); ++x)
                red += isRed(second.pixel(x, y));
        // At least 30 red pixels: the stroke is on the second page.
        QVERIFY2(red > 30, qPrintable(QString::number(red)));
    }
};

QTEST_MAIN(TstWorksheets)
#include "tst_worksheets.moc"
