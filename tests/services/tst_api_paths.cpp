/*
 * Checks that each client call building its path from an outside value either sends exactly its
 * named path, with the value encoded as one segment, or sends nothing and fails with a detail that
 * quotes the value. It also checks that ApiService refuses paths with dot, dot-dot, encoded-dot or
 * empty segments before any query, on every send method, and that such a refusal is worded through
 * FailureWording. Clients holds one of each client. idCalls pairs each call with its expected
 * request line. errorOf reduces any call's result to an optional ApiError, and settles turns the
 * event loop until that outcome is finished.
 */
#include "services/api_service.h"
#include "services/assessment_questions_client.h"
#include "services/assessment_submissions_client.h"
#include "services/assignments_client.h"
#include "services/batch_categories_client.h"
#include "services/batches_client.h"
#include "services/chats_client.h"
#include "services/course_questions_client.h"
#include "services/courses_client.h"
#include "services/exams_client.h"
#include "services/notes_client.h"
#include "services/payments_client.h"
#include "services/schedules_client.h"
#include "services/tutorials_client.h"
#include "services/users_client.h"
#include "services/worksheets_client.h"
#include "support/task_wait.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <functional>
#include <optional>

// Every client call that places a value from outside (an id, a phone number)
// in its path, with each hostile value: what reaches the server is the path
// the call names with the value as one segment, or nothing at all and a
// failure that says why.

namespace {

// Built fresh for each data row, after the TestEnvironment that points at that row's server, and
// handed to every IdCall's send in turn.
struct Clients {
    AssessmentQuestionsClient assessmentQuestions;
    AssessmentSubmissionsClient assessmentSubmissions;
    AssignmentsClient assignments;
    BatchCategoriesClient batchCategories;
    BatchesClient batches;
    ChatsClient chats;
    CourseQuestionsClient courseQuestions;
    CoursesClient courses;
    ExamsClient exams;
    NotesClient notes;
    PaymentsClient payments;
    SchedulesClient schedules;
    TutorialsClient tutorials;
    UsersClient users;
    WorksheetsClient worksheets;
};

using Outcome = Task<std::optional<ApiError>>;

// Maps a finished result to nullopt when ok, or else to its error, so calls with different result
// types share the one Outcome type and fit in one list.
template <typename T>
Outcome errorOf(const Task<ApiResult<T>>& task, const QObject* context)
{
    return task.then(context, [](const ApiResult<T>& result) {
        return result.ok() ? std::nullopt : std::optional(result.error());
    });
}

// One call: the request line it should send, "{}" standing for the value.
struct IdCall {
    // Printed by QVERIFY2 when a check fails, so the failing call can be named.
    const char* name;
    // Method, one space, then the full path under /api; each entry has exactly one "{}", which the
    // test replaces with the row's expected wire form.
    QString request;
    // Receives the row's id and returns the call's outcome, bound to the test's context object.
    std::function<Outcome(Clients&, const QString&, const QObject*)> send;
};

// Waits for `task` without sleeping between the event loop's turns: a row
// sends a few hundred requests one after another.
template <typename T>
bool settles(const Task<T>& task)
{
    // Bounds the whole wait at 10 seconds; a call that never finishes makes settles return false
    // instead of hanging the row.
    QElapsedTimer waited;
    waited.start();
    while (!task.isFinished() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    return task.isFinished();
}

// Wraps `expression`, written in terms of `c` and `id`, in a captureless lambda; it is evaluated
// afresh on every send, so each row builds new requests with its own id.
#define CALL(name, request, expression)                                                                          \
    IdCall { name, QStringLiteral(request), [](Clients& c, const QString& id, const QObject* context) {          \
                 Q_UNUSED(id);                                                                                    \
                 return errorOf(expression, context);                                                             \
             } }

// Supplies worksheets.update with a form to send; its contents play no part in the path being
// checked.
WorksheetForm sampleForm()
{
    return {QStringLiteral("t"), QStringLiteral("d"), QStringLiteral("10"), QStringLiteral("2025-01-01"), std::nullopt, false, std::nullopt};
}

const QList<IdCall>& idCalls()
{
    // Built once on first use and shared by every data row; this is sound because its lambdas
    // capture nothing.
    static const QList<IdCall> calls{
        CALL("assessmentQuestions.save", "PUT /api/assessment-questions/{}", c.assessmentQuestions.save(id, AssessmentQuestion())),
        CALL("assessmentQuestions.remove", "DELETE /api/assessment-questions/{}", c.assessmentQuestions.remove(id)),
        CALL("assessmentSubmissions.isPhoneTaken", "GET /api/assessment-submissions/check-phone/{}",
             c.assessmentSubmissions.isPhoneTaken(id)),
        CALL("assignments.studentAssignments", "GET /api/assignments/student/{}", c.assignments.studentAssignments(id)),
        CALL("assignments.updateDueDate", "PUT /api/assignments/{}", c.assignments.updateDueDate(id, QStringLiteral("2025-01-01"))),
        CALL("assignments.remove", "DELETE /api/assignments/{}", c.assignments.remove(id)),
        CALL("assignments.complete", "PATCH /api/assignments/{}/complete", c.assignments.complete(id)),
        CALL("assignments.batchPerformances", "GET /api/assignments/batch/{}/performances", c.assignments.batchPerformances(id)),
        CALL("batchCategories.update", "PUT /api/batch-categories/{}", c.batchCategories.update(id, QStringLiteral("n"), 1, 1)),
        CALL("batchCategories.remove", "DELETE /api/batch-categories/{}", c.batchCategories.remove(id)),
        CALL("batches.remove", "DELETE /api/batches/{}", c.batches.remove(id)),
        CALL("batches.update", "PUT /api/batches/{}", c.batches.update(id, JsonObject())),
        CALL("batches.addStudents", "POST /api/batches/{}/students", c.batches.addStudents(id, {QStringLiteral("s1")})),
        CALL("batches.removeStudent (batch)", "DELETE /api/batches/{}/students/s1", c.batches.removeStudent(id, QStringLiteral("s1"))),
        CALL("batches.removeStudent (student)", "DELETE /api/batches/b1/students/{}", c.batches.removeStudent(QStringLiteral("b1"), id)),
        CALL("chats.messages", "GET /api/chats/{}/messages", c.chats.messages(id)),
        CALL("courseQuestions.ofCourse", "GET /api/questions/course/{}", c.courseQuestions.ofCourse(id)),
        CALL("courseQuestions.update", "PUT /api/questions/{}", c.courseQuestions.update(id, CourseQuestion())),
        CALL("courseQuestions.remove", "DELETE /api/questions/{}", c.courseQuestions.remove(id)),
        CALL("courses.course", "GET /api/courses/{}", c.courses.course(id)),
        CALL("courses.update", "PUT /api/courses/{}", c.courses.update(id, {}, {}, {}, {})),
        CALL("courses.remove", "DELETE /api/courses/{}", c.courses.remove(id)),
        CALL("courses.updateSyllabus", "PUT /api/courses/{}", c.courses.updateSyllabus(id, {})),
        CALL("exams.batchExams", "GET /api/exams/batch/{}", c.exams.batchExams(id)),
        CALL("exams.update", "PUT /api/exams/{}", c.exams.update(id, JsonObject())),
        CALL("exams.examToTake", "GET /api/exams/{}", c.exams.examToTake(id)),
        CALL("exams.submit", "POST /api/exams/{}/submit", c.exams.submit(id, {})),
        CALL("exams.submissions", "GET /api/exams/{}/submissions", c.exams.submissions(id)),
        CALL("exams.grade (exam)", "PUT /api/exams/{}/grade/s1", c.exams.grade(id, QStringLiteral("s1"), {})),
        CALL("exams.grade (submission)", "PUT /api/exams/e1/grade/{}", c.exams.grade(QStringLiteral("e1"), id, {})),
        CALL("notes.batchNotes", "GET /api/notes/batch/{}/all", c.notes.batchNotes(id)),
        CALL("notes.updateSubmission", "PUT /api/notes/submissions/{}", c.notes.updateSubmission(id, {}, {}, std::nullopt)),
        CALL("notes.updateTeacherNote", "PUT /api/notes/{}", c.notes.updateTeacherNote(id, {}, {}, false, std::nullopt)),
        CALL("notes.saveReview", "PUT /api/notes/submissions/{}/review", c.notes.saveReview(id, {})),
        CALL("payments.pay", "POST /api/payments/{}/pay", c.payments.pay(id)),
        CALL("schedules.pastSessions", "GET /api/schedules/batch/{}/past", c.schedules.pastSessions(id)),
        CALL("schedules.applyForLeave", "POST /api/schedules/{}/leave", c.schedules.applyForLeave(id, QStringLiteral("ill"))),
        CALL("schedules.decideLeaveRequest (session)", "PUT /api/schedules/{}/leave/r1",
             c.schedules.decideLeaveRequest(id, QStringLiteral("r1"), QStringLiteral("APPROVED"))),
        CALL("schedules.decideLeaveRequest (request)", "PUT /api/schedules/s1/leave/{}",
             c.schedules.decideLeaveRequest(QStringLiteral("s1"), id, QStringLiteral("APPROVED"))),
        CALL("schedules.markAttendance", "PUT /api/schedules/{}/attendance", c.schedules.markAttendance(id, {})),
        CALL("schedules.cancel", "PUT /api/schedules/{}/cancel", c.schedules.cancel(id)),
        CALL("schedules.postpone", "POST /api/schedules/{}/postpone", c.schedules.postpone(id, QStringLiteral("2025-01-02"))),
        CALL("schedules.updateClassLink", "PUT /api/batches/{}/link", c.schedules.updateClassLink(id, QStringLiteral("https://x.test"))),
        CALL("tutorials.batchTutorials", "GET /api/tutorials/batch/{}", c.tutorials.batchTutorials(id)),
        CALL("tutorials.remove", "DELETE /api/tutorials/{}", c.tutorials.remove(id)),
        CALL("users.update", "PUT /api/users/{}", c.users.update(id, {}, {}, {})),
        CALL("users.remove", "DELETE /api/users/{}", c.users.remove(id)),
        CALL("worksheets.batchWorksheets", "GET /api/Worksheets/batch/{}", c.worksheets.batchWorksheets(id)),
        CALL("worksheets.update", "PUT /api/Worksheets/{}", c.worksheets.update(id, sampleForm())),
        CALL("worksheets.mySubmission", "GET /api/Worksheets/{}/my-submission", c.worksheets.mySubmission(id)),
        CALL("worksheets.submit", "POST /api/Worksheets/{}/submit", c.worksheets.submit(id, {QStringLiteral("a.pdf"), "%PDF"})),
        CALL("worksheets.submissions", "GET /api/Worksheets/{}/submissions", c.worksheets.submissions(id)),
        CALL("worksheets.grade (worksheet)", "PUT /api/Worksheets/{}/submissions/s1/grade",
             c.worksheets.grade(id, QStringLiteral("s1"), 5, {})),
        CALL("worksheets.grade (submission)", "PUT /api/Worksheets/w1/submissions/{}/grade",
             c.worksheets.grade(QStringLiteral("w1"), id, 5, {})),
        CALL("worksheets.uploadAnnotated (worksheet)", "POST /api/Worksheets/{}/submissions/s1/annotate",
             c.worksheets.uploadAnnotated(id, QStringLiteral("s1"), {QStringLiteral("a.pdf"), "%PDF"})),
        CALL("worksheets.uploadAnnotated (submission)", "POST /api/Worksheets/w1/submissions/{}/annotate",
             c.worksheets.uploadAnnotated(QStringLiteral("w1"), id, {QStringLiteral("a.pdf"), "%PDF"})),
    };
    return calls;
}

#undef CALL

} // namespace

// Lets QTest::addColumn and QFETCH carry std::optional<QString> as a column type.
Q_DECLARE_METATYPE(std::optional<QString>)

class ApiPathsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyCallKeepsTheShapeOfItsPath_data()
    {
        QTest::addColumn<QString>("id");
        // What the segment reads on the wire; none: nothing may be sent.
        QTest::addColumn<std::optional<QString>>("onTheWire");
        // Dot, dot-dot and empty ids would be resolved away or leave an empty segment, so these
        // rows expect nothing to be sent.
        QTest::newRow("dot") << QStringLiteral(".") << std::optional<QString>();
        QTest::newRow("dot dot") << QStringLiteral("..") << std::optional<QString>();
        QTest::newRow("empty") << QString() << std::optional<QString>();
        // A slash must be encoded, or "a/b" would split into two segments and reach a different
        // resource.
        QTest::newRow("slash") << QStringLiteral("a/b") << std::optional(QStringLiteral("a%2Fb"));
        QTest::newRow("dot dot slash") << QStringLiteral("../x") << std::optional(QStringLiteral("..%2Fx"));
        QTest::newRow("question mark") << QStringLiteral("?") << std::optional(QStringLiteral("%3F"));
        QTest::newRow("hash") << QStringLiteral("#") << std::optional(QStringLiteral("%23"));
        // The percent sign itself is encoded, so a pre-encoded "%2F" arrives as "%252F" and cannot
        // be decoded into a slash.
        QTest::newRow("encoded slash") << QStringLiteral("%2F") << std::optional(QStringLiteral("%252F"));
        QTest::newRow("encoded dots") << QStringLiteral("%2E%2E") << std::optional(QStringLiteral("%252E%252E"));
        QTest::newRow("blank") << QStringLiteral(" ") << std::optional(QStringLiteral("%20"));
        // Three dots is an ordinary name, not a path step, so it is sent unchanged.
        QTest::newRow("three dots") << QStringLiteral("...") << std::optional(QStringLiteral("..."));
    }

    void everyCallKeepsTheShapeOfItsPath()
    {
        QFETCH(QString, id);
        QFETCH(std::optional<QString>, onTheWire);
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        Clients clients;
        QObject context;

        // Runs every call against the same server, one after another, so the row checks all calls
        // for a single id.
        for (const IdCall& call : idCalls()) {
            // The server's list accumulates across calls, so each call is judged by the change in
            // its size.
            const qsizetype before = server.requests().size();
            const Outcome outcome = call.send(clients, id, &context);
            QVERIFY2(settles(outcome), call.name);
            // For a refused id, the error must be not-sent and its detail must name the value. The
            // id ".." needs "\"..\"" in the detail; an empty id needs the word "empty". The server
            // must also have gained no request.
            if (!onTheWire) {
                const std::optional<ApiError> error = outcome.result();
                QVERIFY2(error && error->isNotSent(), call.name);
                // Dereferencing is valid here because a failed QVERIFY2 above returns from the
                // test.
                QVERIFY2(error->detail.contains(id.isEmpty() ? QStringLiteral("empty") : QStringLiteral("\"%1\"").arg(id)),
                         qPrintable(error->detail));
                QVERIFY2(server.requests().size() == before, call.name);
                continue;
            }
            // The server recorded the request before it answered.
            QCOMPARE(server.requests().size(), before + 1);
            const TestHttpServer::Request& sent = server.lastRequest();
            // Example: the row "slash" with chats.messages expects "GET
            // /api/chats/a%2Fb/messages", compared against the recorded method and path.
            QString expected = call.request;
            expected.replace(QStringLiteral("{}"), *onTheWire);
            QCOMPARE(QString::fromLatin1(sent.method) + QLatin1Char(' ') + sent.path, expected);
        }
    }

    // The check looks at the path as written, so a path put together without
    // ApiService::segment is refused all the same; a query is not a path.
    void pathsThatWouldBeResolvedAreRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plain") << QStringLiteral("/batches/b1/students") << false;
        // Only the part before '?' is checked, so ".." or an empty value inside a query is allowed
        // through.
        QTest::newRow("query with dots") << QStringLiteral("/users?role=..&page=1") << false;
        QTest::newRow("query with empty") << QStringLiteral("/users?role=") << false;
        QTest::newRow("dot in a name") << QStringLiteral("/files/a.b") << false;
        QTest::newRow("dot dot") << QStringLiteral("/batches/..") << true;
        QTest::newRow("dot in the middle") << QStringLiteral("/batches/./students") << true;
        // A mixed-case "%2E%2e" is still refused, so encoded dots match in either case.
        QTest::newRow("encoded dot dot") << QStringLiteral("/batches/%2E%2e") << true;
        QTest::newRow("half encoded") << QStringLiteral("/batches/.%2E/x") << true;
        // An empty segment is refused whether it is in the middle of the path or left by a
        // trailing slash.
        QTest::newRow("empty segment") << QStringLiteral("/batches//students") << true;
        QTest::newRow("trailing slash") << QStringLiteral("/assignments/student/") << true;
        // A query does not shield the path before it; ".." before '?' is still refused.
        QTest::newRow("dot dot before a query") << QStringLiteral("/users/..?page=1") << true;
    }

    void pathsThatWouldBeResolvedAreRefused()
    {
        QFETCH(QString, path);
        QFETCH(bool, refused);
        // The check is first queried directly, then through every send method below, and both must
        // agree with the row.
        QCOMPARE(ApiService::unsendable(path).has_value(), refused);

        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        // All nine send methods are started before any is awaited, so each one must apply the
        // check itself.
        const QList<Task<ApiResponse>> calls{
            ApiService::get(path),
            ApiService::deleteResource(path),
            ApiService::post(path, {}),
            ApiService::postWithoutSignIn(path, {}),
            ApiService::put(path, {}),
            ApiService::putJson(path, "{}"),
            ApiService::patch(path, {}),
            ApiService::uploadFile(path, "x", QStringLiteral("x.pdf")),
            ApiService::sendMultipartForm(path, {{QStringLiteral("a"), QStringLiteral("b")}}),
        };
        for (const Task<ApiResponse>& call : calls) {
            QVERIFY(settles(call));
            // A refused path must be both marked not-sent and reported as failed. An allowed one
            // is neither here, because the server answers it.
            QCOMPARE(call.result().notSent, refused);
            QCOMPARE(call.result().failed(), refused);
        }
        // Example: "plain" must reach the server nine times, once per method; a refused row must
        // not reach it at all.
        QCOMPARE(server.requests().size(), refused ? 0 : calls.size());
    }

    void aRefusedPathIsWordedLikeAnyOtherFailure()
    {
        // Only errorPrefix shows in the expectation below; the refusal text does not appear in it.
        const FailureWording deleting{.refusal = QStringLiteral("Failed to delete batch"),
                                      .errorPrefix = QStringLiteral("Error deleting batch: ")};
        // No server URL is given, since the refused call never sends anything.
        TestEnvironment environment;
        BatchesClient client;
        QObject context;
        const Outcome outcome = errorOf(client.remove(QStringLiteral("..")), &context);
        QVERIFY(finishes(outcome));
        QVERIFY(outcome.result());
        // The refusal reads like any failed request: errorPrefix followed by the detail "the id
        // \"..\" is not valid".
        QCOMPARE(deleting.of(*outcome.result()), QStringLiteral("Error deleting batch: the id \"..\" is not valid"));
        // The debug text marks the error as not sent, ahead of the same detail.
        QCOMPARE(outcome.result()->debugText(), QStringLiteral("not sent: the id \"..\" is not valid"));
    }
};

// Provides a QCoreApplication without a GUI, which the processEvents calls in settles depend on.
QTEST_GUILESS_MAIN(ApiPathsTest)
#include "tst_api_paths.moc"
