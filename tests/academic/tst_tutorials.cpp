/*
 * Tests the tutorials feature from three angles: the student model's session and chapter filters
 * against a scripted HTTP server, the rules that decide what tapping a tutorial opens, and whole
 * screens pushed onto a navigator over the seeded local back-end. The student screen's filters,
 * count and clear button are checked, and cards are clicked to see what opens. The tutor screen's
 * upload sheet and card delete action are checked, along with the exact request the sheet posts
 * and how each server answer is shown. A scripted video player is installed through a factory
 * while the student screen runs, and the factory is reset afterwards so later tests get the
 * default player.
 */
#include "core/json/json.h"
#include "presentation/features/academic/tutorials/student_tutorials_model.h"
#include "presentation/features/academic/tutorials/student_tutorials_screen.h"
#include "presentation/features/academic/tutorials/tutor_tutorials_model.h"
#include "presentation/features/academic/tutorials/tutor_tutorials_screen.h"
#include "presentation/features/academic/tutorials/tutorial_card_delegate.h"
#include "presentation/features/academic/tutorials/tutorial_list_model.h"
#include "presentation/features/academic/tutorials/tutorial_rules.h"
#include "presentation/features/academic/tutorials/tutorial_upload_sheet.h"
#include "presentation/features/academic/video/video_page_model.h"
#include "presentation/features/academic/video/video_player_screen.h"
#include "providers/auth_provider.h"
#include "support/card_list_clicks.h"
#include "support/child.h"
#include "support/message_bar_text.h"
#include "support/scripted_video_player.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"
#include "widgets/async_view.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/dropdown_field.h"
#include "widgets/floating_action_button.h"
#include "widgets/icon_button.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/primary_button.h"
#include "widgets/text_area_field.h"
#include "widgets/text_field.h"
#include "widgets/theme/colors.h"
#include "widgets/themed_label.h"

#include <QPlainTextEdit>
#include <QTest>

namespace {

// Builds the batch a screen is opened for from inline JSON; each call here passes an object
// literal, so the parse result is dereferenced directly.
BatchRecord batch(const char* json) { return BatchRecord(*Json::parseObject(json)); }

// The row of the card titled `title`, or -1.
int rowTitled(CardListView* list, const QString& title)
{
    // The cast expects the list's model to be a TutorialListModel. Rows are scanned in order, so
    // with duplicate titles the earliest row wins.
    const auto* rows = qobject_cast<const TutorialListModel*>(list->model());
    for (int row = 0; row < rows->rowCount(); ++row) {
        if (rows->tutorialAt(row).title() == title)
            return row;
    }
    return -1;
}

void choose(DropdownField* field, const QString& value)
{
    // Looks the value up by item data, not by visible text. QVERIFY2 prints the missing value, but
    // it returns only from this helper, so the caller carries on.
    const int index = field->findData(value);
    QVERIFY2(index >= 0, qPrintable(value));
    field->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which Qt emits only for user picks, so it is
    // emitted by hand to reach screens that react to a user's choice.
    Q_EMIT field->activated(index);
}

// Two rows share a session day and one has an empty chapter. That gives two distinct days and two
// chapters once the blank chapter is dropped.
const QByteArray threeTutorials =
    R"([{"_id":"t1","title":"A","videoUrl":"https://youtu.be/AAAAAAAAAAA","sessionDate":"2026-03-01","chapter":"Algebra"},)"
    R"({"_id":"t2","title":"B","videoUrl":"https://youtu.be/BBBBBBBBBBB","sessionDate":"2026-02-10","chapter":"Geometry"},)"
    R"({"_id":"t3","title":"C","videoUrl":"https://youtu.be/CCCCCCCCCCC","sessionDate":"2026-03-01","chapter":""}])";

} // namespace

// Tutorials: the filters and what a tap opens, the student's screen and the
// tutor's upload and deletion against the local back-end, and the form's
// requests and the session and chapter choices against a scripted server.
class TutorialsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The session filter's choices are distinct and sorted; filters that no
    // tutorial shares leave none, and clearing brings all back.
    void filtersNarrowAndClear()
    {
        // Each test gets its own server, and the environment points the app's requests at it.
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        // The batch id holds a slash, so this route matches only if the model percent-escapes it
        // as %2F.
        server.on(QStringLiteral("GET /api/tutorials/batch/b%2F1"), {200, threeTutorials});
        StudentTutorialsModel model(QStringLiteral("b/1"));
        // The model reports loading before load() is called, so a view starts in its loading
        // state.
        QVERIFY(model.isLoading());
        model.load();
        QTRY_VERIFY(!model.isLoading());
        // Three tutorials give two distinct days, deduplicated and sorted ascending.
        QCOMPARE(model.sessionDates(), (QStringList{"2026-02-10", "2026-03-01"}));
        // The third tutorial's empty chapter is left out of the choices.
        QCOMPARE(model.chapters(), (QStringList{"Algebra", "Geometry"}));
        QCOMPARE(model.filteredTutorials().size(), 3);

        model.chooseSession(QStringLiteral("2026-03-01"));
        // Two tutorials share the chosen day, so two remain.
        QCOMPARE(model.filteredTutorials().size(), 2);
        QVERIFY(model.hasFilter());
        model.chooseChapter(QStringLiteral("Geometry"));
        // The filters combine: the Geometry tutorial has the other day, so none match both. The
        // empty text then names the filters rather than an empty batch.
        QVERIFY(model.filteredTutorials().isEmpty());
        QCOMPARE(model.emptyText(), QStringLiteral("No results for selected filters."));
        model.clearFilters();
        QVERIFY(!model.hasFilter());
        QCOMPARE(model.filteredTutorials().size(), 3);

        // A refused or unreadable load keeps the list; an empty batch says so.
        for (const TestHttpServer::Reply& reply : {TestHttpServer::Reply{500, R"({"message":"down"})"},
                                                   TestHttpServer::Reply{200, "not json"}}) {
            // Each on() replaces the reply for the route, so each load sees the new answer.
            server.on(QStringLiteral("GET /api/tutorials/batch/b%2F1"), reply);
            model.load();
            QTRY_VERIFY(!model.isLoading());
            // A failed load leaves the previous three tutorials in place rather than clearing
            // them.
            QCOMPARE(model.tutorials().size(), 3);
        }
        server.on(QStringLiteral("GET /api/tutorials/batch/b%2F1"), {200, "[]"});
        model.load();
        QTRY_VERIFY(model.tutorials().isEmpty());
        // A successful empty answer does replace the list, and the text differs from the filter
        // case.
        QCOMPARE(model.emptyText(), QStringLiteral("No tutorials uploaded yet."));
    }

    void countLine()
    {
        // Only a count of one takes the singular; zero takes the plural, like twelve.
        QCOMPARE(TutorialRules::countLine(0), QStringLiteral("0 videos"));
        QCOMPARE(TutorialRules::countLine(1), QStringLiteral("1 video"));
        QCOMPARE(TutorialRules::countLine(12), QStringLiteral("12 videos"));
    }

    // What tapping a tutorial opens, by its link.
    void opening_data()
    {
        QTest::addColumn<QString>("link");
        // The kind goes in as an int so QFETCH needs no metatype registration for the enum.
        QTest::addColumn<int>("kind");
        // The kind goes in as an int so QFETCH needs no metatype registration for the enum.
        QTest::addColumn<QString>("target");   // the video id, or the address opened
        using Kind = TutorialRules::Opening::Kind;
        // Watch, short and embed forms all yield the same id, which plays on the video page.
        QTest::newRow("watch") << "https://www.youtube.com/watch?v=dQw4w9WgXcQ" << int(Kind::video) << "dQw4w9WgXcQ";
        QTest::newRow("short link") << "https://youtu.be/dQw4w9WgXcQ" << int(Kind::video) << "dQw4w9WgXcQ";
        QTest::newRow("embed") << "https://www.youtube.com/embed/dQw4w9WgXcQ" << int(Kind::video) << "dQw4w9WgXcQ";
        QTest::newRow("drive link opens outside")
            << "https://drive.google.com/file/d/1AbC/view" << int(Kind::link) << "https://drive.google.com/file/d/1AbC/view";
        // An id one character shorter than the others is not taken as a video, but it is still a
        // web address and opens outside.
        QTest::newRow("10-character short link opens outside")
            << "https://youtu.be/dQw4w9WgXc" << int(Kind::link) << "https://youtu.be/dQw4w9WgXc";
        // A non-web scheme of another application opens outside, while the file share, script and
        // scheme-less rows open nothing. So the scheme decides, not only whether it is http.
        QTest::newRow("another application's link opens outside")
            << "zoommtg://zoom.us/join?confno=1" << int(Kind::link) << "zoommtg://zoom.us/join?confno=1";
        QTest::newRow("a share is ignored") << "smb://share/lesson.mp4" << int(Kind::nothing) << "";
        QTest::newRow("script is ignored") << "javascript:alert(1)" << int(Kind::nothing) << "";
        QTest::newRow("no scheme is ignored") << "www.example.org/lesson" << int(Kind::nothing) << "";
        // Empty and whitespace-only links open nothing; the blank row shows the link is trimmed
        // before judging.
        QTest::newRow("no link") << "" << int(Kind::nothing) << "";
        QTest::newRow("blank link") << "   " << int(Kind::nothing) << "";
    }

    void opening()
    {
        QFETCH(QString, link);
        QFETCH(int, kind);
        QFETCH(QString, target);
        // The tutorial is built from just a title and the link, so openingOf depends on nothing
        // else.
        JsonObject json{{QStringLiteral("title"), QStringLiteral("Lesson")}, {QStringLiteral("videoUrl"), link}};
        const TutorialRules::Opening opening = TutorialRules::openingOf(Tutorial(json));
        QCOMPARE(int(opening.kind), kind);
        // Only a video opening carries an id and title; the other kinds carry an address, which is
        // empty for nothing.
        if (opening.kind == TutorialRules::Opening::Kind::video) {
            QCOMPARE(opening.videoId, target);
            QCOMPARE(opening.title, QStringLiteral("Lesson"));
        } else {
            QCOMPARE(opening.address.toString(), target);
        }
        // Without a title the video page says "Video".
        json.remove(QStringLiteral("title"));
        // The "Video" fallback is checked only for the video kind, the only one with a title.
        if (opening.kind == TutorialRules::Opening::Kind::video)
            QCOMPARE(TutorialRules::openingOf(Tutorial(json)).title, QStringLiteral("Video"));
    }

    // The seeded batch on the local back-end: the filters drive the list and
    // the count, a YouTube link plays on the video page, a web address opens
    // outside, and a link that is no web address opens nothing.
    void studentFiltersAndPlays()
    {
        // The scripted player records each video id it is asked to load instead of playing it.
        EmbeddedVideoPlayer::setFactory([](QWidget* parent) { return new ScriptedVideoPlayer(parent); });
        // The local back-end comes seeded with nine tutorials for this batch.
        LOCAL_BACKEND_APP(app);
        QVERIFY(app.openPageHostAs(QStringLiteral("student"), {1000, 800}));
        auto* screen = new StudentTutorialsScreen(batch(R"({"id":"b-1","name":"Grade 8 Algebra"})"));
        app.navigator().push(screen);
        // The local back-end may answer slowly, hence the longer timeout.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->model().isLoading(), 10000);
        CardListView* list = screen->list();
        QCOMPARE(list->model()->rowCount(), 9);
        QCOMPARE(screen->countLabel()->text(), QStringLiteral("9 videos"));
        QVERIFY(!screen->clearButton()->isVisible());
        DropdownField* sessions = screen->sessionFilter();
        // No session is chosen at first; index -1 leaves the dropdown blank rather than showing
        // the earliest day.
        QCOMPARE(sessions->count(), 3);
        QCOMPARE(sessions->itemText(0), QStringLiteral("2026-02-10"));
        QCOMPARE(sessions->currentIndex(), -1);

        choose(sessions, QStringLiteral("2026-02-10"));
        // Choosing a day narrows both the list and the count label, and the clear button appears
        // only while a filter is set.
        QCOMPARE(list->model()->rowCount(), 2);
        QCOMPARE(screen->countLabel()->text(), QStringLiteral("2 videos"));
        QVERIFY(screen->clearButton()->isVisible());
        choose(screen->chapterFilter(), QStringLiteral("Exponents and Powers"));
        QCOMPARE(list->model()->rowCount(), 0);
        QCOMPARE(screen->countLabel()->text(), QStringLiteral("0 videos"));
        // Clearing restores all nine rows and empties the dropdown's choice again.
        QTest::mouseClick(screen->clearButton(), Qt::LeftButton);
        QCOMPARE(list->model()->rowCount(), 9);
        QCOMPARE(sessions->currentIndex(), -1);

        // The thumbnails: a YouTube link's is fetched, other links have none.
        const auto* rows = qobject_cast<const TutorialListModel*>(list->model());
        // A video link's thumbnail is requested; a non-video link's state stays none.
        QVERIFY(rows->thumbnailStateAt(rowTitled(list, QStringLiteral("Laws of exponents"))) != TutorialListModel::Thumbnail::none);
        QCOMPARE(rows->thumbnailStateAt(rowTitled(list, QStringLiteral("Class recording: revision"))),
                 TutorialListModel::Thumbnail::none);

        // A link to a file share: ignored, nothing opened and nothing said.
        clickCard(list, rowTitled(list, QStringLiteral("Lesson on the classroom share")));
        // Neither a message bar nor an external open appears for the file share.
        QVERIFY(!MessageBar::current(&app.window()));
        QVERIFY(app.environment().openedUrls().isEmpty());
        // The drive link opens outside; the short link cut short too.
        clickCard(list, rowTitled(list, QStringLiteral("Class recording: revision")));
        // openedUrls records every external open, so exactly one entry means the drive link alone
        // was opened.
        QCOMPARE(app.environment().openedUrls().size(), 1);
        QCOMPARE(app.environment().openedUrls().last().toString(), QStringLiteral("https://drive.google.com/file/d/1kVrEvIsIoN-2026/view"));
        clickCard(list, rowTitled(list, QStringLiteral("Short link cut short")));
        QCOMPARE(app.environment().openedUrls().last().toString(), QStringLiteral("https://youtu.be/KvShort007"));

        // A YouTube link plays on the video page, without an assignment.
        clickCard(list, rowTitled(list, QStringLiteral("Word problems, step by step")));
        QTRY_COMPARE(app.navigator().depth(), 3);
        auto* video = qobject_cast<VideoPlayerScreen*>(app.navigator().currentPage());
        QVERIFY(video);
        QVERIFY(!video->model().hasAssignment());
        QCOMPARE(static_cast<ScriptedVideoPlayer*>(video->player())->loaded, QStringList{"KvWordPr006"});
        // Popping before resetting the factory lets the page release its player first.
        app.navigator().pop();
        EmbeddedVideoPlayer::setFactory({});
    }

    // A tutor on the local back-end: the course's chapters in the form, a
    // blank form refused, an upload that the list then shows, and its deletion.
    void tutorUploadsAndDeletes()
    {
        LOCAL_BACKEND_APP(app);
        QVERIFY(app.openPageHostAs(QStringLiteral("tutor"), {1000, 800}));
        // The batch carries its course as an object; the tutor model takes the form's chapters
        // from that course.
        auto* screen = new TutorTutorialsScreen(
            batch(R"({"_id":"b-1","id":"b-1","name":"Grade 8 Algebra","course":{"_id":"c-1","id":"c-1"}})"));
        app.navigator().push(screen);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->model().isLoading(), 10000);
        CardListView* list = screen->list();
        QCOMPARE(list->model()->rowCount(), 9);
        QVERIFY(screen->model().chapters().contains(QStringLiteral("Linear Equations")));

        // The click is aimed at the button's centre explicitly.
        QTest::mouseClick(screen->addButton(), Qt::LeftButton, {}, screen->addButton()->rect().center());
        auto* sheet = waitForShown<TutorialUploadSheet>(app.window());
        QVERIFY(sheet);
        // The chapter dropdown has one item per course chapter and no blank entry.
        QCOMPARE(sheet->chapterField()->count(), screen->model().chapters().size());
        // A whitespace-only title counts as blank: the upload is refused with an orange bar and
        // the sheet stays open.
        sheet->titleField()->setText(QStringLiteral("   "));
        sheet->addressField()->setText(QStringLiteral("https://youtu.be/KvNewVid001"));
        QTest::mouseClick(sheet->uploadButton(), Qt::LeftButton);
        QCOMPARE(messageBarText(app.window()), QStringLiteral("Title and Video URL are required"));
        QCOMPARE(MessageBar::current(&app.window())->background(), AppColors::orange);
        QVERIFY(app.window().findChild<TutorialUploadSheet*>());

        // The surrounding spaces are trimmed before the upload, so the list shows the bare title.
        sheet->titleField()->setText(QStringLiteral("  Balancing equations  "));
        choose(sheet->chapterField(), QStringLiteral("Linear Equations"));
        QTest::mouseClick(sheet->uploadButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(messageBarText(app.window()), QStringLiteral("Tutorial uploaded!"), 10000);
        QCOMPARE(MessageBar::current(&app.window())->background(), MessageBar::successColor());
        QTRY_VERIFY(!app.window().findChild<TutorialUploadSheet*>());
        // A successful upload closes the sheet and reloads the list, which grows from nine to ten.
        QTRY_COMPARE(list->model()->rowCount(), 10);
        const int made = rowTitled(list, QStringLiteral("Balancing equations"));
        QVERIFY(made >= 0);
        const auto* rows = qobject_cast<const TutorialListModel*>(list->model());
        QCOMPARE(rows->tutorialAt(made).chapter(), QStringLiteral("Linear Equations"));
        // No session was picked, so the new tutorial has an empty session date.
        QCOMPARE(rows->tutorialAt(made).sessionDate(), QString());

        // Its bin deletes it, without confirmation.
        QVERIFY(clickCardAction(list, made, TutorialCardDelegate::remove));
        QTRY_COMPARE_WITH_TIMEOUT(messageBarText(app.window()), QStringLiteral("Tutorial deleted"), 10000);
        QTRY_COMPARE(list->model()->rowCount(), 9);
        QCOMPARE(rowTitled(list, QStringLiteral("Balancing equations")), -1);
    }

    // The upload's request and what each answer shows: only 201 counts; a
    // refusal shows the server's message or "Error" and keeps the sheet
    // open with what was typed.
    void uploadAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("closes");
        QTest::newRow("created") << 201 << QByteArray(R"({"_id":"new"})") << "Tutorial uploaded!" << true;
        // A 200 answer counts as a failure, yet its message is still shown.
        QTest::newRow("200 is a failure") << 200 << QByteArray(R"({"message":"Saved elsewhere"})") << "Saved elsewhere" << false;
        QTest::newRow("refused without a message") << 400 << QByteArray("{}") << "Error" << false;
        // A body that is not JSON falls back to "Error", like a JSON body with no message.
        QTest::newRow("refused, not JSON") << 500 << QByteArray("<html>") << "Error" << false;
    }

    void uploadAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        QFETCH(bool, closes);
        TestApp app;
        // Routes are set up before the host opens, so the first loads find them.
        app.server().on(QStringLiteral("GET /api/tutorials/batch/b-9"), {200, "[]"});
        // The batch names its course by a plain id string, and a course with no syllabus gives an
        // empty chapter list.
        app.server().on(QStringLiteral("GET /api/courses"), {200, R"([{"_id":"c-9","title":"No syllabus"}])"});
        app.server().on(QStringLiteral("GET /api/schedules/my-schedules"), {200, R"({"schedules":[]})"});
        app.server().on(QStringLiteral("POST /api/tutorials"), {status, body});
        QVERIFY(app.openPageHost({1000, 800}));
        auto* screen = new TutorTutorialsScreen(batch(R"({"id":"b-9","name":"Nine","course":"c-9"})"));
        app.navigator().push(screen);
        QTRY_VERIFY(!screen->model().isLoading());
        QCOMPARE(screen->view()->shown(), AsyncView::Shown::empty);
        QCOMPARE(screen->view()->emptyLabel()->text(),
                 QStringLiteral("No tutorials uploaded yet.\nTap \"Add Tutorial\" to get started."));
        QVERIFY(screen->model().chapters().isEmpty());   // a course without a syllabus

        screen->showAddTutorialSheet();
        auto* sheet = waitForShown<TutorialUploadSheet>(app.window());
        QVERIFY(sheet);
        // With no chapters to choose, the chapter dropdown is disabled.
        QVERIFY(!sheet->chapterField()->isEnabled());
        sheet->titleField()->setText(QStringLiteral(" Title "));
        sheet->addressField()->setText(QStringLiteral(" https://youtu.be/AAAAAAAAAAA "));
        QTest::mouseClick(sheet->uploadButton(), Qt::LeftButton);
        QTRY_COMPARE(messageBarText(app.window()), shown);
        QCOMPARE(MessageBar::current(&app.window())->background(),
                 closes ? MessageBar::successColor() : MessageBar::errorColor());
        // Exactly one POST is sent per tap.
        const auto posted = app.server().requestsTo(QStringLiteral("POST /api/tutorials"));
        QCOMPARE(posted.size(), 1);
        // The body is compared byte for byte, so key order and compact spacing matter. The title
        // and link are sent trimmed, and the empty session, chapter and description are still
        // sent.
        const QByteArray sent = R"({"batchId":"b-9","title":"Title","videoUrl":"https://youtu.be/AAAAAAAAAAA","sessionDate":"","chapter":"","description":""})";
        QCOMPARE(posted.first().body, sent);
        // On success the sheet closes and the list is fetched a second time. On failure the sheet
        // keeps the untrimmed text as typed and the list is not reloaded.
        if (closes) {
            QTRY_VERIFY(!app.window().findChild<TutorialUploadSheet*>());
            QTRY_COMPARE(app.server().requestsTo(QStringLiteral("GET /api/tutorials/batch/b-9")).size(), 2);
        } else {
            QVERIFY(app.window().findChild<TutorialUploadSheet*>());
            QCOMPARE(sheet->titleField()->text(), QStringLiteral(" Title "));
            QCOMPARE(app.server().requestsTo(QStringLiteral("GET /api/tutorials/batch/b-9")).size(), 1);
        }
    }

    // The form's session dates: this batch's sessions only, each day as
    // written (a zoned time as its UTC day), distinct and sorted.
    void sessionDates()
    {
        // The batch appears both as an object with an id and as a plain id; both forms match. The
        // other batch's entry is excluded.
        const QList<ScheduleRecord> schedules = JsonRecord::listOf<ScheduleRecord>(Json::parse(QByteArray(R"([
            {"date":"2026-03-01T18:00:00.000","batch":{"_id":"b-1"}},
            {"date":"2026-02-10T17:00:00.000","batch":"b-1"},
            {"date":"2026-03-01T09:00:00.000","batch":{"_id":"b-1"}},
            {"date":"2026-03-01T23:30:00.000-05:00","batch":{"_id":"b-1"}},
            {"date":"2026-01-05T17:00:00.000","batch":{"_id":"b-2"}}])")).value().toArray());
        // Times without a zone keep their written day, and the two on one day merge. The entry at
        // 23:30 five hours behind UTC is 04:30 UTC the next day, which adds a third day.
        QCOMPARE(TutorTutorialsModel::sessionDatesOf(schedules, QStringLiteral("b-1")),
                 (QStringList{"2026-02-10", "2026-03-01", "2026-03-02"}));
        const QDateTime now(QDate(2026, 5, 6), QTime(10, 0));
        // Unreadable text falls back to the day of the given now.
        QCOMPARE(TutorTutorialsModel::sessionDay(QStringLiteral("not a date"), now), QStringLiteral("2026-05-06"));
        // A UTC time just after midnight keeps its own day.
        QCOMPARE(TutorTutorialsModel::sessionDay(QStringLiteral("2026-03-01T00:30:00Z"), now), QStringLiteral("2026-03-01"));
    }
};

// QTEST_MAIN supplies main and the application object. The moc include is needed because this
// Q_OBJECT class is declared in the source file.
QTEST_MAIN(TutorialsTest)
#include "tst_tutorials.moc"
