/*
 * Builds the render entries for the tutor's and the mentor's homes. Each entry first answers the
 * routes the home requests on the shared fixture server. It then signs the role in, lets start-up
 * finish and waits. Some entries then scroll the home, or call one of the tutor dashboard's
 * actions and wait again. The profile's batch list comes from batches(), which embeds students().
 * One profile therefore holds a full batch, an empty batch, a batch without a student list and a
 * batch without a course.
 */
#include "staff_screens.h"

#include "fixture_server.h"
#include "screen_driver.h"

#include "app/auth_wrapper.h"
#include "app/learning_platform_app.h"
#include "presentation/features/dashboard/mentor/mentor_dashboard.h"
#include "presentation/features/dashboard/tutor/tutor_dashboard.h"

#include <QScrollArea>
#include <QScrollBar>

namespace {

// Thirty students with names of every length.
QByteArray students(int count)
{
    // The list has 15 names and students() indexes it with i % 15. Thirty students therefore use
    // each name twice: student s-16 (i = 15) gets the same name as s-1.
    static const char* names[] = {"Aarav Sharma", "Diya Patel", "Ishaan Iyer", "Kavya Nair", "Rohan Mehta", "Ananya Rao",
                                  "Vihaan Gupta", "Saanvi Reddy", "Arjun Das", "Myra Kapoor", "Kabir Singh", "Anika Joshi",
                                  "Reyansh Pillai", "Tara Menon", "Aditya Verma"};
    QByteArray list = "[";
    // A comma goes before every object except the first, and ids count from 1 while names count
    // from 0. A count of 2 gives [{s-1},{s-2}], and a count of 0 leaves only "[" + "]", an empty
    // array.
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + QStringLiteral(R"({"_id":"s-%1","name":"%2"})").arg(i + 1).arg(QLatin1String(names[i % 15])).toUtf8();
    return list + "]";
}

// The seeded tutor's batches: thirty students, none, no `students` key, no course.
QByteArray batches()
{
    // b-1 takes its 30 students from students() and b-2 sends an empty list. b-3 leaves the
    // students key out, and b-4 has no course but one student. Each way a batch can lack data thus
    // reaches the cards.
    return R"([{"_id":"b-1","id":"b-1","name":"Grade 10 Olympiad Prep","course":{"_id":"c-1","id":"c-1","name":"Algebra Foundations"},)"
           R"("timePeriod":"04:00 PM - 05:30 PM","daysOfWeek":"Monday, Wednesday, Saturday","students":)"
           + students(30)
           + R"(},{"_id":"b-2","id":"b-2","name":"Weekend Revision","course":{"_id":"c-2","id":"c-2","name":"Geometry Basics"},)"
             R"("timePeriod":"10:00 AM - 11:00 AM","daysOfWeek":"Saturday, Sunday","students":[]},)"
             R"({"_id":"b-3","id":"b-3","name":"Summer Bridge","course":{"_id":"c-1","id":"c-1","name":"Algebra Foundations"},)"
             R"("timePeriod":"09:00 AM - 10:00 AM","daysOfWeek":"Tuesday, Thursday"},)"
             R"({"_id":"b-4","id":"b-4","name":"Open Study Hall","students":[{"_id":"u-student-1","name":"Asha Student"}]}])";
}

// batches puts batches() into the profile and none puts an empty batch list there. late registers
// status 0 with no body for the profile route instead of a JSON reply.
enum class Profile { batches, none, late };

// The home of `role` ("TUTOR" or "MENTOR"), its profile as `profile` says.
void showHome(ScreenDriver& d, const QString& role, Profile profile)
{
    TestHttpServer& server = fixtureServer();
    // Any role other than "TUTOR" gets the mentor's name.
    const QByteArray name = role == QLatin1String("TUTOR") ? "Ravi Tutor" : "Meera Mentor";
    if (profile == Profile::late)
        server.on(QStringLiteral("GET /api/auth/profile"), {0, QByteArray()});
    else
        server.on(QStringLiteral("GET /api/auth/profile"), {200, R"({"id":"u-1","name":")" + name + R"(","batches":)"
                                                                    + (profile == Profile::batches ? batches() : QByteArray("[]")) + "}"});
    // These routes are registered before signIn and finishStartUp, so they exist when start-up and
    // the home send their requests. c-1 is the course of b-1 and b-3.
    server.on(QStringLiteral("GET /api/assignments/tutor"), {200, "[]"});
    server.on(QStringLiteral("GET /api/courses"), {200, R"([{"_id":"c-1","id":"c-1","name":"Algebra Foundations","syllabus":[]}])"});
    server.on(QStringLiteral("GET /api/questions/course/c-1"), {200, "[]"});
    d.signIn(role);
    d.finishStartUp();
    // finishStartUp returns once the root has left the splash. The 900 ms settle then lets the
    // home's loads and painting finish before the picture.
    d.settle(900);
}

// Casts the root's current screen to the tutor dashboard. The tutor entries call it only after
// showHome with "TUTOR".
TutorDashboard& tutorHome(ScreenDriver& d) { return *qobject_cast<TutorDashboard*>(d.root().currentScreen()); }

} // namespace

// Each entry pairs a name and a caption with a function run on the driver. The mentor entries use
// only showHome and scrolling; the tutor entries also call the dashboard's question bank,
// assignments and sign-out actions.
std::vector<ScreenEntry> staffEntries()
{
    return {
        {QStringLiteral("tutor-home"), QStringLiteral("the tutor's home with four batches: 30 students, none, no list, no course"),
         [](ScreenDriver& d) { showHome(d, QStringLiteral("TUTOR"), Profile::batches); }},
        {QStringLiteral("tutor-home-cards"), QStringLiteral("the tutor's home scrolled down to its batch cards"),
         [](ScreenDriver& d) {
             showHome(d, QStringLiteral("TUTOR"), Profile::batches);
             // When the current screen has no scroll area with this name, nothing scrolls and the
             // home is rendered unscrolled. Otherwise the bar goes to a third of its range, so a
             // maximum of 1200 puts it at 400.
             if (auto* scroll = d.root().currentScreen()->findChild<QScrollArea*>(QStringLiteral("overviewScroll")))
                 scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 3);
             d.settle(200);
         }},
        {QStringLiteral("tutor-home-loading"), QStringLiteral("the tutor's home before the profile arrives"),
         [](ScreenDriver& d) { showHome(d, QStringLiteral("TUTOR"), Profile::late); }},
        {QStringLiteral("tutor-home-empty"), QStringLiteral("the tutor's home without batches"),
         [](ScreenDriver& d) { showHome(d, QStringLiteral("TUTOR"), Profile::none); }},
        {QStringLiteral("tutor-question-bank"), QStringLiteral("the question bank from the tutor's home: embedded when wide, pushed when narrow"),
         [](ScreenDriver& d) {
             showHome(d, QStringLiteral("TUTOR"), Profile::batches);
             // The 600 ms settle lets whatever the question bank opens load and draw before the
             // picture.
             tutorHome(d).openQuestionBank();
             d.settle(600);
         }},
        {QStringLiteral("tutor-assignments"), QStringLiteral("the tutor's assignments: the menu page when wide, a page with a back arrow when narrow"),
         [](ScreenDriver& d) {
             showHome(d, QStringLiteral("TUTOR"), Profile::batches);
             tutorHome(d).showAssignments();
             d.settle(600);
         }},
        {QStringLiteral("tutor-sign-out"), QStringLiteral("the tutor's home asking before it signs out"),
         [](ScreenDriver& d) {
             showHome(d, QStringLiteral("TUTOR"), Profile::batches);
             // handleLogout only asks here. The 300 ms settle leaves the confirmation on show, and
             // grab paints it over the window.
             tutorHome(d).handleLogout();
             d.settle(300);
         }},
        {QStringLiteral("mentor-home"), QStringLiteral("the mentor's home with four batches: 30 students, none, no list, no course"),
         [](ScreenDriver& d) { showHome(d, QStringLiteral("MENTOR"), Profile::batches); }},
        {QStringLiteral("mentor-home-cards"), QStringLiteral("the mentor's home scrolled down to its later batch cards"),
         [](ScreenDriver& d) {
             showHome(d, QStringLiteral("MENTOR"), Profile::batches);
             // The mentor's scroll area has its own name and goes to its full maximum, the bottom,
             // to reach the later cards.
             if (auto* scroll = d.root().currentScreen()->findChild<QScrollArea*>(QStringLiteral("mentorScroll")))
                 scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
             d.settle(200);
         }},
        {QStringLiteral("mentor-home-loading"), QStringLiteral("the mentor's home before the profile arrives"),
         [](ScreenDriver& d) { showHome(d, QStringLiteral("MENTOR"), Profile::late); }},
        {QStringLiteral("mentor-home-empty"), QStringLiteral("the mentor's home without batches"),
         [](ScreenDriver& d) { showHome(d, QStringLiteral("MENTOR"), Profile::none); }},
    };
}
