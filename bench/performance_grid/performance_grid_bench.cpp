// performance-grid-bench: a batch of 500 students and 200 tasks of every
// kind (88,000 assignments, 12 MB of JSON, as the local back-end's large
// batch), served by a scripted server on loopback, offscreen at 1280 x 800:
//
//   - decode plus first frame: from the arrival of the reply (the network
//     layer has the whole body) to the first painted frame of the grid,
//     also as the processor time the UI thread and the whole program used
//     meanwhile (the reply is read and the grid built on a worker thread);
//     target 100 ms;
//   - from the click: from the screen's creation to the first painted frame
//     of the grid, the request and the transfer of the reply included, and
//     the longest pause of the window's thread meanwhile (a line
//     "from-click performance-grid content_ms=<n> longest_pause_ms=<n>");
//     targets 300 ms and 100 ms;
//   - scroll: one frame after scrolling by a third of a page, down and
//     sideways in turn; target 8 ms a frame;
//   - wheel step: one notch of the mouse wheel, down and then sideways, to
//     the repainted grid; targets 8 ms at the median, 16 ms for 19 in 20;
//   - search keystroke: a key typed into the search field to the end of the
//     grid's repaint; target 16 ms.
//
// Prints the median and the slowest of each against its target. Run:
//   build/bench/performance_grid/performance-grid-bench [--runs N]

#include "common/bench_app.h"
#include "common/bench_window.h"
#include "common/figures.h"
#include "common/first_paint.h"
#include "common/from_click.h"
#include "common/server_thread.h"
#include "common/wheel_step.h"
#include "core/json/json.h"
#include "presentation/features/academic/performances/batch_performances_model.h"
#include "presentation/features/academic/performances/batch_performances_screen.h"
#include "presentation/features/academic/performances/performance_grid.h"
#include "presentation/features/academic/performances/performance_table_model.h"
#include "presentation/features/academic/performances/performance_table_view.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"
#include "widgets/text_field.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <cstdio>
#include <random>
#include <vector>

namespace {

QByteArray largeBatch(int studentCount, int taskCount)
{
    static const char* const first[] = {"Aarav", "Diya", "Kabir", "Meera", "Rohan", "Isha", "Vihaan", "Anaya", "Arjun", "Sara"};
    static const char* const last[] = {"Sharma", "Iyer", "Khan", "Das", "Patel", "Nair", "Gupta", "Menon", "Rao", "Singh"};
    static const char* const types[] = {"video", "slide", "practice_question", "topic"};
    std::mt19937 random(2026);
    JsonArray students;
    for (int n = 0; n < studentCount; ++n) {
        const QString name = QStringLiteral("%1 %2").arg(QLatin1String(first[n % 10]), QLatin1String(last[(n / 10) % 10]));
        students.append(JsonObject{{QStringLiteral("_id"), QStringLiteral("u-%1").arg(n)},
                                   {QStringLiteral("name"), name},
                                   {QStringLiteral("email"), QStringLiteral("student%1@korvani.test").arg(n)}});
    }
    JsonArray assignments;
    for (int t = 0; t < taskCount; ++t) {
        const QString type = QLatin1String(types[t % 4]);
        const QString title = QStringLiteral("Task %1: linear equations").arg(t + 1);
        for (int n = 0; n < studentCount; ++n) {
            if (random() % 100 < 12)
                continue;
            JsonObject assignment{{QStringLiteral("_id"), QStringLiteral("a-%1-%2").arg(t).arg(n)},
                                  {QStringLiteral("batch"), QStringLiteral("b-1")},
                                  {QStringLiteral("student"), QStringLiteral("u-%1").arg(n)},
                                  {QStringLiteral("itemTitle"), title},
                                  {QStringLiteral("itemType"), type},
                                  {QStringLiteral("status"), random() % 100 < 65 ? QStringLiteral("completed") : QStringLiteral("pending")}};
            if (type == QLatin1String("practice_question")) {
                assignment.insert(QStringLiteral("score"), int(random() % 11));
                assignment.insert(QStringLiteral("totalQuestions"), 10);
            }
            assignments.append(assignment);
        }
    }
    return Json::write(JsonObject{{QStringLiteral("students"), students}, {QStringLiteral("assignments"), assignments}});
}

} // namespace

int main(int argc, char* argv[])
{
    BenchApp::preferOffscreen();
    QApplication app(argc, argv);
    const int runs = BenchApp::runsOption(argc, argv, 7);
    BenchApp::useApplicationFonts();

    const QByteArray reply = largeBatch(500, 200);
    // The two steps of the decoding on their own, without the network and the screen.
    std::vector<double> reading, building;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const Result<BatchPerformances> read = BatchPerformances::read(reply);
        reading.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        const PerformanceGrid grid(read.value());
        building.push_back(timer.nsecsElapsed() / 1e6);
    }
    const ServerThread server([&reply](TestHttpServer& scripted) {
        scripted.on(QStringLiteral("POST /api/auth/login"),
                    {200, R"({"token":"t","user":{"_id":"t1","id":"t1","name":"Ravi","email":"t@k.test","role":"TUTOR"}})"});
        scripted.on(QStringLiteral("GET /api/auth/profile"), {200, R"({"id":"t1","name":"Ravi","batches":[]})"});
        scripted.on(QStringLiteral("GET /api/assignments/batch/b-1/performances"), {200, reply});
    });
    TestEnvironment environment(server.baseUrl());

    BenchWindow window;
    if (!window.signIn(QStringLiteral("t@k.test"), QStringLiteral("secret")))
        return 2;
    ReplyArrival arrived(QStringLiteral("/performances"));

    const BatchRecord batch(*Json::parseObject(R"({"_id":"b-1","name":"Grade 8 Algebra"})"));
    std::vector<double> first, firstUiCpu, firstProgramCpu, decode, scroll, wheel, wheelCpu, keystroke;
    FromClick fromClick("performance-grid");
    int rows = 0;
    int columns = 0;
    for (int run = 0; run < runs; ++run) {
        arrived.reset();
        fromClick.start();
        auto* screen = new BatchPerformancesScreen(batch);
        PerformanceTableView* grid = screen->grid();
        FirstPaint painted(grid->viewport(), [grid] { return grid->isVisible() && grid->model()->rowCount() > 0; });
        Instant read;
        QObject::connect(&screen->model(), &BatchPerformancesModel::changed, screen, [&read, screen] {
            if (!screen->model().isLoading() && !read.isSet())
                read = Instant::now();
        });
        window.navigator().push(screen);
        if (!fromClick.finish(painted) || !arrived.at.isSet()) {
            std::fprintf(stderr, "the grid was never drawn\n");
            return 2;
        }
        first.push_back(painted.done.wallMsSince(arrived.at));
        firstUiCpu.push_back(painted.done.threadCpuMsSince(arrived.at));
        firstProgramCpu.push_back(painted.done.programCpuMsSince(arrived.at));
        if (read.isSet())
            decode.push_back(read.wallMsSince(arrived.at));
        rows = grid->model()->rowCount();
        columns = grid->model()->columnCount();
        QTest::qWait(400);   // the marks have faded in

        for (int step = 0; step < 40; ++step) {
            QScrollBar* bar = step % 2 ? grid->horizontalScrollBar() : grid->verticalScrollBar();
            QElapsedTimer timer;
            timer.start();
            bar->setValue(bar->value() + bar->pageStep() / 3);
            grid->viewport()->repaint();
            scroll.push_back(timer.nsecsElapsed() / 1e6);
        }

        grid->verticalScrollBar()->setValue(0);
        grid->horizontalScrollBar()->setValue(0);
        for (int step = 0; step < 60; ++step) {
            double cpu = 0;
            wheel.push_back(wheelStep(*grid, -1, step >= 30, &cpu));
            wheelCpu.push_back(cpu);
        }

        QLineEdit* search = screen->searchField()->lineEdit();
        search->setFocus();
        const QString typed = QStringLiteral("aarav sh");
        for (int pass = 0; pass < 2; ++pass) {
            for (const QChar key : typed) {
                QElapsedTimer timer;
                timer.start();
                QTest::keyClick(search, key.toLatin1());
                grid->viewport()->repaint();
                grid->verticalHeader()->viewport()->repaint();
                keystroke.push_back(timer.nsecsElapsed() / 1e6);
            }
            for (qsizetype n = 0; n < typed.size(); ++n) {
                QElapsedTimer timer;
                timer.start();
                QTest::keyClick(search, Qt::Key_Backspace);
                grid->viewport()->repaint();
                grid->verticalHeader()->viewport()->repaint();
                keystroke.push_back(timer.nsecsElapsed() / 1e6);
            }
        }
        window.navigator().pop();
        QCoreApplication::processEvents();
    }

    std::printf("performance grid: %d students x %d tasks, %.1f MB reply (1280 x 800, offscreen)\n", rows, columns,
                reply.size() / 1e6);
    printRow("decode plus first frame", first, 100);
    std::printf("  processor time of the UI thread         %8.2f ms\n", median(firstUiCpu));
    std::printf("  processor time of the whole program     %8.2f ms\n", median(firstProgramCpu));
    std::printf("  of which reading the reply and the grid %8.2f ms\n", median(decode));
    std::printf("  reading the reply alone                 %8.2f ms\n", median(reading));
    std::printf("  building the grid alone                 %8.2f ms\n", median(building));
    printRow("scroll frame", scroll, 8);
    printFrameRow("wheel step", wheel, 8, 16);
    printFrameRow("  processor time of the UI thread", wheelCpu, 8, 16);
    printRow("search keystroke", keystroke, 16);
    fromClick.print();
    return 0;
}
