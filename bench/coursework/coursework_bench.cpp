// coursework-bench: the learning path of a course with 50 chapters of 10
// topics of 5 sub-topics each (3,050 nodes, each with a video, a slide and a
// practice question), and the student's assignments with 500 cards, served
// by a scripted server on loopback, offscreen at 1280 x 800:
//
//   - learning path, first frame: from the arrival of the course's reply
//     (the network layer has the whole body) to the first painted frame
//     with the chapter cards, and the UI thread's processor time in it;
//     target 50 ms;
//   - learning path, expanding a chapter: a click on a chapter's row to the
//     end of the repaint that shows its topics; target 16 ms;
//   - assignments, first frame: from the arrival of the list to the first
//     painted frame with cards; target 100 ms;
//   - assignments, scroll: one frame after scrolling by a third of a page;
//     target 8 ms a frame.
//
// Prints the median and the slowest of each against its target. Run:
//   build/bench/coursework/coursework-bench [--runs N]

#include "common/bench_app.h"
#include "common/bench_window.h"
#include "common/figures.h"
#include "common/first_paint.h"
#include "common/large_syllabus.h"
#include "core/json/json.h"
#include "presentation/features/academic/assignments/student_assignments_screen.h"
#include "presentation/features/academic/learning_path/learning_path_model.h"
#include "presentation/features/academic/learning_path/learning_path_screen.h"
#include "presentation/features/academic/learning_path/syllabus_node_row.h"
#include "presentation/features/academic/learning_path/syllabus_tree.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"
#include "widgets/card_list/card_list_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>

#include <cstdio>
#include <vector>

namespace {

JsonObject practiceQuestion(int n)
{
    return {{QStringLiteral("_id"), QStringLiteral("q%1").arg(n)},
            {QStringLiteral("type"), QStringLiteral("MCQ_SINGLE")},
            {QStringLiteral("text"), QStringLiteral("What is %1 + 1?").arg(n)},
            {QStringLiteral("options"), JsonArray{JsonObject{{QStringLiteral("text"), QStringLiteral("1")}},
                                                  JsonObject{{QStringLiteral("text"), QStringLiteral("2")}}}},
            {QStringLiteral("correctAnswers"), JsonArray{QStringLiteral("1")}},
            {QStringLiteral("isClasswork"), n % 7 == 0}};
}

JsonObject nodeOf(const QString& title, int n)
{
    return {{QStringLiteral("title"), title},
            {QStringLiteral("videos"), JsonArray{JsonObject{{QStringLiteral("title"), title},
                                                            {QStringLiteral("url"), QStringLiteral("https://youtu.be/AbCdEfGhIjK")}}}},
            {QStringLiteral("slides"), JsonArray{JsonObject{{QStringLiteral("title"), title},
                                                            {QStringLiteral("content"), QStringLiteral("Notes on ") + title}}}},
            {QStringLiteral("practiceQuestions"), JsonArray{practiceQuestion(n)}}};
}

QByteArray largeCourse()
{
    const JsonArray chapters = largeSyllabus(nodeOf);
    return Json::write(JsonObject{{QStringLiteral("_id"), QStringLiteral("c-big")},
                                  {QStringLiteral("id"), QStringLiteral("c-big")},
                                  {QStringLiteral("name"), QStringLiteral("Large course")},
                                  {QStringLiteral("syllabus"), chapters}});
}

QByteArray manyAssignments()
{
    const QStringList types{QStringLiteral("video"), QStringLiteral("slide"), QStringLiteral("practice_question"),
                            QStringLiteral("topic")};
    JsonArray list;
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < 500; ++i) {
        JsonObject assignment{{QStringLiteral("_id"), QStringLiteral("a%1").arg(i)},
                              {QStringLiteral("batch"), QStringLiteral("b-1")},
                              {QStringLiteral("student"), JsonValue(nullptr)},
                              {QStringLiteral("itemType"), types.at(i % 4)},
                              {QStringLiteral("itemTitle"), QStringLiteral("Assignment %1: linear equations").arg(i + 1)},
                              {QStringLiteral("itemData"), nodeOf(QStringLiteral("Topic %1").arg(i), i)},
                              {QStringLiteral("dueDate"), now.addDays(i % 30 - 10).toString(Qt::ISODateWithMs)},
                              {QStringLiteral("status"), i % 5 == 0 ? QStringLiteral("completed") : QStringLiteral("pending")}};
        list.append(assignment);
    }
    return Json::write(list);
}

} // namespace

int main(int argc, char* argv[])
{
    BenchApp::preferOffscreen();
    QApplication app(argc, argv);
    const int runs = BenchApp::runsOption(argc, argv, 7);
    BenchApp::useApplicationFonts();

    TestHttpServer server;
    server.on(QStringLiteral("POST /api/auth/login"),
              {200, R"({"token":"t","user":{"_id":"s1","id":"s1","name":"Asha","email":"s@k.test","role":"STUDENT"}})"});
    server.on(QStringLiteral("GET /api/auth/profile"), {200, R"({"id":"s1","name":"Asha","batches":[]})"});
    server.on(QStringLiteral("GET /api/courses/c-big"), {200, largeCourse()});
    server.on(QStringLiteral("GET /api/assignments/student/s1"), {200, manyAssignments()});
    TestEnvironment environment(server.baseUrl());

    BenchWindow window;
    if (!window.signIn(QStringLiteral("s@k.test"), QStringLiteral("secret")))
        return 2;
    ReplyArrival arrived;

    // The learning path.
    const BatchRecord batch(*Json::parseObject(R"({"_id":"b-1","name":"Grade 8","course":{"id":"c-big"}})"));
    std::vector<double> pathFirst, pathFirstCpu, pathRead, expand;
    arrived.watch(QStringLiteral("/courses/"));
    for (int run = 0; run < runs; ++run) {
        arrived.reset();
        auto* screen = new LearningPathScreen(batch);
        SyllabusTree* tree = screen->tree();
        FirstPaint painted(tree, [tree] { return tree->isVisible() && tree->chapterCount() > 0; });
        window.navigator().push(screen);
        Instant read;
        if (LearningPathModel* model = screen->model()) {
            QObject::connect(model, &LearningPathModel::changed, screen, [&read, model] {
                if (!model->isLoading() && !read.isSet())
                    read = Instant::now();
            });
        }
        if (!painted.waitAwake(30000) || !arrived.at.isSet()) {
            std::fprintf(stderr, "the learning path was never drawn\n");
            return 2;
        }
        pathFirst.push_back(painted.done.wallMsSince(arrived.at));
        pathFirstCpu.push_back(painted.done.threadCpuMsSince(arrived.at));
        if (read.isSet())
            pathRead.push_back(read.wallMsSince(arrived.at));
        QTest::qWait(1000);   // the entrance is over
        for (int chapter = 0; chapter < 5; ++chapter) {
            SyllabusNodeRow* row = screen->tree()->rowAt({chapter});
            QElapsedTimer timer;
            timer.start();
            QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(40, row->height() / 2));
            window.widget().repaint();
            expand.push_back(timer.nsecsElapsed() / 1e6);
            QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(40, row->height() / 2));
            QCoreApplication::processEvents();
        }
        window.navigator().pop();
        QCoreApplication::processEvents();
    }

    // The student's assignments.
    std::vector<double> listFirst, scroll;
    arrived.watch(QStringLiteral("/assignments/student/"));
    for (int run = 0; run < runs; ++run) {
        arrived.reset();
        auto* screen = new StudentAssignmentsScreen(false);
        CardListView* list = screen->list();
        FirstPaint painted(list->viewport(), [list] { return list->isVisible() && list->model()->rowCount() > 0; });
        window.navigator().push(screen);
        if (!painted.waitAwake(30000) || !arrived.at.isSet()) {
            std::fprintf(stderr, "the assignments were never drawn\n");
            return 2;
        }
        listFirst.push_back(painted.done.wallMsSince(arrived.at));
        QTest::qWait(800);   // the first cards have come in
        QScrollBar* bar = list->verticalScrollBar();
        for (int step = 0; step < 30; ++step) {
            QElapsedTimer timer;
            timer.start();
            bar->setValue(bar->value() + bar->pageStep() / 3);
            list->viewport()->repaint();
            scroll.push_back(timer.nsecsElapsed() / 1e6);
        }
        window.navigator().pop();
        QCoreApplication::processEvents();
    }

    std::printf("learning path: 50 chapters x 10 topics x 5 sub-topics; assignments: 500 cards (1280 x 800, offscreen)\n");
    printRow("learning path, first frame", pathFirst, 50);
    std::printf("  of which reading the reply into records  %8.2f ms\n", median(pathRead));
    std::printf("  the UI thread's processor time            %8.2f ms\n", median(pathFirstCpu));
    printRow("learning path, expanding a chapter", expand, 16);
    printRow("assignments, first frame", listFirst, 100);
    printRow("assignments, scroll frame", scroll, 8);
    return 0;
}
