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
//   - scroll: one frame after scrolling the Recent list by a page.
//
// Targets: first frame within 100 ms, a tab switch and a scroll frame within
// 16 ms. Prints the median and the slowest of each. Run:
//   build/bench/schedules/schedules-bench [--runs N]

#include "app/root_scope.h"
#include "core/app_scope.h"
#include "platform/environment.h"
#include "presentation/features/academic/schedules/schedules_screen.h"
#include "presentation/features/academic/schedules_bloc.h"
#include "providers/auth_provider.h"
#include "support/dev_server.h"
#include "support/test_environment.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_fonts.h"

#include "common/median.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <time.h>

namespace {

QElapsedTimer benchClock;

// The processor time the UI thread has used: on a machine busy with other
// work the wall clock also counts the time the thread waited for a core.
qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The first paint of `widget` once `ready` holds; the frame is done when a
// call queued behind that paint pass runs.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* widget, std::function<bool()> ready) : m_ready(std::move(ready)) { widget->installEventFilter(this); }
    qint64 doneAtNs = 0;
    qint64 doneAtCpuNs = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && doneAtNs == 0 && !m_armed && m_ready()) {
            m_armed = true;
            QTimer::singleShot(0, this, [this] {
                doneAtNs = benchClock.nsecsElapsed();
                doneAtCpuNs = threadCpuNs();
            });
        }
        return false;
    }

private:
    std::function<bool()> m_ready;
    bool m_armed = false;
};

void printRow(const char* what, const std::vector<double>& ms, double target)
{
    const double middle = median(ms);
    const double slowest = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
    std::printf("%-30s %8.2f ms  (slowest %7.2f ms, %zu samples)  target %4.0f ms  %s\n", what, middle, slowest, ms.size(),
                target, middle <= target ? "met" : "MISSED");
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 7;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--runs")
            runs = qMax(1, QByteArray(argv[i + 1]).toInt());
    }
    AppFonts::load();
    QApplication::setFont(AppFonts::outfit(14));
    benchClock.start();

    DevServer server({{QStringLiteral("KORVANI_DEV_LARGE_SCHEDULES"), QStringLiteral("1")}});
    if (!server.isRunning()) {
        std::fprintf(stderr, "the local back-end did not start:\n%s\n", qPrintable(server.output()));
        return 2;
    }
    TestEnvironment environment(server.baseUrl());
    QWidget window;
    createRootScope().release()->setParent(&window);
    auto* navigator = new Navigator(new QLabel(QStringLiteral("first page")), &window);
    window.resize(1280, 800);
    navigator->resize(window.size());
    window.show();
    const auto login = AppScope::read<AuthProvider>(&window).login(QStringLiteral("tutor@korvani.test"), QStringLiteral("tutor123"));
    if (!QTest::qWaitFor([&] { return login.isFinished(); }, 10000) || login.result()) {
        std::fprintf(stderr, "cannot sign in to the local back-end\n");
        return 2;
    }

    qint64 arrivedAtNs = 0;
    qint64 arrivedAtCpuNs = 0;
    qint64 replyBytes = 0;
    QObject::connect(&Environment::instance().network(), &QNetworkAccessManager::finished, &window, [&](QNetworkReply* reply) {
        if (reply->url().path().endsWith(QLatin1String("/schedules/my-schedules"))) {
            arrivedAtNs = benchClock.nsecsElapsed();
            arrivedAtCpuNs = threadCpuNs();
            replyBytes = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        }
    });
    auto& bloc = AppScope::read<SchedulesBloc>(&window);

    std::vector<double> firstFrame, firstFrameCpu, decoded, decodedCpu, tabSwitch, scroll;
    int counts[3] = {0, 0, 0};
    for (int run = 0; run < runs; ++run) {
        arrivedAtNs = 0;
        qint64 storedAtNs = 0;
        qint64 storedAtCpuNs = 0;
        const auto watch = QObject::connect(&bloc, &BlocBase::stateChanged, &window, [&] {
            if (storedAtNs == 0 && std::holds_alternative<SchedulesLoaded>(bloc.state())) {
                storedAtNs = benchClock.nsecsElapsed();
                storedAtCpuNs = threadCpuNs();
            }
        });
        auto* screen = new SchedulesScreen(false);
        CardListView* today = screen->list(ScheduleTab::today);
        FirstPaint painted(today->viewport(), [screen, today] {
            return screen->view() == SchedulesScreen::View::tabs && today->isVisible();
        });
        navigator->push(screen);
        if (!QTest::qWaitFor([&] { return painted.doneAtNs != 0; }, 60000) || arrivedAtNs == 0) {
            std::fprintf(stderr, "the schedules were never drawn\n");
            return 2;
        }
        QObject::disconnect(watch);
        firstFrame.push_back((painted.doneAtNs - arrivedAtNs) / 1e6);
        firstFrameCpu.push_back((painted.doneAtCpuNs - arrivedAtCpuNs) / 1e6);
        decoded.push_back((storedAtNs - arrivedAtNs) / 1e6);
        decodedCpu.push_back((storedAtCpuNs - arrivedAtCpuNs) / 1e6);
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
        navigator->pop();
        QCoreApplication::processEvents();
    }

    std::printf("my-schedules reply: %.1f MB; cards: %d today, %d upcoming, %d recent\n", double(replyBytes) / 1e6, counts[0],
                counts[1], counts[2]);
    printRow("first frame", firstFrame, 100);
    printRow("  of which decoding", decoded, 100);
    printRow("first frame, UI thread's CPU", firstFrameCpu, 100);
    printRow("  of which decoding", decodedCpu, 100);
    printRow("tab switch", tabSwitch, 16);
    printRow("scroll frame (Recent)", scroll, 16);
    return 0;
}
