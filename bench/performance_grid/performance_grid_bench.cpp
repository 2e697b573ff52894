// performance-grid-bench: the grid of the local back-end's large batch
// (KORVANI_DEV_LARGE_BATCH=1: 500 students and 200 tasks of every kind,
// about 88,000 assignments, a 12 MB reply), as the back-end sends it (one
// body of fixed length, its own key order and numbers), signed in as the
// tutor, offscreen at 1280 x 800:
//
//   - from the click: from the screen's creation to the first painted frame
//     of the grid, the request and the transfer of the reply included, and
//     the longest pause of the window's thread meanwhile (a line
//     "from-click performance-grid content_ms=<n> longest_pause_ms=<n>");
//     the same less the back-end's answering time (its request sent to its
//     headers back: it builds the whole reply before it writes it), which
//     is the client's share (a line "from-click performance-grid
//     backend_ms=<n> client_ms=<n> first_client_ms=<n>"); targets 300 ms
//     and 100 ms. Each open starts on fresh reading threads, as a program
//     that has read nothing large in the last half minute does; the first
//     open of a run, the program's first large reply, is printed on its own;
//   - decode plus first frame: from the arrival of the reply (the network
//     layer has the whole body) to the first painted frame of the grid,
//     also as the processor time the UI thread and the whole program used
//     meanwhile (the reply is read and the grid built on a worker thread);
//     target 100 ms;
//   - scroll: one frame after scrolling by a third of a page, down and
//     sideways in turn; target 8 ms a frame;
//   - wheel step: one notch of the mouse wheel, down and then sideways, to
//     the repainted grid; targets 8 ms at the median, 16 ms for 19 in 20;
//   - search keystroke: a key typed into the search field to the end of the
//     grid's repaint; target 16 ms.
//
// Prints the median and the slowest of each against its target. Run:
//   build/bench/performance_grid/performance-grid-bench [--runs N]

#include "common/backend_answer.h"
#include "common/bench_app.h"
#include "common/bench_window.h"
#include "common/figures.h"
#include "common/first_paint.h"
#include "common/fresh_reading_threads.h"
#include "common/from_click.h"
#include "common/local_backend.h"
#include "common/wheel_step.h"
#include "core/async/background.h"
#include "core/json/json.h"
#include "presentation/features/academic/performances/batch_performances_model.h"
#include "presentation/features/academic/performances/batch_performances_screen.h"
#include "presentation/features/academic/performances/performance_grid.h"
#include "presentation/features/academic/performances/performance_table_model.h"
#include "presentation/features/academic/performances/performance_table_view.h"
#include "services/api_service.h"
#include "support/test_environment.h"
#include "widgets/text_field.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <cstdio>
#include <vector>


namespace {

const QString performancesPath = QStringLiteral("/assignments/batch/b-1/performances");

// The back-end's reply as it sent it, or empty.
QByteArray replyOf(const QString& path)
{
    const Task<ApiResponse> call = ApiService::get(path);
    if (!QTest::qWaitFor([&call] { return call.isFinished(); }, 30000) || call.result().statusCode != 200)
        return {};
    return call.result().body;
}


} // namespace

int main(int argc, char* argv[])
{
    BenchApp::preferOffscreen();
    QApplication app(argc, argv);
    const int runs = BenchApp::runsOption(argc, argv, 7);
    BenchApp::useApplicationFonts();

    const auto server = startLocalBackend({{QStringLiteral("KORVANI_DEV_LARGE_BATCH"), QStringLiteral("1")}});
    if (!server)
        return 2;
    TestEnvironment environment(server->baseUrl());
    BenchWindow window;
    if (!window.signIn(QStringLiteral("tutor@korvani.test"), QStringLiteral("tutor123")))
        return 2;
    ReplyArrival arrived(QStringLiteral("/performances"));
    BackendAnswer answer(QStringLiteral("/performances"));

    const BatchRecord batch(*Json::parseObject(R"({"_id":"b-1","name":"Grade 8 Algebra"})"));
    std::vector<double> first, firstUiCpu, firstProgramCpu, decode, scroll, wheel, wheelCpu, keystroke;
    FromClick fromClick("performance-grid");
    ClientShare client;
    int rows = 0;
    int columns = 0;
    for (int run = 0; run < runs; ++run) {
        freshReadingThreads();
        arrived.reset();
        answer.reset();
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
        client.add(fromClick.lastContentMs(), answer.answeringMs());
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

    const QByteArray reply = replyOf(performancesPath);
    if (reply.isEmpty()) {
        std::fprintf(stderr, "the back-end did not send the batch's performances\n");
        return 2;
    }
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
    client.print("performance-grid", 300);
    return 0;
}
