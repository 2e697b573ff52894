/*
 * Stages the learning path, the student and tutor assignment lists and the video page for the
 * renderer's catalog. Each entry's lambda calls showPath, showAssignments or showVideo with a view
 * value. That function scripts routes on the shared loopback server, signs in with the matching
 * role, finishes start-up, pushes the screen on the window's navigator and settles so that replies
 * and animations land before the picture is taken. The JSON constants and generated lists below
 * are all the data these screens get. Their ids line up: the batch's course is c-1, and the
 * student route uses the profile's id u-student-1.
 */
#include "coursework_screens.h"

#include "app/auth_wrapper.h"
#include "app/learning_platform_app.h"
#include "core/json/json.h"
#include "fixture_server.h"
#include "platform/environment.h"
#include "presentation/features/academic/assignments/student_assignments_screen.h"
#include "presentation/features/academic/coursework/slide_viewer.h"
#include "presentation/features/academic/learning_path/assign_sheet.h"
#include "presentation/features/academic/learning_path/assign_sheet_model.h"
#include "presentation/features/academic/learning_path/learning_path_model.h"
#include "presentation/features/academic/learning_path/learning_path_screen.h"
#include "presentation/features/academic/learning_path/syllabus_node_row.h"
#include "presentation/features/academic/learning_path/syllabus_tree.h"
#include "presentation/features/academic/video/video_player_screen.h"
#include "presentation/features/dashboard/staff/staff_destinations.h"
#include "screen_driver.h"
#include "widgets/icon_button.h"
#include "widgets/navigation/bottom_sheet.h"
#include "widgets/navigation/navigator.h"

namespace {

// The course every learning-path view loads. Its six chapters hold different things: the first has
// videos, slides, practice questions and three topics with subtopics, and one chapter has only a
// title. The image fields name the three files that serveSlides scripts. The first chapter's
// second topic, Word Problems, has two videos, and one of them is not a YouTube address; the
// videos view opens that topic.
const QByteArray course = R"json({"_id":"c-1","id":"c-1","name":"Algebra Foundations","syllabus":[
 {"title":"Linear Equations",
  "videos":[{"title":"Solving linear equations","url":"https://www.youtube.com/watch?v=KvLinear001"}],
  "slides":[{"title":"What is an equation?","content":"An equation says two expressions are equal. Whatever you do to one side, do to the other.","image":"uploads/slides/balance.png"},
            {"title":"Solutions","content":"A solution is a value of the variable that makes both sides equal.","image":"uploads/slides/number-line.png"}],
  "practiceQuestions":[{"_id":"p1","type":"MCQ_SINGLE","text":"What is x if 2x = 8?","options":[{"text":"2"},{"text":"4"}],"correctAnswers":["1"]},
                       {"_id":"p2","type":"SHORT_ANSWER","text":"Solve 3x = 12.","correctAnswers":["4"],"isClasswork":true,"category":"classwork"}],
  "topics":[
   {"title":"One Variable",
    "videos":[{"title":"One-variable equations","url":"https://youtu.be/KvOneVar002"},{"title":"Moving terms across","url":"https://www.youtube.com/embed/KvOneVar003"}],
    "slides":[{"title":"Isolate the variable","content":"Undo each operation in reverse order until x stands alone.","image":"uploads/slides/balance.png"}],
    "practiceQuestions":[{"_id":"p3","type":"MCQ_SINGLE","text":"Solve x + 3 = 5.","options":[{"text":"2"},{"text":"8"}],"correctAnswers":["0"]}],
    "subTopics":[{"title":"Balancing both sides","videos":[{"title":"The balance method","url":"https://www.youtube.com/v/KvBalance04"}]},
                 {"title":"Checking a solution","slides":[{"title":"Substitute back","content":"Put your answer into the original equation."}]},
                 {"title":"Equations with fractions","practiceQuestions":[{"_id":"p4","type":"SHORT_ANSWER","isClasswork":true}]}]},
   {"title":"Word Problems","videos":[{"title":"From words to equations","url":"https://youtu.be/KvWordsEq05/"},
                                      {"title":"Shared notes (drive)","url":"https://drive.google.com/file/d/1AbCdEfGhIjK/view"}],
    "subTopics":[{"title":"Ages"},{"title":"Money"}]},
   {"title":"Graphing Lines","slides":[{"title":"Plotting y = 2x + 1","content":"Pick two values of x.","image":"uploads/slides/line-graph.png"}]}]},
 {"title":"Polynomials","topics":[{"title":"Factorisation","videos":[{"title":"Factorising quadratics","url":"https://youtu.be/KvFactor008"}]},{"title":"Identities"}]},
 {"title":"Exponents and Powers","videos":[{"title":"Powers in a minute","url":"https://youtu.be/KvPowers009"}],"topics":[{"title":"Laws of Exponents"}]},
 {"title":"Ratios and Proportion"},
 {"title":"Quadratic Equations: factorising, completing the square and the quadratic formula","topics":[{"title":"Roots"}]},
 {"title":"Statistics","slides":[{"title":"Mean","content":"Add the values and divide by how many there are."}]}
]})json";

// The batch the learning path is built from; its course id c-1 is the one showPath scripts under
// /api/courses, and it lists two students.
const QByteArray batchJson = R"json({"_id":"b-1","id":"b-1","name":"Grade 8 Algebra","course":{"_id":"c-1","id":"c-1"},
 "students":[{"_id":"u-student-1","name":"Asha Student"},{"_id":"u-student-2","name":"Kiran Rao"}]})json";

// Which learning-path state to stage: tutor, lists and assign sign in as a tutor and the others as
// a student, and only videos, slides and assign go on to run a node action.
enum class PathView { student, tutor, lists, empty, videos, slides, assign };
// Which assignments state to stage; only tutor signs in as a tutor, and it opens the
// managed-assignments page instead of the student's list.
enum class AssignmentsView { list, empty, slides, tutor };

// Formats local time `hour`:00 on the day `days` from today, with milliseconds and no zone, so due
// and overdue items keep their state whatever day the render runs; dueIn(-2) is two days ago at
// 18:00 and dueIn(5) five days ahead.
QString dueIn(int days, int hour = 18)
{
    return QDateTime(QDate::currentDate().addDays(days), QTime(hour, 0)).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// Six assignments in the order a1 to a6: pending ones due ahead (a1, a2, a5), a pending one
// already overdue (a3), and completed ones (a4, and a6 with a score of 3 over 2 questions).
// QString::arg with several arguments replaces every %1 with the same node, so each item carries
// identical itemData as a raw JSON object, while %2 to %7 take the due dates in order.
QByteArray studentAssignments()
{
    // The node each assignment carries has two slides, so the viewer opened for a2 has pages 0 and
    // 1 and goToPage(1) reaches the last one; only the first slide has an image, which serveSlides
    // scripts.
    const QString node = QStringLiteral(R"({"title":"Graphing Lines","slides":[{"title":"Plotting y = 2x + 1","content":"Pick two values of x, work out y, plot the points and join them.","image":"uploads/slides/line-graph.png"},{"title":"Slope","content":"Rise over run: how far up for each step across."}],"videos":[{"title":"Rise over run","url":"https://www.youtube.com/watch?v=KvSlopeRi07"}],"practiceQuestions":[{"_id":"p3","type":"MCQ_SINGLE","text":"Solve x + 3 = 5.","options":[{"text":"2"},{"text":"8"}],"correctAnswers":["0"]}]})");
    return QStringLiteral(R"([
 {"_id":"a1","itemType":"video","itemTitle":"One Variable","itemData":%1,"dueDate":"%2","status":"pending"},
 {"_id":"a2","itemType":"slide","itemTitle":"Graphing Lines","itemData":%1,"dueDate":"%3","status":"pending"},
 {"_id":"a3","itemType":"practice_question","itemTitle":"Linear Equations","itemData":%1,"dueDate":"%4","status":"pending"},
 {"_id":"a4","itemType":"video","itemTitle":"Powers in a minute","itemData":%1,"dueDate":"%5","status":"completed"},
 {"_id":"a5","itemType":"topic","itemTitle":"Factorisation, with a title long enough to be cut at the end of its line","itemData":%1,"dueDate":"%6","status":"pending"},
 {"_id":"a6","itemType":"practice_question","itemTitle":"Laws of Exponents","itemData":%1,"dueDate":"%7","status":"completed","score":3,"totalQuestions":2}
])")
        .arg(node, dueIn(5), dueIn(3), dueIn(-2), dueIn(-1), dueIn(10), dueIn(-4))
        .toUtf8();
}

// Five assignments as a tutor sees them: a1, a3 and a5 are set for a whole batch (student null),
// a2 and a4 for one student, and a5 belongs to a second batch b-2, so the page shows more than one
// batch; only a4 has a status.
QByteArray tutorAssignments()
{
    return QStringLiteral(R"([
 {"_id":"a1","itemType":"video","itemTitle":"One Variable","batch":{"_id":"b-1","name":"Grade 8 Algebra"},"student":null,"dueDate":"%1"},
 {"_id":"a2","itemType":"slide","itemTitle":"Graphing Lines","batch":{"_id":"b-1","name":"Grade 8 Algebra"},"student":{"_id":"u-student-1","name":"Asha Student"},"dueDate":"%2"},
 {"_id":"a3","itemType":"practice_question","itemTitle":"Linear Equations","batch":{"_id":"b-1","name":"Grade 8 Algebra"},"student":null,"dueDate":"%3"},
 {"_id":"a4","itemType":"video","itemTitle":"Powers in a minute","batch":{"_id":"b-1","name":"Grade 8 Algebra"},"student":{"_id":"u-student-1","name":"Asha Student"},"dueDate":"%4","status":"completed"},
 {"_id":"a5","itemType":"topic","itemTitle":"Factorisation","batch":{"_id":"b-2","name":"Grade 9 Geometry"},"student":null,"dueDate":"%5"}
])")
        .arg(dueIn(5), dueIn(3), dueIn(-2), dueIn(-1), dueIn(10))
        .toUtf8();
}

// Scripts the three PNG files that the image fields point at, each read from
// devserver/fixtures/uploads/slides in the source tree; serveFile stops the run if one is missing.
void serveSlides(TestHttpServer& server)
{
    for (const char* name : {"balance", "number-line", "line-graph"})
        serveFile(server, QStringLiteral("GET /uploads/slides/%1.png").arg(QLatin1String(name)),
                         QStringLiteral("devserver/fixtures/uploads/slides/%1.png").arg(QLatin1String(name)), "image/png");
}

// Routes are scripted before signIn because start-up reads the profile, and the profile's name and
// id follow the role. After finishStartUp the screen is pushed and given 900 ms to load the
// course. The empty view stops there. The others expand rows and, for three views, run a node
// action and settle 500 ms more for the sheet or viewer it opens.
void showPath(ScreenDriver& d, PathView view)
{
    TestHttpServer& server = fixtureServer();
    // The assign action and the assign buttons belong to the tutor, and the list view is drawn as
    // a tutor sees it, so three views take this side.
    const bool tutor = view == PathView::tutor || view == PathView::lists || view == PathView::assign;
    server.on(QStringLiteral("GET /api/auth/profile"),
              {200, tutor ? R"({"id":"u-tutor-1","name":"Ravi Tutor","batches":[]})" : R"({"id":"u-student-1","name":"Asha Student","batches":[]})"});
    // A syllabus of zero chapters gives the empty state.
    server.on(QStringLiteral("GET /api/courses/c-1"), {200, view == PathView::empty ? R"({"_id":"c-1","syllabus":[]})" : course});
    serveSlides(server);
    d.signIn(tutor ? QStringLiteral("TUTOR") : QStringLiteral("STUDENT"));
    d.finishStartUp();
    auto* screen = new LearningPathScreen(BatchRecord(*Json::parseObject(batchJson)));
    d.window().navigator().push(screen);
    d.settle(900);
    if (view == PathView::empty)
        return;
    SyllabusTree* tree = screen->tree();
    // One click on the mode button turns the path into its list view; it happens before rows are
    // expanded, so the expansion shows in that view.
    if (view == PathView::lists) {
        screen->modeButton()->click();
        d.settle(100);
    }
    // Expands the first chapter and then its first child, giving one chapter and one topic
    // expanded in every view but empty; the 200 ms settle lets the rows open before their nodes
    // are read.
    tree->rowAt({0})->setExpanded(true);
    tree->rowAt({0, 0})->setExpanded(true);
    d.settle(200);
    // Slides and assign act on this whole first chapter, while videos acts on its second child,
    // Word Problems in `course`.
    const SyllabusNode chapter = tree->rowAt({0})->node();
    // The views without a sheet are listed and there is no default, so a compiler's switch warning
    // can point at a new PathView left unhandled.
    switch (view) {
    case PathView::videos:
        screen->runAction(tree->rowAt({0, 1})->node(), LearningPath::NodeAction::videos);
        break;
    case PathView::slides:
        screen->runAction(chapter, LearningPath::NodeAction::slides);
        break;
    case PathView::assign:
        screen->runAction(chapter, LearningPath::NodeAction::assign);
        break;
    case PathView::student:
    case PathView::tutor:
    case PathView::lists:
    case PathView::empty:
        break;
    }
    d.settle(500);
}

// Both assignment routes are scripted for every view, and the student route's id matches the
// student profile's id. The tutor view pushes the managed-assignments page and stops after 900 ms.
// The student views push the student's screen and wait 1200 ms for the list; only then does the
// slides view start an assignment.
void showAssignments(ScreenDriver& d, AssignmentsView view)
{
    TestHttpServer& server = fixtureServer();
    const bool tutor = view == AssignmentsView::tutor;
    server.on(QStringLiteral("GET /api/auth/profile"),
              {200, tutor ? R"({"id":"u-tutor-1","name":"Ravi Tutor","batches":[]})" : R"({"id":"u-student-1","name":"Asha Student","batches":[]})"});
    server.on(QStringLiteral("GET /api/assignments/student/u-student-1"),
              {200, view == AssignmentsView::empty ? QByteArray("[]") : studentAssignments()});
    server.on(QStringLiteral("GET /api/assignments/tutor"), {200, tutorAssignments()});
    serveSlides(server);
    d.signIn(tutor ? QStringLiteral("TUTOR") : QStringLiteral("STUDENT"));
    d.finishStartUp();
    if (tutor) {
        d.window().navigator().push(StaffDestinations::managedAssignmentsPage());
        d.settle(900);
        return;
    }
    auto* screen = new StudentAssignmentsScreen(false);
    d.window().navigator().push(screen);
    d.settle(1200);
    if (view == AssignmentsView::slides) {
        // Index 1 of the served list is a2, the slide assignment, whose node opens a viewer.
        screen->startAssignment(1);
        d.settle(300);
        // If no viewer opened, the render goes on and draws whatever is showing; otherwise page 1
        // is the second and last slide of the node.
        if (auto* viewer = d.window().findChild<SlideViewer*>()) {
            viewer->goToPage(1);
            d.settle(500);
        }
    }
}

// watching and unlocked both open the page for assignment a1 and differ only in how long the run
// waits; preview opens it without an assignment.
enum class VideoView { watching, unlocked, preview };

// Points the YouTube player API setting at a script on the loopback server, and serves a video
// file named after the id handed to the page, so the page's player loads from the loopback server.
void showVideo(ScreenDriver& d, VideoView view)
{
    const bool forAssignment = view != VideoView::preview;
    TestHttpServer& server = fixtureServer();
    server.on(QStringLiteral("GET /api/auth/profile"), {200, R"({"id":"u-student-1","name":"Asha Student","batches":[]})"});
    serveFile(server, QStringLiteral("GET /youtube-standin/iframe_api"), QStringLiteral("devserver/fixtures/youtube-standin/iframe_api.js"),
                     "application/javascript");
    serveFile(server, QStringLiteral("GET /youtube-standin/videos/KvOneVar002.webm"), QStringLiteral("devserver/fixtures/video/standin.webm"),
                     "video/webm");
    // Read after fixtureServer's first use has written its base URL, and written back whole, so
    // only the player API address changes.
    BuildSettings settings = Environment::instance().settings();
    settings.youtubePlayerApi = server.origin() + QStringLiteral("/youtube-standin/iframe_api");
    Environment::instance().setSettings(settings);
    d.signIn(QStringLiteral("STUDENT"));
    d.finishStartUp();
    // The third argument ties the page to assignment a1; the preview constructor leaves it out.
    auto* page = forAssignment ? new VideoPlayerScreen(QStringLiteral("KvOneVar002"), QStringLiteral("One-variable equations"),
                                                       QStringLiteral("a1"))
                               : new VideoPlayerScreen(QStringLiteral("KvOneVar002"), QStringLiteral("One-variable equations"));
    d.window().navigator().push(page);
    // The stand-in video lasts four seconds: 80 % is passed after about five.
    d.settle(view == VideoView::unlocked ? 7000 : 2500);
}

} // namespace

// Each entry pairs a name, and the description that --list prints, with a lambda that stages the
// screen on the driver; every value of PathView, AssignmentsView and VideoView has exactly one
// entry here.
std::vector<ScreenEntry> courseworkEntries()
{
    return {
        {QStringLiteral("learning-path"), QStringLiteral("a student's learning path, a chapter and a topic expanded"),
         [](ScreenDriver& d) { showPath(d, PathView::student); }},
        {QStringLiteral("learning-path-tutor"), QStringLiteral("a tutor's learning path, with the assign buttons"),
         [](ScreenDriver& d) { showPath(d, PathView::tutor); }},
        {QStringLiteral("learning-path-lists"), QStringLiteral("the learning path's list view, as a tutor sees it"),
         [](ScreenDriver& d) { showPath(d, PathView::lists); }},
        {QStringLiteral("learning-path-empty"), QStringLiteral("the learning path of a course without a syllabus"),
         [](ScreenDriver& d) { showPath(d, PathView::empty); }},
        {QStringLiteral("learning-path-videos"), QStringLiteral("the videos sheet of a topic, one link not YouTube"),
         [](ScreenDriver& d) { showPath(d, PathView::videos); }},
        {QStringLiteral("learning-path-slides"), QStringLiteral("the slides of a chapter, the first one"),
         [](ScreenDriver& d) { showPath(d, PathView::slides); }},
        {QStringLiteral("learning-path-assign"), QStringLiteral("the assign sheet of a chapter"),
         [](ScreenDriver& d) { showPath(d, PathView::assign); }},
        {QStringLiteral("assignments-student"), QStringLiteral("a student's assignments: due, overdue and completed"),
         [](ScreenDriver& d) { showAssignments(d, AssignmentsView::list); }},
        {QStringLiteral("assignments-student-empty"), QStringLiteral("a student without assignments"),
         [](ScreenDriver& d) { showAssignments(d, AssignmentsView::empty); }},
        {QStringLiteral("assignments-slides"), QStringLiteral("a slide assignment on its last slide, with Complete"),
         [](ScreenDriver& d) { showAssignments(d, AssignmentsView::slides); }},
        {QStringLiteral("assignments-tutor"),
         QStringLiteral("the assignments a tutor manages, on the page a narrow home opens"),
         [](ScreenDriver& d) { showAssignments(d, AssignmentsView::tutor); }},
        {QStringLiteral("video-page"), QStringLiteral("the video page for an assignment, watched past 80 %"),
         [](ScreenDriver& d) { showVideo(d, VideoView::unlocked); }},
        {QStringLiteral("video-page-watching"),
         QStringLiteral("the video page for an assignment, before 80 % is watched"),
         [](ScreenDriver& d) { showVideo(d, VideoView::watching); }},
        {QStringLiteral("video-page-preview"), QStringLiteral("the video page without an assignment"),
         [](ScreenDriver& d) { showVideo(d, VideoView::preview); }},
    };
}
