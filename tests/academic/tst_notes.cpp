// Batch notes, a session's notes (uploads, edits, reviews, the photo scan)
// and the file viewer, against the local back-end and a scripted server.
#include "core/app_scope.h"
#include "core/json/json.h"
#include "core/text/outside_text.h"
#include "domain/session_notes_rules.h"
#include "domain/stored_files.h"
#include "platform/environment.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/photo_pdf.h"
#include "presentation/features/academic/file_viewer/file_viewer_model.h"
#include "presentation/features/academic/file_viewer/file_viewer_screen.h"
#include "presentation/features/academic/notes/batch_notes_model.h"
#include "presentation/features/academic/notes/batch_notes_screen.h"
#include "presentation/features/academic/notes/criterion_rows.h"
#include "widgets/camera_capture.h"
#include "presentation/features/academic/notes/note_details_dialog.h"
#include "presentation/features/academic/notes/note_review_dialog.h"
#include "presentation/features/academic/notes/notes_progress_dialog.h"
#include "presentation/features/academic/notes/photo_scan.h"
#include "presentation/features/academic/notes/session_note_form_dialog.h"
#include "presentation/features/academic/notes/session_notes_screen.h"
#include "providers/auth_provider.h"
#include "support/card_list_clicks.h"
#include "support/child.h"
#include "support/message_bar_text.h"
#include "support/records.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "widgets/async_view.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/pdf/pdf_pages_view.h"
#include "widgets/screen_title_bar.h"
#include "widgets/text_field.h"
#include "widgets/themed_label.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCheckBox>
#include <QDateTime>
#include <QPainter>
#include <QPdfDocument>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

namespace {

// Builds an RGB32 photo filled with `colour`, then paints its top-left quarter (width/4 by
// height/4, integer division) in near-black (20, 20, 20). For 640x480 that dark block is 160x120.
// scanJoinsPhotosIntoPages reads red 20 at (5, 5) and the fill colour near the far corner.
QImage solidPhoto(QSize size, QColor colour)
{
    QImage photo(size, QImage::Format_RGB32);
    photo.fill(colour);
    // A different corner, so a page drawn shifted or scaled shows it.
    QPainter painter(&photo);
    // The dark block gives each rendered page a fixed mark, so a page that is mirrored, cropped or
    // offset fails the pixel checks.
    painter.fillRect(QRect(0, 0, size.width() / 4, size.height() / 4), QColor(20, 20, 20));
    return photo;
}

// A scan whose camera hands over `photos` one by one, and which takes
// another photo while there are more.
PhotoScan::Options scriptedCamera(QList<QImage> photos)
{
    // Both lambdas hold the same shared list. `capture` removes photos from it and `askForMore`
    // sees how many are left. Each holds a copy of the shared_ptr, so the list lives as long as
    // the returned options. With three photos: capture (2 left), more is true; capture (1 left),
    // true; capture (0 left), false.
    auto queue = std::make_shared<QList<QImage>>(std::move(photos));
    return {.capture = [queue](QWidget*) {
                // An empty list makes `capture` return nullopt, which PhotoScan treats as a
                // cancelled first photo. Every result is a ready Task, so the scan never waits on
                // a real camera.
                return Task<std::optional<QImage>>::ready(queue->isEmpty() ? std::nullopt
                                                                           : std::optional(queue->takeFirst()));
            },
            .askForMore = [queue](QWidget*, int) { return Task<bool>::ready(!queue->isEmpty()); }};
}

// Builds a PDF of `pages` identical 300x400 photos through pdfFromPhotos. `.value()` assumes the
// build succeeds. The viewer tests count these pages (1, 2 or 3).
QByteArray pdfBytes(int pages)
{
    QList<QImage> photos;
    for (int i = 0; i < pages; ++i)
        photos.append(solidPhoto({300, 400}, QColor(200, 220, 240)));
    return pdfFromPhotos(photos).value();
}

// Writes `bytes` into `folder` under `name` and returns the full path. The tests queue that path
// with queuePickedFile, so the next "pickFile" click returns it as the user's choice.
QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    QFile file(folder.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return file.fileName();
}

// One teacher note on 10 March and three student submissions. s1 at 23:30Z on 9 March would be the
// 10th in Auckland time, so it checks that days are kept in UTC. s2 is a bare date. s3 has no
// status and lands on 28 February, which is also a past session.
const QByteArray twoDays = R"({"teacherNotes":[
    {"_id":"t1","title":"Week 1","sessionDate":"2025-03-10T11:00:00.000Z","criteria":["Neat","Complete"]}],
  "studentSubmissions":[
    {"_id":"s1","title":"Mine","description":"d","fileUrl":"uploads/notes/a.pdf","sessionDate":"2025-03-09T23:30:00.000Z","student":{"name":"Asha"},"status":"REVIEWED"},
    {"_id":"s2","title":"Other","description":"d","fileUrl":"uploads/notes/b.png","sessionDate":"2025-03-10","student":{"name":"Kiran"},"status":"PENDING"},
    {"_id":"s3","title":"Late","description":"d","fileUrl":"uploads/notes/c.pdf","sessionDate":"2025-02-28T23:30:00Z","student":{"name":"Dev"}}]})";
// Four past sessions. The entry with no "date" must add no day, so only 28 February, 10 March and
// 5 January count.
const QByteArray pastDays = R"([{"date":"2025-02-28T17:00:00.000Z"},{"date":"2025-03-10T17:00:00.000Z"},{"_id":"no-date"},{"date":"2025-01-05T17:00:00.000Z"}])";

// The value each row of a criteria list shows, in order.
QStringList valuesShown(const CardListView* list)
{
    // Reads each row's CriterionListModel::valueRole from column 0. The check sees the model's
    // stored choice, not painted pixels, which matters because the rows are drawn by a delegate
    // rather than built as widgets.
    QStringList values;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        values.append(list->model()->index(row, 0).data(CriterionListModel::valueRole).toString());
    return values;
}

} // namespace

// Qt Test object. Each private slot is one test, and a slot ending in `_data` supplies the rows
// for the slot of the same name without it.
class TstNotes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every test. Every date assertion below relies on the zone it sets.
    void initTestCase()
    {
        // A zone far from UTC: a day moved to local time would show.
        qputenv("TZ", "Pacific/Auckland");
        // tzset makes the C runtime re-read TZ inside the process that is already running, so
        // local-time conversions use Auckland from here on.
        tzset();
    }

    // The day a date-time belongs to, as written.
    void sessionKeys_data()
    {
        // `dateTime` is the stored text and `key` the expected "yyyy-MM-dd" day, with "" meaning
        // sessionKey gives no key.
        QTest::addColumn<QString>("dateTime");
        QTest::addColumn<QString>("key");   // "" for none
        QTest::newRow("UTC late evening") << "2025-03-09T23:30:00.000Z" << "2025-03-09";
        QTest::newRow("local, no zone") << "2025-03-09T23:30:00" << "2025-03-09";
        QTest::newRow("a day alone") << "2025-03-09" << "2025-03-09";
        // 01:00 at +05:30 is 19:30 UTC on 9 March, so the key is the 9th, not the 10th as written.
        QTest::newRow("an offset is read in UTC") << "2025-03-10T01:00:00+05:30" << "2025-03-09";
        // Text that does not parse yields no key, just like the empty string below.
        QTest::newRow("not a date") << "next Tuesday" << "";
        QTest::newRow("empty") << "" << "";
    }

    void sessionKeys()
    {
        QFETCH(QString, dateTime);
        QFETCH(QString, key);
        // value_or(QString()) turns "no key" into an empty string, so the rows that expect "" can
        // be compared in one place.
        QCOMPARE(SessionNotes::sessionKey(dateTime).value_or(QString()), key);
    }

    // Which files are PDFs: by the name alone.
    void fileKinds_data()
    {
        // `isPdf` is what StoredFiles::isPdfName should answer for each name.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isPdf");
        QTest::newRow("lower case") << "week-1.pdf" << true;
        // The ending matches in any case, so "SCAN.PDF" counts.
        QTest::newRow("capitals") << "SCAN.PDF" << true;
        QTest::newRow("a picture") << "a.png" << false;
        // Without the dot, "pdf" is not a PDF name; ".pdf" alone, below, is.
        QTest::newRow("three characters") << "pdf" << false;
        QTest::newRow("the ending alone") << ".pdf" << true;
    }

    void fileKinds()
    {
        QFETCH(QString, name);
        QFETCH(bool, isPdf);
        QCOMPARE(StoredFiles::isPdfName(name), isPdf);
    }

    // The sessions of a batch: past sessions and the notes' days, one row a
    // day, newest first, and each row summed up for the role.
    void batchNotesRows()
    {
        TestApp app;
        app.scriptSignIn(QStringLiteral("STUDENT"));
        // Both routes the batch screen requests are scripted before the page host opens, so the
        // screen's first load finds them.
        app.server().on(QStringLiteral("GET /api/notes/batch/b-1/all"), {200, twoDays});
        app.server().on(QStringLiteral("GET /api/schedules/batch/b-1/past"), {200, pastDays});
        QVERIFY(app.openPageHost());
        QVERIFY(finishes(app.auth().login(QStringLiteral("s@korvani.test"), QStringLiteral("x"))));

        auto* screen = new BatchNotesScreen(seededBatch());
        app.navigator().push(screen);
        QCOMPARE(screen->titleBar()->title(), QStringLiteral("Notes: Grade 8 Algebra"));
        // QTRY_VERIFY polls with events running until loading ends, because both replies arrive
        // asynchronously.
        QTRY_VERIFY(!screen->model().isLoading());
        // The late-evening UTC note stays on its UTC day; the entry without a date adds none.
        QCOMPARE(screen->model().sessionDates(), (QStringList{"2025-03-10", "2025-03-09", "2025-02-28", "2025-01-05"}));
        const QList<SessionNotesRow> rows = screen->model().rows();
        QCOMPARE(screen->list()->model()->rowCount(), 4);
        QCOMPARE(rows.at(0).title(), QStringLiteral("Session: 2025-03-10"));
        QCOMPARE(rows.at(0).teacherNotes.size(), 1);
        // s2's bare date "2025-03-10" groups with the teacher note's date-time on the same day.
        QCOMPARE(rows.at(0).studentNotes.size(), 1);   // "s2", a day alone
        QCOMPARE(rows.at(1).studentNotes.first().id(), QStringLiteral("s1"));

        // `student` is summary(true), `staff` is summary(false), both for the row `row`.
        struct Expected { int row; QString student; QString staff; };
        // Row 0 has t1 and the pending s2. Row 1 has s1, reviewed, so "Checked" and Checked: 1.
        // Row 2 has s3 with no status, counted as pending. Row 3 comes from a past session alone
        // and has no notes.
        const QList<Expected> summaries{
            {0, "Teacher Note: Available | My Note: Pending", "Teacher Note: Uploaded | Checked: 0 | Pending: 1"},
            {1, "Teacher Note: Not Uploaded | My Note: Checked", "Teacher Note: Pending | Checked: 1 | Pending: 0"},
            {2, "Teacher Note: Not Uploaded | My Note: Pending", "Teacher Note: Pending | Checked: 0 | Pending: 1"},
            {3, "Teacher Note: Not Uploaded | My Note: Not Uploaded", "Teacher Note: Pending | Checked: 0 | Pending: 0"},
        };
        for (const Expected& expected : summaries) {
            QCOMPARE(rows.at(expected.row).summary(true), expected.student);
            QCOMPARE(rows.at(expected.row).summary(false), expected.staff);
        }
        // The student's view on the card.
        QCOMPARE(screen->list()->model()->index(3, 0).data(Qt::UserRole + 1).toString(), summaries.at(3).student);
        // The past-sessions request is the last one sent, after the notes request.
        QCOMPARE(app.server().requests().last().path, QStringLiteral("/api/schedules/batch/b-1/past"));
    }

    // A refused notes request still sends the past-sessions one, and the
    // list keeps what it had; so does a reply that cannot be read.
    void batchNotesFailures()
    {
        TestApp app;
        // A tutor account, so the staff view is loaded here.
        app.scriptSignIn(QStringLiteral("TUTOR"));
        app.server().on(QStringLiteral("GET /api/notes/batch/b-1/all"), {500, R"({"message":"down"})"});
        app.server().on(QStringLiteral("GET /api/schedules/batch/b-1/past"), {200, pastDays});
        QVERIFY(app.openPageHost());
        QVERIFY(finishes(app.auth().login(QStringLiteral("t@korvani.test"), QStringLiteral("x"))));
        auto* screen = new BatchNotesScreen(seededBatch());
        app.navigator().push(screen);
        // Waits until exactly one past-sessions request has gone out.
        QTRY_VERIFY(app.server().requestsTo(QStringLiteral("GET /api/schedules/batch/b-1/past")).size() == 1);
        QTRY_VERIFY(!screen->model().isLoading());
        // A refused notes request leaves no days at all, even though the past sessions answered.
        QVERIFY(screen->model().sessionDates().isEmpty());
        QVERIFY(child<ThemedLabel>(screen, QStringLiteral("emptyText"))->isVisible());
        // The empty state's text takes the place of the list.
        QCOMPARE(child<ThemedLabel>(screen, QStringLiteral("emptyText"))->text(), QStringLiteral("No sessions with notes found"));
        QVERIFY(!MessageBar::current(screen));

        // Loaded once, then a reload whose past sessions are not JSON keeps the rows.
        app.server().on(QStringLiteral("GET /api/notes/batch/b-1/all"), {200, twoDays});
        screen->model().load();
        // A full load gives the four days seen in batchNotesRows.
        QTRY_COMPARE(screen->model().sessionDates().size(), 4);
        app.server().on(QStringLiteral("GET /api/schedules/batch/b-1/past"), {200, "<html>"});
        screen->model().load();
        // This is the third past-sessions request: the first load, the good reload, and this one.
        QTRY_COMPARE(app.server().requestsTo(QStringLiteral("GET /api/schedules/batch/b-1/past")).size(), 3);
        QTRY_VERIFY(!screen->model().isLoading());
        QCOMPARE(screen->model().sessionDates().size(), 4);
        // A past-sessions reply that is JSON but no list adds no day.
        app.server().on(QStringLiteral("GET /api/schedules/batch/b-1/past"), {200, R"({"sessions":[]})"});
        screen->model().load();
        QTRY_COMPARE(app.server().requestsTo(QStringLiteral("GET /api/schedules/batch/b-1/past")).size(), 4);
        QTRY_VERIFY(!screen->model().isLoading());
        // Only the notes' days remain: 10 March, 9 March and 28 February. 5 January came from the
        // past sessions alone and is gone. Unlike the unreadable reply above, this reply replaces
        // the rows.
        QCOMPARE(screen->model().sessionDates(), (QStringList{"2025-03-10", "2025-03-09", "2025-02-28"}));
    }

    // The grouping, made off the window's thread, over a reply read as it
    // came: hundreds of notes an hour apart fall on their UTC days, a note of
    // a long description (read member by member) keeps its day and its text,
    // and a date that does not parse gives the problem and no list.
    void groupingReadsEachNotesDay()
    {
        // The teacher note's description is 100 KiB (102,400 'w' characters), far more than one
        // page of text.
        QByteArray teacher = "{\"_id\":\"long\",\"title\":\"Long\",\"sessionDate\":\"2025-03-10T11:00:00.000Z\",\"description\":\""
                             + QByteArray(100 * 1024, 'w') + "\"}";
        // 240 submissions, one an hour from 1 March 00:30 UTC. Hours 0–23 fall on 1 March, 24–47
        // on 2 March, and so on up to 23:30 on 10 March: ten days of 24 notes each.
        QByteArray students;
        const QDateTime start(QDate(2025, 3, 1), QTime(0, 30), Qt::UTC);
        for (int n = 0; n < 240; ++n) {
            // A comma goes before every entry but the first, so the array stays valid JSON.
            students += (n ? "," : "") + QByteArray("{\"_id\":\"s") + QByteArray::number(n) + "\",\"sessionDate\":\""
                        + start.addSecs(n * 3600).toString(Qt::ISODateWithMs).toLatin1() + "\",\"status\":\"PENDING\"}";
        }
        const QByteArray reply = "{\"teacherNotes\":[" + teacher + "],\"studentSubmissions\":[" + students + "]}";
        // The grouping is made straight from bytes, with no model, screen or server involved.
        const BatchNotes notes(reply, reply);
        const QList<ScheduleRecord> past = JsonRecord::listOf<ScheduleRecord>(Json::parse(pastDays)->toArray());

        // group() is a static call, which lets it run away from the window's thread.
        const BatchNotesModel::Grouping grouping = BatchNotesModel::group(notes, past);
        QVERIFY2(grouping.problem.isEmpty(), qPrintable(grouping.problem));
        // Ten days of students' notes (1 to 10 March), and the past sessions' 28 February and 5 January.
        QCOMPARE(grouping.sessionDates.size(), 12);
        QCOMPARE(grouping.sessionDates.first(), QStringLiteral("2025-03-10"));
        QCOMPARE(grouping.sessionDates.last(), QStringLiteral("2025-01-05"));
        // teacherNotesOf maps a day to indices into grouping.teacherNotes. The one teacher note is
        // index 0.
        QCOMPARE(grouping.teacherNotesOf.value(QStringLiteral("2025-03-10")), QList<qsizetype>{0});
        // The 102,400-character description comes back as OutsideText::pageChars characters.
        QCOMPARE(grouping.teacherNotes.first().description().size(), qsizetype(OutsideText::pageChars));
        // 24 notes fall on each March day, by the hour count above.
        QCOMPARE(grouping.studentNotesOf.value(QStringLiteral("2025-03-01")).size(), 24);
        // 10 March starts after nine full days: 9 × 24 = 216, the index of its first note.
        QCOMPARE(grouping.studentNotesOf.value(QStringLiteral("2025-03-10")).first(), qsizetype(216));
        // Indices follow the reply's order, so index 216 is "s216".
        QCOMPARE(grouping.studentNotes.at(216).id(), QStringLiteral("s216"));

        const QByteArray badDate = R"({"teacherNotes":[{"_id":"t","sessionDate":"the tenth"}]})";
        const BatchNotesModel::Grouping bad = BatchNotesModel::group(BatchNotes(badDate, badDate), past);
        // One unparsable date fails the whole grouping with this message, naming the text it could
        // not read.
        QCOMPARE(bad.problem, QStringLiteral("Error: a note's session date does not parse: the tenth"));
        QVERIFY(bad.sessionDates.isEmpty());
    }

    // Three photos of different sizes make a three-page PDF, each page as
    // large in points as its photo in pixels and filled by it.
    void scanJoinsPhotosIntoPages()
    {
        TestApp app;
        QVERIFY(app.openPageHost());
        // Three sizes with different aspect ratios: landscape, tall portrait, and wide.
        const QList<QImage> photos{solidPhoto({640, 480}, QColor(200, 40, 40)), solidPhoto({300, 900}, QColor(40, 160, 60)),
                                   solidPhoto({1000, 700}, QColor(40, 60, 200))};
        // With three scripted photos the scan captures three times. askForMore answers true, true,
        // then false, and the scan ends.
        const Task<std::optional<NoteFile>> scan = PhotoScan::run(&app.window(), scriptedCamera(photos));
        QVERIFY(finishes(scan));
        QVERIFY(scan.result().has_value());
        QCOMPARE(scan.result()->name, QStringLiteral("scanned_notes.pdf"));

        // The PDF bytes are read back through QPdfDocument from a memory buffer.
        QBuffer buffer;
        buffer.setData(scan.result()->bytes);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        // Loading is polled until Ready rather than assumed to be immediate.
        QTRY_COMPARE(document.status(), QPdfDocument::Status::Ready);
        QCOMPARE(document.pageCount(), 3);
        for (int i = 0; i < 3; ++i) {
            // Each page measures as many points as its photo has pixels, e.g. 640x480 px becomes
            // 640x480 pt.
            QCOMPARE(document.pagePointSize(i), QSizeF(photos.at(i).size()));
            // Rendering at the photo's pixel size makes one point one pixel, so pixel positions in
            // photo and page line up.
            const QImage page = document.render(i, photos.at(i).size());
            // The dark corner at the top left, the photo's colour at the far corner.
            QCOMPARE(QColor(page.pixel(5, 5)).red(), 20);
            const QColor far = page.pixel(page.width() - 5, page.height() - 5);
            const QColor expected = photos.at(i).pixel(photos.at(i).width() - 5, photos.at(i).height() - 5);
            // Each channel may differ by less than 8 from the photo's own colour, which allows for
            // small shifts from encoding and rendering.
            QVERIFY2(qAbs(far.red() - expected.red()) < 8 && qAbs(far.green() - expected.green()) < 8
                         && qAbs(far.blue() - expected.blue()) < 8,
                     qPrintable(far.name()));
        }

        // A scan cancelled at the first photo attaches nothing.
        const Task<std::optional<NoteFile>> cancelled = PhotoScan::run(&app.window(), scriptedCamera({}));
        QVERIFY(finishes(cancelled));
        QVERIFY(!cancelled.result().has_value());
        QVERIFY(!MessageBar::current(&app.window()));

        // With the real camera: on a machine without one the scan ends at once, attaching nothing.
        if (!CameraCapture::cameraPresent()) {
            const Task<std::optional<NoteFile>> noCamera = PhotoScan::run(&app.window());
            QVERIFY(finishes(noCamera));
            QVERIFY(!noCamera.result().has_value());
            QVERIFY(!MessageBar::current(&app.window()));
            // No capture dialog is even created when there is no camera.
            QVERIFY(!app.window().findChild<QDialog*>(QStringLiteral("cameraCapture")));
        }
    }

    // In the upload form the last of a scan and a pick is the attachment;
    // without one, "Please select a file" and nothing is sent.
    void scanAndPickReplaceEachOther()
    {
        TestApp app;
        app.scriptSignIn(QStringLiteral("STUDENT"));
        QVERIFY(app.openPageHost());
        QVERIFY(finishes(app.auth().login(QStringLiteral("s@korvani.test"), QStringLiteral("x"))));
        QTemporaryDir folder;
        const QString picked = writeFile(folder, QStringLiteral("page.png"), QByteArray("not read as a picture"));
        app.environment().queuePickedFile(picked);

        auto* form = new SessionNoteFormDialog({.kind = NoteFormModel::Kind::upload, .batchId = "b-1", .sessionDate = "2025-03-10"});
        // One scripted photo, so a single "takePhoto" click yields one scan.
        form->setPhotoScanOptions(scriptedCamera({solidPhoto({50, 60}, Qt::white)}));
        Dialogs::show(&app.navigator(), form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        auto* name = child<ThemedLabel>(form, QStringLiteral("attachmentName"));
        QCOMPARE(name->text(), QStringLiteral("No file selected"));
        // This upload form shows no "downloadable" checkbox. The staff forms below have one.
        QVERIFY(!form->findChild<QCheckBox*>(QStringLiteral("downloadable")));

        const auto click = [form](const QString& button) { QTest::mouseClick(child<QAbstractButton>(form, button), Qt::LeftButton); };
        // Submitting with no file shows "Please select a file" and also flags the empty title as
        // "Required".
        click(QStringLiteral("submitNote"));
        QCOMPARE(messageBarText(form), QStringLiteral("Please select a file"));
        QCOMPARE(form->titleField()->errorText(), QStringLiteral("Required"));

        click(QStringLiteral("takePhoto"));
        QTRY_COMPARE(name->text(), QStringLiteral("scanned_notes.pdf"));
        // The scan attaches the PDF built from the photo, starting with the "%PDF" header.
        QVERIFY(form->model().newFile()->bytes.startsWith("%PDF"));
        // A pick after a scan replaces it; the last action wins.
        click(QStringLiteral("pickFile"));
        QTRY_COMPARE(name->text(), QStringLiteral("page.png"));
        QCOMPARE(form->model().newFile()->bytes, QByteArray("not read as a picture"));
        // The form's request to the picker lists the allowed endings and a limit of 10 × 1024 ×
        // 1024 = 10,485,760 bytes.
        const FilePickRequest asked = app.environment().fileRequests().last();
        QCOMPARE(asked.extensions, (QStringList{"pdf", "jpg", "jpeg", "png"}));
        QCOMPARE(asked.maxBytes, qint64(10) * 1024 * 1024);
        // A file of another kind is refused and the attachment stays.
        app.environment().queuePickedFile(writeFile(folder, QStringLiteral("page.txt"), QByteArray("text")));
        click(QStringLiteral("pickFile"));
        // A ".txt" file is refused with a message naming the allowed kinds, and the earlier
        // attachment is kept.
        QTRY_COMPARE(messageBarText(form), QStringLiteral("Choose a file of the kind pdf, jpg, jpeg, png"));
        QCOMPARE(name->text(), QStringLiteral("page.png"));
        // New options are set because the first scripted queue is empty after its one photo.
        // Reusing it would capture nothing and leave "page.png" attached.
        form->setPhotoScanOptions(scriptedCamera({solidPhoto({50, 60}, Qt::white)}));
        click(QStringLiteral("takePhoto"));
        QTRY_COMPARE(name->text(), QStringLiteral("scanned_notes.pdf"));
        // Nothing was submitted successfully, so no upload request reached the server.
        QVERIFY(app.server().requestsTo(QStringLiteral("POST /api/notes/student-upload")).isEmpty());
    }

    // Which statuses count as success: 201 or 200 for an upload, 200 alone
    // for an edit; a failure keeps the form open with its inputs.
    void acceptedStatuses_data()
    {
        // Kinds are carried as int and cast back to NoteFormModel::Kind, since the column type is
        // a plain int.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("saved");
        const int upload = int(NoteFormModel::Kind::upload);
        const int edit = int(NoteFormModel::Kind::editSubmission);
        QTest::newRow("upload 201") << upload << 201 << true;
        QTest::newRow("upload 200") << upload << 200 << true;
        QTest::newRow("upload 400") << upload << 400 << false;
        QTest::newRow("edit 200") << edit << 200 << true;
        // An edit answered 201 counts as a failure.
        QTest::newRow("edit 201") << edit << 201 << false;
    }

    void acceptedStatuses()
    {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(bool, saved);
        TestApp app;
        // Both routes share the row's status, so one table drives uploads and edits alike.
        app.server().on(QStringLiteral("POST /api/notes/student-upload"), {status, "{}"});
        // The note id "s 1" reaches the server as "s%201": the space is percent-encoded in the
        // edit path.
        app.server().on(QStringLiteral("PUT /api/notes/submissions/s%201"), {status, "{}"});
        QVERIFY(app.openPageHost());
        auto* form = new SessionNoteFormDialog({.kind = NoteFormModel::Kind(kind), .batchId = "b-1", .sessionDate = "2025-03-10",
                                                .noteId = "s 1", .currentFileName = "old.pdf"},
                                               QStringLiteral("Title"), QStringLiteral("About it"));
        // An attachment is set directly, so submission passes the "Please select a file" check
        // without the picker.
        form->model().setNewFile({QStringLiteral("n.pdf"), QByteArray("%PDF-1.4")});
        // `closed` resolves with the dialog's result code once it closes.
        const Task<int> closed = Dialogs::show(&app.navigator(), form);
        QTest::mouseClick(child<QAbstractButton>(form, QStringLiteral("submitNote")), Qt::LeftButton);
        QVERIFY(app.server().waitForRequests(1));
        // Whatever the outcome, the progress dialog must be gone before the checks below.
        QVERIFY(waitUntilNoneShown<NotesProgressDialog>(app.window()));
        if (saved) {
            QVERIFY(finishes(closed));
            QCOMPARE(closed.result(), int(QDialog::Accepted));
        } else {
            // Uploads and edits report different failure texts.
            QTRY_COMPARE(messageBarText(form), kind == int(NoteFormModel::Kind::upload) ? QStringLiteral("Failed to upload")
                                                                                             : QStringLiteral("Failed to update note"));
            QVERIFY(form->isVisible());
            QCOMPARE(form->titleField()->text(), QStringLiteral("Title"));
            // A failed save keeps the chosen file, so the user can retry without picking again.
            QVERIFY(form->model().hasNewFile());
        }
    }

    // An edit sends the file part only when a new file was chosen, and staff's
    // forms send "Downloadable by Students".
    void editSendsTheFileOnlyWhenChanged()
    {
        TestApp app;
        app.server().on(QStringLiteral("PUT /api/notes/t-1"), {200, "{}"});
        QVERIFY(app.openPageHost());
        // Builds a staff edit form for an existing teacher note. It returns false early unless the
        // form starts with the current file's name and the checkbox ticked from isDownloadable.
        const auto edit = [&](bool changeFile) {
            auto* form = new SessionNoteFormDialog({.kind = NoteFormModel::Kind::editTeacherNote, .isStudent = false,
                                                    .noteId = "t-1", .currentFileName = "week.pdf", .isDownloadable = true},
                                                   QStringLiteral("Week 1"), QStringLiteral("Notes"));
            if (child<ThemedLabel>(form, QStringLiteral("attachmentName"))->text() != QLatin1String("week.pdf")
                || !form->downloadable()->isChecked())
                return false;
            // The box is cleared, so the request must carry "false", unlike the note's stored
            // value.
            form->downloadable()->setChecked(false);
            if (changeFile)
                form->model().setNewFile({QStringLiteral("new.png"), QByteArray("PNGDATA")});
            const Task<int> closed = Dialogs::show(&app.navigator(), form);
            QTest::mouseClick(child<QAbstractButton>(form, QStringLiteral("submitNote")), Qt::LeftButton);
            // True only if the dialog closed as accepted after the scripted 200.
            return finishes(closed) && closed.result() == QDialog::Accepted;
        };
        QVERIFY(edit(false));
        // The request body is multipart form data; each field is a part named by its `name`
        // attribute.
        const QByteArray unchanged = app.server().lastRequest().body;
        QVERIFY(unchanged.contains("name=\"title\"\r\n\r\nWeek 1"));
        QVERIFY(unchanged.contains("name=\"isDownloadable\"\r\n\r\nfalse"));
        // With no new file chosen, the body has no "file" part at all.
        QVERIFY(!unchanged.contains("name=\"file\""));
        QVERIFY(edit(true));
        const QByteArray changed = app.server().lastRequest().body;
        QVERIFY(changed.contains("name=\"file\"; filename=\"new.png\""));
        QVERIFY(changed.contains("PNGDATA"));
    }

    // A request that gets no status closes the progress dialog and says so;
    // the form keeps its inputs.
    void unreachableServerClosesTheProgress()
    {
        // A back-end that never answers, so the request ends without any HTTP status.
        TestApp app(TestApp::Backend::unreachable);
        QVERIFY(app.openPageHost());
        auto* form = new SessionNoteFormDialog({.kind = NoteFormModel::Kind::upload, .isStudent = false, .batchId = "b-1",
                                                .sessionDate = "2025-03-10"},
                                               QStringLiteral("Week 1"), QStringLiteral("Board"));
        form->model().setNewFile({QStringLiteral("n.pdf"), QByteArray("%PDF-1.4")});
        Dialogs::show(&app.navigator(), form);
        QTest::mouseClick(child<QAbstractButton>(form, QStringLiteral("submitNote")), Qt::LeftButton);
        // The progress dialog opens while the upload runs.
        QVERIFY(waitForShown<NotesProgressDialog>(app.window()));
        // Escape does not close it while the request runs.
        QTest::keyClick(waitForShown<NotesProgressDialog>(app.window()), Qt::Key_Escape);
        QTRY_COMPARE(messageBarText(form), QStringLiteral("Failed to upload"));
        QVERIFY(waitUntilNoneShown<NotesProgressDialog>(app.window()));
        QVERIFY(form->isVisible());
        // The description typed into the form is still there after the failure.
        QCOMPARE(form->descriptionField()->text(), QStringLiteral("Board"));
        QCOMPARE(form->model().attachmentName(), QStringLiteral("n.pdf"));
    }

    // The review starts every criterion without a value at "N" and sends
    // exactly the session's criteria.
    void reviewSendsTheListedCriteria()
    {
        TestApp app;
        app.server().on(QStringLiteral("PUT /api/notes/submissions/s-1/review"), {200, "{}"});
        QVERIFY(app.openPageHost());
        // The note has a value for "Neatness" and one for "Extra", which is not a review
        // criterion.
        const NoteSubmission note(*Json::parseObject(
            R"({"_id":"s-1","title":"Mine","fileUrl":"uploads/notes/a.pdf","student":{"name":"Asha"},"criteriaValues":{"Neatness":"Y","Extra":"Y"}})"));
        // reviewCriteria with no teacher notes gives the four default criteria, as the sent body
        // below lists.
        auto* dialog = new NoteReviewDialog(note, SessionNotes::reviewCriteria({}));
        const Task<int> closed = Dialogs::show(&app.navigator(), dialog);
        auto* criteria = child<CardListView>(dialog, QStringLiteral("criteria"));
        // Only Neatness, the third row, has a stored "Y". Every other criterion starts at "N", and
        // "Extra" is not shown.
        QCOMPARE(valuesShown(criteria), (QStringList{"N", "N", "Y", "N"}));
        // Sets the first row, "Completed on time", to "Y".
        QVERIFY(clickCardAction(criteria, 0, CriterionChoiceDelegate::yes));
        QCOMPARE(valuesShown(criteria), (QStringList{"Y", "N", "Y", "N"}));
        QTest::mouseClick(child<QAbstractButton>(dialog, QStringLiteral("saveReview")), Qt::LeftButton);
        QVERIFY(finishes(closed));
        // Parsing and rewriting the body compares content rather than spacing. Exactly the four
        // criteria are sent, and "Extra" is dropped.
        QCOMPARE(Json::write(Json::parseObject(app.server().lastRequest().body).value()),
                 QByteArray(R"({"criteriaValues":{"Completed on time":"Y","Missing content":"N","Neatness":"Y","No correction":"N"}})"));

        // The first teacher note's criteria, not a second one's; a refusal keeps the dialog open.
        app.server().on(QStringLiteral("PUT /api/notes/submissions/s-1/review"), {201, "{}"});
        // Two teacher notes with different criteria. Only the first one's list is used.
        const QList<TeacherNote> teacherNotes{TeacherNote(*Json::parseObject(R"({"criteria":["Neat","Complete"]})")),
                                              TeacherNote(*Json::parseObject(R"({"criteria":["Other"]})"))};
        auto* second = new NoteReviewDialog(note, SessionNotes::reviewCriteria(teacherNotes));
        Dialogs::show(&app.navigator(), second);
        QTest::mouseClick(child<QAbstractButton>(second, QStringLiteral("saveReview")), Qt::LeftButton);
        QTRY_COMPARE(messageBarText(second), QStringLiteral("Failed to save review"));
        QVERIFY(second->isVisible());
        // "Neat" and "Complete" go out at "N"; the note's values for other names do not carry
        // over.
        QCOMPARE(Json::write(Json::parseObject(app.server().lastRequest().body).value()),
                 QByteArray(R"({"criteriaValues":{"Neat":"N","Complete":"N"}})"));
    }

    // Hundreds of criteria, as a session's teacher note may list: the review
    // paints only the rows in view, a choice far down the list is kept, and
    // every criterion is sent.
    void reviewOfManyCriteria()
    {
        TestApp app;
        app.server().on(QStringLiteral("PUT /api/notes/submissions/s-1/review"), {200, "{}"});
        QVERIFY(app.openPageHost());
        QStringList many;
        // 400 criteria named "Criterion 0" to "Criterion 399".
        for (int n = 0; n < 400; ++n)
            many.append(QStringLiteral("Criterion %1").arg(n));
        // Only "Criterion 3" has a stored value, "Y".
        const NoteSubmission note(*Json::parseObject(R"({"_id":"s-1","title":"Mine","student":{"name":"Asha"},"criteriaValues":{"Criterion 3":"Y"}})"));
        auto* dialog = new NoteReviewDialog(note, many);
        const Task<int> closed = Dialogs::show(&app.navigator(), dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        auto* criteria = child<CardListView>(dialog, QStringLiteral("criteria"));
        QCOMPARE(criteria->model()->rowCount(), 400);
        // Fewer than 40 child widgets for 400 rows: rows are painted, not built as widgets.
        QVERIFY(dialog->findChildren<QWidget*>().size() < 40);
        // The list is shorter than the window, so most rows are reached by scrolling.
        QVERIFY(criteria->height() < app.window().height());
        // Row 377 lies far past the first screen. clickCardAction must reach it and click its
        // "yes".
        QVERIFY(clickCardAction(criteria, 377, CriterionChoiceDelegate::yes));
        // Setting row 3 to "no" overrides its stored "Y".
        QVERIFY(clickCardAction(criteria, 3, CriterionChoiceDelegate::no));
        QCOMPARE(dialog->model().valueOf(377), QStringLiteral("Y"));
        QTest::mouseClick(child<QAbstractButton>(dialog, QStringLiteral("saveReview")), Qt::LeftButton);
        QVERIFY(finishes(closed));
        const JsonObject sent = Json::parseObject(app.server().lastRequest().body)->value(QStringLiteral("criteriaValues")).toMap();
        // All 400 criteria are sent, not only the ones that were touched or painted.
        QCOMPARE(sent.size(), 400);
        QCOMPARE(sent.value(QStringLiteral("Criterion 377")).toString(), QStringLiteral("Y"));
        QCOMPARE(sent.value(QStringLiteral("Criterion 3")).toString(), QStringLiteral("N"));
        // An untouched row goes out at its default "N".
        QCOMPARE(sent.value(QStringLiteral("Criterion 376")).toString(), QStringLiteral("N"));
    }

    // A student's reviewed note: a mark per criterion, a question mark for a
    // missing one; hundreds of criteria are a list that scrolls.
    void reviewedNoteDetails()
    {
        const NoteSubmission note(*Json::parseObject(
            R"({"_id":"s-1","title":"Mine","description":"d","status":"REVIEWED","criteriaValues":{"Neat":"Y","Complete":"N"}})"));
        // "Tidy" has no stored value and shows "", where the dialog draws the question mark.
        std::unique_ptr<NoteDetailsDialog> dialog(NoteDetailsDialog::forSubmission(note, {"Neat", "Complete", "Tidy"}));
        QCOMPARE(valuesShown(child<CardListView>(dialog.get(), QStringLiteral("criteriaReview"))), (QStringList{"Y", "N", ""}));
        // A reviewed note shows no "waiting" widget.
        QVERIFY(!dialog->findChild<QWidget*>(QStringLiteral("waiting")));

        // "Neat" plus 300 more criteria: 301 rows.
        QStringList many{"Neat"};
        for (int n = 0; n < 300; ++n)
            many.append(QStringLiteral("Criterion %1").arg(n));
        std::unique_ptr<NoteDetailsDialog> longList(NoteDetailsDialog::forSubmission(note, many));
        longList->show();
        QVERIFY(QTest::qWaitForWindowExposed(longList.get()));
        auto* list = child<CardListView>(longList.get(), QStringLiteral("criteriaReview"));
        QCOMPARE(list->model()->rowCount(), 301);
        // As with the review, rows are painted, so the widget count stays small.
        QVERIFY(longList->findChildren<QWidget*>().size() < 40);
        // The list is capped at 400 px tall and scrolls past that.
        QVERIFY(list->height() <= 400);
        // The close button stays visible however long the list is.
        QVERIFY(child<QWidget>(longList.get(), QStringLiteral("closeDetails"))->isVisible());
    }

    // On the local back-end: a tutor reviews a student's note and uploads a
    // teacher note; each success reloads the list and closes the session's
    // page, in that order. A student uploads a picked file.
    void tutorAndStudentOnTheLocalBackend()
    {
        // The app runs against the local back-end with its seeded data, not the scripted server.
        LOCAL_BACKEND_APP(app);
        // Signs in as the seeded tutor in a 1000x800 window.
        QVERIFY(app.openPageHostAs(QStringLiteral("tutor"), {1000, 800}));

        auto* list = new BatchNotesScreen(seededBatch());
        app.navigator().push(list);
        // The local back-end may take a while, so the wait allows up to 10 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!list->model().sessionDates().isEmpty(), 10000);
        // Four past sessions and a day named by a note alone; today's 17:00 class once it has begun.
        const bool todayHasBegun = QDateTime::currentDateTime() >= QDateTime(QDate::currentDate(), QTime(17, 0));
        QCOMPARE(list->model().sessionDates().size(), todayHasBegun ? 6 : 5);
        // The session with a teacher note's own criteria and a reviewed note; the one with Kiran's pending note.
        const auto rowOf = [&](const QString& title) {
            for (int i = 0; i < list->model().sessionDates().size(); ++i)
                if (list->model().rowAt(i).studentNotes.size() == 1 && list->model().rowAt(i).studentNotes.first().title() == title)
                    return i;
            return -1;
        };
        const int kiran = rowOf(QStringLiteral("Substitution notes"));
        QVERIFY(kiran >= 0);
        // Kiran's day has no teacher note yet and one pending submission.
        QCOMPARE(list->model().rowAt(kiran).summary(false), QStringLiteral("Teacher Note: Pending | Checked: 0 | Pending: 1"));

        // Clicks the centre of that row's card, which pushes the session's page.
        QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {}, list->list()->visualRect(list->list()->model()->index(kiran, 0)).center());
        auto* session = qobject_cast<SessionNotesScreen*>(app.navigator().currentPage());
        QVERIFY(session);
        // The upload button shows because the session has no teacher note yet.
        QVERIFY(session->uploadButton()->isVisible());   // no teacher note yet
        QVERIFY(session->findChild<QWidget*>(QStringLiteral("noTeacherNotes")));

        // The review: the four default criteria, one set to "Y".
        QTest::mouseClick(child<QWidget>(session, QStringLiteral("studentNote")), Qt::LeftButton);
        auto* review = waitForShown<NoteReviewDialog>(app.window());
        QVERIFY(review);
        // With no teacher note, the review uses the default criteria.
        QCOMPARE(review->model().criteria(), SessionNotes::defaultCriteria());
        QVERIFY(clickCardAction(child<CardListView>(review, QStringLiteral("criteria")), 2, CriterionChoiceDelegate::yes));
        const int depth = app.navigator().depth();
        QTest::mouseClick(child<QAbstractButton>(review, QStringLiteral("saveReview")), Qt::LeftButton);
        // A successful review closes the session's page as well.
        QTRY_COMPARE(app.navigator().depth(), depth - 1);
        // The reloaded list counts the note as checked.
        QTRY_COMPARE(list->model().rowAt(kiran).summary(false), QStringLiteral("Teacher Note: Pending | Checked: 1 | Pending: 0"));
        QCOMPARE(list->model().rowAt(kiran).studentNotes.first().criterionValue(QStringLiteral("Neatness")), QStringLiteral("Y"));

        // The teacher note of that session, uploaded from a picked PDF; the
        // list reloads before the page closes.
        QTemporaryDir folder;
        // A two-page PDF to attach, so the viewer's page count can be checked later.
        const QString pdf = writeFile(folder, QStringLiteral("board.pdf"), pdfBytes(2));
        app.environment().queuePickedFile(pdf);
        QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {}, list->list()->visualRect(list->list()->model()->index(kiran, 0)).center());
        session = qobject_cast<SessionNotesScreen*>(app.navigator().currentPage());
        QVERIFY(session);
        // Records when the list first changes, relative to the form and the page closing.
        QStringList order;
        // The session's fields are read before the upload, to compare the new note's date
        // afterwards.
        const SessionNotesFields fields = session->fields();
        QTest::mouseClick(session->uploadButton(), Qt::LeftButton);
        auto* form = waitForShown<SessionNoteFormDialog>(app.window());
        QVERIFY(form);
        // Staff get the "downloadable" checkbox.
        QVERIFY(form->downloadable());
        form->titleField()->setText(QStringLiteral("Substitution"));
        form->descriptionField()->setText(QStringLiteral("Both methods"));
        form->downloadable()->setChecked(true);
        QTest::mouseClick(child<QAbstractButton>(form, QStringLiteral("pickFile")), Qt::LeftButton);
        QTRY_COMPARE(form->model().attachmentName(), QStringLiteral("board.pdf"));
        // QPointer goes null once its object is destroyed, so the lambda can tell a closed page
        // from an open one without touching a deleted object.
        QPointer<SessionNoteFormDialog> formGuard = form;
        QPointer<SessionNotesScreen> sessionGuard = session;
        // Only the first change is recorded. Later reloads leave `order` as it is.
        connect(&list->model(), &BatchNotesModel::changed, this, [&] {
            if (order.isEmpty())
                order << QStringLiteral("refresh: form %1, page %2").arg(formGuard && formGuard->isVisible() ? "open" : "closed",
                                                                         sessionGuard ? "open" : "closed");
        });
        QTest::mouseClick(child<QAbstractButton>(form, QStringLiteral("submitNote")), Qt::LeftButton);
        // After the upload, control returns to the batch list.
        QTRY_COMPARE(app.navigator().currentPage(), list);
        // At the first reload the form had closed but the session page was still open: the list
        // refreshes before the page is closed.
        QCOMPARE(order, QStringList{"refresh: form closed, page open"});
        QTRY_VERIFY(!list->model().isLoading());
        QCOMPARE(list->model().rowAt(kiran).teacherNotes.size(), 1);
        const TeacherNote uploaded = list->model().rowAt(kiran).teacherNotes.first();
        QVERIFY(uploaded.isDownloadable());
        // The uploaded note's date is the session's date as the page held it.
        QCOMPARE(uploaded.sessionDateText(), fields.sessionDate);

        // The teacher note opens in the viewer from its details.
        QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {}, list->list()->visualRect(list->list()->model()->index(kiran, 0)).center());
        session = qobject_cast<SessionNotesScreen*>(app.navigator().currentPage());
        // Once a teacher note exists, the upload button is hidden.
        QVERIFY(!session->uploadButton()->isVisible());
        QTest::mouseClick(child<QWidget>(session, QStringLiteral("teacherNote")), Qt::LeftButton);
        auto* details = waitForShown<NoteDetailsDialog>(app.window());
        QVERIFY(details);
        QTest::mouseClick(child<QAbstractButton>(details, QStringLiteral("viewAttachment")), Qt::LeftButton);
        auto* viewer = qobject_cast<FileViewerScreen*>(app.navigator().currentPage());
        QVERIFY(viewer);
        // Loading the file from the local back-end may take a while, so the wait allows up to 10
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(viewer->document() && viewer->document()->status() == QPdfDocument::Status::Ready, 10000);
        QCOMPARE(viewer->document()->pageCount(), 2);
        // A download button shows, since the note was uploaded as downloadable.
        QVERIFY(viewer->findChild<QAbstractButton*>(QStringLiteral("downloadFile")));
        // Leaving the viewer returns to the still-open details dialog.
        app.navigator().pop();
        QTRY_VERIFY(details->isVisible());

        // A student uploads a note for a session without one of theirs.
        QVERIFY(finishes(app.auth().logout()));
        QVERIFY(finishes(app.auth().login(QStringLiteral("student@korvani.test"), QStringLiteral("student123"))));
        // Back to the first page before reopening the list as the student.
        app.navigator().popToFirst();
        list = new BatchNotesScreen(seededBatch());
        app.navigator().push(list);
        QTRY_VERIFY_WITH_TIMEOUT(!list->model().sessionDates().isEmpty(), 10000);
        // Finds the first session with no student note, so the upload button is offered.
        const int open = [&] {
            for (int i = 0; i < list->model().sessionDates().size(); ++i)
                if (list->model().rowAt(i).studentNotes.isEmpty())
                    return i;
            return -1;
        }();
        QVERIFY(open >= 0);
        QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {}, list->list()->visualRect(list->list()->model()->index(open, 0)).center());
        session = qobject_cast<SessionNotesScreen*>(app.navigator().currentPage());
        QVERIFY(session->uploadButton()->isVisible());
        QTest::mouseClick(session->uploadButton(), Qt::LeftButton);
        form = waitForShown<SessionNoteFormDialog>(app.window());
        // Student forms have no "downloadable" checkbox.
        QVERIFY(!form->downloadable());
        form->titleField()->setText(QStringLiteral("My notes"));
        form->descriptionField()->setText(QStringLiteral("From class"));
        // Queued again, because each pick takes one queued path.
        app.environment().queuePickedFile(pdf);
        QTest::mouseClick(child<QAbstractButton>(form, QStringLiteral("pickFile")), Qt::LeftButton);
        QTRY_VERIFY(form->model().hasNewFile());
        QTest::mouseClick(child<QAbstractButton>(form, QStringLiteral("submitNote")), Qt::LeftButton);
        QTRY_COMPARE(app.navigator().currentPage(), list);
        // section(" | ", 1) drops the teacher-note part and keeps "My Note: …".
        QTRY_COMPARE(list->model().rowAt(open).summary(true).section(QStringLiteral(" | "), 1), QStringLiteral("My Note: Pending"));
    }

    // The viewer by name: a PDF named in capitals opens as a PDF, a PDF named
    // ".png" cannot be shown as a picture; an address off the server is not
    // fetched; "Download File" goes through the rule for outside addresses.
    void fileViewer()
    {
        TestApp app;
        // "a.png" is served PDF bytes, so the image viewer must fail to show it.
        app.server().on(QStringLiteral("GET /uploads/notes/a.png"), {200, pdfBytes(1), "application/pdf"});
        // A three-page PDF whose name uses capitals.
        app.server().on(QStringLiteral("GET /uploads/notes/SCAN.PDF"), {200, pdfBytes(3), "application/pdf"});
        QVERIFY(app.openPageHost());
        const QString origin = app.server().origin();

        auto* pdf = new FileViewerScreen(origin + QStringLiteral("/uploads/notes/SCAN.PDF"), QStringLiteral("SCAN.PDF"), false);
        app.navigator().push(pdf);
        QCOMPARE(pdf->titleBar()->title(), QStringLiteral("SCAN.PDF"));
        QTRY_VERIFY(pdf->document() && pdf->document()->status() == QPdfDocument::Status::Ready);
        QCOMPARE(pdf->document()->pageCount(), 3);
        // The view switches from loading to content once the PDF is ready.
        QTRY_COMPARE(pdf->view()->shown(), AsyncView::Shown::content);
        QCOMPARE(child<QLabel>(pdf, QStringLiteral("pageLabel"))->text(), QStringLiteral("Page 1 of 3"));
        QVERIFY(!pdf->findChild<QAbstractButton*>(QStringLiteral("downloadFile")));
        // Files are fetched without an Authorization header.
        QVERIFY(app.server().lastRequest().header("Authorization").isEmpty());
        app.navigator().pop();

        // Chosen by its name, this file opens as a picture.
        auto* image = new FileViewerScreen(origin + QStringLiteral("/uploads/notes/a.png"), QStringLiteral("a.png"), true);
        app.navigator().push(image);
        QTRY_COMPARE(image->view()->shown(), AsyncView::Shown::error);
        QCOMPARE(image->view()->errorLabel()->text(), QStringLiteral("Error loading image"));
        // The error text is styled with the error tone.
        QCOMPARE(image->view()->errorLabel()->tone(), TextTone::error);
        QTest::mouseClick(child<QAbstractButton>(image, QStringLiteral("downloadFile")), Qt::LeftButton);
        // The download click hands the file address to the environment to open.
        QCOMPARE(app.environment().openedUrls().last(), QUrl(origin + QStringLiteral("/uploads/notes/a.png")));
        QVERIFY(!MessageBar::current(image));
        app.navigator().pop();

        // Neither a local file nor another host is read.
        const qsizetype before = app.server().requests().size();
        // A local file address and a different host: neither is fetched, and both show the image
        // error.
        for (const QString& address : {QStringLiteral("file:///etc/passwd"), QStringLiteral("http://127.0.0.2:9/uploads/x.png")}) {
            auto* elsewhere = new FileViewerScreen(address, QStringLiteral("x.png"), true);
            app.navigator().push(elsewhere);
            QTRY_COMPARE(elsewhere->view()->shown(), AsyncView::Shown::error);
            QCOMPARE(elsewhere->view()->errorLabel()->text(), QStringLiteral("Error loading image"));
            QTest::mouseClick(child<QAbstractButton>(elsewhere, QStringLiteral("downloadFile")), Qt::LeftButton);
            app.navigator().pop();
        }
        // The server saw no new requests from either viewer.
        QCOMPARE(app.server().requests().size(), before);
        // The file address is no web address: nothing opens and the viewer says so.
        QCOMPARE(app.environment().openedUrls().last(), QUrl(QStringLiteral("http://127.0.0.2:9/uploads/x.png")));
        auto* local = new FileViewerScreen(QStringLiteral("file:///etc/passwd"), QStringLiteral("passwd.pdf"), true);
        app.navigator().push(local);
        QTest::mouseClick(child<QAbstractButton>(local, QStringLiteral("downloadFile")), Qt::LeftButton);
        // A file address is not opened for download, and the viewer says so.
        QCOMPARE(messageBarText(local), QStringLiteral("Could not launch download URL"));
        // Named ".pdf", the file is treated as a PDF, so the error names the PDF.
        QTRY_COMPARE(local->view()->errorLabel()->text(), QStringLiteral("Error loading PDF"));
    }
    // A stored name is a name, whatever it holds: the address built from the
    // origin and the stored path reaches that very file, and the viewer shows it.
    void storedNamesOpen_data()
    {
        QTest::addColumn<QString>("storedPath");
        // The exact encoded path the server must be asked for.
        QTest::addColumn<QString>("requested");   // the path the server is asked for
        QTest::newRow("space") << "uploads/notes/my notes.pdf" << "/uploads/notes/my%20notes.pdf";
        // "%" becomes "%25" and the space "%20", so "100% done" is not read as an escape.
        QTest::newRow("percent") << "uploads/notes/100% done.pdf" << "/uploads/notes/100%25%20done.pdf";
        // Even before hex digits, "%41" stays a literal name and is sent as "%2541".
        QTest::newRow("percent before hex digits") << "uploads/notes/%41.pdf" << "/uploads/notes/%2541.pdf";
        // "#" is encoded, so it is not read as the start of a fragment.
        QTest::newRow("hash") << "uploads/notes/a#b.pdf" << "/uploads/notes/a%23b.pdf";
        // "?" is encoded, so the rest is not a query. "=" is left as it is.
        QTest::newRow("question mark") << "uploads/notes/why?x=1.pdf" << "/uploads/notes/why%3Fx=1.pdf";
        // Characters beyond ASCII are sent as percent-encoded UTF-8 bytes.
        QTest::newRow("beyond ASCII") << QStringLiteral("uploads/notes/r\u00e9sum\u00e9 \u0915.pdf")
                                      << "/uploads/notes/r%C3%A9sum%C3%A9%20%E0%A4%95.pdf";
        QTest::newRow("a picture") << "uploads/notes/board photo #2.png" << "/uploads/notes/board%20photo%20%232.png";
    }

    void storedNamesOpen()
    {
        QFETCH(QString, storedPath);
        QFETCH(QString, requested);
        TestApp app;
        // The kind follows the stored name alone, so each row is served the matching bytes.
        const bool isPdf = StoredFiles::isPdfName(storedPath);
        QByteArray bytes = pdfBytes(1);
        // For a picture, the PDF bytes are replaced by a 40x30 PNG written into the same array
        // through a buffer.
        if (!isPdf) {
            QBuffer png(&bytes);
            bytes.clear();
            png.open(QIODevice::WriteOnly);
            solidPhoto({40, 30}, Qt::white).save(&png, "PNG");
        }
        // The route is registered only at the encoded path, so any other encoding gets no scripted
        // reply.
        app.server().on(QStringLiteral("GET ") + requested, {200, bytes, isPdf ? "application/pdf" : "image/png"});
        QVERIFY(app.openPageHost());
        const QString address = StoredFiles::address(app.server().origin(), storedPath);
        // The built address is exactly the origin plus the encoded path.
        QCOMPARE(address, app.server().origin() + requested);
        auto* viewer = new FileViewerScreen(address, StoredFiles::displayName(storedPath), true);
        app.navigator().push(viewer);
        QTRY_COMPARE(viewer->view()->shown(), AsyncView::Shown::content);
        // One request only: the viewer reached the file on the first try.
        QCOMPARE(app.server().requests().size(), 1);
        QCOMPARE(app.server().lastRequest().path, requested);
        // The title is the stored name's last segment, shown unencoded.
        QCOMPARE(viewer->titleBar()->title(), storedPath.section(QLatin1Char('/'), -1));
        // "Download File" hands the same address to the system.
        QTest::mouseClick(child<QAbstractButton>(viewer, QStringLiteral("downloadFile")), Qt::LeftButton);
        // The address handed over matches the built one byte for byte, fully encoded.
        QCOMPARE(app.environment().openedUrls().last().toString(QUrl::FullyEncoded), address);
    }

    // A marked copy shows its markup in the viewer: the highlight's colour
    // lies over the words it marks, and the page beside it is untouched.
    void fileViewerDrawsAnnotations()
    {
        // The rectangle is in PDF user space on page index 1, the second page.
        const QRectF marked(60, 250, 180, 30);   // user space, on the second page
        // A two-page PDF is opened for editing before any app exists.
        const auto opened = PdfDocument::open(pdfBytes(2));
        QVERIFY(opened.ok());
        // Adds a highlight of colour (255, 235, 59) over `marked` on the second page.
        QVERIFY(opened.value()->addMarkup(1, PdfDocument::Markup::Highlight, {marked}, QColor(255, 235, 59)));
        // The saved bytes, markup included, are what the scripted server serves.
        const Result<QByteArray> saved = opened.value()->save();
        QVERIFY(saved.ok());

        TestApp app;
        app.server().on(QStringLiteral("GET /uploads/marked.pdf"), {200, saved.value(), "application/pdf"});
        QVERIFY(app.openPageHost());
        auto* viewer = new FileViewerScreen(app.server().origin() + QStringLiteral("/uploads/marked.pdf"),
                                            QStringLiteral("marked.pdf"), false);
        app.navigator().push(viewer);
        // The view is polled until both it and its document exist and are ready.
        QTRY_VERIFY(viewer->pdfView() && viewer->pdfView()->isDocumentReady());
        PdfPagesView* pages = viewer->pdfView();
        // The second page is scrolled into view and the test waits until it is rendered.
        pages->scrollToPage(1);
        QTRY_VERIFY(pages->isPageRendered(1));
        // A grab of the viewport gives exactly the pixels the user sees.
        const QImage shot = pages->viewport()->grab().toImage();
        // Maps `marked` from page user space to viewport pixels, through the page's scale and
        // scroll position.
        const QRectF box = pages->userRectOnViewport(1, marked);
        // The highlight colour (255, 235, 59) passes this test. The page fill (200, 220, 240)
        // fails it on blue, and so does the dark corner.
        const auto highlighted = [](QRgb c) { return qRed(c) > 150 && qGreen(c) > 150 && qBlue(c) < 120; };
        // Inside the box (2 px in from its edges) every pixel is highlighted; 4 px outside, none.
        for (const QPointF& at : {box.topLeft() + QPointF(2, 2), box.center(), box.bottomRight() - QPointF(2, 2),
                                  QPointF(box.left() + 2, box.bottom() - 2)})
            QVERIFY2(highlighted(shot.pixel(at.toPoint())), qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
        // Points 4 px outside the box, above-left, below and to the right, must show the unmarked
        // page.
        for (const QPointF& at : {box.topLeft() - QPointF(4, 4), QPointF(box.center().x(), box.bottom() + 4),
                                  QPointF(box.right() + 4, box.center().y())})
            QVERIFY2(!highlighted(shot.pixel(at.toPoint())), qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
    }
};

// Creates the application object and runs every test slot of TstNotes.
QTEST_MAIN(TstNotes)
#include "tst_notes.moc"
