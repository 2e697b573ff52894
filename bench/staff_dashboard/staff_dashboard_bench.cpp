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

#include "common/bench_app.h"
#include "common/bench_window.h"
#include "common/figures.h"
#include "common/first_paint.h"
#include "presentation/features/dashboard/tutor/tutor_dashboard.h"
#include "presentation/features/dashboard/tutor/tutor_overview_page.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"
#include "widgets/theme/breakpoints.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <vector>

namespace {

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

} // namespace

int main(int argc, char* argv[])
{
    BenchApp::preferOffscreen();
    QApplication app(argc, argv);
    const int runs = BenchApp::runsOption(argc, argv, 9);
    BenchApp::useApplicationFonts();

    TestHttpServer server;
    const QByteArray bigProfile = profile(20, 30);
    server.on(QStringLiteral("POST /api/auth/login"),
              {200, R"({"token":"t-bench","user":{"id":"u-tutor-1","name":"Ravi Tutor","role":"TUTOR"}})"});
    TestEnvironment environment(server.baseUrl());
    BenchWindow window;
    auto& auth = window.auth();
    ReplyArrival arrived(QStringLiteral("/auth/profile"));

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
        arrived.reset();
        auto* home = new TutorDashboard;
        FirstPaint painted(home, [home] { return home->overviewPage() && !home->overviewPage()->cards().isEmpty(); });
        window.navigator().push(home);
        if (!painted.waitAwake(20000) || !arrived.at.isSet()) {
            std::fprintf(stderr, "the batches were never drawn\n");
            return 2;
        }
        firstFrame.push_back(painted.done.wallMsSince(arrived.at));
        firstFrameCpu.push_back(painted.done.threadCpuMsSince(arrived.at));
        if (!QTest::qWaitFor([&] { return home->overviewPage()->cards().size() == 20; }, 10000)) {
            std::fprintf(stderr, "the later cards were never built\n");
            return 2;
        }
        QTest::qWait(900);   // the entrance has played

        window.resize(1000, 800);
        QCoreApplication::processEvents();
        for (int round = 0; round < 5; ++round) {
            for (const int width : {880, 1000}) {
                const Instant start = Instant::now();
                window.resize(width, 800);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                window.widget().repaint();
                const Instant end = Instant::now();
                resize.push_back(end.wallMsSince(start));
                resizeCpu.push_back(end.threadCpuMsSince(start));
                if (home->isWide() != Breakpoints::isWide(width)) {
                    std::fprintf(stderr, "the layout did not follow the width\n");
                    return 2;
                }
                QCoreApplication::processEvents();
            }
        }
        window.navigator().pop();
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
