/*
 * Tests the schedules feature at four levels: the SchedulesBloc store against a scripted HTTP
 * server, the pure rules that sort sessions into tabs and choose each card's controls, the session
 * dialogs on their own, and the whole SchedulesScreen driven by clicks. StateLog snapshots every
 * state the store publishes, so a test can wait for a kind of state and read back the message of
 * the latest change. ScreenHost scripts the sign-in and schedules routes, signs a user in, pushes
 * the screen and waits for its tabs. The store and screen tests each build their own TestApp or
 * ScreenHost, with routes registered before the request they answer. The local back-end round is
 * one long sequence in which later steps read what earlier changes stored, so its steps must keep
 * their order.
 */
#include "core/app_scope.h"
#include "core/json/json.h"
#include "widgets/theme/app_theme.h"
#include "platform/environment.h"
#include "presentation/features/academic/schedules/schedule_card_rules.h"
#include "presentation/features/academic/schedules/schedule_tabs.h"
#include "presentation/features/academic/schedules/session_actions.h"
#include "presentation/features/academic/schedules_bloc.h"
#include "presentation/features/academic/schedules/dialogs/attendance_dialog.h"
#include "presentation/features/academic/schedules/dialogs/class_link_dialog.h"
#include "presentation/features/academic/schedules/dialogs/leave_dialogs.h"
#include "presentation/features/academic/schedules/dialogs/note_upload_dialog.h"
#include "presentation/features/academic/schedules/schedule_card.h"
#include "presentation/features/academic/schedules/schedule_card_delegate.h"
#include "presentation/features/academic/schedules/schedules_screen.h"
#include "providers/auth_provider.h"
#include "support/card_list_clicks.h"
#include "support/child.h"
#include "support/message_bar_text.h"
#include "support/task_wait.h"
#include "support/settle.h"
#include "support/test_app.h"
#include "widgets/async_view.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/date_picker/date_picker_dialog.h"
#include "widgets/icon_button.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/screen_title_bar.h"
#include "widgets/text_area_field.h"
#include "widgets/text_field.h"
#include "widgets/toggle_switch.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The route key in the "METHOD path" form used by server().on and requestsTo; every load and
// reload hits this one route, so its request count is the number of loads.
const char* const mySchedulesPath = "GET /api/schedules/my-schedules";

// Builds a ScheduleRecord from a JSON object literal; the literal must parse, since parseObject's
// result is dereferenced directly.
ScheduleRecord session(const char* json) { return ScheduleRecord(*Json::parseObject(json)); }

// Every state the store publishes, in order.
class StateLog : public QObject {
public:
    // The slot reads bloc.state() when stateChanged fires, so each entry is the state as it was
    // just published, not a later one; the connection's context is this log, so it ends when the
    // log is destroyed.
    explicit StateLog(SchedulesBloc& bloc) : m_bloc(bloc)
    {
        connect(&bloc, &BlocBase::stateChanged, this, [this] { states.append(m_bloc.state()); });
    }
    // Publication order is kept; callers that reuse a log for several changes clear this list in
    // between.
    QList<SchedulesState> states;

    // Succeeds only while the newest entry is an S: an S published earlier and then replaced by
    // another state does not count. Spins the event loop through qWaitFor for up to timeoutMs.
    template <typename S>
    bool waitFor(int timeoutMs = 10000)
    {
        return QTest::qWaitFor([this] { return !states.isEmpty() && std::holds_alternative<S>(states.last()); }, timeoutMs);
    }
    // The message of the last change, once the reload after it has finished.
    QString changeMessage() const
    {
        // Walks backwards so the newest change message wins; for a log of [ActionError("Nope"),
        // Loading, Loaded] it returns "failure: Nope", and it returns an empty string when no
        // change was logged.
        for (qsizetype i = states.size() - 1; i >= 0; --i) {
            if (const auto* success = std::get_if<SchedulesActionSuccess>(&states.at(i)))
                return QStringLiteral("success: ") + success->message;
            if (const auto* failure = std::get_if<SchedulesActionError>(&states.at(i)))
                return QStringLiteral("failure: ") + failure->message;
        }
        return {};
    }

private:
    // Held by reference, so the bloc must outlive the log; each test declares the log after its
    // bloc, and locals are destroyed in reverse order.
    SchedulesBloc& m_bloc;
};

// Counts as a load outcome; onlyTheNewestLoadPublishes uses it to check that exactly one outcome
// was published.
bool loadedOrFailed(const SchedulesState& state)
{
    return std::holds_alternative<SchedulesLoaded>(state) || std::holds_alternative<SchedulesError>(state);
}

// A change event by name, with identifiers that need encoding in a path.
SchedulesEvent changeNamed(const QString& name)
{
    // The identifiers hold a space, a slash, a question mark and a hash, so changes_data can check
    // percent-encoding: "s 1/x" must become s%201%2Fx, "l?2" l%3F2 and "b#1" b%231.
    if (name == QLatin1String("leave"))
        return SubmitLeaveRequest{QStringLiteral("s 1/x"), QStringLiteral("Fever")};
    if (name == QLatin1String("decide"))
        return UpdateLeaveRequestStatus{QStringLiteral("s 1/x"), QStringLiteral("l?2"), QStringLiteral("Approved")};
    if (name == QLatin1String("reject"))
        return UpdateLeaveRequestStatus{QStringLiteral("s 1/x"), QStringLiteral("l?2"), QStringLiteral("Rejected")};
    // Two entries as id, present, late and sweets; changes_data expects them as Present, not late,
    // 2 sweets and Absent, late, 1 sweet.
    if (name == QLatin1String("attendance"))
        return MarkAttendance{QStringLiteral("s 1/x"), {{QStringLiteral("u1"), true, false, 2}, {QStringLiteral("u2"), false, true, 1}}};
    // Batch, session date, title, description, file bytes and file name; noteUploadIsMultipart
    // checks that these appear in this order in the multipart body.
    if (name == QLatin1String("note"))
        return SubmitNoteUpload{QStringLiteral("b-1"), QStringLiteral("2025-03-10T17:00:00.000Z"), QStringLiteral("T"),
                                QStringLiteral("D"), QByteArray("%PDF-1.4"), QStringLiteral("note.pdf")};
    if (name == QLatin1String("link"))
        return UpdateClassLink{QStringLiteral("b#1"), QStringLiteral("https://meet.example/x")};
    if (name == QLatin1String("cancel"))
        return CancelSchedule{QStringLiteral("s 1/x")};
    // Every other name, "postpone" included, lands here; the expected body carries the date text
    // exactly as given.
    return PostponeSchedule{QStringLiteral("s 1/x"), QStringLiteral("2025-03-12T00:00:00.000")};
}

// ---- The screen over a scripted server --------------------------------------

// A session `days` from today at a local hour, as the server writes it (UTC).
QString dayAt(int days, int hour)
{
    // Takes the local wall-clock hour on the day `days` from today and converts it to UTC text
    // with milliseconds, so the screen's local-day split puts the session back on that local day
    // and hour whatever the test machine's zone.
    return QDateTime(QDate::currentDate().addDays(days), QTime(hour, 0)).toUTC().toString(Qt::ISODateWithMs);
}

// Written outside the raw strings: moc reads "//" in one as a comment.
const QString algebraLink = QStringLiteral("https://meet.example.org/algebra");

// Today: b-1 with a link, and a cancelled b-2 session whose link is no web
// address; an upcoming b-1 session; a past b-1 session with a note, and a
// past b-2 session whose only student is on leave.
QByteArray screenFixture()
{
    // The arg call fills the placeholders in order: %1 and %2 are today at 10 and 11, %3 three
    // days ahead, %4 two days back, %5 five days back, %6 only the date part before "T" of %4 so
    // note n1 matches s-past's day, and %7 the algebra link.
    return QString::fromUtf8(R"json({"schedules":[
        {"_id":"s-today","batch":{"_id":"b-1","name":"Algebra","classLink":"%7"},"date":"%1","startTime":"5:00 PM","endTime":"6:00 PM"},
        {"_id":"s-cancelled","batch":{"_id":"b-2","name":"Geometry","classLink":"javascript:alert(1)"},"date":"%2","startTime":"7:00 PM","endTime":"8:00 PM","isCancelled":true},
        {"_id":"s-up","batch":{"_id":"b-1","name":"Algebra","classLink":"%7"},"date":"%3","startTime":"5:00 PM","endTime":"6:00 PM"},
        {"_id":"s-past","batch":{"_id":"b-1","name":"Algebra"},"date":"%4","startTime":"5:00 PM","endTime":"6:00 PM"},
        {"_id":"s-leave","batch":{"_id":"b-2","name":"Geometry"},"date":"%5","startTime":"7:00 PM","endTime":"8:00 PM"}],
      "attendances":[
        {"schedule":"s-today","student":{"_id":"u1","name":"Asha"},"status":"Present","sweets":2},
        {"schedule":"s-today","student":{"_id":"u2","name":"Kiran"},"status":"Absent","isLate":true},
        {"schedule":"s-today","student":{"_id":"u3","name":"Leela"},"status":"Leave"},
        {"schedule":"s-leave","student":{"_id":"u1","name":"Asha"},"status":"Leave"}],
      "leaveRequests":[
        {"_id":"l1","schedule":"s-up","student":{"_id":"u1","name":"Asha"},"reason":"Science fair","status":"Pending"},
        {"_id":"l2","schedule":"s-today","student":{"_id":"u2","name":"Kiran"},"reason":"Doctor","status":"Approved"}],
      "noteSubmissions":[{"_id":"n1","batch":"b-1","sessionDate":"%6"}]})json")
        .arg(dayAt(0, 10), dayAt(0, 11), dayAt(3, 17), dayAt(-2, 17), dayAt(-5, 19), dayAt(-2, 17).section(QLatin1Char('T'), 0, 0),
             algebraLink)
        .toUtf8();
}

// A signed-in user of `role` ("" for none) with the schedules screen open.
struct ScreenHost {
    // Owns the scripted server, the auth provider, the navigator and the window used by every
    // helper below.
    TestApp app;
    // Set by open() once sign-in has succeeded; it stays null when open returns false before that
    // point.
    SchedulesScreen* screen = nullptr;

    // Registers the login, profile and schedules routes before opening the page host, signs in,
    // pushes a new screen and waits up to 10 s for its tabs view, returning false at the first
    // step that fails.
    bool open(const QString& role, const QByteArray& schedules = screenFixture(), QSize size = {900, 800})
    {
        // For "TUTOR" this appends ,"role":"TUTOR" inside the user object; an empty role leaves
        // the key out, and the screen tests treat that user as a student.
        const QByteArray roleKey = role.isEmpty() ? QByteArray() : ",\"role\":\"" + role.toLatin1() + '"';
        app.server().on(QStringLiteral("POST /api/auth/login"), {200, "{\"token\":\"t\",\"user\":{\"_id\":\"u1\",\"name\":\"A\"" + roleKey + "}}"});
        app.server().on(QStringLiteral("GET /api/auth/profile"), {200, R"({"id":"u1","name":"A","batches":[]})"});
        app.server().on(QLatin1String(mySchedulesPath), {200, schedules});
        if (!app.openPageHost(size))
            return false;
        const auto signedIn = app.auth().login(QStringLiteral("a@example.org"), QStringLiteral("secret"));
        // A set result from the login task counts as a failed sign-in, as does a task that never
        // finishes.
        if (!finishes(signedIn) || signedIn.result())
            return false;
        screen = new SchedulesScreen(false);
        app.navigator().push(screen);
        // The tabs view is reached only once the first load has succeeded, so a true return also
        // means the fixture was read.
        return QTest::qWaitFor([this] { return screen->view() == SchedulesScreen::View::tabs; }, 10000);
    }
    // Each load and each reload is one request to the schedules path.
    int loads() { return int(app.server().requestsTo(QLatin1String(mySchedulesPath)).size()); }
    // The row of session `id` in `tab`; -1 when it is not there.
    int rowOf(ScheduleTab tab, const QString& id) const
    {
        // A linear search by session id; when the id is absent, act passes -1 on to triggerAction.
        for (int row = 0; row < screen->cardCount(tab); ++row) {
            if (screen->card(tab, row).session.id() == id)
                return row;
        }
        return -1;
    }
    // Shows the tab first so the card's list is the visible one before its action is triggered.
    void act(ScheduleTab tab, const QString& id, int action)
    {
        screen->showTab(tab);
        screen->triggerAction(tab, rowOf(tab, id), action);
    }
    template <typename D>
    D* dialog()
    {
        // Waits for a D to be shown anywhere under the app's window, as dialogs and menus open
        // there rather than inside the screen.
        return waitForShown<D>(app.window());
    }
    // The text of the message bar over the screen.
    QString bar() const { return messageBarText(screen); }
    // Waits for a request to `methodAndPath` and the reload after it.
    bool sent(const QString& methodAndPath, int loadsBefore)
    {
        // Two waits: first for the request to arrive and for the load count to pass loadsBefore,
        // which shows the reload after the change has started; then for the screen to come back to
        // its tabs. Callers read loads() before they click.
        return QTest::qWaitFor([&] { return !app.server().requestsTo(methodAndPath).isEmpty() && loads() > loadsBefore; }, 5000)
               && QTest::qWaitFor([&] { return screen->view() == SchedulesScreen::View::tabs; }, 5000);
    }
};

} // namespace

// The schedules: the store's requests, messages and reloads; the day split
// and what each card offers; the rules of the session dialogs; and the
// whole round on the local back-end.
class SchedulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- The store, against a scripted server --------------------------------

    void loadReadsTheFourLists_data()
    {
        // One load from one reply; the four lists are checked by their sizes only.
        QTest::addColumn<QByteArray>("reply");
        // The second size counts distinct sessions, not records: attendances for s1, s2 and s1
        // give 2.
        QTest::addColumn<QList<int>>("sizes");   // schedules, sessions with attendance, leave requests, notes
        QTest::newRow("all four") << QByteArray(R"({"schedules":[{"_id":"s1"},{"_id":"s2"}],"attendances":[{"schedule":"s1"},{"schedule":"s2"},{"schedule":"s1"}],
            "leaveRequests":[{"_id":"l1"}],"noteSubmissions":[{"_id":"n1"},{"_id":"n2"},{"_id":"n3"}]})")
                                  << QList<int>{2, 2, 1, 3};
        // A list the reply leaves out is read as empty, not as an error.
        QTest::newRow("leave requests missing") << QByteArray(R"({"schedules":[{"_id":"s1"}],"attendances":[]})")
                                                << QList<int>{1, 0, 0, 0};
        // A null list is also read as empty.
        QTest::newRow("leave requests null") << QByteArray(R"({"schedules":[],"leaveRequests":null,"noteSubmissions":null})")
                                             << QList<int>{0, 0, 0, 0};
        // Entries that are not objects are dropped one by one: of 1, "x", null and one object,
        // only the object stays.
        QTest::newRow("entries that are no records") << QByteArray(R"({"schedules":[1,"x",null,{"_id":"s1"}]})")
                                                     << QList<int>{1, 0, 0, 0};
    }

    // A successful load publishes exactly two states, Loading and then Loaded.
    void loadReadsTheFourLists()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QList<int>, sizes);
        TestApp app;
        app.server().on(QLatin1String(mySchedulesPath), {200, reply});
        SchedulesBloc bloc;
        StateLog log(bloc);
        bloc.add(FetchSchedules{});
        QVERIFY(log.waitFor<SchedulesLoaded>());
        QCOMPARE(log.states.size(), 2);
        QVERIFY(std::holds_alternative<SchedulesLoading>(log.states.first()));
        const auto& loaded = std::get<SchedulesLoaded>(log.states.last());
        QCOMPARE((QList<int>{int(loaded.schedules.size()), int(loaded.attendances.sessionCount()), int(loaded.leaveRequests.size()),
                             int(loaded.noteSubmissions.size())}),
                 sizes);
    }

    void loadFailuresCarryTheirOwnText_data()
    {
        // Status and body of the reply, and the load error message it must give.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        // A refused status gives the fixed text, even when the body carries a message of its own.
        QTest::newRow("refused, with a message") << 500 << QByteArray(R"({"message":"Database down"})")
                                                 << "Failed to fetch schedules";
        QTest::newRow("refused, not JSON") << 404 << QByteArray("<html>") << "Failed to fetch schedules";
        // With an accepted status the message names what is wrong with the body.
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "the reply is not JSON";
        QTest::newRow("not an object") << 200 << QByteArray("[]") << "the reply is not a JSON object";
        // A list field of the wrong type is named in the message, here an object where attendances
        // should be a list.
        QTest::newRow("a list that is none") << 200 << QByteArray(R"({"schedules":[],"attendances":{"a":1}})")
                                             << "the reply's \"attendances\" is not a list";
    }

    // Each row waits for SchedulesError and compares only its message.
    void loadFailuresCarryTheirOwnText()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        TestApp app;
        app.server().on(QLatin1String(mySchedulesPath), {status, reply});
        SchedulesBloc bloc;
        StateLog log(bloc);
        bloc.add(FetchSchedules{});
        QVERIFY(log.waitFor<SchedulesError>());
        QCOMPARE(std::get<SchedulesError>(log.states.last()).message, message);
    }

    // The back-end cannot be reached, so the cancel request and the reload after it both fail with
    // the transport's own text.
    void anUnreachableServerIsReportedWithoutPrefix()
    {
        TestApp app(TestApp::Backend::unreachable);
        SchedulesBloc bloc;
        StateLog log(bloc);
        // A change rather than a fetch, so the log holds the change's failure as well as the
        // failed reload.
        bloc.add(CancelSchedule{QStringLiteral("s1")});
        QVERIFY(log.waitFor<SchedulesError>());
        const QString loadText = std::get<SchedulesError>(log.states.last()).message;
        QVERIFY(!loadText.isEmpty());
        // The transport text is passed on as it is, without an "Error" prefix in front of it.
        QVERIFY2(!loadText.startsWith(QLatin1String("Error")), qPrintable(loadText));
        // The change failure and the reload error carry the same text.
        QCOMPARE(log.changeMessage(), QStringLiteral("failure: ") + loadText);   // the same transport text
    }

    // Every change: its request and body, the one status it accepts, its
    // messages, and a reload whatever the outcome.
    void changes_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QByteArray>("body");
        // The one status the change counts as success; any other status, even another 2xx, counts
        // as failure.
        QTest::addColumn<int>("accepted");
        QTest::addColumn<QString>("success");
        // The change's own failure text, used when the reply gives no usable message.
        QTest::addColumn<QString>("refusal");      // with no message
        // Whether a failure shows the server's "message" field; attendance and note never do and
        // always show their refusal text.
        QTest::addColumn<bool>("readsMessage");

        // The expected path carries the percent-encoded id from changeNamed.
        QTest::newRow("leave") << "leave" << "POST /api/schedules/s%201%2Fx/leave" << QByteArray(R"({"reason":"Fever"})") << 201
                               << "Leave request submitted successfully" << "Failed to submit leave request" << true;
        QTest::newRow("approve") << "decide" << "PUT /api/schedules/s%201%2Fx/leave/l%3F2" << QByteArray(R"({"status":"Approved"})")
                                 << 200 << "Leave request approved" << "Failed to update leave request" << true;
        QTest::newRow("reject") << "reject" << "PUT /api/schedules/s%201%2Fx/leave/l%3F2" << QByteArray(R"({"status":"Rejected"})")
                                << 200 << "Leave request rejected" << "Failed to update leave request" << true;
        QTest::newRow("attendance")
            << "attendance" << "PUT /api/schedules/s%201%2Fx/attendance"
            << QByteArray(R"({"attendanceData":[{"studentId":"u1","status":"Present","isLate":false,"sweets":2},)"
                          R"({"studentId":"u2","status":"Absent","isLate":true,"sweets":1}]})")
            << 200 << "Attendance marked successfully" << "Failed to mark attendance" << false;
        // An empty body tells changes() to skip the body check; the multipart body has a test of
        // its own.
        QTest::newRow("note") << "note" << "POST /api/notes/student-upload" << QByteArray() << 201 << "Note uploaded successfully"
                              << "Failed to upload note" << false;
        // The link body is written with escaped quotes because a raw string here would hold "//",
        // which moc reads as a comment.
        QTest::newRow("link") << "link" << "PUT /api/batches/b%231/link" << QByteArray("{\"classLink\":\"https://meet.example/x\"}")
                              << 200 << "Class link updated" << "Failed to update link" << true;
        QTest::newRow("cancel") << "cancel" << "PUT /api/schedules/s%201%2Fx/cancel" << QByteArray("{}") << 200
                                << "Schedule cancelled successfully" << "Failed to cancel schedule" << true;
        QTest::newRow("postpone") << "postpone" << "POST /api/schedules/s%201%2Fx/postpone"
                                  << QByteArray(R"({"newDate":"2025-03-12T00:00:00.000"})") << 200
                                  << "Schedule postponed successfully" << "Failed to postpone schedule" << true;
    }

    // For each change, seven replies are tried, each on a fresh app, bloc and log, so every
    // request count starts at zero.
    void changes()
    {
        QFETCH(QString, change);
        QFETCH(QString, request);
        QFETCH(QByteArray, body);
        QFETCH(int, accepted);
        QFETCH(QString, success);
        QFETCH(QString, refusal);
        QFETCH(bool, readsMessage);
        // The other 2xx status: 201 gives 200 and 200 gives 201; a reply with it must still count
        // as failure.
        const int otherSuccess = accepted == 201 ? 200 : 201;

        // Each outcome, and the message it gives.
        const QList<std::pair<TestHttpServer::Reply, QString>> outcomes{
            {{accepted, R"({"message":"Done"})"}, QStringLiteral("success: ") + success},
            {{otherSuccess, R"({"message":"Also fine"})"}, QStringLiteral("failure: ") + (readsMessage ? QStringLiteral("Also fine") : refusal)},
            {{400, R"({"message":"Nope"})"}, QStringLiteral("failure: ") + (readsMessage ? QStringLiteral("Nope") : refusal)},
            {{400, R"({"message":null})"}, QStringLiteral("failure: ") + refusal},
            {{500, R"({"error":"x"})"}, QStringLiteral("failure: ") + refusal},
            {{500, "<html>"}, QStringLiteral("failure: ") + (readsMessage ? QStringLiteral("the reply is not JSON") : refusal)},
            {{400, R"({"message":42})"}, QStringLiteral("failure: ") + (readsMessage ? QStringLiteral("the reply's message is not text") : refusal)},
        };
        // In the expected outcomes, only the accepted status gives the success text; a string
        // message is shown when readsMessage holds, while a null or missing message falls back to
        // the refusal, and a non-JSON body or numeric message is described when readsMessage
        // holds.
        for (const auto& [reply, expected] : outcomes) {
            TestApp app;
            app.server().on(request, reply);
            // The reload after the change gets an empty list, so every outcome ends in Loaded.
            app.server().on(QLatin1String(mySchedulesPath), {200, R"({"schedules":[]})"});
            SchedulesBloc bloc;
            StateLog log(bloc);
            bloc.add(changeNamed(change));
            QVERIFY(log.waitFor<SchedulesLoaded>());
            QCOMPARE(log.changeMessage(), expected);
            // The change's message, then the reload.
            QCOMPARE(log.states.size(), 3);
            // Order is change message, then Loading, then Loaded, whether the change succeeded or
            // failed.
            QVERIFY(std::holds_alternative<SchedulesLoading>(log.states.at(1)));
            // Exactly one reload follows each change, whatever its outcome.
            QCOMPARE(app.server().requestsTo(QLatin1String(mySchedulesPath)).size(), 1);
            const QList<TestHttpServer::Request> sent = app.server().requestsTo(request);
            QCOMPARE(sent.size(), 1);
            // The sent body must match byte for byte, key order included.
            if (!body.isEmpty())
                QCOMPARE(sent.first().body, body);
        }
    }

    // Checks the upload's wire form: a multipart content type and the fields in their order.
    void noteUploadIsMultipart()
    {
        TestApp app;
        app.server().on(QStringLiteral("POST /api/notes/student-upload"), {201, "{}"});
        // A reply of an empty object still loads, so the wait for Loaded below can end.
        app.server().on(QLatin1String(mySchedulesPath), {200, "{}"});
        SchedulesBloc bloc;
        StateLog log(bloc);
        bloc.add(changeNamed(QStringLiteral("note")));
        QVERIFY(log.waitFor<SchedulesLoaded>());
        const TestHttpServer::Request sent = app.server().requestsTo(QStringLiteral("POST /api/notes/student-upload")).first();
        QVERIFY(sent.header("Content-Type").startsWith("multipart/form-data"));
        const QByteArray body = sent.body;
        // The four fields in order, then the file part.
        qsizetype at = 0;
        // Each part is searched for only after the end of the one before, so the parts must appear
        // in this order; title and description are checked by their field names only.
        for (const QByteArray& part : {QByteArray("name=\"batchId\""), QByteArray("b-1"), QByteArray("name=\"sessionDate\""),
                                       QByteArray("2025-03-10T17:00:00.000Z"), QByteArray("name=\"title\""),
                                       QByteArray("name=\"description\""), QByteArray("name=\"file\"; filename=\"note.pdf\""),
                                       QByteArray("%PDF-1.4")}) {
            // indexOf from `at` ignores everything up to the previous match.
            const qsizetype found = body.indexOf(part, at);
            QVERIFY2(found >= 0, part.constData());
            at = found + part.size();
        }
    }

    // Overlapping loads: a slow reload started before a change never
    // replaces the lists of the reload after it.
    void onlyTheNewestLoadPublishes()
    {
        // The first load gets a deliberately slow reply that lists session "old".
        TestApp app;
        app.server().on(QLatin1String(mySchedulesPath), {200, R"({"schedules":[{"_id":"old"}]})", "application/json", 800});
        SchedulesBloc bloc;
        StateLog log(bloc);
        bloc.add(FetchSchedules{});
        // The route is swapped only once the first request has reached the server, so that request
        // keeps the slow "old" reply and only the second gets the fast "new" one.
        QVERIFY(app.server().waitForRequests(1));
        app.server().on(QLatin1String(mySchedulesPath), {200, R"({"schedules":[{"_id":"new"}]})"});
        bloc.add(FetchSchedules{});
        // The second load finishes first, while the first reply is still on its way.
        QVERIFY(log.waitFor<SchedulesLoaded>());
        // The slow reply's time has come and gone: it is out, and has had its chance to land.
        QVERIFY(app.server().waitForLateAnswers());
        const auto& loaded = std::get<SchedulesLoaded>(bloc.state());
        QCOMPARE(loaded.schedules.size(), 1);
        QCOMPARE(loaded.schedules.first().id(), QStringLiteral("new"));
        // Exactly one Loaded or error across the whole log: the stale reply publishes nothing at
        // all.
        int outcomes = 0;
        for (const SchedulesState& state : log.states)
            outcomes += loadedOrFailed(state) ? 1 : 0;
        QCOMPARE(outcomes, 1);
    }

    // Two changes side by side: neither waits for or drops the other.
    void changesRunSideBySide()
    {
        TestApp app;
        // Cancelling a gets a slow success; cancelling b gets a fast refusal with a message.
        app.server().on(QStringLiteral("PUT /api/schedules/a/cancel"), {200, "{}", "application/json", 300});
        app.server().on(QStringLiteral("PUT /api/schedules/b/cancel"), {400, R"({"message":"Already cancelled"})"});
        app.server().on(QLatin1String(mySchedulesPath), {200, "{}"});
        SchedulesBloc bloc;
        StateLog log(bloc);
        bloc.add(CancelSchedule{QStringLiteral("a")});
        bloc.add(CancelSchedule{QStringLiteral("b")});
        // Each change triggers its own reload, so two reloads mean both changes finished.
        QVERIFY(QTest::qWaitFor([&] { return app.server().requestsTo(QLatin1String(mySchedulesPath)).size() == 2; }, 5000));
        QVERIFY(log.waitFor<SchedulesLoaded>());
        QStringList messages;
        for (const SchedulesState& state : log.states) {
            if (const auto* failure = std::get_if<SchedulesActionError>(&state))
                messages.append(failure->message);
            if (const auto* done = std::get_if<SchedulesActionSuccess>(&state))
                messages.append(done->message);
        }
        // b's refusal comes first although b was added second, so neither change waited for the
        // other; cancel shows the server's message on refusal.
        QCOMPARE(messages, (QStringList{QStringLiteral("Already cancelled"), QStringLiteral("Schedule cancelled successfully")}));
    }

    // ---- Tabs and cards ----------------------------------------------------

    void sessionsGoToTheirLocalDay_data()
    {
        QTest::addColumn<QByteArray>("date");
        QTest::addColumn<int>("tab");
        // Tab values are passed as ints because the data columns are declared as int.
        const int today = int(ScheduleTab::today), upcoming = int(ScheduleTab::upcoming), recent = int(ScheduleTab::recent);
        // The zone is UTC+05:30 and today is 2025-03-11 there.
        QTest::newRow("UTC evening of the day before") << QByteArray("2025-03-10T20:00:00.000Z") << today;
        // 20:00Z plus 5:30 is 01:30 on the 11th, which is today; 18:00Z plus 5:30 is 23:30 on the
        // 10th, which is recent.
        QTest::newRow("UTC afternoon of the day before") << QByteArray("2025-03-10T18:00:00.000Z") << recent;
        // A time carrying its own +05:30 offset is read at that offset: 00:30 on the 11th, today.
        QTest::newRow("today, early") << QByteArray("2025-03-11T00:30:00+05:30") << today;
        // 19:00Z plus 5:30 is 00:30 on the 12th, so upcoming.
        QTest::newRow("UTC evening of today") << QByteArray("2025-03-11T19:00:00Z") << upcoming;
        QTest::newRow("next year") << QByteArray("2026-01-01T10:00:00Z") << upcoming;
        // A date that cannot be read goes to recent.
        QTest::newRow("unreadable") << QByteArray("soon") << recent;
    }

    void sessionsGoToTheirLocalDay()
    {
        QFETCH(QByteArray, date);
        QFETCH(int, tab);
        const QByteArray json = "{\"_id\":\"s\",\"date\":\"" + date + "\"}";
        // QTimeZone built from a seconds offset: 5 × 3600 + 1800 = 19800, which is UTC+05:30;
        // today is fixed so the rows do not depend on the clock.
        const ScheduleTabs tabs = ScheduleTabs::split({ScheduleRecord(*Json::parseObject(json))}, QDate(2025, 3, 11),
                                                      QTimeZone(5 * 3600 + 1800));
        QCOMPARE(tabs.of(ScheduleTab(tab)).size(), 1);
    }

    void tabsKeepOrRestoreTheirOrder()
    {
        const QList<ScheduleRecord> sessions{
            session(R"({"_id":"past-1","date":"2025-03-01T10:00:00Z"})"),
            session(R"({"_id":"up-2","date":"2025-03-20T10:00:00Z"})"),
            session(R"({"_id":"past-3","date":"2025-03-09T10:00:00Z"})"),
            session(R"({"_id":"today-late","date":"2025-03-11T15:00:00Z","isCancelled":true})"),
            session(R"({"_id":"bad","date":""})"),
            session(R"({"_id":"up-1","date":"2025-03-12T10:00:00Z"})"),
            session(R"({"_id":"past-2","date":"2025-03-09T11:00:00Z"})"),
            session(R"({"_id":"today-early","date":"2025-03-11T01:00:00Z"})"),
        };
        // Split in UTC with today fixed at 2025-03-11.
        const ScheduleTabs tabs = ScheduleTabs::split(sessions, QDate(2025, 3, 11), QTimeZone::utc());
        const auto ids = [](const QList<ScheduleRecord>& list) {
            QStringList out;
            for (const ScheduleRecord& one : list)
                out.append(one.id());
            return out;
        };
        // A cancelled session stays on its day; today and upcoming keep the server's order.
        QCOMPARE(ids(tabs.today), (QStringList{"today-late", "today-early"}));
        // Upcoming keeps the server's order: up-2 (the 20th) stays before up-1 (the 12th).
        QCOMPARE(ids(tabs.upcoming), (QStringList{"up-2", "up-1"}));
        // Recent is newest first: past-2 at 11:00 on the 9th, past-3 at 10:00 on the 9th, past-1
        // on the 1st, and the unreadable "bad" last.
        QCOMPARE(ids(tabs.recent), (QStringList{"past-2", "past-3", "past-1", "bad"}));
        // The card date is weekday, short month, day and four-digit year.
        QCOMPARE(ScheduleDays::cardDate(QDate(2025, 3, 11)), QStringLiteral("Tuesday, Mar 11, 2025"));
        // Every weekday and month reads as US English's own pattern would write it.
        const QLocale usEnglish(QLocale::English, QLocale::UnitedStates);
        // A range across a year's end covers every weekday and every month name.
        for (QDate day(2024, 12, 25); day < QDate(2026, 1, 10); day = day.addDays(1))
            QCOMPARE(ScheduleDays::cardDate(day), usEnglish.toString(day, QStringLiteral("dddd, MMM d, yyyy")));
        // A year of three digits is still written the way the US English pattern writes it.
        QCOMPARE(ScheduleDays::cardDate(QDate(987, 6, 5)), usEnglish.toString(QDate(987, 6, 5), QStringLiteral("dddd, MMM d, yyyy")));
        // The cards take each session's local date-time from the split.
        QCOMPARE(tabs.recentTimes.size(), tabs.recent.size());
        // The time lists run parallel to their tabs: today's first entry is today-late at 15:00
        // UTC.
        QCOMPARE(tabs.todayTimes.first(), QDateTime(QDate(2025, 3, 11), QTime(15, 0), QTimeZone::utc()));
        // The unreadable session keeps an invalid time in the last slot of recent.
        QVERIFY(!tabs.recentTimes.last().isValid());
    }

    // Every cell of the visibility matrix.
    void whatEachRoleSees_data()
    {
        QTest::addColumn<QString>("role");   // "none": no role
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<bool>("hasRequest");
        // menu, batch line, join, note, badge, apply, attendance, leave requests, edit link
        QTest::addColumn<QString>("shown");

        // Each letter of "shown" marks one control in the column order above; for example
        // "MbJ---TLE" is menu, batch line, join, attendance, leave requests and edit link.
        const int today = int(ScheduleTab::today), upcoming = int(ScheduleTab::upcoming), recent = int(ScheduleTab::recent);
        QTest::newRow("student today") << "STUDENT" << today << false << false << "--J--A---";
        // A student with a request sees the badge in place of Apply for Leave.
        QTest::newRow("student today, request") << "STUDENT" << today << false << true << "--J-B----";
        QTest::newRow("student upcoming") << "STUDENT" << upcoming << false << false << "-----A---";
        QTest::newRow("student upcoming, request") << "STUDENT" << upcoming << false << true << "----B----";
        // On a recent session a student is offered the note upload and nothing to apply for.
        QTest::newRow("student recent") << "STUDENT" << recent << false << false << "---N-----";
        QTest::newRow("student recent, request") << "STUDENT" << recent << false << true << "---NB----";
        // For a student, a cancelled session shows the same controls as one that is not cancelled.
        QTest::newRow("student today, cancelled") << "STUDENT" << today << true << false << "--J--A---";
        // No role at all gives exactly the student's controls.
        QTest::newRow("no role today") << "none" << today << false << false << "--J--A---";
        QTest::newRow("tutor today") << "TUTOR" << today << false << true << "MbJ---T-E";
        QTest::newRow("tutor upcoming") << "TUTOR" << upcoming << false << false << "Mb------E";
        QTest::newRow("tutor recent") << "TUTOR" << recent << false << false << "Mb----T--";
        // Cancellation takes the menu and Mark Attendance away from a tutor but keeps the batch
        // line, Join and Edit Link.
        QTest::newRow("tutor today, cancelled") << "TUTOR" << today << true << false << "-bJ-----E";
        QTest::newRow("tutor recent, cancelled") << "TUTOR" << recent << true << false << "-b-------";
        // A mentor sees everything a tutor does, plus Leave Requests.
        QTest::newRow("mentor today") << "MENTOR" << today << false << false << "MbJ---TLE";
        QTest::newRow("mentor upcoming") << "MENTOR" << upcoming << false << false << "Mb-----LE";
        QTest::newRow("mentor recent") << "MENTOR" << recent << false << false << "Mb----TL-";
        QTest::newRow("mentor recent, cancelled") << "MENTOR" << recent << true << false << "-b-----L-";
        QTest::newRow("admin today") << "ADMIN" << today << false << false << "MbJ---TLE";
        QTest::newRow("admin upcoming, cancelled") << "ADMIN" << upcoming << true << false << "-b-----LE";
        // An unrecognised role gets the menu and Mark Attendance but neither Leave Requests nor
        // Edit Link.
        QTest::newRow("unknown role today") << "PARENT" << today << false << false << "MbJ---T--";
    }

    void whatEachRoleSees()
    {
        QFETCH(QString, role);
        QFETCH(int, tab);
        QFETCH(bool, cancelled);
        QFETCH(bool, hasRequest);
        QFETCH(QString, shown);
        // The "none" row maps to no role at all; every other row goes through fromText.
        const std::optional<UserRole> viewer = role == QLatin1String("none") ? std::nullopt : std::optional(UserRoles::fromText(role));
        // The fourth argument says whether the session has a link; the check below shows that
        // false removes Join.
        const ScheduleCardControls c = ScheduleCardControls::of(viewer, ScheduleTab(tab), cancelled, true, hasRequest);
        // Builds the nine-letter code in the order of the "shown" column.
        const QString got = QString(c.menu ? 'M' : '-') + (c.batchLine ? 'b' : '-') + (c.joinLive ? 'J' : '-')
                            + (c.noteUpload ? 'N' : '-') + (c.leaveBadge ? 'B' : '-') + (c.applyForLeave ? 'A' : '-')
                            + (c.markAttendance ? 'T' : '-') + (c.leaveRequests ? 'L' : '-') + (c.editLink ? 'E' : '-');
        QCOMPARE(got, shown);
        // No link, no "Join Live Session".
        QVERIFY(!ScheduleCardControls::of(viewer, ScheduleTab(tab), cancelled, false, hasRequest).joinLive);
    }

    void leaveRequestsAndNotesFindTheirSession()
    {
        const QList<LeaveRequest> requests{LeaveRequest(*Json::parseObject(R"({"_id":"l1","schedule":"s1","status":"Rejected"})")),
                                           LeaveRequest(*Json::parseObject(R"({"_id":"l2","schedule":"s1","status":"Approved"})"))};
        const QList<NoteSubmission> notes{
            NoteSubmission(*Json::parseObject(R"({"batch":"b1","sessionDate":"2025-03-10T00:00:00.000"})")),
            NoteSubmission(*Json::parseObject(R"({"batch":{"_id":"b2"},"sessionDate":"2025-03-11"})"))};
        const ScheduleLookups lookups(requests, notes);
        const ScheduleRecord first = session(R"({"_id":"s1","date":"2025-03-10T17:00:00.000Z","batch":{"_id":"b1"}})");
        // The first request for the session in list order wins, whatever its status: the Rejected
        // l1 is returned, not the Approved l2.
        QCOMPARE(lookups.leaveRequestFor(first)->id(), QStringLiteral("l1"));   // the first in the list
        // The note matches on the batch id and on the day part before "T" of both date texts, so
        // its 00:00 time is not compared.
        QVERIFY(lookups.hasNoteFor(first));                                     // the day part before "T"
        QVERIFY(!lookups.leaveRequestFor(session(R"({"_id":"s2"})")));
        // The batch may be given as an object with an _id as well as a plain id string.
        QVERIFY(lookups.hasNoteFor(session(R"({"date":"2025-03-11T09:00:00Z","batch":{"_id":"b2"}})")));
        // Same day, different batch: no note.
        QVERIFY(!lookups.hasNoteFor(session(R"({"date":"2025-03-11T09:00:00Z","batch":{"_id":"b1"}})")));
    }

    // ---- The dialogs' rules ------------------------------------------------

    void sweetsTapRule_data()
    {
        QTest::addColumn<int>("sweets");
        QTest::addColumn<int>("mark");
        QTest::addColumn<int>("after");
        // Tapping the mark the count already has clears it to 0; any other tap sets the count to
        // that mark, e.g. 3 tapped at 2 gives 2.
        QTest::newRow("tap 2 at 2") << 2 << 2 << 0;
        QTest::newRow("tap 2 at 3") << 3 << 2 << 2;
        QTest::newRow("tap 1 at 0") << 0 << 1 << 1;
        QTest::newRow("tap 3 at 1") << 1 << 3 << 3;
        QTest::newRow("tap 3 at 3") << 3 << 3 << 0;
    }

    void sweetsTapRule()
    {
        QFETCH(int, sweets);
        QFETCH(int, mark);
        QFETCH(int, after);
        QCOMPARE(AttendanceSheet::sweetsAfterTap(sweets, mark), after);
    }

    void attendanceSheetOffersWhoIsNotOnLeave()
    {
        // One session's records among another session's, a student on leave, a duplicate and an
        // unknown status.
        const QList<AttendanceRecord> records = JsonRecord::listOf<AttendanceRecord>(*Json::parseArray(R"([
            {"schedule":"s1","student":{"_id":"u1","name":"Asha"},"status":"Absent"},
            {"schedule":"s2","student":{"_id":"u9","name":"Other session"},"status":"Present"},
            {"schedule":"s1","student":{"_id":"u2","name":"Kiran"},"status":"Leave"},
            {"schedule":"s1","student":{"_id":"u3","name":"Leela"},"status":"Absent","sweets":3},
            {"schedule":"s1","student":{"_id":"u4","name":"Dev"},"status":"late?"},
            {"schedule":"s1","student":{"_id":"u1","name":"Asha"},"status":"Present","isLate":true,"sweets":2}
        ])"));
        // Asha, listed twice: offered once, first, as her later record has her.
        AttendanceSheet sheet = AttendanceSheet::forSession(QStringLiteral("s1"), records);
        // Three rows: the other session and the student on leave are left out, and the repeated
        // student appears once.
        QCOMPARE(sheet.rows().size(), 3);
        QCOMPARE(sheet.rows().at(0), (AttendanceSheet::Row{"u1", "Asha", true, true, 2}));
        QCOMPARE(sheet.rows().at(1), (AttendanceSheet::Row{"u3", "Leela", false, false, 3}));
        // An unknown status reads as not present, and missing sweets as 0.
        QCOMPARE(sheet.rows().at(2), (AttendanceSheet::Row{"u4", "Dev", false, false, 0}));

        // Absent keeps the late flag and the sweets, and sends them.
        sheet.setLate(1, true);
        sheet.setPresent(0, false);
        // Row 0 had 2 sweets; tapping 2 clears them to 0.
        sheet.tapSweet(0, 2);   // 2 at 2: none
        sheet.setPresent(2, true);
        sheet.tapSweet(2, 3);
        // Row 0 keeps its late flag after being set absent, and row 2 is present with 3 sweets.
        QCOMPARE(sheet.entries(), (QList<AttendanceEntry>{{"u1", false, true, 0}, {"u3", false, true, 3}, {"u4", true, false, 3}}));
        // The wire form writes status as "Absent" or "Present", with keys in this order.
        QCOMPARE(Json::write(sheet.entries().at(1).toJson()),
                 QByteArray(R"({"studentId":"u3","status":"Absent","isLate":true,"sweets":3})"));

        // Only students on leave: nobody to mark.
        QVERIFY(AttendanceSheet::forSession(QStringLiteral("s1"), {records.at(2)}).isEmpty());   // Kiran, on leave
        // An id with no records gives an empty sheet too.
        QVERIFY(AttendanceSheet::forSession(QStringLiteral("nothing"), records).isEmpty());
    }

    void leaveRulesAndPending()
    {
        // The reason is trimmed; text that is only white space, or null, gives no reason, and
        // nothing is sent.
        QCOMPARE(SessionActions::leaveReason(QStringLiteral("  Fever \n")), std::optional<QString>(QStringLiteral("Fever")));
        QCOMPARE(SessionActions::leaveReason(QStringLiteral(" \t\n ")), std::nullopt);
        QCOMPARE(SessionActions::leaveReason(QString()), std::nullopt);
        const QList<LeaveRequest> requests = JsonRecord::listOf<LeaveRequest>(*Json::parseArray(R"([
            {"_id":"l1","schedule":"s1","status":"Pending"},{"_id":"l2","schedule":"s1","status":"Approved"},
            {"_id":"l3","schedule":"s2","status":"Pending"},{"_id":"l4","schedule":"s1","status":"pending"},
            {"_id":"l5","schedule":"s1","status":"Pending"}])"));
        // Pending means the exact text "Pending" on this session: l4's "pending" and the Approved
        // l2 are left out, and l1 and l5 keep their list order.
        const QList<LeaveRequest> pending = SessionActions::pendingLeaveRequests(QStringLiteral("s1"), requests);
        QCOMPARE(pending.size(), 2);
        QCOMPARE(pending.at(0).id(), QStringLiteral("l1"));
        QCOMPARE(pending.at(1).id(), QStringLiteral("l5"));
    }

    // A session of hundreds of students and of leave requests: the panels and
    // cards come a slice at a time as the dialog's list is scrolled near its
    // end; every student is sent, and a card far down decides its request.
    void longSessionsComeInSlices()
    {
        QByteArray records;
        QByteArray requests;
        // 300 absent students and 300 pending requests for one session, built as JSON text.
        for (int n = 0; n < 300; ++n) {
            const QByteArray id = QByteArray::number(n);
            records += (n ? "," : "") + QByteArray("{\"schedule\":\"s1\",\"student\":{\"_id\":\"u") + id + "\",\"name\":\"Student " + id
                       + "\"},\"status\":\"Absent\"}";
            requests += (n ? "," : "") + QByteArray("{\"_id\":\"l") + id + "\",\"schedule\":\"s1\",\"status\":\"Pending\",\"reason\":\"Fever\"}";
        }
        AttendanceDialog attendance(
            AttendanceSheet::forSession(QStringLiteral("s1"), JsonRecord::listOf<AttendanceRecord>(*Json::parseArray("[" + records + "]"))));
        attendance.resize(500, 700);
        attendance.show();
        QVERIFY(QTest::qWaitForWindowExposed(&attendance));
        const auto built = [&attendance] { return attendance.findChildren<ToggleSwitch*>().size(); };
        // At first fewer than half of the 300 switches exist; the rest are built later.
        QVERIFY(built() > 0 && built() < 150);
        // Row 299's switch does not exist until its slice has been built.
        QVERIFY(!attendance.presentSwitch(299));
        QScrollArea* list = attendance.findChild<QScrollArea*>();
        // Each retry scrolls to the current bottom, which brings in the next slice, until all 300
        // switches are built; allowed up to 20 s.
        QTRY_VERIFY_WITH_TIMEOUT((list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum()), built() == 300), 20000);
        QTest::mouseClick(attendance.presentSwitch(299), Qt::LeftButton);
        // The sheet holds all 300 entries whether or not their rows have been built, and the click
        // on the last one reaches it.
        QCOMPARE(attendance.sheet().entries().size(), 300);
        QVERIFY(attendance.sheet().entries().at(299).present);

        LeaveDecisionsDialog decisions(JsonRecord::listOf<LeaveRequest>(*Json::parseArray("[" + requests + "]")));
        decisions.resize(500, 700);
        decisions.show();
        QVERIFY(QTest::qWaitForWindowExposed(&decisions));
        // Request cards are found by object names of the form request<n>.
        const auto cards = [&decisions] { return decisions.findChildren<QWidget*>(QRegularExpression(QStringLiteral("^request\\d+$"))).size(); };
        QVERIFY(cards() > 0 && cards() < 150);
        QScrollArea* cardList = decisions.findChild<QScrollArea*>();
        QTRY_VERIFY_WITH_TIMEOUT((cardList->verticalScrollBar()->setValue(cardList->verticalScrollBar()->maximum()), cards() == 300), 20000);
        // Card names are 0-based, so request298 holds request l298.
        QWidget* last = child<QWidget>(&decisions, QStringLiteral("request298"));
        QTest::mouseClick(child<QAbstractButton>(last, QStringLiteral("reject")), Qt::LeftButton);
        // A click on reject records the decision for that card's request.
        QVERIFY(decisions.decision().has_value());
        QCOMPARE(decisions.decision()->requestId, QStringLiteral("l298"));
        QCOMPARE(decisions.decision()->status, QStringLiteral("Rejected"));
    }

    void postponeOffersAYearFromToday()
    {
        // Late on the last day of a year, to check how the range crosses the year.
        const QDateTime evening(QDate(2025, 12, 31), QTime(23, 30));
        const SessionActions::PostponeRange range = SessionActions::PostponeRange::from(evening);
        // The range starts on the given day, offers the next day first and ends a year later, here
        // 2026-12-31.
        QCOMPARE(range.first, QDate(2025, 12, 31));
        QCOMPARE(range.initial, QDate(2026, 1, 1));
        QCOMPARE(range.last, QDate(2026, 12, 31));
        // The date is sent as local midnight with milliseconds and no zone suffix.
        QCOMPARE(SessionActions::postponeDateText(QDate(2026, 3, 7)), QStringLiteral("2026-03-07T00:00:00.000"));
    }

    // A class link under the outside-link rule (tst_url_launcher has its table):
    // meeting applications' links open, files and script never do.
    void classLinkRule_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("opens");
        // Spaces around the link are trimmed before it is opened.
        QTest::newRow("https, spaces around") << "  https://zoom.example.com/j/123?pwd=x  " << true;
        QTest::newRow("meeting app") << "zoommtg://zoom.us/join?confno=123" << true;
        // A custom scheme opens even without "//" after the colon.
        QTest::newRow("meeting app, no slashes") << "msteams:/l/meetup-join/abc" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        // Text with no scheme is refused.
        QTest::newRow("relative") << "meet.example.org/abc" << false;
        QTest::newRow("blank") << "   " << false;
    }

    void classLinkRule()
    {
        QFETCH(QString, link);
        QFETCH(bool, opens);
        // TestEnvironment records the URLs it is asked to open, and openedUrls reads them back.
        TestEnvironment environment;
        const std::optional<QString> complaint = SessionActions::openClassLink(link);
        QCOMPARE(environment.openedUrls().size(), opens ? 1 : 0);
        if (opens) {
            QVERIFY(!complaint);
            // The URL opened is the trimmed text.
            QCOMPARE(environment.openedUrls().first(), QUrl(link.trimmed()));
        } else {
            QCOMPARE(complaint, std::optional<QString>(QStringLiteral("This class link is not a web address.")));
        }
    }

    void aLinkTheSystemRefusesIsReported()
    {
        TestEnvironment environment;
        // An opener that reports failure turns into a complaint that names the link.
        Environment::instance().setUrlOpener([](const QUrl&) { return false; });
        QCOMPARE(SessionActions::openClassLink(QStringLiteral("https://meet.example.org/x")),
                 std::optional<QString>(QStringLiteral("Could not launch https://meet.example.org/x")));
    }

    void noteUploadChecks()
    {
        using SessionActions::NoteUploadCheck;
        // The third argument says whether a file has been chosen.
        const NoteUploadCheck spaces = NoteUploadCheck::of(QStringLiteral(" "), QStringLiteral("  "), true);
        QVERIFY(spaces.passes());   // white space counts as filled
        const NoteUploadCheck none = NoteUploadCheck::of(QString(), QString(), false);
        QVERIFY(none.titleMissing && none.descriptionMissing && none.fileMissing);
        // A missing file on its own is enough to fail.
        QVERIFY(!NoteUploadCheck::of(QStringLiteral("T"), QStringLiteral("D"), false).passes());
    }


    // ---- The screen -----------------------------------------------------------

    void screenShowsTheLoadedTabs()
    {
        ScreenHost host;
        QVERIFY(host.open(QStringLiteral("STUDENT")));
        SchedulesScreen* screen = host.screen;
        QCOMPARE(screen->currentTab(), ScheduleTab::today);
        // Today holds s-today and s-cancelled, upcoming s-up, recent s-past and s-leave.
        QCOMPARE(screen->cardCount(ScheduleTab::today), 2);
        QCOMPARE(screen->cardCount(ScheduleTab::upcoming), 1);
        QCOMPARE(screen->cardCount(ScheduleTab::recent), 2);
        // s-past, two days back, comes before s-leave, five days back.
        QCOMPARE(screen->card(ScheduleTab::recent, 0).session.id(), QStringLiteral("s-past"));   // newest first
        // Note n1 matches s-past's batch and the date part of its day.
        QVERIFY(screen->card(ScheduleTab::recent, 0).noteUploaded);
        QVERIFY(!screen->card(ScheduleTab::recent, 1).noteUploaded);
        const ScheduleCard& up = screen->card(ScheduleTab::upcoming, 0);
        // Request l1 is pending on s-up, so the badge shows and Apply for Leave does not.
        QCOMPARE(up.leaveText, QStringLiteral("Leave: Pending"));
        QVERIFY(up.controls.leaveBadge && !up.controls.applyForLeave);
        QCOMPARE(screen->card(ScheduleTab::today, 0).date, ScheduleDays::cardDate(QDate::currentDate()));

        // The cards' buttons are where the delegate says, and a click on one runs it.
        CardListView* today = screen->list(ScheduleTab::today);
        // Lets the list lay out its cards before the button rectangles are read.
        QCoreApplication::processEvents();
        QVERIFY(!today->actionRect(0, ScheduleCardDelegate::joinLive).isEmpty());
        // clickCardAction clicks where the delegate paints the button, so this also checks
        // painting and hit-testing agree.
        QVERIFY(clickCardAction(today, 0, ScheduleCardDelegate::joinLive));
        QCOMPARE(host.app.environment().openedUrls(), (QList<QUrl>{QUrl(QStringLiteral("https://meet.example.org/algebra"))}));

        // A cancelled session keeps "Join Live Session", but its link is no web address.
        host.act(ScheduleTab::today, QStringLiteral("s-cancelled"), ScheduleCardDelegate::joinLive);
        QCOMPARE(host.bar(), QStringLiteral("This class link is not a web address."));
        // Still one opened URL: the refused link was never opened.
        QCOMPARE(host.app.environment().openedUrls().size(), 1);
    }

    void aFailedLoadOffersRetry()
    {
        ScreenHost host;
        QVERIFY(host.open(QStringLiteral("TUTOR")));
        // The next load gets a refusal; the screen's own bloc is fetched through AppScope to
        // trigger it.
        host.app.server().on(QLatin1String(mySchedulesPath), {500, R"({"message":"Down"})"});
        AppScope::read<SchedulesBloc>(host.screen).add(FetchSchedules{});
        QTRY_COMPARE(host.screen->view(), SchedulesScreen::View::error);
        auto* view = child<AsyncView>(host.screen, QStringLiteral("schedulesView"));
        // The error shows the fixed load text, not the server's "Down".
        QCOMPARE(view->errorLabel()->text(), QStringLiteral("Failed to fetch schedules"));
        QVERIFY(child<QWidget>(view, QStringLiteral("errorIcon"))->isVisible());
        host.app.server().on(QLatin1String(mySchedulesPath), {200, screenFixture()});
        QPushButton* retry = nullptr;   // the page's own, not a tab's
        // The last visible retry button is taken, as hidden ones also carry this name.
        for (QPushButton* button : view->findChildren<QPushButton*>(QStringLiteral("retry"))) {
            if (button->isVisible())
                retry = button;
        }
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        // The retry reloads, and the tabs come back with the fixture's sessions.
        QTRY_COMPARE(host.screen->view(), SchedulesScreen::View::tabs);
        QCOMPARE(host.screen->cardCount(ScheduleTab::today), 2);

        // A failed load on a page of its own still has the way back.
        host.app.server().on(QLatin1String(mySchedulesPath), {500, R"({"message":"Down"})"});
        AppScope::read<SchedulesBloc>(host.screen).add(FetchSchedules{});
        QTRY_COMPARE(host.screen->view(), SchedulesScreen::View::error);
        // Depth is read before the back click, which must pop exactly one page.
        const int depth = host.app.navigator().depth();
        auto* back = host.screen->titleBar()->backButton();
        QVERIFY(back->isVisible());
        QTest::mouseClick(back, Qt::LeftButton);
        QTRY_COMPARE(host.app.navigator().depth(), depth - 1);
    }

    void aStudentAsksForLeaveAndUploadsANote()
    {
        ScreenHost host;
        // An empty role means no role key, which the screen treats as a student.
        QVERIFY(host.open(QString()));   // no role: a student
        host.app.server().on(QStringLiteral("POST /api/schedules/s-today/leave"), {201, "{}"});
        host.app.server().on(QStringLiteral("POST /api/notes/student-upload"), {201, "{}"});

        // A blank reason sends nothing and says nothing.
        host.act(ScheduleTab::today, QStringLiteral("s-today"), ScheduleCardDelegate::applyForLeave);
        auto* leave = host.dialog<LeaveRequestDialog>();
        QVERIFY(leave);
        // A reason of only spaces.
        leave->reasonField()->setText(QStringLiteral("   "));
        QTest::mouseClick(leave->findChild<QPushButton*>(QStringLiteral("submit")), Qt::LeftButton);
        QTRY_VERIFY(!host.app.window().findChild<LeaveRequestDialog*>());
        // Waits for a round trip to the server before checking that no leave request arrived.
        QVERIFY(roundTrip(host.app.server().origin()));
        QVERIFY(host.app.server().requestsTo(QStringLiteral("POST /api/schedules/s-today/leave")).isEmpty());
        QVERIFY(host.bar().isEmpty());

        // The load count before the submit, for sent() to compare against.
        int loads = host.loads();
        host.act(ScheduleTab::today, QStringLiteral("s-today"), ScheduleCardDelegate::applyForLeave);
        leave = host.dialog<LeaveRequestDialog>();
        // Typed with spaces around it; the body below shows them trimmed away.
        QTest::keyClicks(leave->reasonField()->editor(), QStringLiteral("  Fever  "));
        QTest::mouseClick(leave->findChild<QPushButton*>(QStringLiteral("submit")), Qt::LeftButton);
        QVERIFY(host.sent(QStringLiteral("POST /api/schedules/s-today/leave"), loads));
        QCOMPARE(host.app.server().requestsTo(QStringLiteral("POST /api/schedules/s-today/leave")).first().body,
                 QByteArray(R"({"reason":"Fever"})"));
        QCOMPARE(host.bar(), QStringLiteral("Leave request submitted successfully"));

        // The note: no file keeps the dialog open with the red bar; empty fields say "Required".
        host.act(ScheduleTab::recent, QStringLiteral("s-leave"), ScheduleCardDelegate::uploadNote);
        auto* note = host.dialog<NoteUploadDialog>();
        QVERIFY(note);
        // Upload with no file and no title: the red bar and "Required" on the title.
        QTest::mouseClick(note->uploadButton(), Qt::LeftButton);
        QCOMPARE(host.bar(), QStringLiteral("Please select a file"));
        QCOMPARE(note->titleField()->errorText(), QStringLiteral("Required"));
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("notes.png")));
        // A 9-byte file in a temporary folder, queued as the next file the picker returns.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("PNG bytes") == 9);
        file.close();
        host.app.environment().queuePickedFile(file.fileName());
        QTest::mouseClick(note->pickButton(), Qt::LeftButton);
        QTRY_COMPARE(note->file().name, QStringLiteral("notes.png"));
        // The picker is asked for PDF and the three image extensions.
        QCOMPARE(host.app.environment().fileRequests().last().extensions,
                 (QStringList{QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")}));
        QTest::mouseClick(note->uploadButton(), Qt::LeftButton);
        // With a title set but no description, the dialog stays open.
        QVERIFY(note->isVisible());   // the description is still empty
        QCOMPARE(note->descriptionField()->errorText(), QStringLiteral("Required"));
        note->titleField()->setText(QStringLiteral("My note"));
        note->descriptionField()->setText(QStringLiteral(" "));   // white space counts as filled
        loads = host.loads();
        QTest::mouseClick(note->uploadButton(), Qt::LeftButton);
        QVERIFY(host.sent(QStringLiteral("POST /api/notes/student-upload"), loads));
        const QByteArray body = host.app.server().requestsTo(QStringLiteral("POST /api/notes/student-upload")).first().body;
        // The body names s-leave's batch b-2, its UTC date text, the file name and the file's
        // bytes.
        QVERIFY(body.contains("b-2") && body.contains(dayAt(-5, 19).toUtf8()) && body.contains("filename=\"notes.png\"")
                && body.contains("PNG bytes"));
        QCOMPARE(host.bar(), QStringLiteral("Note uploaded successfully"));
    }

    void staffMarkAttendanceFixLinksPostponeAndCancel()
    {
        ScreenHost host;
        QVERIFY(host.open(QStringLiteral("TUTOR")));
        // Every change route this test triggers answers 200 with an empty object.
        for (const char* path : {"PUT /api/schedules/s-today/attendance", "PUT /api/batches/b-1/link", "PUT /api/schedules/s-up/cancel",
                                 "POST /api/schedules/s-up/postpone"})
            host.app.server().on(QLatin1String(path), {200, "{}"});

        // Only students on leave: the red bar, no dialog.
        host.act(ScheduleTab::recent, QStringLiteral("s-leave"), ScheduleCardDelegate::markAttendance);
        // s-leave's one attendance record is on leave, so the bar shows and no dialog opens.
        QCOMPARE(host.bar(), QStringLiteral("No students found for this schedule (or all are on leave)"));
        QVERIFY(!host.app.window().findChild<AttendanceDialog*>());

        int loads = host.loads();
        host.act(ScheduleTab::today, QStringLiteral("s-today"), ScheduleCardDelegate::markAttendance);
        auto* attendance = host.dialog<AttendanceDialog>();
        QVERIFY(attendance);
        // s-today lists three students, but the one on leave is not offered.
        QCOMPARE(attendance->sheet().rows().size(), 2);
        // The first row was Present and the second Absent.
        QVERIFY(attendance->presentSwitch(0)->isChecked());
        QVERIFY(!attendance->presentSwitch(1)->isChecked());
        // The first row had 2 sweets; tapping 2 clears them.
        QTest::mouseClick(attendance->candy(0, 2), Qt::LeftButton);   // 2 at 2: none
        // The first row is set absent, the second present, and the second's sweets set to 3.
        QTest::mouseClick(attendance->presentSwitch(0), Qt::LeftButton);
        QTest::mouseClick(attendance->presentSwitch(1), Qt::LeftButton);
        QTest::mouseClick(attendance->candy(1, 3), Qt::LeftButton);
        QTest::mouseClick(attendance->findChild<QPushButton*>(QStringLiteral("save")), Qt::LeftButton);
        QVERIFY(host.sent(QStringLiteral("PUT /api/schedules/s-today/attendance"), loads));
        // The second student keeps the late flag from the fixture.
        QCOMPARE(host.app.server().requestsTo(QStringLiteral("PUT /api/schedules/s-today/attendance")).first().body,
                 QByteArray(R"({"attendanceData":[{"studentId":"u1","status":"Absent","isLate":false,"sweets":0},)"
                            R"({"studentId":"u2","status":"Present","isLate":true,"sweets":3}]})"));
        QCOMPARE(host.bar(), QStringLiteral("Attendance marked successfully"));

        // An emptied link is saved too.
        loads = host.loads();
        host.act(ScheduleTab::today, QStringLiteral("s-today"), ScheduleCardDelegate::editLink);
        auto* link = host.dialog<ClassLinkDialog>();
        QCOMPARE(link->linkField()->text(), QStringLiteral("https://meet.example.org/algebra"));
        // A link of only spaces is trimmed and saved as an empty string.
        link->linkField()->setText(QStringLiteral("   "));
        QTest::mouseClick(link->findChild<QPushButton*>(QStringLiteral("save")), Qt::LeftButton);
        QVERIFY(host.sent(QStringLiteral("PUT /api/batches/b-1/link"), loads));
        QCOMPARE(host.app.server().requestsTo(QStringLiteral("PUT /api/batches/b-1/link")).first().body, QByteArray(R"({"classLink":""})"));

        // Postponing: from today to a year from now, tomorrow chosen.
        loads = host.loads();
        host.act(ScheduleTab::upcoming, QStringLiteral("s-up"), ScheduleCardDelegate::menu);
        auto* menu = host.dialog<QMenu>();
        QVERIFY(menu);
        // The menu's last action is postpone; closing the menu lets the date picker open on its
        // own.
        menu->actions().last()->trigger();
        menu->close();
        auto* picker = host.dialog<DatePickerDialog>();
        QVERIFY(picker);
        const QDate today = QDate::currentDate();
        // The range runs from today to a year from now, with tomorrow chosen.
        QCOMPARE(picker->model().options().first, today);
        QCOMPARE(picker->model().options().last, QDateTime::currentDateTime().addDays(365).date());
        QCOMPARE(picker->model().selected(), QDateTime::currentDateTime().addSecs(24 * 3600).date());
        // Yesterday cannot be picked.
        QVERIFY(!picker->model().isSelectable(today.addDays(-1)));
        QVERIFY(AppTheme::isDarkAt(picker->grid()));
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("confirm")), Qt::LeftButton);
        QVERIFY(host.sent(QStringLiteral("POST /api/schedules/s-up/postpone"), loads));
        // Tomorrow as local midnight with milliseconds, the form postponeDateText writes.
        QCOMPARE(host.app.server().requestsTo(QStringLiteral("POST /api/schedules/s-up/postpone")).first().body,
                 QByteArray("{\"newDate\":\"") + QDateTime::currentDateTime().addSecs(24 * 3600).date().toString(Qt::ISODate).toUtf8()
                     + QByteArray("T00:00:00.000\"}"));

        // Cancelling asks first; "No" sends nothing.
        for (const bool confirm : {false, true}) {
            loads = host.loads();
            host.act(ScheduleTab::upcoming, QStringLiteral("s-up"), ScheduleCardDelegate::menu);
            menu = host.dialog<QMenu>();
            // The menu's first action is cancel, which asks for confirmation before sending.
            menu->actions().first()->trigger();
            menu->close();
            QPushButton* answer = nullptr;
            // The confirmation's buttons are found by their text among the visible buttons under
            // the window.
            QVERIFY(QTest::qWaitFor([&] {
                for (QPushButton* button : host.app.window().findChildren<QPushButton*>()) {
                    if (button->isVisible() && button->text() == (confirm ? QStringLiteral("Yes, Cancel") : QStringLiteral("No")))
                        answer = button;
                }
                return answer != nullptr;
            }, 5000));
            QTest::mouseClick(answer, Qt::LeftButton);
            if (confirm)
                QVERIFY(host.sent(QStringLiteral("PUT /api/schedules/s-up/cancel"), loads));
            else
                QVERIFY(roundTrip(host.app.server().origin()));
            QCOMPARE(host.app.server().requestsTo(QStringLiteral("PUT /api/schedules/s-up/cancel")).size(), confirm ? 1 : 0);
        }
        // The bar shows the message of the last change, the confirmed cancel.
        QCOMPARE(host.bar(), QStringLiteral("Schedule cancelled successfully"));
    }

    // Each button drawn on a card answers a click on its centre, where it is
    // painted, at both of the window's widths.
    void eachDrawnButtonAnswersItsClick_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("session");
        QTest::addColumn<int>("action");
        // "url" means the click opens the class link instead of showing a widget.
        QTest::addColumn<QString>("expected");   // a dialog's or menu's object name, or "url"
        QTest::addColumn<QSize>("size");
        struct Row {
            const char* name;
            const char* role;
            ScheduleTab tab;
            const char* session;
            int action;
            const char* expected;
        };
        // One row for each card button, with a role and session for which that button is shown.
        const Row rows[] = {
            {"tutor, Mark Attendance", "TUTOR", ScheduleTab::today, "s-today", ScheduleCardDelegate::markAttendance, "attendanceDialog"},
            {"tutor, Edit Link", "TUTOR", ScheduleTab::today, "s-today", ScheduleCardDelegate::editLink, "classLinkDialog"},
            {"tutor, Join Live", "TUTOR", ScheduleTab::today, "s-today", ScheduleCardDelegate::joinLive, "url"},
            {"tutor, menu", "TUTOR", ScheduleTab::upcoming, "s-up", ScheduleCardDelegate::menu, "sessionMenu"},
            {"mentor, Leave Requests", "MENTOR", ScheduleTab::upcoming, "s-up", ScheduleCardDelegate::leaveRequests, "leaveDecisionsDialog"},
            {"student, Apply for Leave", "", ScheduleTab::today, "s-cancelled", ScheduleCardDelegate::applyForLeave, "leaveRequestDialog"},
            {"student, Upload Note", "", ScheduleTab::recent, "s-leave", ScheduleCardDelegate::uploadNote, "noteUploadDialog"},
        };
        // Both widths, as the card layout changes with the window's width.
        for (const QSize size : {QSize(1280, 800), QSize(800, 600)}) {
            for (const Row& row : rows) {
                // Each row's name carries the size, so rows stay unique across the two sizes.
                QTest::addRow("%s, %dx%d", row.name, size.width(), size.height())
                    << QString::fromLatin1(row.role) << int(row.tab) << QString::fromLatin1(row.session) << row.action
                    << QString::fromLatin1(row.expected) << size;
            }
        }
    }

    void eachDrawnButtonAnswersItsClick()
    {
        QFETCH(QString, role);
        QFETCH(int, tab);
        QFETCH(QString, session);
        QFETCH(int, action);
        QFETCH(QString, expected);
        QFETCH(QSize, size);
        ScreenHost host;
        // The window opens at the row's size before the screen loads.
        QVERIFY(host.open(role, screenFixture(), size));
        host.screen->showTab(ScheduleTab(tab));
        const int row = host.rowOf(ScheduleTab(tab), session);
        QVERIFY(row >= 0);
        // Clicks the centre of the button as painted on the card.
        QVERIFY(clickCardAction(host.screen->list(ScheduleTab(tab)), row, action));
        if (expected == QLatin1String("url")) {
            QCOMPARE(host.app.environment().openedUrls(), (QList<QUrl>{QUrl(QStringLiteral("https://meet.example.org/algebra"))}));
            return;
        }
        // Waits up to 20 s for a shown widget with the expected object name.
        QVERIFY2(waitForShown<QWidget>(host.app.window(), expected, 20000), qPrintable(expected));
    }

    void aMentorDecidesLeave()
    {
        ScreenHost host;
        QVERIFY(host.open(QStringLiteral("MENTOR")));
        // Only l1 on s-up gets an answer.
        host.app.server().on(QStringLiteral("PUT /api/schedules/s-up/leave/l1"), {200, "{}"});
        // Nothing pending: the green bar.
        host.act(ScheduleTab::today, QStringLiteral("s-today"), ScheduleCardDelegate::leaveRequests);
        QCOMPARE(host.bar(), QStringLiteral("No pending leave requests for this schedule"));
        QCOMPARE(MessageBar::current(host.screen)->background(), MessageBar::successColor());

        const int loads = host.loads();
        host.act(ScheduleTab::upcoming, QStringLiteral("s-up"), ScheduleCardDelegate::leaveRequests);
        auto* decisions = host.dialog<LeaveDecisionsDialog>();
        QVERIFY(decisions);
        // The first card's approve button decides l1.
        QTest::mouseClick(decisions->findChild<IconButton*>(QStringLiteral("approve")), Qt::LeftButton);
        QVERIFY(host.sent(QStringLiteral("PUT /api/schedules/s-up/leave/l1"), loads));
        QCOMPARE(host.app.server().requestsTo(QStringLiteral("PUT /api/schedules/s-up/leave/l1")).first().body,
                 QByteArray(R"({"status":"Approved"})"));
        QCOMPARE(host.bar(), QStringLiteral("Leave request approved"));
    }

    // ---- On the local back-end ---------------------------------------------

    // A tutor marks attendance with sweets, fixes a class link, postpones
    // and cancels; a student asks for leave and uploads a note; a mentor
    // approves the leave. Each change shows in the reload that follows it.
    void theRoundOnTheLocalBackend()
    {
        // A TestApp wired to the local back-end rather than to scripted routes.
        LOCAL_BACKEND_APP(app);
        QVERIFY(app.openPageHost());
        auto& auth = app.auth();
        // Signs out first, then in as the named account; true only when the login finishes with no
        // result set.
        const auto signIn = [&](const char* who) {
            (void)finishes(auth.logout());
            const auto signedIn = auth.login(QString::fromLatin1(who) + QStringLiteral("@korvani.test"),
                                             QString::fromLatin1(who) + QStringLiteral("123"));
            return finishes(signedIn) && !signedIn.result();
        };
        // Clears the log, sends the change and waits for the reload; the message is returned, or
        // "no reload" when none came in time.
        const auto change = [](SchedulesBloc& bloc, StateLog& log, const SchedulesEvent& event) {
            log.states.clear();
            bloc.add(event);
            return log.waitFor<SchedulesLoaded>() ? log.changeMessage() : QStringLiteral("no reload");
        };

        // The tutor's sessions: both batches, today's first class among them.
        QVERIFY(signIn("tutor"));
        {
            SchedulesBloc bloc;
            StateLog log(bloc);
            bloc.add(FetchSchedules{});
            QVERIFY(log.waitFor<SchedulesLoaded>());
            const auto loaded = std::get<SchedulesLoaded>(bloc.state());
            // Split with the default zone, since the stored dates come from the back-end.
            const ScheduleTabs tabs = ScheduleTabs::split(loaded.schedules, QDate::currentDate());
            QVERIFY(tabs.today.size() >= 2);
            QVERIFY(!tabs.upcoming.isEmpty() && !tabs.recent.isEmpty());
            const ScheduleRecord today = tabs.today.first();
            // The back-end's first session today belongs to batch b-1.
            QCOMPARE(today.batch().id(), QStringLiteral("b-1"));
            AttendanceSheet sheet = AttendanceSheet::forSession(today.id(), loaded.attendances.of(today.id()));
            QVERIFY(sheet.rows().size() >= 2);
            // Row 0 present with 3 sweets, and row 1 marked late.
            sheet.setPresent(0, true);
            sheet.tapSweet(0, 3);
            sheet.setLate(1, true);
            QCOMPARE(change(bloc, log, MarkAttendance{today.id(), sheet.entries()}),
                     QStringLiteral("success: Attendance marked successfully"));
            const auto marked = std::get<SchedulesLoaded>(bloc.state());
            // After the reload, the first two rows read back exactly as they were sent.
            QCOMPARE(AttendanceSheet::forSession(today.id(), marked.attendances.of(today.id())).rows().mid(0, 2), sheet.rows().mid(0, 2));

            QCOMPARE(change(bloc, log, UpdateClassLink{QStringLiteral("b-2"), QStringLiteral("https://meet.korvani.test/geometry")}),
                     QStringLiteral("success: Class link updated"));
            // Every b-2 session in the reload carries the new link.
            for (const ScheduleRecord& one : std::get<SchedulesLoaded>(bloc.state()).schedules) {
                if (one.batch().id() == QLatin1String("b-2"))
                    QCOMPARE(one.batch().classLink(), QStringLiteral("https://meet.korvani.test/geometry"));
            }

            const ScheduleRecord upcoming = tabs.upcoming.last();
            const QDate newDay = QDate::currentDate().addDays(20);
            QCOMPARE(change(bloc, log, PostponeSchedule{upcoming.id(), SessionActions::postponeDateText(newDay)}),
                     QStringLiteral("success: Schedule postponed successfully"));
            // After postponing, the same session is cancelled; a second cancel is refused with the
            // back-end's own text.
            QCOMPARE(change(bloc, log, CancelSchedule{upcoming.id()}), QStringLiteral("success: Schedule cancelled successfully"));
            QCOMPARE(change(bloc, log, CancelSchedule{upcoming.id()}), QStringLiteral("failure: This session is already cancelled"));
            for (const ScheduleRecord& one : std::get<SchedulesLoaded>(bloc.state()).schedules) {
                if (one.id() == upcoming.id()) {
                    QVERIFY(one.isCancelled());
                    // The session is cancelled and sits on the postponed day.
                    QCOMPARE(one.localDay(), newDay);
                }
            }
            // A tutor cannot decide leave; the back-end's refusal text is shown.
            QCOMPARE(change(bloc, log, UpdateLeaveRequestStatus{today.id(), QStringLiteral("l-4"), QStringLiteral("Approved")}),
                     QStringLiteral("failure: Only mentors and administrators decide leave requests"));
        }

        // The student asks for leave and uploads a note of a past session.
        QString leaveSession;
        QVERIFY(signIn("student"));
        {
            SchedulesBloc bloc;
            StateLog log(bloc);
            bloc.add(FetchSchedules{});
            QVERIFY(log.waitFor<SchedulesLoaded>());
            const auto loaded = std::get<SchedulesLoaded>(bloc.state());
            const ScheduleTabs tabs = ScheduleTabs::split(loaded.schedules, QDate::currentDate());
            const ScheduleLookups lookups(loaded.leaveRequests, loaded.noteSubmissions);
            // The first upcoming session with no request of this student's.
            for (const ScheduleRecord& one : tabs.upcoming) {
                if (!lookups.leaveRequestFor(one)) {
                    leaveSession = one.id();
                    break;
                }
            }
            QVERIFY(!leaveSession.isEmpty());
            QCOMPARE(change(bloc, log, SubmitLeaveRequest{leaveSession, QStringLiteral("Cousin's wedding")}),
                     QStringLiteral("success: Leave request submitted successfully"));
            // A second request for the same session is refused with the back-end's text.
            QCOMPARE(change(bloc, log, SubmitLeaveRequest{leaveSession, QStringLiteral("Again")}),
                     QStringLiteral("failure: You have already applied for leave for this session"));

            // The first recent session with no note yet.
            ScheduleRecord past;
            for (const ScheduleRecord& one : tabs.recent) {
                if (!lookups.hasNoteFor(one)) {
                    past = one;
                    break;
                }
            }
            QVERIFY(!past.isEmpty());
            const QByteArray pdf("%PDF-1.4\n% a student's note\n");
            QCOMPARE(change(bloc, log, SubmitNoteUpload{past.batch().id(), past.dateText(), QStringLiteral("Worked examples"),
                                                        QStringLiteral("Page 12"), pdf, QStringLiteral("examples.pdf")}),
                     QStringLiteral("success: Note uploaded successfully"));
            const auto after = std::get<SchedulesLoaded>(bloc.state());
            // The reloaded lists now show the note for that session.
            QVERIFY(ScheduleLookups(after.leaveRequests, after.noteSubmissions).hasNoteFor(past));
            // The stored file is served under /uploads.
            QString fileUrl;
            for (const NoteSubmission& note : after.noteSubmissions) {
                if (note.title() == QLatin1String("Worked examples"))
                    fileUrl = note.fileUrl();
            }
            // The stored note's file is given as a relative path under uploads/.
            QVERIFY(fileUrl.startsWith(QLatin1String("uploads/")));
            QNetworkAccessManager network;
            // Fetched from the back-end's origin joined to that path; the bytes must match the
            // uploaded file.
            QNetworkReply* reply = network.get(QNetworkRequest(QUrl(app.localBackend().origin() + QLatin1Char('/') + fileUrl)));
            QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, 5000));
            QCOMPARE(reply->readAll(), pdf);
            // The reply belongs to the caller and is freed once control returns to the event loop.
            reply->deleteLater();
            // A second note for the same session is refused, with the fixed text.
            QCOMPARE(change(bloc, log, SubmitNoteUpload{past.batch().id(), past.dateText(), QStringLiteral("Again"),
                                                        QStringLiteral("Again"), pdf, QStringLiteral("again.pdf")}),
                     QStringLiteral("failure: Failed to upload note"));
        }

        // The mentor approves it.
        QVERIFY(signIn("mentor"));
        {
            SchedulesBloc bloc;
            StateLog log(bloc);
            bloc.add(FetchSchedules{});
            QVERIFY(log.waitFor<SchedulesLoaded>());
            const QList<LeaveRequest> pending =
                SessionActions::pendingLeaveRequests(leaveSession, std::get<SchedulesLoaded>(bloc.state()).leaveRequests);
            // The student's request is the only pending one for that session.
            QCOMPARE(pending.size(), 1);
            QCOMPARE(pending.first().reason(), QStringLiteral("Cousin's wedding"));
            QCOMPARE(change(bloc, log, UpdateLeaveRequestStatus{leaveSession, pending.first().id(), QStringLiteral("Approved")}),
                     QStringLiteral("success: Leave request approved"));
            const auto after = std::get<SchedulesLoaded>(bloc.state());
            // Once approved, nothing is pending for the session.
            QVERIFY(SessionActions::pendingLeaveRequests(leaveSession, after.leaveRequests).isEmpty());
            // The student is on leave for it: not offered for attendance.
            const AttendanceSheet offered = AttendanceSheet::forSession(leaveSession, after.attendances.of(leaveSession));
            // The student on leave is not offered in the attendance sheet.
            for (const AttendanceSheet::Row& row : offered.rows())
                QVERIFY(row.studentId != QLatin1String("u-student-1"));
        }
    }
};

// Creates the application object and runs every private slot of SchedulesTest; the moc include is
// needed because the Q_OBJECT class is declared in this file.
QTEST_MAIN(SchedulesTest)
#include "tst_schedules.moc"
