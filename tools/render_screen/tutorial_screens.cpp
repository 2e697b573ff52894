/*
 * Builds the render entries for a batch's tutorials, seen by a student or a tutor, and for a
 * batch's performance grid. showTutorials and showPerformances answer the routes on the fixture
 * server, sign in the role and finish start-up. They then push the screen for batch b-1 onto the
 * navigator and wait. Afterwards they may pick filters, open the upload sheet or type a search.
 * performances() generates the grid's fixture with index arithmetic, spreading pending, completed
 * and unassigned cells over 12 students and 14 tasks.
 */
#include "tutorial_screens.h"

#include "fixture_server.h"
#include "screen_driver.h"

#include "app/learning_platform_app.h"
#include "core/json/json.h"
#include "presentation/features/academic/performances/batch_performances_screen.h"
#include "presentation/features/academic/tutorials/student_tutorials_model.h"
#include "presentation/features/academic/tutorials/student_tutorials_screen.h"
#include "presentation/features/academic/tutorials/tutor_tutorials_screen.h"
#include "widgets/navigation/navigator.h"
#include "widgets/text_field.h"

namespace {

// Its course c-1 is the course whose syllabus the courses reply supplies, giving the chapter
// names.
const QByteArray tutorialBatchJson = R"json({"_id":"b-1","id":"b-1","name":"Grade 8 Algebra","course":{"_id":"c-1","id":"c-1"}})json";

// The five tutorials vary the form of the video address and leave the session date or chapter
// empty. They also set tutor to null or leave it out, and t2 and t3 share a session date.
const QByteArray tutorials = R"json([
 {"_id":"t1","title":"Solving one-step equations","videoUrl":"https://www.youtube.com/watch?v=KvLinEq0001","sessionDate":"2026-03-01","chapter":"Linear Equations","description":"Balancing both sides, one operation at a time. Watch before the practice set on Monday, and bring your questions to class.","tutor":{"_id":"u-tutor-1","name":"Ravi Tutor"}},
 {"_id":"t2","title":"Graphing a line from its equation","videoUrl":"https://youtu.be/KvGraphs002","sessionDate":"2026-02-10","chapter":"Linear Equations","description":"","tutor":{"_id":"u-tutor-1","name":"Ravi Tutor"}},
 {"_id":"t3","title":"Class recording: revision","videoUrl":"https://drive.google.com/file/d/1kVrEvIsIoN-2026/view","sessionDate":"2026-02-10","chapter":"","description":"The whole revision class, recorded on the shared drive.","tutor":null},
 {"_id":"t4","title":"Laws of exponents, with a title long enough to need a second line on a narrow window","videoUrl":"https://www.youtube.com/embed/KvPowers003","sessionDate":"","chapter":"Exponents and Powers","description":"Product, quotient and power rules with worked examples.","tutor":{"_id":"u-mentor-1","name":"Meera Mentor"}},
 {"_id":"t5","title":"Lesson on the classroom share","videoUrl":"smb://classroom-share/lessons/equations.mp4","sessionDate":"","chapter":"","description":""}
])json";

const QByteArray courses = R"json([{"_id":"c-1","id":"c-1","syllabus":[{"title":"Linear Equations"},{"title":"Polynomials"},{"title":"Exponents and Powers"}]}])json";
// Two sessions, both of b-1.
const QByteArray schedules = R"json({"schedules":[{"date":"2026-03-01T17:00:00.000","batch":{"_id":"b-1"}},{"date":"2026-03-03T17:00:00.000","batch":{"_id":"b-1"}}]})json";

// A batch of 12 students and 14 tasks of every kind, with every kind of cell.
QByteArray performances()
{
    // The empty name at index 7 leaves that student without a name key. Every student still gets
    // an id s0 to s11 and an email.
    const QStringList names = {"Asha Student", "Aarav Sharma", "Diya Iyer", "Kabir Khan", "Meera Das", "Rohan Patel", "Isha Nair",
                               "", "Vihaan Gupta", "Anaya Menon", "Arjun Rao", "Sara Singh"};
    const QList<std::pair<QString, QString>> tasks = {
        {"One Variable", "video"}, {"Linear Equations", "practice_question"}, {"Identities", "slide"},
        {"Graphing Lines", "video"}, {"Exponents and Powers", "practice_question"}, {"Checking a solution", "slide"},
        {"Powers in a minute", "video"}, {"Polynomials", "practice_question"}, {"Laws of Exponents", "slide"},
        {"Coordinate Geometry", "topic"}, {"Word Problems", "video"}, {"Mensuration and the areas of composite figures", "practice_question"},
        {"Triangles", "slide"}, {"Linear Equations", "video"}};
    JsonArray students;
    for (int n = 0; n < names.size(); ++n) {
        JsonObject student{{QStringLiteral("_id"), QStringLiteral("s%1").arg(n)},
                           {QStringLiteral("email"), QStringLiteral("student%1@korvani.test").arg(n)}};
        if (!names.at(n).isEmpty())
            student.insert(QStringLiteral("name"), names.at(n));
        students.append(student);
    }
    JsonArray assignments;
    for (int t = 0; t < tasks.size(); ++t) {
        for (int n = 0; n < names.size(); ++n) {
            // 7 has an inverse mod 11, so for each task exactly one n in 0 to 10 gives pick 0. n =
            // 11 gives the same pick as n = 0, so every task leaves at least one student
            // unassigned. Example: n = 2, t = 0 gives 14 % 11 = 3, which is pending; n = 1, t = 0
            // gives 7, which is completed.
            const int pick = (n * 7 + t * 5) % 11;
            if (pick == 0)
                continue;   // not assigned
            JsonObject assignment{{QStringLiteral("student"), QStringLiteral("s%1").arg(n)},
                                  {QStringLiteral("itemTitle"), tasks.at(t).first},
                                  {QStringLiteral("itemType"), tasks.at(t).second},
                                  {QStringLiteral("status"), pick < 4 ? QStringLiteral("pending") : QStringLiteral("completed")}};
            if (pick >= 4) {
                // Scores run from 0 to 10 over 10 questions. For n = 1, t = 0 the score is (3 + 0)
                // % 11 = 3.
                assignment.insert(QStringLiteral("score"), (n * 3 + t * 2) % 11);
                assignment.insert(QStringLiteral("totalQuestions"), 10);
            }
            assignments.append(assignment);
        }
    }
    // The reply is one object holding both arrays.
    return Json::write(JsonObject{{QStringLiteral("students"), students}, {QStringLiteral("assignments"), assignments}});
}

enum class TutorialsView { student, filtered, tutor, tutorEmpty, upload };

void showTutorials(ScreenDriver& d, TutorialsView view)
{
    TestHttpServer& server = fixtureServer();
    // Three views sign in a tutor, while student and filtered sign in a student. The profile reply
    // follows the same choice.
    const bool tutor = view == TutorialsView::tutor || view == TutorialsView::tutorEmpty || view == TutorialsView::upload;
    server.on(QStringLiteral("GET /api/auth/profile"),
              {200, tutor ? R"({"id":"u-tutor-1","name":"Ravi Tutor","batches":[]})" : R"({"id":"u-student-1","name":"Asha Student","batches":[]})"});
    // tutorEmpty is the only view whose tutorial list is empty.
    server.on(QStringLiteral("GET /api/tutorials/batch/b-1"), {200, view == TutorialsView::tutorEmpty ? QByteArray("[]") : tutorials});
    server.on(QStringLiteral("GET /api/courses"), {200, courses});
    server.on(QStringLiteral("GET /api/schedules/my-schedules"), {200, schedules});
    d.signIn(tutor ? QStringLiteral("TUTOR") : QStringLiteral("STUDENT"));
    d.finishStartUp();
    // The screen is pushed right after finishStartUp, which returns once the root has left the
    // splash.
    const BatchRecord batch(*Json::parseObject(tutorialBatchJson));
    if (!tutor) {
        auto* screen = new StudentTutorialsScreen(batch);
        d.window().navigator().push(screen);
        // 1200 ms lets the screen load and draw before any filter is set.
        d.settle(1200);
        if (view == TutorialsView::filtered) {
            // No tutorial has both choices. t2 and t3 share that session but have other chapters,
            // and t4 has that chapter but an empty session date, so the filtered list is empty.
            screen->model().chooseSession(QStringLiteral("2026-02-10"));
            screen->model().chooseChapter(QStringLiteral("Exponents and Powers"));
            d.settle(300);
        }
        return;
    }
    auto* screen = new TutorTutorialsScreen(batch);
    d.window().navigator().push(screen);
    d.settle(1200);
    if (view == TutorialsView::upload) {
        // Opens the upload sheet on the pushed screen, and the 600 ms settle lets it appear.
        screen->showAddTutorialSheet();
        d.settle(600);
    }
}

void showPerformances(ScreenDriver& d, const QString& search)
{
    TestHttpServer& server = fixtureServer();
    server.on(QStringLiteral("GET /api/auth/profile"), {200, R"({"id":"u-tutor-1","name":"Ravi Tutor","batches":[]})"});
    server.on(QStringLiteral("GET /api/assignments/batch/b-1/performances"), {200, performances()});
    d.signIn(QStringLiteral("TUTOR"));
    d.finishStartUp();
    auto* screen = new BatchPerformancesScreen(BatchRecord(*Json::parseObject(tutorialBatchJson)));
    d.window().navigator().push(screen);
    d.settle(1200);
    // An empty search skips typing. batch-performances-none passes "nobody", which appears in none
    // of the fixture's names.
    if (!search.isEmpty()) {
        screen->searchField()->setText(search);
        d.settle(300);
    }
}

} // namespace

std::vector<ScreenEntry> tutorialEntries()
{
    return {
        {QStringLiteral("tutorials-student"), QStringLiteral("a batch's tutorials for a student (thumbnails offline)"),
         [](ScreenDriver& d) { showTutorials(d, TutorialsView::student); }},
        {QStringLiteral("tutorials-student-filtered"), QStringLiteral("the student's tutorials filtered to nothing"),
         [](ScreenDriver& d) { showTutorials(d, TutorialsView::filtered); }},
        {QStringLiteral("tutorials-tutor"), QStringLiteral("a batch's tutorials for a tutor, with their bins"),
         [](ScreenDriver& d) { showTutorials(d, TutorialsView::tutor); }},
        {QStringLiteral("tutorials-tutor-empty"), QStringLiteral("a batch without tutorials, for a tutor"),
         [](ScreenDriver& d) { showTutorials(d, TutorialsView::tutorEmpty); }},
        {QStringLiteral("tutorials-upload"), QStringLiteral("the tutor's \"Upload Tutorial\" sheet"),
         [](ScreenDriver& d) { showTutorials(d, TutorialsView::upload); }},
        {QStringLiteral("batch-performances"), QStringLiteral("a batch's performance grid"),
         [](ScreenDriver& d) { showPerformances(d, QString()); }},
        {QStringLiteral("batch-performances-none"), QStringLiteral("the performance grid searched to no student"),
         [](ScreenDriver& d) { showPerformances(d, QStringLiteral("nobody")); }},
    };
}
