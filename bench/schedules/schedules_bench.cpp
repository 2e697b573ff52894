// schedules-bench: the schedules screen over a long my-schedules reply, from
// the local back-end with KORVANI_DEV_LARGE_SCHEDULES=1 (2,000 more sessions
// of the first batch, 30 attendance records each, 500 leave requests),
// signed in as the tutor, offscreen at 1280 x 800:
//
//   - first frame: from the arrival of the reply (the network layer holds
//     the whole body) to the screen's first painted frame with cards, and
//     within it the time until the store holds the records; each also as
//     the processor time the UI thread used meanwhile, which a machine busy
//     with other work does not inflate;
//   - tab switch: choosing another tab, to its repainted list (each tab in
//     turn, 10 rounds);
//   - scroll: one frame after scrolling the Recent list by a page;
//   - the window's thread's processor time from the reply's arrival to half
//     a second after the first frame: the slices the lists' layout and the
//     cards' entrance take;
//   - from the click: from the screen's creation to its first painted frame
//     with cards, the request and the transfer of the reply included, and
//     the longest pause of the window's thread meanwhile (a line
//     "from-click schedules content_ms=<n> longest_pause_ms=<n>"); the same
//     less the back-end's answering time (its request sent to its headers
//     back: it builds the whole reply before it writes it), which is the
//     client's share (a line "from-click schedules backend_ms=<n>
//     client_ms=<n> first_client_ms=<n>"); targets 300 ms and 100 ms. Each
//     open starts on fresh reading threads, as a program that has read
//     nothing large in the last half minute does.
//
// Targets: first frame within 100 ms, a tab switch and a scroll frame within
// 16 ms. Prints the median and the slowest of each. Run:
//   build/bench/schedules/schedules-bench [--runs N]

#include "common/backend_answer.h"
#include "common/bench_app.h"
#include "common/bench_window.h"
#include "common/figures.h"
#include "common/first_paint.h"
#include "common/fresh_reading_threads.h"
#include "common/from_click.h"
#include "common/local_backend.h"
#include "core/async/background.h"
#include "presentation/features/academic/schedules/schedules_screen.h"
#include "presentation/features/academic/schedules_bloc.h"
#include "support/test_environment.h"
#include "widgets/card_list/card_list_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>

#include <cstdio>
#include <vector>


int main(int argc, char* argv[])
{
    BenchApp::preferOffscreen();
    QApplication app(argc, argv);
    const int runs = BenchApp::runsOption(argc, argv, 7);
    BenchApp::useApplicationFonts();

    const auto server = startLocalBackend({{QStringLiteral("KORVANI_DEV_LARGE_SCHEDULES"), QStringLiteral("1")}});
    if (!server)
        return 2;
    TestEnvironment environment(server->baseUrl());
    BenchWindow window;
    if (!window.signIn(QStringLiteral("tutor@korvani.test"), QStringLiteral("tutor123")))
        return 2;
    ReplyArrival arrived(QStringLiteral("/schedules/my-schedules"));
    BackendAnswer answer(QStringLiteral("/schedules/my-schedules"));
    auto& bloc = AppScope::read<SchedulesBloc>(&window.widget());

    std::vector<double> settledCpu;
    std::vector<double> firstFrame, firstFrameCpu, decoded, decodedCpu, tabSwitch, scroll;
    int counts[3] = {0, 0, 0};
    FromClick fromClick("schedules");
    ClientShare client;
    for (int run = 0; run < runs; ++run) {
        freshReadingThreads();
        arrived.reset();
        answer.reset();
        Instant stored;
        const auto watch = QObject::connect(&bloc, &BlocBase::stateChanged, &window.widget(), [&] {
            if (!stored.isSet() && std::holds_alternative<SchedulesLoaded>(bloc.state()))
                stored = Instant::now();
        });
        fromClick.start();
        auto* screen = new SchedulesScreen(false);
        CardListView* today = screen->list(ScheduleTab::today);
        FirstPaint painted(today->viewport(), [screen, today] {
            return screen->view() == SchedulesScreen::View::tabs && today->isVisible();
        });
        window.navigator().push(screen);
        if (!fromClick.finish(painted) || !arrived.at.isSet()) {
            std::fprintf(stderr, "the schedules were never drawn\n");
            return 2;
        }
        QObject::disconnect(watch);
        settledCpu.push_back(Instant::now().threadCpuMsSince(arrived.at));
        client.add(fromClick.lastContentMs(), answer.answeringMs());
        firstFrame.push_back(painted.done.wallMsSince(arrived.at));
        firstFrameCpu.push_back(painted.done.threadCpuMsSince(arrived.at));
        decoded.push_back(stored.wallMsSince(arrived.at));
        decodedCpu.push_back(stored.threadCpuMsSince(arrived.at));
        for (const ScheduleTab tab : {ScheduleTab::today, ScheduleTab::upcoming, ScheduleTab::recent})
            counts[int(tab)] = screen->cardCount(tab);
        QTest::qWait(1000);   // the entrance has played

        for (int round = 0; round < 10; ++round) {
            for (const ScheduleTab tab : {ScheduleTab::upcoming, ScheduleTab::recent, ScheduleTab::today}) {
                QElapsedTimer timer;
                timer.start();
                screen->showTab(tab);
                screen->list(tab)->viewport()->repaint();
                tabSwitch.push_back(timer.nsecsElapsed() / 1e6);
            }
        }
        screen->showTab(ScheduleTab::recent);
        QCoreApplication::processEvents();
        QScrollBar* bar = screen->list(ScheduleTab::recent)->verticalScrollBar();
        for (int step = 0; step < 20; ++step) {
            QElapsedTimer timer;
            timer.start();
            bar->setValue(bar->value() + bar->pageStep());
            screen->list(ScheduleTab::recent)->viewport()->repaint();
            scroll.push_back(timer.nsecsElapsed() / 1e6);
        }
        window.navigator().pop();
        QCoreApplication::processEvents();
    }

    std::printf("my-schedules reply: %.1f MB; cards: %d today, %d upcoming, %d recent\n", double(arrived.bytes) / 1e6, counts[0],
                counts[1], counts[2]);
    printRow("first frame", firstFrame, 100);
    printRow("  of which decoding", decoded, 100);
    printRow("first frame, UI thread's CPU", firstFrameCpu, 100);
    printRow("  of which decoding", decodedCpu, 100);
    std::printf("UI thread's CPU from the reply to 500 ms after the first frame %8.2f ms (slowest %.2f ms)\n", median(settledCpu),
                slowest(settledCpu));
    printRow("tab switch", tabSwitch, 16);
    printRow("scroll frame (Recent)", scroll, 16);
    fromClick.print();
    client.print("schedules", 300);
    return 0;
}
