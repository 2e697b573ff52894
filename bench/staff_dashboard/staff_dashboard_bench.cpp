// staff-dashboard-bench: the tutor's home over a profile of 20 batches of 30
// students each, from a scripted server on loopback, offscreen:
//
//   - first frame: from the arrival of the profile (the reply to the
//     dashboard's own fetch) to the first painted frame of the overview
//     with its batch cards (the first screenful; the others follow, a few
//     at a time), at 1280 x 800;
//   - resize across 900: the window from 1000 to 880 pixels wide and back,
//     each to its repainted frame in the other layout, with all 20 cards.
//
// Each is also given as the processor time the UI thread used meanwhile,
// which a machine busy with other work does not inflate.
//
// Targets: first frame within 50 ms, a resize across 900 within 16 ms.
// Prints the median and the slowest of each. Run:
//   build/bench/staff_dashboard/staff-dashboard-bench [--runs N]

#include "app/root_scope.h"
#include "core/app_scope.h"
#include "platform/environment.h"
#include "presentation/features/dashboard/tutor/tutor_dashboard.h"
#include "presentation/features/dashboard/tutor/tutor_overview_page.h"
#include "providers/auth_provider.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_fonts.h"

#include "common/median.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <time.h>

namespace {

QElapsedTimer benchClock;

// The processor time the UI thread has used.
qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

QByteArray profile(int batches, int students)
{
    QByteArray list = "[";
    for (int b = 0; b < batches; ++b) {
        list += b ? "," : "";
        list += QStringLiteral(R"({"_id":"b-%1","id":"b-%1","name":"Batch %1","course":{"_id":"c-1","id":"c-1","name":"Algebra Foundations"},)"
                               R"("timePeriod":"04:00 PM - 05:30 PM","daysOfWeek":"Monday, Wednesday","students":[)")
                    .arg(b + 1)
                    .toUtf8();
        for (int s = 0; s < students; ++s)
            list += (s ? "," : "") + QStringLiteral(R"({"_id":"s-%1-%2","name":"Student %2 of %1"})").arg(b + 1).arg(s + 1).toUtf8();
        list += "]}";
    }
    return R"({"id":"u-tutor-1","name":"Ravi Tutor","batches":)" + list + "]}";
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
    std::printf("%-28s %8.2f ms  (slowest %7.2f ms, %zu samples)  target %4.0f ms  %s\n", what, middle, slowest, ms.size(),
                target, middle <= target ? "met" : "MISSED");
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 9;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--runs")
            runs = qMax(1, QByteArray(argv[i + 1]).toInt());
    }
    AppFonts::load();
    QApplication::setFont(AppFonts::outfit(14));
    benchClock.start();

    TestHttpServer server;
    const QByteArray bigProfile = profile(20, 30);
    server.on(QStringLiteral("POST /api/auth/login"),
              {200, R"({"token":"t-bench","user":{"id":"u-tutor-1","name":"Ravi Tutor","role":"TUTOR"}})"});
    TestEnvironment environment(server.baseUrl());
    QWidget window;
    createRootScope().release()->setParent(&window);
    auto* navigator = new Navigator(new QLabel(QStringLiteral("first page")), &window);
    window.resize(1280, 800);
    navigator->resize(window.size());
    window.show();
    auto& auth = AppScope::read<AuthProvider>(&window);

    qint64 arrivedAtNs = 0;
    qint64 arrivedAtCpuNs = 0;
    QObject::connect(&Environment::instance().network(), &QNetworkAccessManager::finished, &window, [&](QNetworkReply* reply) {
        if (reply->url().path().endsWith(QLatin1String("/auth/profile"))) {
            arrivedAtNs = benchClock.nsecsElapsed();
            arrivedAtCpuNs = threadCpuNs();
        }
    });

    std::vector<double> firstFrame, firstFrameCpu, resize, resizeCpu;
    for (int run = 0; run < runs; ++run) {
        // Signed in without a profile, so the dashboard's own fetch brings it.
        server.on(QStringLiteral("GET /api/auth/profile"), {500, R"({"message":"not yet"})"});
        const auto login = auth.login(QStringLiteral("tutor@example.org"), QStringLiteral("pw"));
        if (!QTest::qWaitFor([&] { return login.isFinished(); }, 10000) || login.result() || auth.profile()) {
            std::fprintf(stderr, "cannot sign in to the scripted server\n");
            return 2;
        }
        server.on(QStringLiteral("GET /api/auth/profile"), {200, bigProfile});
        window.resize(1280, 800);
        navigator->resize(window.size());
        arrivedAtNs = 0;
        auto* home = new TutorDashboard;
        FirstPaint painted(home, [home] { return home->overviewPage() && !home->overviewPage()->cards().isEmpty(); });
        navigator->push(home);
        if (!QTest::qWaitFor([&] { return painted.doneAtNs != 0; }, 20000) || arrivedAtNs == 0) {
            std::fprintf(stderr, "the batches were never drawn\n");
            return 2;
        }
        firstFrame.push_back((painted.doneAtNs - arrivedAtNs) / 1e6);
        firstFrameCpu.push_back((painted.doneAtCpuNs - arrivedAtCpuNs) / 1e6);
        if (!QTest::qWaitFor([&] { return home->overviewPage()->cards().size() == 20; }, 10000)) {
            std::fprintf(stderr, "the later cards were never built\n");
            return 2;
        }
        QTest::qWait(900);   // the entrance has played

        window.resize(1000, 800);
        navigator->resize(window.size());
        QCoreApplication::processEvents();
        for (int round = 0; round < 5; ++round) {
            for (const int width : {880, 1000}) {
                QElapsedTimer timer;
                timer.start();
                const qint64 cpuStart = threadCpuNs();
                window.resize(width, 800);
                navigator->resize(window.size());
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                window.repaint();
                resize.push_back(timer.nsecsElapsed() / 1e6);
                resizeCpu.push_back((threadCpuNs() - cpuStart) / 1e6);
                if (home->isWide() != (width > 900)) {
                    std::fprintf(stderr, "the layout did not follow the width\n");
                    return 2;
                }
                QCoreApplication::processEvents();
            }
        }
        navigator->pop();
        QCoreApplication::processEvents();
        const auto logout = auth.logout();
        if (!QTest::qWaitFor([&] { return logout.isFinished(); }, 5000))
            return 2;
    }

    std::printf("profile: 20 batches of 30 students (%.0f KB)\n", bigProfile.size() / 1024.0);
    printRow("first frame after profile", firstFrame, 50);
    printRow("  UI thread's CPU", firstFrameCpu, 50);
    printRow("resize across 900 px", resize, 16);
    printRow("  UI thread's CPU", resizeCpu, 16);
    return 0;
}
