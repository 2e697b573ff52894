// The student's dashboard: from the summary's reply to the first frame that
// shows it, switching the side menu's pages, and the performance report's
// chart of 40 chapters. Against a scripted server on loopback, offscreen.
//
//     build/bench/student_dashboard/student-dashboard-bench [--runs N]

#include "common/bench_app.h"
#include "common/bench_window.h"
#include "common/figures.h"
#include "common/first_paint.h"
#include "common/frame_watch.h"
#include "presentation/features/dashboard/student/overview_widgets.h"
#include "presentation/features/dashboard/student/performance_chart.h"
#include "presentation/features/dashboard/student/student_dashboard.h"
#include "presentation/features/dashboard/student/student_performance_screen.h"
#include "presentation/features/dashboard/student_dashboard_bloc.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"
#include "widgets/bar_chart.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>
#include <vector>

namespace {

// Builds the performance report as JSON bytes: per chapter, four topics whose score_percentage is
// 40 + (i*7 + t*13) % 60, so always in 40..99. For example, chapter index 2, topic 1 gives 40 +
// (14 + 13) % 60 = 67.
QByteArray report(int chapters)
{
    JsonArray subjects;
    for (int i = 0; i < chapters; ++i) {
        JsonArray topics;
        for (int t = 0; t < 4; ++t)
            topics.append(JsonObject{{QStringLiteral("topic"), QStringLiteral("Topic %1").arg(t + 1)},
                                     {QStringLiteral("score_percentage"), 40 + (i * 7 + t * 13) % 60},
                                     {QStringLiteral("marks_obtained"), 8},
                                     {QStringLiteral("total_marks"), 10}});
        // combined_score is (i*37) % 101, which stays in 0..100. For example, i = 3 gives 111 %
        // 101 = 10. Every chapter carries the same marks, exam count and rating.
        subjects.append(JsonObject{{QStringLiteral("subject"), QStringLiteral("chapter-%1").arg(i + 1)},
                                   {QStringLiteral("subject_display"), QStringLiteral("Chapter %1 of the course").arg(i + 1)},
                                   {QStringLiteral("combined_score"), (i * 37) % 101},
                                   {QStringLiteral("total_exams"), 3},
                                   {QStringLiteral("marks_obtained"), 40},
                                   {QStringLiteral("total_marks"), 60},
                                   {QStringLiteral("performance_rating"), QStringLiteral("Good")},
                                   {QStringLiteral("topics"), topics}});
    }
    // Wraps the subjects array with an overall average of 71.5. The result is what the scripted
    // server hands back for GET /api/exams/performance with 40 chapters.
    return Json::write(JsonObject{{QStringLiteral("subjects"), subjects},
                                  {QStringLiteral("overall"), JsonObject{{QStringLiteral("average_score"), 71.5}}}});
}

} // namespace

int main(int argc, char* argv[])
{
    BenchApp::preferOffscreen();
    QApplication app(argc, argv);
    const int runs = BenchApp::runsOption(argc, argv, 15);
    BenchApp::useApplicationFonts();

    TestHttpServer server;
    server.on(QStringLiteral("POST /api/auth/login"),
              {200, R"({"token":"t","user":{"id":"u-student-1","name":"Asha Student","email":"asha@korvani.test","role":"STUDENT"}})"});
    server.on(QStringLiteral("GET /api/auth/profile"),
              {200, R"({"id":"u-student-1","name":"Asha Student","batches":[{"_id":"b-1","id":"b-1","name":"Grade 8 Algebra","course":{"id":"c-1","name":"Algebra"}}]})"});
    // This is the reply that ReplyArrival watches for, so the dashboard timings below start when
    // it arrives.
    server.on(QStringLiteral("GET /api/schedules/my-attendance-summary"),
              {200, R"({"present":18,"absent":2,"leave":1,"total":21,"percentage":85.7,"streak":5,"totalSweets":12})", "application/json", 30});
    server.on(QStringLiteral("GET /api/assignments/student/u-student-1"), {200, R"([{"_id":"a","itemType":"video","itemTitle":"Lines"}])"});
    server.on(QStringLiteral("GET /api/payments/me"), {200, "[]"});
    server.on(QStringLiteral("GET /api/exams/performance"), {200, report(40)});
    server.on(QStringLiteral("GET /api/courses/c-1"), {200, R"({"_id":"c-1","syllabus":[]})"});
    server.on(QStringLiteral("GET /api/chats"), {200, "[]"});
    TestEnvironment environment(server.baseUrl());

    BenchWindow window;
    Navigator* navigator = &window.navigator();
    // Sign-in uses the scripted login and profile routes. If it fails, the bench ends with code 2,
    // as do the other failures below.
    if (!window.signIn(QStringLiteral("asha@korvani.test"), QStringLiteral("pw")))
        return 2;
    // The bloc is taken from the window's scope once, and each run of the first loop connects to
    // its stateChanged afresh.
    auto& bloc = AppScope::read<StudentDashboardBloc>(&window.widget());
    ReplyArrival arrived(QStringLiteral("/my-attendance-summary"));

    // The dashboard as sign-in leaves it: a new one, whose summary is fetched.
    std::vector<double> firstFrame, stores, switching;
    StudentDashboard* dashboard = nullptr;
    // Each run pops the previous dashboard (from the second run on) and processes the events so
    // the pop takes effect. It then resets the reply marker and pushes a new StudentDashboard, so
    // every run measures a dashboard fetching its summary from scratch.
    for (int run = 0; run < runs; ++run) {
        if (dashboard)
            navigator->pop();
        QCoreApplication::processEvents();
        arrived.reset();
        // The end of the first paint pass in which an attendance ring is drawn.
        FirstPaint painted([](QObject* widget) { return qobject_cast<AttendanceRing*>(widget) != nullptr; });
        dashboard = new StudentDashboard;
        Instant storedAt;
        // Records the time whenever the state is StudentDashboardLoaded, so if it is reached more
        // than once, the last time wins.
        const QMetaObject::Connection stored = QObject::connect(&bloc, &BlocBase::stateChanged, &window.widget(), [&] {
            if (std::holds_alternative<StudentDashboardLoaded>(bloc.state()))
                storedAt = Instant::now();
        });
        navigator->push(dashboard);
        // Both the reply's arrival and the end of a paint pass that drew an AttendanceRing must be
        // seen. If either is missing, the bench stops with code 2.
        if (!runEvents([&] { return painted.done.isSet() && arrived.at.isSet(); })) {   // no sleeping between turns of the loop
            std::fprintf(stderr, "the summary was never drawn\n");
            return 2;
        }
        // The lambda holds storedAt by reference, and storedAt ends with this iteration.
        // Disconnecting here keeps later state changes from writing to it.
        QObject::disconnect(stored);
        // Both figures are wall milliseconds counted from the reply's arrival, so the store time
        // is part of the first-frame time.
        firstFrame.push_back(painted.done.wallMsSince(arrived.at));
        stores.push_back(storedAt.wallMsSince(arrived.at));
    }

    // The side menu's pages, each built and drawn in one frame.
    const int pages[] = {StudentDashboard::schedules, StudentDashboard::learningPath, StudentDashboard::assignments,
                         StudentDashboard::performance, StudentDashboard::payments, StudentDashboard::settings,
                         StudentDashboard::messages, StudentDashboard::overview};
    // Each sample times selectIndex plus a synchronous repaint of the whole window. qWait(20) then
    // lets pending events run outside the timed span. Eight pages over the default 15 runs give
    // 120 samples.
    for (int run = 0; run < runs; ++run) {
        for (const int page : pages) {
            QElapsedTimer timer;
            timer.start();
            dashboard->selectIndex(page);
            window.widget().repaint();
            switching.push_back(timer.nsecsElapsed() / 1e6);
            QTest::qWait(20);
        }
    }

    // The performance report of 40 chapters: the chart drawn, and the whole report built.
    auto* screen = new StudentPerformanceScreen(false);
    navigator->push(screen);
    PerformanceChartCard* chart = nullptr;
    // Polls for up to 10 s until the chart card exists and is visible. The pointer found there is
    // the one repainted below.
    if (!QTest::qWaitFor([&] { return (chart = screen->findChild<PerformanceChartCard*>()) && chart->isVisible(); }, 10000)) {
        std::fprintf(stderr, "the performance report was never shown\n");
        return 2;
    }
    QTest::qWait(300);   // the bars' animation ends
    std::vector<double> chartFrames;
    // Repaints only the chart widget, back to back with no waiting. The default 15 runs give 60
    // samples.
    for (int run = 0; run < runs * 4; ++run) {
        QElapsedTimer timer;
        timer.start();
        chart->chart()->repaint();
        chartFrames.push_back(timer.nsecsElapsed() / 1e6);
    }

    // Prints four rows, one for each sample vector gathered above. The window size and platform in
    // the heading are fixed text.
    std::printf("student dashboard, window 1280x800, offscreen\n");
    printRow("summary reply arrived -> first frame with it", firstFrame, 50, 44);
    printRow("  of which: reply read into the store", stores, 50, 44);
    printRow("side menu page switched and drawn", switching, 16, 44);
    printRow("chart of 40 chapters drawn", chartFrames, 16, 44);
    return 0;
}
