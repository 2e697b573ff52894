/*
 * Draws the administrator's course pages: the course list, its failed load, a course's details,
 * the syllabus editor and a node's resource editor. showCourses() serves the stats and course
 * routes, signs in the admin and reaches the CoursesTab by one of two paths, chosen by window
 * width. Wider than 900 it selects the courses section of the stats dashboard. Otherwise it pushes
 * an AdminConsoleScreen and shows its courses tab. The entries then act on that tab: they expand a
 * row, show details, or open the syllabus and from it the resource editor.
 */
#include "course_screens.h"

#include "fixture_server.h"
#include "screen_driver.h"

#include "app/auth_wrapper.h"
#include "app/learning_platform_app.h"
#include "presentation/features/admin/courses/course_cards.h"
#include "presentation/features/admin/courses/course_syllabus_screen.h"
#include "presentation/features/admin/courses/courses_tab.h"
#include "presentation/features/admin/courses/syllabus_editor_model.h"
#include "presentation/features/admin/courses/syllabus_resource_editor.h"
#include "presentation/features/admin/home/admin_console_screen.h"
#include "presentation/features/admin/home/admin_stats_dashboard.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/navigator.h"

#include <QTabWidget>

namespace {

// c-1 nests a chapter, a topic and a sub-topic with two practice questions, the second flagged as
// classwork, plus videos and slides. c-2 has no syllabus, and c-3 has only a name.
const QByteArray courses = R"([
 {"id":"c-1","_id":"c-1","name":"Algebra Foundations","description":"Expressions, equations and graphs.","grade":"Class 8",
  "subject":"Mathematics","batchCount":2,"syllabus":[
   {"title":"Linear Equations","videos":[{"title":"Balancing","url":"https://youtu.be/dQw4w9WgXcQ"}],"topics":[
     {"title":"One Variable","slides":[{"title":"Moves","content":"Do the same to both sides","image":""}],
      "subTopics":[{"title":"Checking answers","practiceQuestions":[{"_id":"q1","text":"Solve 2x + 3 = 7","type":"SHORT_ANSWER","marks":2},
                   {"_id":"q2","text":"Solve x - 4 = 1","type":"SHORT_ANSWER","isClasswork":true,"category":"classwork"}]}]},
     {"title":"Two Variables","subTopics":[]}]},
   {"title":"Graphs","topics":[]}]},
 {"id":"c-2","_id":"c-2","name":"Geometry Essentials","description":"Shapes, angles and measurement.","grade":"Class 9","subject":"Mathematics"},
 {"id":"c-3","_id":"c-3","name":"Olympiad Problems"}
])";

// The status defaults to 200; the failed entry passes 500 with "{}". The threshold sends a
// 1280-wide window to the dashboard and an 800-wide one to the console page.
CoursesTab& showCourses(ScreenDriver& d, const QByteArray& reply, int status = 200)
{
    TestHttpServer& server = fixtureServer();
    server.on(QStringLiteral("GET /api/stats/dashboard"), {200, R"({"totals":{"students":3}})"});
    server.on(QStringLiteral("GET /api/courses"), {status, reply});
    d.signIn(QStringLiteral("ADMIN"));
    d.finishStartUp();
    d.settle(300);
    auto* home = qobject_cast<AdminStatsDashboard*>(d.root().currentScreen());
    if (d.window().width() > 900) {
        home->select(AdminStatsDashboard::courses);
        d.settle(900);
        return *home->findChild<CoursesTab*>();
    }
    // A narrow window opens the console as a page of tabs.
    auto* console = new AdminConsoleScreen;
    Navigator::of(home).push(console);
    console->showTab(AdminConsoleScreen::courses);
    d.settle(900);
    return *console->findChild<CoursesTab*>();
}

CourseRecord firstCourse() { return JsonRecord::listOf<CourseRecord>(*Json::parseArray(courses)).first(); }

CourseSyllabusScreen* showSyllabus(ScreenDriver& d)
{
    CoursesTab& tab = showCourses(d, courses);
    // The second argument repeats the same 900 threshold, so the syllabus opens the way the
    // courses page did.
    tab.openSyllabus(firstCourse(), tab.window()->width() > 900);
    d.settle(500);
    CourseSyllabusScreen* screen = d.window().findChild<CourseSyllabusScreen*>();
    // Expanding chapter 0 and then topic 0 of chapter 0 opens the first chapter and its first
    // topic.
    screen->model().setExpanded(SyllabusEditorModel::chapterKey(0), true);
    screen->model().setExpanded(SyllabusEditorModel::topicKey(0, 0), true);
    d.settle(300);
    return screen;
}

} // namespace

std::vector<ScreenEntry> courseEntries()
{
    return {
        {QStringLiteral("admin-courses"), QStringLiteral("the administrator's courses with their actions"),
         [](ScreenDriver& d) { showCourses(d, courses).rows()->setExpanded(0, true); d.settle(500); }},
        {QStringLiteral("admin-courses-failed"), QStringLiteral("the courses page after a failed load, with Retry"),
         [](ScreenDriver& d) { showCourses(d, "{}", 500); }},
        {QStringLiteral("admin-course-details"), QStringLiteral("a course's details: figures and the outline"),
         [](ScreenDriver& d) {
             CoursesTab& tab = showCourses(d, courses);
             tab.showCourseDetails(firstCourse());
             d.settle(500);
         }},
        {QStringLiteral("admin-syllabus"), QStringLiteral("the syllabus editor with a chapter and a topic open"),
         [](ScreenDriver& d) { showSyllabus(d); }},
        {QStringLiteral("admin-syllabus-resources"), QStringLiteral("a node's resource editor on its Practice tab"),
         [](ScreenDriver& d) {
             CourseSyllabusScreen* screen = showSyllabus(d);
             // The path {0, 0, 0} follows the fixture's chapter, topic and sub-topic nesting, so
             // it reaches the only node with practice questions.
             const SyllabusNode node = *screen->model().nodeAt({0, 0, 0});
             auto* editor = new SyllabusResourceEditor(node, 8, screen);
             // Index 2 is the Practice tab named in this entry's description.
             editor->tabs()->setCurrentIndex(2);
             Dialogs::show(screen, editor);
             d.settle(500);
         }},
    };
}
