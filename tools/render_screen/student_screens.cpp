/*
 * Builds the render entries for the student's dashboard and the pages it opens. serveStudent
 * registers a reply for each route the dashboard loads and returns the server, so an entry can
 * register one route again with another reply. showDashboard then signs a student in, finishes
 * start-up and returns the dashboard found in the window. Each entry then pushes a page onto the
 * navigator, selects a dashboard index, opens a batch screen or calls an action. It then waits
 * long enough for loads and entrance animations before the picture. The fixtures mix key spellings
 * and leave keys out.
 */
#include "student_screens.h"

#include "fixture_server.h"
#include "screen_driver.h"

#include "app/auth_wrapper.h"
#include "app/learning_platform_app.h"
#include "domain/records/attendance_summary.h"
#include "presentation/features/dashboard/student/student_dashboard.h"
#include "presentation/features/dashboard/student/student_detailed_attendance_screen.h"
#include "presentation/features/dashboard/student/student_overview_page.h"
#include "presentation/features/dashboard/student/student_payments_screen.h"
#include "presentation/features/dashboard/student/student_performance_screen.h"
#include "presentation/features/dashboard/student/student_settings_screen.h"
#include "widgets/navigation/navigator.h"

namespace {

// Batches b-1 and b-2 give the dashboard its batch choices. b-1 is the batch whose exams, notes
// and worksheets routes are answered below.
const QByteArray studentProfile = R"json({"id":"65f1c0ffee1234567890abcd","name":"Asha Student","grade":8,"batches":[
 {"_id":"b-1","id":"b-1","name":"Grade 8 Algebra","course":{"_id":"c-1","id":"c-1","name":"Algebra Foundations"}},
 {"_id":"b-2","id":"b-2","name":"Olympiad Geometry","course":{"_id":"c-2","id":"c-2","name":"Geometry for Contests"}}]})json";

// The counts agree: 18 present + 2 absent + 1 leave = 21 total, and 18 / 21 gives 85.7 percent.
// The recent entries vary the status case and leave out remarks or sweets. The same bytes also
// feed the detailed attendance page in student-attendance.
const QByteArray summary = R"json({"present":18,"absent":2,"leave":1,"total":21,"percentage":85.7,"streak":5,"totalSweets":12,
 "recentAttendance":[
  {"date":"2026-12-11","status":"Present","remarks":"Great work on factorisation","sweets":3},
  {"date":"2026-12-09","status":"present","remarks":"","sweets":1},
  {"date":"2026-12-08","status":"Leave","remarks":"Family function"},
  {"date":"2026-12-07","status":"Absent","sweets":2}],
 "monthlyTrend":[{"month":"Sep","percentage":58.5,"present":7,"total":12},{"month":"Oct","percentage":66.66,"present":8,"total":12},
  {"month":"Nov","percentage":90,"present":9,"total":10},{"month":"Dec","percentage":85.7,"present":6,"total":7}]})json";

// Three assignments, one of each item type: two pending and one completed.
const QByteArray studentAssignmentList = R"json([
 {"_id":"a-1","itemType":"video","itemTitle":"Solving linear equations, part 2","status":"pending"},
 {"_id":"a-2","itemType":"practice_question","itemTitle":"Ten questions on fractions","status":"pending"},
 {"_id":"a-3","itemType":"slide","itemTitle":"Angles","status":"completed"}])json";

// Four payments: one pending and due far ahead, one pending and already past due with a null
// batch, one paid with a payment time, and one paid with a null payment time. The first works out
// as 12 sessions × 125 = 1500. Only one of the two pending due dates carries a time zone suffix.
const QByteArray payments = R"json([
 {"_id":"p-due","status":"PENDING","amountDue":1500.0,"batch":{"name":"Grade 8 Algebra"},"monthYear":"December 2099","sessionsCount":12,"feePerSession":125,"dueDate":"2099-12-25T18:00:00"},
 {"_id":"p-overdue","status":"PENDING","amountDue":1499.5,"batch":null,"monthYear":"November 2026","sessionsCount":11,"feePerSession":136.3,"dueDate":"2026-11-05T12:00:00Z"},
 {"_id":"p-paid","status":"PAID","amountDue":1500,"batch":{"name":"Grade 8 Algebra"},"monthYear":"October 2026","paidAt":"2026-10-03T10:00:00Z"},
 {"_id":"p-paid-2","status":"PAID","amountDue":1375,"batch":null,"monthYear":"September 2026","paidAt":null}])json";

// Subjects spell the score and exam count two ways: combined_score with total_exams, and
// average_score with exams_taken. Some lack the display name, the subject key, the rating or a
// topic's percentage. Their marks add up to the overall: 53 + 36 + 27 + 15.4 + 4.2 = 135.6 of 60 +
// 50 + 50 + 40 + 20 = 220.
const QByteArray performance = R"json({"subjects":[
 {"subject":"linear-equations","subject_display":"Linear Equations in One Variable","combined_score":88.5,"total_exams":3,"marks_obtained":53,"total_marks":60,"performance_rating":"Excellent",
  "topics":[{"topic":"Transposing terms","score_percentage":92.5,"marks_obtained":37,"total_marks":40},{"topic":"Word problems","marks_obtained":6,"total_marks":20}]},
 {"subject":"fractions","subject_display":"Fractions","average_score":72,"exams_taken":2,"marks_obtained":36,"total_marks":50,"performance_rating":"Good"},
 {"subject":"Geometry","combined_score":54,"total_exams":2,"marks_obtained":27,"total_marks":50},
 {"subject":"Exponents and powers","combined_score":38.5,"marks_obtained":15.4,"total_marks":40,"performance_rating":"Needs Work"},
 {"subject_display":"Data Handling","combined_score":21,"total_exams":1,"marks_obtained":4.2,"total_marks":20,"performance_rating":"Poor"}],
 "overall":{"score_percentage":72.4,"marks_obtained":135.6,"total_marks":220},
 "summary":{"total_exams":6,"subjects_count":5,"average_performance":70.1,"overall_performance":72.4,"performance_rating":"Good"}})json";

// With no arguments the summary route answers 200 with the summary above; student-home-failed
// passes a body and status 500 instead. Call this before showDashboard so the routes exist when
// the dashboard starts its requests.
TestHttpServer& serveStudent(const QByteArray& summaryReply = summary, int summaryStatus = 200)
{
    TestHttpServer& server = fixtureServer();
    server.on(QStringLiteral("GET /api/auth/profile"), {200, studentProfile});
    server.on(QStringLiteral("GET /api/schedules/my-attendance-summary"), {summaryStatus, summaryReply});
    server.on(QStringLiteral("GET /api/assignments/student/u-student-1"), {200, studentAssignmentList});
    server.on(QStringLiteral("GET /api/payments/me"), {200, payments});
    server.on(QStringLiteral("GET /api/exams/performance"), {200, performance});
    server.on(QStringLiteral("GET /api/exams/batch/b-1"), {200, "[]"});
    server.on(QStringLiteral("GET /api/chats"), {200, "[]"});
    return server;
}

StudentDashboard& showDashboard(ScreenDriver& d)
{
    d.signIn(QStringLiteral("STUDENT"));
    d.finishStartUp();
    d.settle(400);
    // findChild searches the whole window tree below the window.
    auto* dashboard = d.window().findChild<StudentDashboard*>();
    // qFatal ends the run when the signed-in home is not a student dashboard, rather than
    // rendering some other screen under this entry's name.
    if (!dashboard)
        qFatal("render-screen: the student's home is not the dashboard");
    return *dashboard;
}

void pushPage(ScreenDriver& d, QWidget* page)
{
    // The page is pushed onto the window's navigator above the dashboard.
    d.window().navigator().push(page);
    // Long enough for the page's load and its blocks' entrance.
    d.settle(1000);
}

} // namespace

// Most pages come in pairs: a pushed page built with false, and an embedded variant reached by
// selectIndex on the dashboard. The empty and failed variants register one route again after
// serveStudent.
std::vector<ScreenEntry> studentEntries()
{
    return {
        {QStringLiteral("student-home"), QStringLiteral("the student's dashboard: side menu above 900 pixels, app bar below"),
         [](ScreenDriver& d) { serveStudent(); showDashboard(d); }},
        {QStringLiteral("student-home-failed"), QStringLiteral("the student's dashboard after a refused summary"),
         [](ScreenDriver& d) { serveStudent(R"({"message":"down"})", 500); showDashboard(d); }},
        {QStringLiteral("student-home-exams"), QStringLiteral("the student's dashboard with a batch's exams opened from the quick actions"),
         [](ScreenDriver& d) {
             serveStudent();
             StudentDashboard& dashboard = showDashboard(d);
             // b-1 matches the exams route serveStudent registered. The string "exams" picks which
             // batch screen the dashboard opens.
             dashboard.navigateToScreen(QStringLiteral("exams"), BatchRecord(Json::parseObject(
                 R"({"_id":"b-1","id":"b-1","name":"Grade 8 Algebra"})").value()));
             d.settle(400);
         }},
        {QStringLiteral("student-home-notes"), QStringLiteral("the student's dashboard with a batch's notes opened from the quick actions"),
         [](ScreenDriver& d) {
             TestHttpServer& server = serveStudent();
             // The notes and past-session routes for b-1 are registered before showDashboard, so
             // they are in place whenever the notes screen asks for them.
             server.on(QStringLiteral("GET /api/notes/batch/b-1/all"),
                       {200, R"({"teacherNotes":[{"_id":"tn-1","title":"Linear equations","sessionDate":"2026-12-03T17:00:00.000Z"}],"studentSubmissions":[]})"});
             server.on(QStringLiteral("GET /api/schedules/batch/b-1/past"),
                       {200, R"([{"date":"2026-12-03T17:00:00.000Z"},{"date":"2026-12-10T17:00:00.000Z"}])"});
             StudentDashboard& dashboard = showDashboard(d);
             dashboard.navigateToScreen(QStringLiteral("notes"), BatchRecord(Json::parseObject(
                 R"({"_id":"b-1","id":"b-1","name":"Grade 8 Algebra"})").value()));
             d.settle(600);
         }},
        {QStringLiteral("student-home-worksheets"), QStringLiteral("the student's dashboard with a batch's worksheets opened from the quick actions"),
         [](ScreenDriver& d) {
             // The route and the screen name both spell Worksheets with a capital W. on() is
             // chained onto the server that serveStudent returns, and the worksheet's due date
             // lies far ahead.
             serveStudent().on(QStringLiteral("GET /api/Worksheets/batch/b-1"),
                               {200, R"([{"_id":"ws-1","title":"Quadratics: factorising","description":"Factorise each expression.","maxScore":20,)"
                                    R"("dueDate":"2099-12-18T17:00:00.000Z","sessionDate":"2026-12-10T17:00:00.000Z","fileUrl":null}])"});
             StudentDashboard& dashboard = showDashboard(d);
             dashboard.navigateToScreen(QStringLiteral("Worksheets"), BatchRecord(Json::parseObject(
                 R"({"_id":"b-1","id":"b-1","name":"Grade 8 Algebra"})").value()));
             d.settle(600);
         }},
        {QStringLiteral("student-batch-sheet"), QStringLiteral("the \"Select Batch\" sheet over the dashboard"),
         [](ScreenDriver& d) {
             serveStudent();
             showDashboard(d);
             // chooseBatchFor("notes") opens the batch sheet for the notes action rather than the
             // notes themselves. The overview page is looked up in the window tree.
             d.window().findChild<StudentOverviewPage*>()->chooseBatchFor(QStringLiteral("notes"));
             d.settle(400);
         }},
        {QStringLiteral("student-sign-out"), QStringLiteral("the dashboard with the sign-out confirmation open"),
         [](ScreenDriver& d) {
             serveStudent();
             // handleLogout is called on the returned dashboard, and the confirmation stays open
             // for the picture.
             showDashboard(d).handleLogout();
             d.settle(300);
         }},
        {QStringLiteral("student-settings"), QStringLiteral("the student's settings on a page of their own"),
         [](ScreenDriver& d) { serveStudent(); showDashboard(d); pushPage(d, new StudentSettingsScreen(false)); }},
        {QStringLiteral("student-settings-embedded"), QStringLiteral("the student's settings in the dashboard's content area"),
         [](ScreenDriver& d) { serveStudent(); showDashboard(d).selectIndex(StudentDashboard::settings); d.settle(300); }},
        {QStringLiteral("student-attendance"), QStringLiteral("the detailed attendance of a loaded summary"),
         [](ScreenDriver& d) {
             serveStudent();
             showDashboard(d);
             // The summary is parsed from the same bytes the server serves, so the page shows the
             // numbers the dashboard loaded.
             pushPage(d, new StudentDetailedAttendanceScreen(AttendanceSummary(Json::parseObject(summary).value())));
         }},
        {QStringLiteral("student-attendance-empty"), QStringLiteral("the detailed attendance of an empty summary"),
         [](ScreenDriver& d) { serveStudent(); showDashboard(d); pushPage(d, new StudentDetailedAttendanceScreen(AttendanceSummary())); }},
        {QStringLiteral("student-payments"), QStringLiteral("the student's payments: due, overdue and paid items"),
         [](ScreenDriver& d) { serveStudent(); showDashboard(d); pushPage(d, new StudentPaymentsScreen(false)); }},
        {QStringLiteral("student-payments-embedded"), QStringLiteral("the student's payments in the dashboard's content area"),
         [](ScreenDriver& d) { serveStudent(); showDashboard(d).selectIndex(StudentDashboard::payments); d.settle(1000); }},
        {QStringLiteral("student-payments-empty"), QStringLiteral("the student's payments with no items"),
         [](ScreenDriver& d) {
             // Registering the payments route again with an empty list leaves the page no items.
             serveStudent().on(QStringLiteral("GET /api/payments/me"), {200, "[]"});
             showDashboard(d);
             pushPage(d, new StudentPaymentsScreen(false));
         }},
        {QStringLiteral("student-payments-failed"), QStringLiteral("the student's payments after a refused load"),
         [](ScreenDriver& d) {
             // Status 500 with an empty object makes the payments load fail.
             serveStudent().on(QStringLiteral("GET /api/payments/me"), {500, "{}"});
             showDashboard(d);
             pushPage(d, new StudentPaymentsScreen(false));
         }},
        {QStringLiteral("student-performance"), QStringLiteral("the student's performance report"),
         [](ScreenDriver& d) { serveStudent(); showDashboard(d); pushPage(d, new StudentPerformanceScreen(false)); }},
        {QStringLiteral("student-performance-embedded"), QStringLiteral("the performance report in the dashboard's content area"),
         [](ScreenDriver& d) { serveStudent(); showDashboard(d).selectIndex(StudentDashboard::performance); d.settle(1000); }},
        {QStringLiteral("student-performance-empty"), QStringLiteral("the performance report without chapters"),
         [](ScreenDriver& d) {
             // The subject list is empty, and overall carries only average_score.
             serveStudent().on(QStringLiteral("GET /api/exams/performance"), {200, R"({"subjects":[],"overall":{"average_score":80}})"});
             showDashboard(d);
             pushPage(d, new StudentPerformanceScreen(false));
         }},
        {QStringLiteral("student-performance-failed"), QStringLiteral("the performance report after a refused load"),
         [](ScreenDriver& d) {
             serveStudent().on(QStringLiteral("GET /api/exams/performance"), {500, "{}"});
             showDashboard(d);
             pushPage(d, new StudentPerformanceScreen(false));
         }},
        {QStringLiteral("student-performance-topics"), QStringLiteral("the topic dialog of the first chapter"),
         [](ScreenDriver& d) {
             serveStudent();
             showDashboard(d);
             auto* screen = new StudentPerformanceScreen(false);
             pushPage(d, screen);
             // The first subject is linear-equations. One of its two topics has no
             // score_percentage (6 of 20 marks, 30 percent). showTopics runs after the page has
             // settled, so the dialog opens over a loaded report.
             screen->showTopics(SubjectPerformance(Json::parseObject(performance).value()
                                                       .value(QLatin1String("subjects")).toArray().first().toMap()));
             d.settle(300);
         }},
    };
}
