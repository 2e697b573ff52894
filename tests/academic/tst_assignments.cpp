/*
 * Tests the assignment feature from the record up to its screens. The record tests cover the
 * Assignment record's due-date parsing, formatting and overdue rule, the card facts built from it,
 * and the role rules that filter practice questions. Further tests check what AssignmentStart
 * opens for each item type and the student and tutor models and screens. Pure-logic tests feed
 * JSON records straight to the classes. Model tests point a TestEnvironment at a TestHttpServer,
 * which returns scripted replies per route and logs the requests it receives. Screen tests drive a
 * TestApp or the local back-end app through the navigator, card actions and dialogs, and
 * asynchronous results are awaited with the QTRY macros.
 */
#include "core/json/json.h"
#include "platform/environment.h"
#include "presentation/features/academic/assignments/assignment_card_facts.h"
#include "presentation/features/academic/assignments/assignment_start.h"
#include "presentation/features/academic/assignments/student_assignments_model.h"
#include "presentation/features/academic/assignments/tutor_assignments_model.h"
#include "presentation/features/academic/coursework/coursework_rules.h"
#include "presentation/features/academic/assignments/assignment_card_delegate.h"
#include "presentation/features/academic/assignments/assignment_list_model.h"
#include "presentation/features/academic/assignments/student_assignments_screen.h"
#include "presentation/features/academic/assignments/tutor_assignments_page.h"
#include "presentation/features/academic/coursework/slide_viewer.h"
#include "presentation/features/academic/video/video_player_screen.h"
#include "presentation/features/exams/taking/assessment_taking_screen.h"
#include "support/card_list_clicks.h"
#include "support/child.h"
#include "presentation/features/academic/video/video_page_model.h"
#include "providers/auth_provider.h"
#include "support/message_bar_text.h"
#include "support/records.h"
#include "support/scripted_video_player.h"
#include "support/settle.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"
#include "support/widget_input.h"
#include "widgets/card_list/card_list_body.h"
#include "widgets/date_picker/date_picker_dialog.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/themed_label.h"

#include <QDialog>

#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// A node with two videos, slides, and a practice question and a classwork one.
const char* const fullNode = R"({"title":"One Variable",)"
        "\"videos\":[{\"title\":\"First\",\"url\":\"https://www.youtube.com/watch?v=AAAAAAAAAAA\"},"
        "{\"title\":\"Second\",\"url\":\"https://youtu.be/BBBBBBBBBBB\"}],"
        R"("slides":[{"title":"S1","content":"c1","image":"uploads/slides/a.png"},{"title":"S2"}],)"
        R"("practiceQuestions":[{"_id":"q1","type":"MCQ_SINGLE","isClasswork":false},)"
        R"({"_id":"q2","type":"SHORT_ANSWER","isClasswork":true,"category":"classwork"},)"
        R"({"_id":"q3","type":"SHORT_ANSWER","category":"classwork"},)"
        R"({"_id":"q4","type":"ORDERING","isClasswork":"true"}]})";

// Wraps a node's JSON in an assignment record of the given item type. `title` is spliced in as raw
// JSON, so callers pass a quoted string or null, as the default shows.
Assignment withNode(const QString& type, const QString& node, const QString& title = QStringLiteral("\"Topic\""))
{
    return recordFrom<Assignment>(
        QStringLiteral(R"({"_id":"a1","itemType":"%1","itemTitle":%2,"itemData":%3,"dueDate":"2030-01-01T00:00:00.000"})")
            .arg(type, title, node)
            .toUtf8());
}

// Question ids in order, so filtered question lists can be compared as plain string lists.
QStringList idsOf(const QList<AssessmentQuestion>& questions)
{
    QStringList ids;
    for (const AssessmentQuestion& question : questions)
        ids.append(question.id());
    return ids;
}

// Finds a card's row by assignment id in the list's model, or returns -1 when no row has that id.
int rowOf(CardListView* list, const QString& id)
{
    const auto* rows = qobject_cast<const AssignmentListModel*>(list->model());
    for (int row = 0; row < rows->rowCount(); ++row) {
        if (rows->assignmentAt(row).id() == id)
            return row;
    }
    return -1;
}

} // namespace

// Lets Assignment values travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(Assignment)

// Assignments: the record's dates and overdue rule, what the cards say, what
// "Start" opens per kind, and the student's and the tutor's lists with their
// requests against the local back-end and a scripted server.
class AssignmentsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A due date picked in a date picker goes out as local midnight with
    // three digits of milliseconds and no zone.
    void dueDatesAreSentLocalWithoutZone()
    {
        // startOfDay gives local midnight, written with .000 and no zone suffix; the second case
        // shows 7 milliseconds padded to three digits.
        QCOMPARE(Assignment::dueDateText(QDate(2026, 3, 1).startOfDay()), QStringLiteral("2026-03-01T00:00:00.000"));
        QCOMPARE(Assignment::dueDateText(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58, 7))),
                 QStringLiteral("2026-12-31T23:59:58.007"));
    }

    void dueDatesAreRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");   // empty: unreadable
        QTest::addColumn<QDateTime>("instant");
        const QDateTime localNoon(QDate(2026, 3, 1), QTime(12, 0));
        // Each row pairs a text with the day line a card shows and the instant it stands for; a
        // text without a zone reads as local time.
        QTest::newRow("local, as sent") << "2026-03-01T12:00:00.000" << "Mar 01, 2026" << localNoon;
        QTest::newRow("no milliseconds") << "2026-03-01T12:00:00" << "Mar 01, 2026" << localNoon;
        QTest::newRow("microseconds") << "2026-03-01T12:00:00.000123" << "Mar 01, 2026" << localNoon;
        // A UTC text keeps its own calendar day in the shown line, while the parsed value is that
        // UTC moment.
        QTest::newRow("UTC keeps its own day")
            << "2026-03-01T23:30:00.000Z" << "Mar 01, 2026" << QDateTime(QDate(2026, 3, 1), QTime(23, 30), Qt::UTC);
        // 23:30 at -05:00 is 04:30 UTC on the next day, yet the line shows the day written in the
        // text.
        QTest::newRow("an offset keeps its own day")
            << "2026-03-01T23:30:00.000-05:00" << "Mar 01, 2026"
            << QDateTime(QDate(2026, 3, 2), QTime(4, 30), Qt::UTC);
        // An unparseable text gives an invalid date-time; this row marks that with an empty shown
        // line.
        QTest::newRow("not a date") << "next week" << "" << QDateTime();
    }

    void dueDatesAreRead()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QDateTime, instant);
        const QDateTime due = Assignment::parseDueDate(text);
        // Validity is tied to the shown column, so the unreadable row must parse as invalid and
        // the readable rows as valid.
        QCOMPARE(due.isValid(), !shown.isEmpty());
        if (!due.isValid())
            return;
        QCOMPARE(due, instant);   // the same moment
        QCOMPARE(Assignment::dueDateLine(due), shown);
    }

    void overdue_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("overdue");
        const QDateTime localTen(QDate(2026, 3, 1), QTime(10, 0));
        // Overdue means the due instant is before now and the status is not completed; any other
        // status, such as pending, still counts.
        QTest::newRow("past, open") << R"({"dueDate":"2026-03-01T09:00:00.000"})" << localTen << true;
        QTest::newRow("past, other status") << R"({"dueDate":"2026-03-01T09:00:00.000","status":"pending"})" << localTen
                                            << true;
        QTest::newRow("past, completed") << R"({"dueDate":"2026-03-01T09:00:00.000","status":"completed"})" << localTen
                                         << false;
        QTest::newRow("ahead") << R"({"dueDate":"2026-03-01T11:00:00.000"})" << localTen << false;
        // 06:00 at -05:00 is 11:00 UTC: ahead of 10:00 UTC, though its clock reads earlier.
        const QDateTime utcTen(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
        QTest::newRow("zoned, ahead as an instant") << R"({"dueDate":"2026-03-01T06:00:00.000-05:00"})" << utcTen << false;
        // 14:00 at +05:00 is 09:00 UTC, an hour before the 10:00 UTC now.
        QTest::newRow("zoned, past as an instant") << R"({"dueDate":"2026-03-01T14:00:00.000+05:00"})" << utcTen << true;
        // A missing due date or one that is not a string is never overdue.
        QTest::newRow("no date") << R"({})" << localTen << false;
        QTest::newRow("not a date") << R"({"dueDate":42})" << localTen << false;
    }

    void overdue()
    {
        QFETCH(QString, json);
        QFETCH(QDateTime, now);
        QFETCH(bool, overdue);
        const Assignment record(*Json::parseObject(json.toUtf8()));
        QCOMPARE(record.isOverdue(now), overdue);
        // The card facts must agree with the record's own rule on every row.
        QCOMPARE(AssignmentCardFacts::of(record, now).isOverdue, overdue);
    }

    void cardTexts()
    {
        const QDateTime now = QDateTime::currentDateTime();
        // A null student means the whole batch, named in the assigned-to line, and the due line is
        // prefixed with "Due: ".
        const AssignmentCardFacts whole = AssignmentCardFacts::of(
            recordFrom<Assignment>(R"({"itemType":"video","itemTitle":"Graphs","batch":{"_id":"b1","name":"Grade 8"},"student":null,)"
        R"("dueDate":"2030-07-04T00:00:00.000"})"),
            now);
        QCOMPARE(whole.title, QStringLiteral("Graphs"));
        QCOMPARE(whole.type, AssignmentItemType::video);
        QCOMPARE(whole.dueLine, QStringLiteral("Due: Jul 04, 2030"));
        QCOMPARE(whole.assignedTo, QStringLiteral("Assigned to: Whole Batch (Grade 8)"));

        // This record has no title, an item type outside the known set, no due date and a
        // completed status. The card gets the fallback title, the unknown type and a "no date"
        // line, and completion rules out overdue.
        const AssignmentCardFacts one = AssignmentCardFacts::of(
            recordFrom<Assignment>(R"({"itemType":"quiz","batch":{"name":"Grade 8"},"student":{"_id":"s","name":"Asha"},"status":"completed"})"),
            now);
        QCOMPARE(one.title, QStringLiteral("Resource Assignment"));
        QCOMPARE(one.type, AssignmentItemType::unknown);
        QCOMPARE(one.assignedTo, QStringLiteral("Assigned to: Asha"));
        QCOMPARE(one.dueLine, QStringLiteral("Due: no date"));
        QVERIFY(one.isCompleted);
        QVERIFY(!one.isOverdue);
    }

    void roles_data()
    {
        QTest::addColumn<QString>("role");   // "-" for none
        QTest::addColumn<bool>("assigns");
        QTest::addColumn<bool>("seesClasswork");
        // Role text is matched without regard to case; only tutor and admin may assign, while a
        // mentor also sees classwork.
        QTest::newRow("student") << "STUDENT" << false << false;
        QTest::newRow("tutor") << "TUTOR" << true << true;
        QTest::newRow("tutor in lower case") << "tutor" << true << true;
        QTest::newRow("admin") << "ADMIN" << true << true;
        QTest::newRow("mentor") << "Mentor" << false << true;
        // An absent or unrecognised role gets neither right.
        QTest::newRow("no role") << "-" << false << false;
        QTest::newRow("another role") << "PARENT" << false << false;
    }

    void roles()
    {
        QFETCH(QString, role);
        QFETCH(bool, assigns);
        QFETCH(bool, seesClasswork);
        // "-" stands for no role at all and is passed as an empty optional.
        const UserRole read = Coursework::roleOf(role == QLatin1String("-") ? std::nullopt : std::optional(role));
        QCOMPARE(Coursework::isAssigningStaff(read), assigns);
        QCOMPARE(Coursework::isPracticeStaff(read), seesClasswork);
        const SyllabusNode node(*Json::parseObject(fullNode));
        // Non-staff lose q2, which is flagged as classwork, and q3, which only has the classwork
        // category; q4, whose flag is the string "true", stays.
        QCOMPARE(idsOf(Coursework::practiceQuestionsFor(node.practiceQuestions(), seesClasswork)),
                 (seesClasswork ? QStringList{"q1", "q2", "q3", "q4"} : QStringList{"q1", "q4"}));
    }

    void startOpensByKind_data()
    {
        QTest::addColumn<Assignment>("record");
        QTest::addColumn<bool>("staff");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("detail");   // video id and title, slide count, question ids

        // Kinds go through an int column, and start.kind is cast to int the same way before
        // comparing.
        const auto kind = [](AssignmentStart::Kind k) { return int(k); };
        // A record without item data cannot start directly; it asks the user to go to the learning
        // path instead.
        QTest::newRow("no node") << recordFrom<Assignment>(R"({"_id":"a","itemType":"video"})") << false
                                 << kind(AssignmentStart::Kind::needsLearningPath) << "";
        // Only the node's first video is opened, using the id taken from its link together with
        // that video's own title.
        QTest::newRow("video: the first only") << withNode("video", fullNode) << false
                                               << kind(AssignmentStart::Kind::video) << "AAAAAAAAAAA First";
        // Without a video title the assignment's item title is used; with neither, the title is
        // empty and the detail ends in a space.
        QTest::newRow("video without a title: the assignment's")
            << withNode("video", "{\"videos\":[{\"url\":\"https://www.youtube.com/embed/CCCCCCCCCCC\"}]}") << false
            << kind(AssignmentStart::Kind::video) << "CCCCCCCCCCC Topic";
        QTest::newRow("video without either title")
            << withNode("video", "{\"videos\":[{\"url\":\"https://youtu.be/CCCCCCCCCCC\"}]}", "null") << false
            << kind(AssignmentStart::Kind::video) << "CCCCCCCCCCC ";
        // A trailing slash after the id, or a link of another form, gives no video id, so nothing
        // opens.
        QTest::newRow("video link ending in a slash")
            << withNode("video", "{\"videos\":[{\"url\":\"https://youtu.be/CCCCCCCCCCC/\"}]}") << false
            << kind(AssignmentStart::Kind::nothing) << "";
        QTest::newRow("video that is not YouTube")
            << withNode("video", "{\"videos\":[{\"url\":\"https://drive.example.org/file/1\"}]}") << false
            << kind(AssignmentStart::Kind::nothing) << "";
        // The node must hold the assigned kind: a video assignment whose node has only slides
        // opens nothing, and the same holds the other way round.
        QTest::newRow("no videos") << withNode("video", R"({"slides":[{}]})") << false
                                   << kind(AssignmentStart::Kind::nothing) << "";
        QTest::newRow("slides") << withNode("slide", fullNode) << false << kind(AssignmentStart::Kind::slides) << "2";
        QTest::newRow("no slides") << withNode("slide", R"({"videos":[{}]})") << false
                                   << kind(AssignmentStart::Kind::nothing) << "";
        // Students get only non-classwork questions; when the filter leaves none, nothing opens,
        // as the all-classwork row shows.
        QTest::newRow("practice, student") << withNode("practice_question", fullNode) << false
                                           << kind(AssignmentStart::Kind::practice) << "q1 q4";
        QTest::newRow("practice, staff") << withNode("practice_question", fullNode) << true
                                         << kind(AssignmentStart::Kind::practice) << "q1 q2 q3 q4";
        QTest::newRow("practice, all classwork")
            << withNode("practice_question", R"({"practiceQuestions":[{"_id":"q","isClasswork":true}]})") << false
            << kind(AssignmentStart::Kind::nothing) << "";
        // Whole topics and unrecognised item types open nothing, even for staff.
        QTest::newRow("whole topic") << withNode("topic", fullNode) << true << kind(AssignmentStart::Kind::nothing) << "";
        QTest::newRow("unknown type") << withNode("worksheet", fullNode) << true << kind(AssignmentStart::Kind::nothing)
                                      << "";
    }

    void startOpensByKind()
    {
        QFETCH(Assignment, record);
        QFETCH(bool, staff);
        QFETCH(int, kind);
        QFETCH(QString, detail);
        const AssignmentStart start = AssignmentStart::of(record, staff);
        QCOMPARE(int(start.kind), kind);
        // Each kind checks only the fields it fills; slides also take the assignment's item title.
        switch (start.kind) {
        case AssignmentStart::Kind::video:
            QCOMPARE(start.videoId + QLatin1Char(' ') + start.title, detail);
            break;
        case AssignmentStart::Kind::slides:
            QCOMPARE(QString::number(start.slides.size()), detail);
            QCOMPARE(start.title, QStringLiteral("Topic"));
            break;
        case AssignmentStart::Kind::practice:
            QCOMPARE(idsOf(start.questions).join(QLatin1Char(' ')), detail);
            break;
        case AssignmentStart::Kind::nothing:
        case AssignmentStart::Kind::needsLearningPath:
            break;
        }
        // The learning-path message is a fixed text that the screens show unchanged.
        QCOMPARE(AssignmentStart::needsLearningPathText,
                 QStringLiteral("This resource was assigned before instant-start was available. Please navigate to Learning Path."));
    }

    // The seeded student's list on the local back-end; completing the slide
    // assignment loads the list again, now completed.
    void studentListAndSlideCompletion()
    {
        // The local back-end is signed in as the seeded student, whose records include as-2, as-7
        // and as-9.
        LOCAL_BACKEND_APP(app);
        QVERIFY(app.openPageHostAs(QStringLiteral("student")));

        StudentAssignmentsModel model(QStringLiteral("u-student-1"), false);
        QVERIFY(!model.hasLoaded());
        model.load();
        // load() turns loading on at once, before any reply arrives.
        QVERIFY(model.isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(model.hasLoaded(), 10000);
        // The check sets a minimum, not an exact count.
        QVERIFY(model.assignments().size() >= 9);
        const auto find = [&model](const QString& id) {
            for (const Assignment& each : model.assignments()) {
                if (each.id() == id)
                    return each;
            }
            return Assignment();
        };
        const Assignment slides = find(QStringLiteral("as-2"));
        QCOMPARE(slides.itemType(), AssignmentItemType::slide);
        QVERIFY(!slides.isCompleted());
        QCOMPARE(model.start(slides).kind, AssignmentStart::Kind::slides);
        QCOMPARE(model.start(find(QStringLiteral("as-7"))).kind, AssignmentStart::Kind::needsLearningPath);
        QCOMPARE(model.start(find(QStringLiteral("as-9"))).kind, AssignmentStart::Kind::nothing);   // link ends in "/"

        // Completion goes to the back-end and the model loads again; the record reads as completed
        // only after that reload.
        model.completeSlides(slides.id());
        QTRY_VERIFY_WITH_TIMEOUT(find(QStringLiteral("as-2")).isCompleted(), 10000);
    }

    // A refused or failed load keeps the list it had, and says nothing.
    void failedLoadsKeepTheList()
    {
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        // The student id is percent-encoded in the path, so "s/1" is requested as s%2F1.
        server.on(QStringLiteral("GET /api/assignments/student/s%2F1"), {200, R"([{"_id":"a1"},{"_id":"a2"}])"});
        StudentAssignmentsModel model(QStringLiteral("s/1"), false);
        model.load();
        QTRY_COMPARE(model.assignments().size(), 2);
        // A server error and a 200 reply whose body is not JSON must both leave the two loaded
        // records in place.
        for (const TestHttpServer::Reply& reply : {TestHttpServer::Reply{500, R"({"message":"down"})"},
                                                   TestHttpServer::Reply{200, "not json"}}) {
            server.on(QStringLiteral("GET /api/assignments/student/s%2F1"), reply);
            model.load();
            // Waiting for loading to end makes sure the failed reply was handled before the count
            // is checked.
            QTRY_VERIFY(!model.isLoading());
            QCOMPARE(model.assignments().size(), 2);
        }
    }

    // The instant a due date is moved to: a later day's midnight, but the
    // end of a day whose midnight has passed (today), so the assignment is
    // not overdue the moment it is moved.
    void dueDatesMoveToADayThatHasNotEnded_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("sent");
        const QDateTime morning(QDate(2030, 5, 6), QTime(10, 30));
        // At 10:30 a later day is sent as its midnight, but the same day is sent as 23:59:59.999
        // because its midnight has passed.
        QTest::newRow("a later day") << QDate(2030, 5, 7) << morning << QStringLiteral("2030-05-07T00:00:00.000");
        QTest::newRow("today, in the morning") << QDate(2030, 5, 6) << morning << QStringLiteral("2030-05-06T23:59:59.999");
        // Even exactly at today's midnight, the end of the day is sent.
        QTest::newRow("today, at its midnight") << QDate(2030, 5, 6) << QDate(2030, 5, 6).startOfDay()
                                                << QStringLiteral("2030-05-06T23:59:59.999");
        QTest::newRow("today, a moment before its end") << QDate(2030, 5, 6) << QDateTime(QDate(2030, 5, 6), QTime(23, 59, 59))
                                                        << QStringLiteral("2030-05-06T23:59:59.999");
    }

    void dueDatesMoveToADayThatHasNotEnded()
    {
        QFETCH(QDate, day);
        QFETCH(QDateTime, now);
        QFETCH(QString, sent);
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        server.on(QStringLiteral("GET /api/assignments/tutor"), {200, "[]"});
        server.on(QStringLiteral("PUT /api/assignments/late"), {200, "{}"});
        TutorAssignmentsModel model;
        QSignalSpy messages(&model, &TutorAssignmentsModel::message);
        const Assignment late = recordFrom<Assignment>(R"({"_id":"late","dueDate":"2030-05-01T00:00:00.000"})");
        // dueOn is the pure rule; the PUT body and the overdue check below must follow from it.
        QCOMPARE(TutorAssignmentsModel::dueOn(day, now), Assignment::parseDueDate(sent));
        QVERIFY(model.changeDueDate(late, day, now));
        // Each completed change emits one message, and that message is awaited before the request
        // log is read.
        QTRY_COMPARE(messages.size(), 1);
        const auto puts = server.requestsTo(QStringLiteral("PUT /api/assignments/late"));
        QCOMPARE(puts.size(), 1);
        // The body holds only the due date, in the same text form that the rule produces.
        QCOMPARE(puts.first().body, "{\"dueDate\":\"" + sent.toUtf8() + "\"}");
        // Moved, it is no longer overdue at the moment it was moved.
        QVERIFY(!recordFrom<Assignment>("{\"dueDate\":\"" + sent.toUtf8() + "\"}").isOverdue(now));
        // Moving it again to the same instant sends nothing.
        QVERIFY(!model.changeDueDate(recordFrom<Assignment>("{\"_id\":\"late\",\"dueDate\":\"" + sent.toUtf8() + "\"}"), day, now));
    }

    // The tutor's due-date change: nothing is sent when the picked day's
    // midnight is the due instant already; otherwise that midnight, and the
    // texts of each outcome.
    void tutorChangesDueDates()
    {
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        server.on(QStringLiteral("GET /api/assignments/tutor"), {200, "[]"});
        server.on(QStringLiteral("PUT /api/assignments/a%2F1"), {200, "{}"});
        TutorAssignmentsModel model;
        QSignalSpy messages(&model, &TutorAssignmentsModel::message);

        const Assignment atMidnight = recordFrom<Assignment>(R"({"_id":"a/1","dueDate":"2030-05-06T00:00:00.000"})");
        // The picked day is far ahead of the real clock, so its target is midnight, which equals
        // this due instant: the call returns false and sends no request.
        QVERIFY(!model.changeDueDate(atMidnight, QDate(2030, 5, 6)));
        const Assignment atSix = recordFrom<Assignment>(R"({"_id":"a/1","dueDate":"2030-05-06T18:00:00.000"})");
        // 18:00 on that day differs from its midnight, so a PUT moves the due date to the
        // midnight.
        QVERIFY(model.changeDueDate(atSix, QDate(2030, 5, 6)));
        QTRY_COMPARE(messages.size(), 1);
        const auto puts = server.requestsTo(QStringLiteral("PUT /api/assignments/a%2F1"));
        QCOMPARE(puts.size(), 1);
        QCOMPARE(puts.first().body, QByteArray(R"({"dueDate":"2030-05-06T00:00:00.000"})"));
        QCOMPARE(messages.first().at(0).toString(), QStringLiteral("Due date updated successfully"));
        QCOMPARE(messages.first().at(1).value<FeedbackTone>(), FeedbackTone::success);
        QTRY_COMPARE(server.requestsTo(QStringLiteral("GET /api/assignments/tutor")).size(), 1);   // loaded again

        // Registering the route again replaces its reply; a 500 gives the failure text and tone.
        server.on(QStringLiteral("PUT /api/assignments/a%2F1"), {500, R"({"message":"no"})"});
        QVERIFY(model.changeDueDate(atSix, QDate(2030, 5, 7)));
        QTRY_COMPARE(messages.size(), 2);
        QCOMPARE(messages.last().at(0).toString(), QStringLiteral("Failed to update due date"));
        QCOMPARE(messages.last().at(1).value<FeedbackTone>(), FeedbackTone::failure);

        // No DELETE route is registered yet, and the removal reports its own failure text.
        model.remove(QStringLiteral("a/1"));
        QTRY_COMPARE(messages.size(), 3);
        QCOMPARE(messages.last().at(0).toString(), QStringLiteral("Failed to delete assignment"));
        server.on(QStringLiteral("DELETE /api/assignments/a%2F1"), {200, "{}"});
        model.remove(QStringLiteral("a/1"));
        QTRY_COMPARE(messages.size(), 4);
        QCOMPARE(messages.last().at(0).toString(), QStringLiteral("Assignment deleted successfully"));
        QCOMPARE(messages.last().at(1).value<FeedbackTone>(), FeedbackTone::success);
    }

    void tutorLoadFailures()
    {
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        // A 403 on load gives a neutral-toned message rather than a failure one, and loading ends.
        server.on(QStringLiteral("GET /api/assignments/tutor"), {403, R"({"message":"Forbidden"})"});
        TutorAssignmentsModel model;
        QSignalSpy messages(&model, &TutorAssignmentsModel::message);
        model.load();
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.first().at(0).toString(), QStringLiteral("Failed to load assignments"));
        QCOMPARE(messages.first().at(1).value<FeedbackTone>(), FeedbackTone::neutral);
        QVERIFY(!model.isLoading());

        // Pointing the settings at a closed address makes the request fail without a reply; that
        // message starts with "Error: " instead.
        Environment::instance().setSettings({TestHttpServer::closedBaseUrl(), {}, {}, {}});
        model.load();
        QTRY_COMPARE(messages.size(), 2);
        QVERIFY(messages.last().at(0).toString().startsWith(QStringLiteral("Error: ")));
    }

    // The student's screen on the local back-end: every kind started from
    // its card, the slides completed on their last page, F5 loads again.
    void studentStartsEachKind()
    {
        // Video pages get a scripted player that records the ids it loads; the factory is cleared
        // again at the end.
        EmbeddedVideoPlayer::setFactory([](QWidget* parent) { return new ScriptedVideoPlayer(parent); });
        LOCAL_BACKEND_APP(app);
        QVERIFY(app.openPageHostAs(QStringLiteral("student"), {1000, 800}));
        auto* screen = new StudentAssignmentsScreen(false);
        app.navigator().push(screen);
        CardListView* list = screen->list();
        // Waits until the list is shown with the seeded rows, because card actions need laid-out
        // rows.
        QTRY_VERIFY_WITH_TIMEOUT(list->isVisible() && list->model()->rowCount() >= 9, 10000);
        const auto* rows = qobject_cast<const AssignmentListModel*>(list->model());

        // Overdue and completed, as the cards draw them.
        QVERIFY(rows->factsAt(rowOf(list, QStringLiteral("as-3"))).isOverdue);
        QVERIFY(!rows->factsAt(rowOf(list, QStringLiteral("as-4"))).isOverdue);   // past, but completed
        // A completed card offers no start action, so its action rect is empty.
        QVERIFY(list->actionRect(rowOf(list, QStringLiteral("as-4")), AssignmentCardDelegate::start).isEmpty());
        // The zoned due date shows its own calendar day.
        QVERIFY(rows->factsAt(rowOf(list, QStringLiteral("as-8"))).dueLine.startsWith(QStringLiteral("Due: ")));
        // The expected line is recomputed from the record's own text, so the check holds in any
        // local zone.
        QCOMPARE(rows->factsAt(rowOf(list, QStringLiteral("as-8"))).dueLine,
                 QStringLiteral("Due: ")
                     + Assignment::dueDateLine(Assignment::parseDueDate(rows->assignmentAt(rowOf(list, QStringLiteral("as-8"))).dueDateText())));

        // A video: the video page for the first video, with the assignment.
        QVERIFY(clickCardAction(list, rowOf(list, QStringLiteral("as-1")), AssignmentCardDelegate::start));
        // Starting the video pushes one page, so the depth rises from 2 to 3.
        QTRY_COMPARE(app.navigator().depth(), 3);
        auto* video = qobject_cast<VideoPlayerScreen*>(app.navigator().currentPage());
        QVERIFY(video);
        QVERIFY(video->model().hasAssignment());
        // The scripted player saw exactly one load: the first video's id.
        QCOMPARE(static_cast<ScriptedVideoPlayer*>(video->player())->loaded, QStringList{"KvOneVar002"});
        app.navigator().pop();

        // Made before records carried their node: the message, nothing opened.
        QVERIFY(clickCardAction(list, rowOf(list, QStringLiteral("as-7")), AssignmentCardDelegate::start));
        // The message appears in the window's message bar.
        QCOMPARE(messageBarText(&app.window()), AssignmentStart::needsLearningPathText);
        // A link ending in "/": nothing at all.
        QVERIFY(clickCardAction(list, rowOf(list, QStringLiteral("as-9")), AssignmentCardDelegate::start));
        // settle() lets pending events run, so a page or a viewer would show up here had either
        // been opened.
        settle();
        QCOMPARE(app.navigator().depth(), 2);
        QVERIFY(!app.window().findChild<SlideViewer*>());

        // Practice: an assignment run of the questions a student may take.
        QVERIFY(clickCardAction(list, rowOf(list, QStringLiteral("as-3")), AssignmentCardDelegate::start));
        QTRY_COMPARE(app.navigator().depth(), 3);
        QVERIFY(qobject_cast<AssessmentTakingScreen*>(app.navigator().currentPage()));
        app.navigator().pop();

        // Slides: "Complete" only on the last one; it completes the assignment.
        QVERIFY(clickCardAction(list, rowOf(list, QStringLiteral("as-8")), AssignmentCardDelegate::start));
        auto* viewer = waitForShown<SlideViewer>(app.window());
        QVERIFY(viewer);
        QCOMPARE(viewer->footerText(), QStringLiteral("Slide 1 of 2"));
        QVERIFY(!viewer->completeButton()->isVisible());
        // The right arrow key moves one slide on, and the footer counts from 1.
        QTest::keyClick(viewer, Qt::Key_Right);
        QCOMPARE(viewer->footerText(), QStringLiteral("Slide 2 of 2"));
        QVERIFY(viewer->completeButton()->isVisible());
        QTest::mouseClick(viewer->completeButton(), Qt::LeftButton);
        // The row is looked up by id again after completion reloads the list.
        QTRY_VERIFY_WITH_TIMEOUT(rows->assignmentAt(rowOf(list, QStringLiteral("as-8"))).isCompleted(), 10000);

        // F5 loads the list again: the spinner stands in for the cards until it comes.
        QTRY_COMPARE(screen->listBody()->shown(), AsyncView::Shown::content);
        QSignalSpy loads(screen->model(), &StudentAssignmentsModel::changed);
        screen->setFocus();
        QTest::keyClick(screen, Qt::Key_F5);
        // The spinner is checked right after the key press, before any reply can arrive.
        QCOMPARE(screen->listBody()->shown(), AsyncView::Shown::loading);
        QTRY_VERIFY(loads.size() >= 2);
        QTRY_COMPARE(screen->listBody()->shown(), AsyncView::Shown::content);
        QCOMPARE(list->model()->rowCount(), rows->rowCount());
        QVERIFY(list->model()->rowCount() >= 9);
        // Restores the default player factory for the tests that follow.
        EmbeddedVideoPlayer::setFactory({});
    }

    // The tutor's screen: the cards' texts, a due date moved (and not sent
    // when unchanged), a deletion declined and then confirmed.
    void tutorManagesAssignments()
    {
        TestApp app;
        // Two records: a1, for the whole batch and long overdue, and a2, for one student,
        // completed and due far in the future.
        app.server().on(QStringLiteral("GET /api/assignments/tutor"), {200, R"([)"
        R"({"_id":"a1","itemType":"video","itemTitle":"Graphs","dueDate":"2020-01-01T00:00:00.000",)"
        R"("batch":{"_id":"b","name":"Grade 8"},"student":null},)"
        R"({"_id":"a2","itemType":"slide","dueDate":"2099-06-15T00:00:00.000","status":"completed",)"
        R"("batch":{"_id":"b","name":"Grade 8"},"student":{"_id":"s","name":"Asha"}}])"});
        app.server().on(QStringLiteral("PUT /api/assignments/a1"), {200, "{}"});
        app.server().on(QStringLiteral("DELETE /api/assignments/a2"), {200, "{}"});
        QVERIFY(app.openPageHost({1000, 800}));
        auto* screen = new TutorAssignmentsPage(true);
        app.navigator().push(screen);
        CardListView* list = screen->list();
        // Rows follow the server's order, so row 0 is a1 and row 1 is a2.
        QTRY_COMPARE(list->model()->rowCount(), 2);
        QTRY_VERIFY(list->isVisible());
        const auto* rows = qobject_cast<const AssignmentListModel*>(list->model());
        QCOMPARE(rows->factsAt(0).assignedTo, QStringLiteral("Assigned to: Whole Batch (Grade 8)"));
        QCOMPARE(rows->factsAt(1).assignedTo, QStringLiteral("Assigned to: Asha"));
        QCOMPARE(rows->factsAt(1).title, QStringLiteral("Resource Assignment"));
        QVERIFY(rows->factsAt(0).isOverdue);

        // Edit Date: the design system's picker, offering today to a year
        // ahead and starting at the due day; cancelled, it sends nothing.
        const QDate today = QDate::currentDate();
        QVERIFY(clickCardAction(list, 1, AssignmentCardDelegate::editDate));
        auto* picker = waitForShown<DatePickerDialog>(app.window());
        QVERIFY(picker);
        // The picker offers today through 365 days ahead; a due day beyond that range starts the
        // picker at the last offered day, hence the min.
        QCOMPARE(picker->model().options().first, today);
        QCOMPARE(picker->model().options().last, today.addDays(365));
        QCOMPARE(picker->model().selected(), std::min(QDate(2099, 6, 15), today.addDays(365)));
        // selectDay refuses days outside the offered range and accepts the last one.
        QVERIFY(!picker->selectDay(today.addDays(-1)));
        QVERIFY(!picker->selectDay(today.addDays(366)));
        QVERIFY(picker->selectDay(today.addDays(365)));
        // Cancel closes the picker, and no request goes out for a2.
        QTest::mouseClick(child<QPushButton>(picker, QStringLiteral("cancel")), Qt::LeftButton);
        QVERIFY(waitUntilNoneShown<DatePickerDialog>(app.window()));
        QVERIFY(app.server().requestsTo(QStringLiteral("PUT /api/assignments/a2")).isEmpty());

        // A due date that has passed: its days are dimmed and cannot be
        // picked, and the picker starts at today.
        QVERIFY(clickCardAction(list, 0, AssignmentCardDelegate::editDate));
        picker = waitForShown<DatePickerDialog>(app.window());
        QVERIFY(picker);
        // A due day in the past cannot be selected, so the picker starts at today.
        QCOMPARE(picker->model().selected(), today);
        QVERIFY(!picker->model().isSelectable(QDate(2020, 1, 1)));
        QVERIFY(!picker->selectDay(QDate(2020, 1, 1)));
        // A day three days ahead lies in the range and is sent as its local midnight.
        const QDate picked = today.addDays(3);
        QVERIFY(picker->selectDay(picked));
        QTest::mouseClick(child<QPushButton>(picker, QStringLiteral("confirm")), Qt::LeftButton);
        QTRY_COMPARE(app.server().requestsTo(QStringLiteral("PUT /api/assignments/a1")).size(), 1);
        QCOMPARE(app.server().requestsTo(QStringLiteral("PUT /api/assignments/a1")).first().body,
                 "{\"dueDate\":\"" + Assignment::dueDateText(picked.startOfDay()).toUtf8() + "\"}");
        QTRY_COMPARE(messageBarText(&app.window()), QStringLiteral("Due date updated successfully"));

        // "OK" on the day the picker of an overdue assignment starts at
        // (today) moves it to the end of today, so it is overdue no more.
        QTRY_VERIFY(rows->factsAt(0).isOverdue);   // the server still has it late
        // Opened again, the picker still starts at today; confirming today sends the end of today
        // rather than its midnight.
        QVERIFY(clickCardAction(list, 0, AssignmentCardDelegate::editDate));
        picker = waitForShown<DatePickerDialog>(app.window());
        QVERIFY(picker);
        QCOMPARE(picker->model().selected(), today);
        QTest::mouseClick(child<QPushButton>(picker, QStringLiteral("confirm")), Qt::LeftButton);
        QTRY_COMPARE(app.server().requestsTo(QStringLiteral("PUT /api/assignments/a1")).size(), 2);
        // The body carries today's 23:59:59.999, so the record is not overdue right after the
        // move.
        const QByteArray movedToday = app.server().requestsTo(QStringLiteral("PUT /api/assignments/a1")).last().body;
        QCOMPARE(movedToday, "{\"dueDate\":\"" + Assignment::dueDateText(today.endOfDay()).toUtf8() + "\"}");
        QVERIFY(!recordFrom<Assignment>(movedToday).isOverdue(QDateTime::currentDateTime()));

        // Delete: declined sends nothing; confirmed deletes.
        QVERIFY(clickCardAction(list, 1, AssignmentCardDelegate::remove));
        // The delete confirmation is a QDialog shown in the window, and its labels carry the title
        // and the warning.
        auto* confirm = waitForShown<QDialog>(app.window());
        QVERIFY(confirm);
        const QStringList texts = labelTexts(confirm);
        QVERIFY(texts.contains(QStringLiteral("Delete Assignment")));
        QVERIFY(texts.contains(QStringLiteral(
            "Are you sure you want to delete this assignment? It will be removed from all assigned students.")));
        confirm->reject();
        // After a round trip to the server, the DELETE log must still be empty.
        QVERIFY(roundTrip(app.server().origin()));
        QVERIFY(app.server().requestsTo(QStringLiteral("DELETE /api/assignments/a2")).isEmpty());
        QTRY_VERIFY(!app.window().findChild<QDialog*>());
        // After the deletion the tutor's list is served empty, which drives the empty state
        // checked below.
        app.server().on(QStringLiteral("GET /api/assignments/tutor"), {200, "[]"});
        QVERIFY(clickCardAction(list, 1, AssignmentCardDelegate::remove));
        confirm = waitForShown<QDialog>(app.window());
        // The Delete button confirms; the request and the success text in the message bar are
        // awaited.
        QVERIFY(clickButton(confirm, QStringLiteral("Delete")));
        QTRY_COMPARE(app.server().requestsTo(QStringLiteral("DELETE /api/assignments/a2")).size(), 1);
        QTRY_COMPARE(messageBarText(&app.window()), QStringLiteral("Assignment deleted successfully"));

        // Loaded again, the list is empty: the icon above the text.
        QTRY_COMPARE(screen->listBody()->shown(), AsyncView::Shown::empty);
        QCOMPARE(screen->listBody()->emptyLabel()->text(), QStringLiteral("No assignments managed by you."));
        QVERIFY(screen->listBody()->emptyLabel()->isVisible());
        // The empty state shows its icon, found by object name, next to the label.
        QVERIFY(child<QWidget>(screen, QStringLiteral("emptyIcon"))->isVisible());
    }
};

// Creates the application and runs every private slot as a test, each with its data function where
// one exists.
QTEST_MAIN(AssignmentsTest)
#include "tst_assignments.moc"
