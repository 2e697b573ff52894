/*
 * Exercises the learning path feature from pure rules up to full screens. Table-driven slots pass
 * JSON rows straight into the rule functions that pick a syllabus node's actions, list texts and
 * assign choices. Model slots run against a scripted HTTP server or the local back-end, then wait
 * on the loading or submitting flags. Widget slots push screens onto the app's navigator and check
 * navigator depth, message bar text and which child widgets exist. Several slots put fixed upper
 * bounds on widget counts, so long lists of slides, chapters or videos must not be built all at
 * once.
 */
#include "core/json/json.h"
#include "platform/environment.h"
#include "presentation/features/academic/learning_path/assign_sheet_model.h"
#include "presentation/features/academic/learning_path/learning_path_model.h"
#include "presentation/features/academic/learning_path/learning_path_rules.h"
#include "presentation/features/academic/coursework/slide_viewer.h"
#include "presentation/features/academic/learning_path/assign_sheet.h"
#include "presentation/features/academic/learning_path/learning_path_screen.h"
#include "presentation/features/academic/learning_path/syllabus_node_row.h"
#include "presentation/features/academic/learning_path/syllabus_tree.h"
#include "presentation/features/academic/learning_path/videos_sheet.h"
#include "presentation/features/academic/video/video_page_model.h"
#include "presentation/features/academic/video/video_player_screen.h"
#include "presentation/features/exams/taking/assessment_taking_screen.h"
#include "services/assignments_client.h"
#include "providers/auth_provider.h"
#include "support/card_list_clicks.h"
#include "support/child.h"
#include "support/message_bar_text.h"
#include "support/records.h"
#include "support/scripted_video_player.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "widgets/dropdown_field.h"
#include "widgets/icon_button.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/primary_button.h"

using LearningPath::NodeAction;

namespace {

// A chapter with one topic holding one subtopic, one video, two slides and two practice questions.
// Both questions are marked as classwork, q1 by a flag and q2 by its category. The student row in
// nodeActions_data relies on this when it expects practice to show anyway.
const char* const chapterJson = R"({"title":"Linear Equations",)"
        R"("topics":[{"title":"One Variable","subTopics":[{"title":"Checking"}]}],)"
        "\"videos\":[{\"title\":\"V\",\"url\":\"https://youtu.be/AAAAAAAAAAA\"}],"
        R"("slides":[{"title":"S1"},{"title":"S2"}],)"
        R"("practiceQuestions":[{"_id":"q1","isClasswork":true},{"_id":"q2","category":"classwork"}]})";

// The batch's _id and id differ, and so do the course's id and _id, so the expected outputs show
// which key wins; the assignment sends the batch's _id. The second student has no name, and the
// assign sheet lists that student as Unknown Student.
const char* const batchJson = R"({"_id":"b-1","id":"b-other","name":"Grade 8 Algebra","course":{"id":"c-1","_id":"c-x"},)"
        R"("students":[{"_id":"s1","name":"Asha"},{"_id":"s2"}]})";

// Clicks the centre of the rectangle the row reports for the action, so the click lands on the
// button the row itself laid out, wherever that is.
void clickAction(SyllabusNodeRow* row, NodeAction action)
{
    QTest::mouseClick(row, Qt::LeftButton, {}, row->actionRect(action).center());
}

// Opens the learning path of the seeded batch b-1, signed in as `who`.
LearningPathScreen* openPath(TestApp& app, const QString& who)
{
    // Credentials follow the seeded pattern: the name plus a fixed test domain as the email, and
    // the name plus 123 as the password.
    const auto login = app.auth().login(who + QStringLiteral("@korvani.test"), who + QStringLiteral("123"));
    // A login result holds a value only on failure (the tests treat an empty result as success),
    // so a refused sign-in or a timeout returns null and the caller's QVERIFY fails.
    if (!finishes(login) || login.result().has_value())
        return nullptr;
    // The record lists exactly one student, so the assignee list is Whole Batch followed by that
    // student, whom tutorBrowsesAndAssigns selects by index 1.
    auto* screen = new LearningPathScreen(
        recordFrom<BatchRecord>(R"({"_id":"b-1","id":"b-1","name":"Grade 8 Algebra","course":{"_id":"c-1","id":"c-1"},)"
        R"("students":[{"_id":"u-student-1","name":"Asha Student"}]})"));
    app.navigator().push(screen);
    // Waits up to ten seconds for the course to load and the tree to show; callers then fetch rows
    // by path, which needs the chapters to be built.
    if (!QTest::qWaitFor([screen] { return screen->tree()->chapterCount() > 0 && screen->tree()->isVisible(); }, 10000))
        return nullptr;
    return screen;
}

// Reduces assign choices to their labels so a whole list can be checked in one QCOMPARE against a
// QStringList.
QStringList labelsOf(const QList<LearningPath::AssignChoice>& choices)
{
    QStringList labels;
    for (const auto& choice : choices)
        labels.append(choice.label);
    return labels;
}

} // namespace

// Registers the action list with the meta-type system so it can serve as a QTest data column and
// be fetched with QFETCH.
Q_DECLARE_METATYPE(QList<NodeAction>)

// The learning path: a node's actions and texts, loading the course, and the
// assign sheet with the record it sends.
class LearningPathTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A thousand slides: only the slide on show is built, whichever it is,
    // and each page shows its own slide.
    void aLongSlideShowBuildsOnlyTheSlideShown()
    {
        TestApp app;
        QVERIFY(app.openPageHost({1280, 800}));
        QList<SyllabusSlide> slides;
        // A thousand slides, each with a numbered title and text and an empty third field.
        for (int i = 1; i <= 1000; ++i)
            slides.append(SyllabusSlide::make(QStringLiteral("Slide %1").arg(i), QStringLiteral("Text %1").arg(i), QString()));
        auto* page = new QWidget;
        app.navigator().push(page);
        SlideViewer::open(page, QStringLiteral("Many"), slides, true);
        auto* viewer = waitForShown<SlideViewer>(app.window());
        QVERIFY(viewer);
        // Returns the title only while exactly one slide page exists; with no pages or with
        // several, it returns an empty string and the QTRY keeps waiting. This also checks that
        // old pages are not kept around.
        const auto shownTitle = [viewer] {
            const QList<QWidget*> pages = viewer->findChildren<QWidget*>(QStringLiteral("slidePage"));
            return pages.size() == 1 ? child<QLabel>(pages.constFirst(), QStringLiteral("slideTitle"))->text() : QString();
        };
        QTRY_COMPARE(shownTitle(), QStringLiteral("Slide 1"));
        QCOMPARE(viewer->footerText(), QStringLiteral("Slide 1 of 1000"));
        // A fixed bound of 100 widgets for 1000 slides shows that the pages are not built up
        // front.
        QVERIFY(viewer->findChildren<QWidget*>().size() < 100);

        // goToPage is zero-based, so 999 is the thousandth slide.
        viewer->goToPage(999);
        QTRY_COMPARE(shownTitle(), QStringLiteral("Slide 1000"));
        QCOMPARE(viewer->footerText(), QStringLiteral("Slide 1000 of 1000"));
        // On the last page the complete button shows.
        QVERIFY(viewer->completeButton()->isVisible());
        // The left arrow steps back one page. The widget bound is checked again afterwards, so
        // moving between pages must not leave pages behind.
        QTest::keyClick(viewer, Qt::Key_Left);
        QTRY_COMPARE(shownTitle(), QStringLiteral("Slide 999"));
        QCOMPARE(viewer->footerText(), QStringLiteral("Slide 999 of 1000"));
        QVERIFY(viewer->findChildren<QWidget*>().size() < 100);
        // Closes the viewer so it does not outlive the app at the end of the slot.
        viewer->reject();
    }

    // Each row gives a node's JSON, whether the viewer is assigning staff, the buttons actionsOf
    // must return in order, and the labels assignChoicesOf must return. Choices do not depend on
    // role: the tutor and student rows for the same node expect the same list.
    void nodeActions_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("assigningStaff");
        QTest::addColumn<QList<NodeAction>>("actions");
        QTest::addColumn<QStringList>("choices");
        const QString full = QString::fromUtf8(chapterJson);
        QTest::newRow("everything, tutor")
            << full << true << QList{NodeAction::videos, NodeAction::slides, NodeAction::practice, NodeAction::assign}
            << QStringList{"Video", "Slides", "Practice Questions", "Whole Topic"};
        // Practice shows while every question is classwork: the filter comes when it is tapped.
        QTest::newRow("everything, student") << full << false
                                             << QList{NodeAction::videos, NodeAction::slides, NodeAction::practice}
                                             << QStringList{"Video", "Slides", "Practice Questions", "Whole Topic"};
        // A slide object with no fields still counts, so the slides button appears on the presence
        // of entries alone.
        QTest::newRow("slides only") << R"({"title":"T","slides":[{}]})" << true
                                     << QList{NodeAction::slides, NodeAction::assign}
                                     << QStringList{"Slides", "Whole Topic"};
        // An empty videos array and a practiceQuestions value that is not an array both give no
        // button. Assign stays for staff, and Whole Topic is the only choice.
        QTest::newRow("nothing, tutor") << R"({"title":"T","videos":[],"practiceQuestions":"none"})" << true
                                        << QList{NodeAction::assign} << QStringList{"Whole Topic"};
        // An empty object gives a student no buttons at all. In every row here, Whole Topic still
        // ends the choice list.
        QTest::newRow("nothing, student") << R"({})" << false << QList<NodeAction>{} << QStringList{"Whole Topic"};
    }

    void nodeActions()
    {
        QFETCH(QString, json);
        QFETCH(bool, assigningStaff);
        QFETCH(QList<NodeAction>, actions);
        QFETCH(QStringList, choices);
        // The parse result is dereferenced unchecked, so every row's JSON must parse to an object.
        const SyllabusNode subject(*Json::parseObject(json.toUtf8()));
        QCOMPARE(LearningPath::actionsOf(subject, assigningStaff), actions);
        QCOMPARE(labelsOf(LearningPath::assignChoicesOf(subject)), choices);
    }

    void texts()
    {
        const SyllabusNode chapter = recordFrom<SyllabusNode>(chapterJson);
        // List texts append counts taken from the node: one video and two slides. The practice
        // count of 2 includes the two classwork questions.
        QCOMPARE(LearningPath::listText(NodeAction::videos, chapter), QStringLiteral("Videos (1)"));
        QCOMPARE(LearningPath::listText(NodeAction::slides, chapter), QStringLiteral("Learning Slides (2)"));
        QCOMPARE(LearningPath::listText(NodeAction::practice, chapter), QStringLiteral("Practice Quiz (2 Qs)"));
        // Assign has no count, and its list text is the same as its action text.
        QCOMPARE(LearningPath::listText(NodeAction::assign, chapter), QStringLiteral("Assign Resource"));
        QCOMPARE(LearningPath::actionText(NodeAction::videos), QStringLiteral("Watch Videos"));
        QCOMPARE(LearningPath::actionText(NodeAction::slides), QStringLiteral("View Slides"));
        QCOMPARE(LearningPath::actionText(NodeAction::practice), QStringLiteral("Practice Quiz"));
        QCOMPARE(LearningPath::actionText(NodeAction::assign), QStringLiteral("Assign Resource"));
        // Due dates show as day/month/year with no zero padding; the time of day is dropped
        // whether it is morning or midnight.
        QCOMPARE(LearningPath::dueDateShown(QDateTime(QDate(2026, 3, 1), QTime(9, 5))), QStringLiteral("1/3/2026"));
        QCOMPARE(LearningPath::dueDateShown(QDateTime(QDate(2026, 12, 25), QTime(0, 0))), QStringLiteral("25/12/2026"));
    }

    void courseIdentifier_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("courseId");
        // When the course object has both keys, id wins over _id.
        QTest::newRow("id first") << R"({"course":{"_id":"x","id":"c-1"}})" << "c-1";
        QTest::newRow("else _id") << R"({"course":{"_id":"c-2"}})" << "c-2";
        // A course given as a plain string is taken as the identifier itself.
        QTest::newRow("a bare identifier") << R"({"course":"c-3"})" << "c-3";
        // A missing course, or a course object with neither key, gives an empty identifier rather
        // than failing.
        QTest::newRow("none") << R"({"name":"B"})" << "";
        QTest::newRow("an object without one") << R"({"course":{"name":"C"}})" << "";
    }

    void courseIdentifier()
    {
        QFETCH(QString, json);
        QFETCH(QString, courseId);
        QCOMPARE(LearningPathModel::courseIdOf(BatchRecord(*Json::parseObject(json.toUtf8()))), courseId);
    }

    // The syllabus of the batch's course from the local back-end; the
    // display mode; classwork by role.
    void loadsTheCourseOnTheLocalBackend()
    {
        LOCAL_BACKEND_APP(app);
        QVERIFY(app.openPageHost());
        const auto login = app.auth().login(QStringLiteral("student@korvani.test"), QStringLiteral("student123"));
        QVERIFY(finishes(login) && !login.result().has_value());

        // Both course shapes, an object with ids and a bare string, must load at least three
        // chapters from the local back-end.
        for (const char* json : {R"({"_id":"b-1","name":"Grade 8 Algebra","course":{"_id":"c-1","id":"c-1"}})",
                                 R"({"_id":"b-2","name":"Grade 9 Geometry","course":"c-2"})"}) {
            LearningPathModel model(recordFrom<BatchRecord>(json), QStringLiteral("STUDENT"));
            // A fresh model already reports loading before load is called, so the spinner shows
            // from the first paint.
            QVERIFY(model.isLoading());
            model.load();
            QTRY_VERIFY_WITH_TIMEOUT(!model.isLoading(), 10000);
            QVERIFY(model.syllabus().size() >= 3);
        }

        // The role is absent here; the model still loads and builds its title from the batch name.
        LearningPathModel model(recordFrom<BatchRecord>(R"({"_id":"b-1","name":"Grade 8 Algebra","course":{"id":"c-1"}})"), std::nullopt);
        QCOMPARE(model.title(), QStringLiteral("Learning Path: Grade 8 Algebra"));
        model.load();
        QTRY_VERIFY_WITH_TIMEOUT(!model.isLoading(), 10000);
        const SyllabusNode chapter = model.syllabus().first();
        QCOMPARE(chapter.title(), QStringLiteral("Linear Equations"));
        QVERIFY(chapter.topics().first().subTopics().size() >= 3);
        // With no role, the model does not count as assigning staff.
        QVERIFY(!model.isAssigningStaff());
        // practiceFor drops the classwork question for this viewer; the seeded first chapter has
        // exactly one.
        QCOMPARE(model.practiceFor(chapter).size(), chapter.practiceQuestionCount() - 1);   // one is classwork
        // Resource lists start hidden, and one toggle shows them.
        QVERIFY(!model.showResourceLists());
        model.toggleResourceLists();
        QVERIFY(model.showResourceLists());

        // A mentor is not assigning staff either, yet gets every practice question, classwork
        // included.
        LearningPathModel mentor(recordFrom<BatchRecord>(R"({"course":{"id":"c-1"}})"), QStringLiteral("MENTOR"));
        QVERIFY(!mentor.isAssigningStaff());
        QCOMPARE(mentor.practiceFor(chapter).size(), chapter.practiceQuestionCount());
    }

    // A refused or failed load, or a batch without a course, leaves the
    // syllabus empty and the spinner gone.
    void failedLoadsLeaveNoSyllabus()
    {
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        // The course id contains a space, so the request path is percent-encoded; the server
        // refuses it with 404.
        server.on(QStringLiteral("GET /api/courses/c%201"), {404, R"({"message":"Course not found"})"});
        // The second record has no course, so the model is expected to finish without sending any
        // request.
        for (const char* json : {R"({"course":{"id":"c 1"}})", R"({"name":"no course"})"}) {
            LearningPathModel model(recordFrom<BatchRecord>(json), QStringLiteral("TUTOR"));
            model.load();
            QTRY_VERIFY(!model.isLoading());
            QVERIFY(model.syllabus().isEmpty());
        }
        // One request across both records shows that the course-less batch was never fetched.
        QCOMPARE(server.requests().size(), 1);
        // A 200 reply whose body is a JSON array rather than an object also leaves the syllabus
        // empty.
        server.on(QStringLiteral("GET /api/courses/c%201"), {200, R"(["not an object"])"});
        LearningPathModel model(recordFrom<BatchRecord>(R"({"course":{"id":"c 1"}})"), QStringLiteral("TUTOR"));
        model.load();
        QTRY_VERIFY(!model.isLoading());
        QVERIFY(model.syllabus().isEmpty());
    }

    void assignSheetDefaults()
    {
        // A fixed now, with milliseconds, so the default due date can be compared exactly.
        const QDateTime now(QDate(2026, 3, 1), QTime(16, 45, 12, 250));
        AssignSheetModel sheet(recordFrom<BatchRecord>(batchJson), recordFrom<SyllabusNode>(chapterJson), now);
        QCOMPARE(sheet.heading(), QStringLiteral("Assign: Linear Equations"));
        // Type index 0 is the first choice, Video, for this fully stocked chapter.
        QCOMPARE(sheet.chosenType(), 0);
        QCOMPARE(sheet.dueDate(), QDateTime(QDate(2026, 3, 8), QTime(16, 45, 12, 250)));   // preselected: a week on
        QCOMPARE(sheet.dueDateShown(), QStringLiteral("8/3/2026"));
        // The calendar runs from the day of now to the same day one year later.
        QCOMPARE(sheet.firstDay(), QDate(2026, 3, 1));
        QCOMPARE(sheet.lastDay(), QDate(2027, 3, 1));
        // Whole Batch comes first with no id, then one entry per student in record order; a
        // student without a name gets a placeholder name.
        QCOMPARE(sheet.assignees().size(), 3);
        QCOMPARE(sheet.assignees().at(0), (AssignSheetModel::Assignee{std::nullopt, QStringLiteral("Whole Batch")}));
        QCOMPARE(sheet.assignees().at(1), (AssignSheetModel::Assignee{QStringLiteral("s1"), QStringLiteral("Asha")}));
        QCOMPARE(sheet.assignees().at(2).name, QStringLiteral("Unknown Student"));

        // A whole-batch assignment: `student` is there, and null; the whole
        // chapter with its topics travels in `itemData`.
        const QByteArray sent = sheet.assignment().toJson();
        // The expected bytes fix the key order: batch, student, itemType, itemTitle, itemData,
        // dueDate. The due date is written without a zone suffix, to the millisecond, and batch
        // carries the _id, not id.
        QCOMPARE(sent, QByteArray(R"({"batch":"b-1","student":null,"itemType":"video","itemTitle":"Linear Equations","itemData":)")
                           + Json::write(recordFrom<SyllabusNode>(chapterJson).json()) + R"(,"dueDate":"2026-03-08T16:45:12.250"})");

        // Choice 3 is Whole Topic, which is sent as item type topic, and assignee 1 is the first
        // student.
        sheet.chooseType(3);
        sheet.chooseAssignee(1);
        // Picking a day sets the due time to midnight and drops the preselected time of day.
        sheet.pickDay(QDate(2026, 4, 2));
        const Assignment picked = sheet.assignment();
        QCOMPARE(picked.itemTypeText(), QStringLiteral("topic"));
        QCOMPARE(Json::textOf(picked.student()), QStringLiteral("s1"));
        QCOMPARE(picked.dueDateText(), QStringLiteral("2026-04-02T00:00:00.000"));

        // Opened from the courses view: only "Whole Batch", and `batch` null.
        AssignSheetModel courseOnly(recordFrom<BatchRecord>(R"({"course":{"id":"c-1"},"name":"Algebra"})"), recordFrom<SyllabusNode>(R"({"title":"Empty"})"), now);
        QCOMPARE(courseOnly.assignees().size(), 1);
        QCOMPARE(labelsOf(courseOnly.choices()), QStringList{"Whole Topic"});
        const Assignment orphan = courseOnly.assignment();
        QVERIFY(orphan.batch().isNull());
        QVERIFY(orphan.student().isNull());
        QCOMPARE(orphan.itemTypeText(), QStringLiteral("topic"));
    }

    // Confirming: 201 is success; any other status, or no server, fails
    // with the sheet's texts and leaves it as it was; one request at a time.
    void confirming_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("failure");
        QTest::newRow("created") << 201 << true << QString();
        // Only 201 counts as created: a 200 fails with the same text as a 400 refusal.
        QTest::newRow("200 is not created") << 200 << true << QStringLiteral("Error: Exception: Failed to assign");
        QTest::newRow("refused") << 400 << true << QStringLiteral("Error: Exception: Failed to assign");
        // With no server listening, only the Error: prefix of the failure text is checked.
        QTest::newRow("unreachable") << 0 << false << QStringLiteral("Error: ");
    }

    void confirming()
    {
        QFETCH(int, status);
        QFETCH(bool, reachable);
        QFETCH(QString, failure);
        TestHttpServer server;
        server.on(QStringLiteral("POST /api/assignments"), {status, R"({"message":"Invalid item type"})", "application/json", 100});
        // Unreachable rows point the environment at a base URL where nothing listens, so the
        // request itself fails.
        TestEnvironment environment(reachable ? server.baseUrl() : TestHttpServer::closedBaseUrl());
        AssignSheetModel sheet(recordFrom<BatchRecord>(batchJson), recordFrom<SyllabusNode>(chapterJson), QDateTime::currentDateTime());
        QSignalSpy assigned(&sheet, &AssignSheetModel::assigned);
        QSignalSpy failed(&sheet, &AssignSheetModel::failed);
        sheet.confirm();
        // confirm sets the submitting flag at once, before any reply arrives.
        QVERIFY(sheet.isSubmitting());
        // A second confirm while the first is in flight must not send another request; in the
        // reachable rows, the server must see exactly one.
        sheet.confirm();
        QTRY_VERIFY_WITH_TIMEOUT(!sheet.isSubmitting(), 10000);
        if (reachable)
            QCOMPARE(server.requests().size(), 1);
        // Each confirm ends in exactly one of the two signals: assigned on success, failed
        // otherwise.
        QCOMPARE(assigned.size(), failure.isEmpty() ? 1 : 0);
        QCOMPARE(failed.size(), failure.isEmpty() ? 0 : 1);
        if (!failure.isEmpty())
            QVERIFY2(failed.first().first().toString().startsWith(failure), qPrintable(failed.first().first().toString()));
        // successText is the public constant that the screen shows in the message bar;
        // tutorBrowsesAndAssigns waits for the same text.
        QCOMPARE(AssignSheetModel::successText, QStringLiteral("Successfully assigned resource!"));
    }

    // A syllabus of hundreds of chapters: the cards come a slice at a time as
    // the page is scrolled near its end, and the last chapter still expands.
    void aLongSyllabusComesInSlices()
    {
        TestApp app;
        QByteArray chapters;
        for (int n = 0; n < 400; ++n)
            chapters += (n ? "," : "") + QByteArray("{\"title\":\"Chapter ") + QByteArray::number(n) + "\",\"topics\":[{\"title\":\"Topic\"}]}";
        app.server().on(QStringLiteral("GET /api/courses/c-1"), {200, "{\"_id\":\"c-1\",\"syllabus\":[" + chapters + "]}"});
        QVERIFY(app.openPageHost({1000, 800}));
        auto* screen = new LearningPathScreen(recordFrom<BatchRecord>("{\"_id\":\"b-1\",\"name\":\"Long\",\"course\":{\"id\":\"c-1\"}}"));
        app.navigator().push(screen);
        SyllabusTree* tree = screen->tree();
        QTRY_COMPARE(tree->chapterCount(), 400);
        QTRY_VERIFY(tree->isVisible());
        // Fewer than half the chapters are built at first, so the tree must build a first slice
        // only.
        QVERIFY(tree->builtChapterCount() > 0);
        QVERIFY(tree->builtChapterCount() < 200);
        // rowAt returns null for a chapter that has not been built yet.
        QVERIFY(!tree->rowAt({399}));
        QScrollBar* bar = screen->scrollArea()->verticalScrollBar();
        // The comma expression scrolls to the bottom on every retry, because each new slice raises
        // the maximum. Retries go on until all 400 chapters are built or twenty seconds pass.
        QTRY_VERIFY_WITH_TIMEOUT((bar->setValue(bar->maximum()), tree->builtChapterCount() == 400), 20000);
        SyllabusNodeRow* last = tree->rowAt({399});
        QVERIFY(last);
        QCOMPARE(last->node().title(), QStringLiteral("Chapter 399"));
        // A click at x 30, mid-height, expands the row, and expanding builds the topic row at path
        // {399, 0}.
        QTest::mouseClick(last, Qt::LeftButton, {}, QPoint(30, last->height() / 2));
        QVERIFY(last->isExpanded());
        QVERIFY(tree->rowAt({399, 0}));
    }

    // A node of many videos: the sheet paints only the cards in view, and a
    // card far down the list still reports its own video.
    void videosSheetOfManyVideos()
    {
        JsonArray videos;
        for (int n = 0; n < 600; ++n)
            videos.append(JsonObject{{QStringLiteral("title"), QStringLiteral("Video %1").arg(n)},
                                     {QStringLiteral("url"), QStringLiteral("https://youtu.be/vid%1").arg(n, 8, 10, QLatin1Char('0'))}});
        const SyllabusNode node(JsonObject{{QStringLiteral("title"), QStringLiteral("Linear equations")}, {QStringLiteral("videos"), videos}});
        VideosSheet sheet(node);
        sheet.resize(560, 700);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QCOMPARE(sheet.count(), 600);
        // Fewer than 30 widgets for 600 videos means the cards are not separate widgets.
        QVERIFY(sheet.findChildren<QWidget*>().size() < 30);
        QSignalSpy chosen(&sheet, &VideosSheet::chosen);
        // Card 577 lies far below the first screenful and must still report its own video; the
        // signal carries the video in a QVariant.
        clickCard(sheet.list(), 577);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).value<SyllabusVideo>().title(), QStringLiteral("Video 577"));
        clickCard(sheet.list(), 3);
        QCOMPARE(chosen.at(1).at(0).value<SyllabusVideo>().url(), QStringLiteral("https://youtu.be/vid00000003"));
    }

    // A tutor on the local back-end: the rows and their buttons, the videos
    // sheet (an invalid link keeps it open, a YouTube link plays), the
    // slides, and an assignment to one student that the server keeps.
    void tutorBrowsesAndAssigns()
    {
        // Swaps in a scripted player, which records the ids it loads instead of playing them; the
        // factory is reset at the end so later tests get the default player.
        EmbeddedVideoPlayer::setFactory([](QWidget* parent) { return new ScriptedVideoPlayer(parent); });
        LOCAL_BACKEND_APP(app);
        QVERIFY(app.openPageHost({1000, 800}));
        LearningPathScreen* screen = openPath(app, QStringLiteral("tutor"));
        QVERIFY(screen);
        SyllabusTree* tree = screen->tree();
        SyllabusNodeRow* chapter = tree->rowAt({0});
        QVERIFY(chapter);
        QCOMPARE(chapter->actions(), (QList{NodeAction::videos, NodeAction::slides, NodeAction::practice, NodeAction::assign}));
        QVERIFY(!tree->rowAt({0, 1}));   // collapsed: its topics are not built
        // A click near the left edge, mid-height, expands the chapter and builds its topic rows.
        QTest::mouseClick(chapter, Qt::LeftButton, {}, QPoint(30, chapter->height() / 2));
        QVERIFY(chapter->isExpanded());
        SyllabusNodeRow* wordProblems = tree->rowAt({0, 1});
        QVERIFY(wordProblems && wordProblems->isVisible());
        // The second topic has videos but no slides or practice, so only those two buttons show.
        QCOMPARE(wordProblems->actions(), (QList{NodeAction::videos, NodeAction::assign}));

        // The videos sheet: the drive link stays "Invalid YouTube URL"; the
        // short link with a trailing "/" plays (the tutorials' rule).
        clickAction(wordProblems, NodeAction::videos);
        auto* sheet = waitForShown<VideosSheet>(app.window());
        QVERIFY(sheet);
        QCOMPARE(sheet->count(), 2);
        // Card 1 holds a link that is not a YouTube URL: an error-coloured message shows, the
        // sheet stays open, and no external URL is opened.
        clickCard(sheet->list(), 1);
        QCOMPARE(messageBarText(&app.window()), QStringLiteral("Invalid YouTube URL"));
        QCOMPARE(MessageBar::current(&app.window())->background(), AppColors::error);
        QVERIFY(app.window().findChild<VideosSheet*>());
        QVERIFY(app.environment().openedUrls().isEmpty());
        // Card 0 plays in-app, so the navigator goes one page deeper than the path screen.
        clickCard(sheet->list(), 0);
        QTRY_COMPARE(app.navigator().depth(), 3);
        auto* video = qobject_cast<VideoPlayerScreen*>(app.navigator().currentPage());
        QVERIFY(video);
        // A player opened from the path has no assignment attached.
        QVERIFY(!video->model().hasAssignment());
        // The player receives the bare video id taken from the short link.
        QCOMPARE(static_cast<ScriptedVideoPlayer*>(video->player())->loaded, QStringList{"KvWordsEq05"});
        app.navigator().pop();
        // After the player is popped, the videos sheet is gone as well.
        QTRY_VERIFY(!app.window().findChild<VideosSheet*>());

        // The chapter's slides.
        clickAction(chapter, NodeAction::slides);
        auto* viewer = waitForShown<SlideViewer>(app.window());
        QVERIFY(viewer);
        QCOMPARE(viewer->footerText(), QStringLiteral("Slide 1 of 2"));
        // On the first of two slides, the complete button is hidden.
        QVERIFY(!viewer->completeButton()->isVisible());
        viewer->reject();
        QTRY_VERIFY(!app.window().findChild<SlideViewer*>());

        // Assign the chapter's practice questions to the one student.
        clickAction(chapter, NodeAction::assign);
        auto* assign = waitForShown<AssignSheet>(app.window());
        QVERIFY(assign);
        // Four choices for a chapter with every resource. Video is preselected, and the due date
        // button shows seven days from now in the day/month/year form.
        QCOMPARE(assign->typeField()->count(), 4);
        QCOMPARE(assign->typeField()->currentText(), QStringLiteral("Video"));
        QCOMPARE(assign->assigneeField()->currentText(), QStringLiteral("Whole Batch"));
        QCOMPARE(assign->dueDateButton()->text(), LearningPath::dueDateShown(QDateTime::currentDateTime().addDays(7)));
        // Index 2 is Practice Questions. setCurrentIndex does not emit activated, so the test
        // raises activated by hand as a user's pick would.
        assign->typeField()->setCurrentIndex(2);
        Q_EMIT assign->typeField()->activated(2);
        // Index 1 is the record's one student.
        assign->assigneeField()->setCurrentIndex(1);
        Q_EMIT assign->assigneeField()->activated(1);
        QTest::mouseClick(assign->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(messageBarText(&app.window()), QStringLiteral("Successfully assigned resource!"), 10000);
        QTRY_VERIFY(!app.window().findChild<AssignSheet*>());

        // Reads back through the client as the signed-in tutor; the first listed assignment is the
        // one just made.
        AssignmentsClient client;
        const auto mine = client.tutorAssignments();
        QVERIFY(finishes(mine) && mine.result().ok());
        const Assignment made = mine.result().value().first();
        // Choice 2 is sent as practice_question, and the title is still the chapter's title.
        QCOMPARE(made.itemTypeText(), QStringLiteral("practice_question"));
        QCOMPARE(made.itemTitle().value_or(QString()), QStringLiteral("Linear Equations"));
        QCOMPARE(made.studentName(), QStringLiteral("Asha Student"));
        QCOMPARE(made.itemData()->topics().size(), 3);   // the whole chapter travels
        // Restores the default player factory for the tests that follow.
        EmbeddedVideoPlayer::setFactory({});
    }

    // Opened from the console's courses view (a record of the course alone),
    // an administrator still assigns: to "Whole Batch" only, sent with
    // `batch` null, and the server's reply decides.
    void administratorAssignsFromTheCoursesView()
    {
        LOCAL_BACKEND_APP(app);
        QVERIFY(app.openPageHostAs(QStringLiteral("admin"), {1000, 800}));
        // A record with a course but no _id, name of batch or students, the shape the courses view
        // passes.
        auto* screen = new LearningPathScreen(recordFrom<BatchRecord>(R"({"course":{"id":"c-1"},"name":"Algebra I"})"));
        app.navigator().push(screen);
        QTRY_VERIFY_WITH_TIMEOUT(screen->tree()->chapterCount() > 0 && screen->tree()->isVisible(), 10000);
        SyllabusNodeRow* chapter = screen->tree()->rowAt({0});
        // An administrator gets the assign button on the first chapter.
        QVERIFY(chapter->actions().contains(NodeAction::assign));

        clickAction(chapter, NodeAction::assign);
        auto* assign = waitForShown<AssignSheet>(app.window());
        QVERIFY(assign);
        // Only Whole Batch is offered, since the record lists no students.
        QCOMPARE(assign->assigneeField()->count(), 1);
        QCOMPARE(assign->assigneeField()->currentText(), QStringLiteral("Whole Batch"));
        QTest::mouseClick(assign->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(messageBarText(&app.window()), QStringLiteral("Successfully assigned resource!"), 10000);
        QTRY_VERIFY(!app.window().findChild<AssignSheet*>());

        AssignmentsClient client;
        const auto mine = client.tutorAssignments();
        QVERIFY(finishes(mine) && mine.result().ok());
        // Exactly one stored assignment shows that the server accepted this one, with batch and
        // student both null.
        QCOMPARE(mine.result().value().size(), 1);
        const Assignment made = mine.result().value().first();
        QVERIFY(made.batch().isNull());
        QVERIFY(made.student().isNull());
        QCOMPARE(made.itemTitle().value_or(QString()), QStringLiteral("Linear Equations"));
    }

    // A student: no assign button; a node whose questions are all classwork
    // offers practice but has none to take; the list view shows the counts.
    void studentPracticeAndListView()
    {
        LOCAL_BACKEND_APP(app);
        QVERIFY(app.openPageHost({1000, 800}));
        LearningPathScreen* screen = openPath(app, QStringLiteral("student"));
        QVERIFY(screen);
        SyllabusTree* tree = screen->tree();
        // A student gets no assign button.
        QCOMPARE(tree->rowAt({0})->actions(), (QList{NodeAction::videos, NodeAction::slides, NodeAction::practice}));
        // Expands by setExpanded rather than by clicks, so the nested subtopic rows get built.
        tree->rowAt({0})->setExpanded(true);
        tree->rowAt({0, 0})->setExpanded(true);
        // Path {0, 0, 2} is the third subtopic of the chapter's first topic.
        SyllabusNodeRow* fractions = tree->rowAt({0, 0, 2});
        QVERIFY(fractions && fractions->isVisible());
        // Its only button is practice even though every question is classwork. Tapping it shows a
        // message and pushes nothing, so the depth stays at 2.
        QCOMPARE(fractions->actions(), QList{NodeAction::practice});
        clickAction(fractions, NodeAction::practice);
        QCOMPARE(messageBarText(&app.window()), QStringLiteral("No public practice questions available for this topic."));
        QCOMPARE(app.navigator().depth(), 2);
        // The chapter's practice: a practice run without the classwork question.
        clickAction(tree->rowAt({0}), NodeAction::practice);
        QTRY_COMPARE(app.navigator().depth(), 3);
        QVERIFY(qobject_cast<AssessmentTakingScreen*>(app.navigator().currentPage()));
        app.navigator().pop();
        // Empty resources, through the actions themselves.
        screen->runAction(recordFrom<SyllabusNode>(R"({"title":"Empty"})"), NodeAction::videos);
        QCOMPARE(messageBarText(&app.window()), QStringLiteral("No videos added for this topic yet."));
        QCOMPARE(MessageBar::current(&app.window())->background(), AppColors::orange);
        screen->runAction(recordFrom<SyllabusNode>(R"({"title":"Empty"})"), NodeAction::slides);
        QCOMPARE(messageBarText(&app.window()), QStringLiteral("No learning slides added for this topic yet."));

        // List view: the rows lose their buttons, expanded nodes list their
        // resources, and the expansion stays.
        QCOMPARE(screen->modeButton()->toolTip(), QStringLiteral("List View"));
        // The tooltip names the mode that a click switches to, so it flips after the click.
        QTest::mouseClick(screen->modeButton(), Qt::LeftButton);
        QCOMPARE(screen->modeButton()->toolTip(), QStringLiteral("Grid View"));
        QVERIFY(tree->rowAt({0})->actions().isEmpty());
        QVERIFY(tree->rowAt({0})->isExpanded());
        // In list view, resources move from row buttons into NodeResourceList widgets under
        // expanded nodes; the first list offers all three of the chapter's kinds.
        const QList<NodeResourceList*> lists = tree->findChildren<NodeResourceList*>();
        QVERIFY(!lists.isEmpty());
        QCOMPARE(lists.first()->actions(), (QList{NodeAction::videos, NodeAction::slides, NodeAction::practice}));
        // The empty chapter shows no list to a student.
        tree->rowAt({3})->setExpanded(true);
        // The count is unchanged, so expanding a node without resources creates no list at all.
        QCOMPARE(tree->findChildren<NodeResourceList*>().size(), lists.size());
    }
};

// Runs each private slot as a test under an application object, which the widget tests need.
QTEST_MAIN(LearningPathTest)
#include "tst_learning_path.moc"
