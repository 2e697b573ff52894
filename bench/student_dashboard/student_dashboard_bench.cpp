// The student's dashboard: from the summary's reply to the first frame that
// shows it, switching the side menu's pages, and the performance report's
// chart of 40 chapters. Against a scripted server on loopback, offscreen.
//
//     build/bench/student_dashboard/student-dashboard-bench [--runs N]

#include "app/root_scope.h"
#include "common/frame_watch.h"
#include "common/median.h"
#include "core/app_scope.h"
#include "platform/environment.h"
#include "presentation/features/dashboard/student/overview_widgets.h"
#include "presentation/features/dashboard/student/performance_chart.h"
#include "presentation/features/dashboard/student/student_dashboard.h"
#include "presentation/features/dashboard/student/student_performance_screen.h"
#include "presentation/features/dashboard/student_dashboard_bloc.h"
#include "providers/auth_provider.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"
#include "widgets/bar_chart.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_fonts.h"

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

namespace {

QElapsedTimer benchClock;

// The end of the first paint pass in which an attendance ring is drawn.
class RingPainted : public QObject {
public:
    qint64 doneAtNs = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && doneAtNs == 0 && !m_armed && qobject_cast<AttendanceRing*>(watched)) {
            m_armed = true;
            QTimer::singleShot(0, this, [this] { doneAtNs = benchClock.nsecsElapsed(); });
        }
        return false;
    }

private:
    bool m_armed = false;
};

void printRow(const char* what, const std::vector<double>& ms, double target)
{
    const double middle = median(ms);
    const double slowest = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
    std::printf("%-44s %8.2f ms  (slowest %7.2f ms, %zu)  target %5.0f ms  %s\n", what, middle, slowest, ms.size(), target,
                middle <= target ? "met" : "MISSED");
}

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
        subjects.append(JsonObject{{QStringLiteral("subject"), QStringLiteral("chapter-%1").arg(i + 1)},
                                   {QStringLiteral("subject_display"), QStringLiteral("Chapter %1 of the course").arg(i + 1)},
                                   {QStringLiteral("combined_score"), (i * 37) % 101},
                                   {QStringLiteral("total_exams"), 3},
                                   {QStringLiteral("marks_obtained"), 40},
                                   {QStringLiteral("total_marks"), 60},
                                   {QStringLiteral("performance_rating"), QStringLiteral("Good")},
                                   {QStringLiteral("topics"), topics}});
    }
    return Json::write(JsonObject{{QStringLiteral("subjects"), subjects},
                                  {QStringLiteral("overall"), JsonObject{{QStringLiteral("average_score"), 71.5}}}});
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 15;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--runs")
            runs = qMax(1, QByteArray(argv[i + 1]).toInt());
    }
    AppFonts::load();
    QApplication::setFont(AppFonts::outfit(14));
    benchClock.start();

    TestHttpServer server;
    server.on(QStringLiteral("POST /api/auth/login"),
              {200, R"({"token":"t","user":{"id":"u-student-1","name":"Asha Student","email":"asha@korvani.test","role":"STUDENT"}})"});
    server.on(QStringLiteral("GET /api/auth/profile"),
              {200, R"({"id":"u-student-1","name":"Asha Student","batches":[{"_id":"b-1","id":"b-1","name":"Grade 8 Algebra","course":{"id":"c-1","name":"Algebra"}}]})"});
    server.on(QStringLiteral("GET /api/schedules/my-attendance-summary"),
              {200, R"({"present":18,"absent":2,"leave":1,"total":21,"percentage":85.7,"streak":5,"totalSweets":12})", "application/json", 30});
    server.on(QStringLiteral("GET /api/assignments/student/u-student-1"), {200, R"([{"_id":"a","itemType":"video","itemTitle":"Lines"}])"});
    server.on(QStringLiteral("GET /api/payments/me"), {200, "[]"});
    server.on(QStringLiteral("GET /api/exams/performance"), {200, report(40)});
    server.on(QStringLiteral("GET /api/courses/c-1"), {200, R"({"_id":"c-1","syllabus":[]})"});
    server.on(QStringLiteral("GET /api/chats"), {200, "[]"});
    TestEnvironment environment(server.baseUrl());

    QWidget window;
    createRootScope().release()->setParent(&window);
    auto* navigator = new Navigator(new QLabel(QStringLiteral("first page")), &window);
    window.resize(1280, 800);
    navigator->resize(window.size());
    window.show();
    const auto login = AppScope::read<AuthProvider>(&window).login(QStringLiteral("asha@korvani.test"), QStringLiteral("pw"));
    if (!QTest::qWaitFor([&] { return login.isFinished(); }, 10000) || login.result()) {
        std::fprintf(stderr, "cannot sign in to the scripted server\n");
        return 2;
    }

    qint64 arrivedAtNs = 0;
    QObject::connect(&Environment::instance().network(), &QNetworkAccessManager::finished, &window, [&](QNetworkReply* reply) {
        if (reply->url().path().endsWith(QStringLiteral("/my-attendance-summary")))
            arrivedAtNs = benchClock.nsecsElapsed();
    });

    // The dashboard as sign-in leaves it: a new one, whose summary is fetched.
    std::vector<double> firstFrame, stores, switching;
    StudentDashboard* dashboard = nullptr;
    for (int run = 0; run < runs; ++run) {
        if (dashboard)
            navigator->pop();
        QCoreApplication::processEvents();
        arrivedAtNs = 0;
        RingPainted painted;
        app.installEventFilter(&painted);
        dashboard = new StudentDashboard;
        qint64 storedAtNs = 0;
        const QMetaObject::Connection stored = QObject::connect(&AppScope::read<StudentDashboardBloc>(&window), &BlocBase::stateChanged, &window, [&] {
            if (std::holds_alternative<StudentDashboardLoaded>(AppScope::read<StudentDashboardBloc>(&window).state()))
                storedAtNs = benchClock.nsecsElapsed();
        });
        navigator->push(dashboard);
        runEvents([&] { return painted.doneAtNs != 0 && arrivedAtNs != 0; });   // no sleeping between turns of the loop
        if (painted.doneAtNs == 0 || arrivedAtNs == 0) {
            std::fprintf(stderr, "the summary was never drawn\n");
            return 2;
        }
        app.removeEventFilter(&painted);
        QObject::disconnect(stored);
        firstFrame.push_back((painted.doneAtNs - arrivedAtNs) / 1e6);
        stores.push_back((storedAtNs - arrivedAtNs) / 1e6);
    }

    // The side menu's pages, each built and drawn in one frame.
    const int pages[] = {StudentDashboard::schedules, StudentDashboard::learningPath, StudentDashboard::assignments,
                         StudentDashboard::performance, StudentDashboard::payments, StudentDashboard::settings,
                         StudentDashboard::messages, StudentDashboard::overview};
    for (int run = 0; run < runs; ++run) {
        for (const int page : pages) {
            QElapsedTimer timer;
            timer.start();
            dashboard->selectIndex(page);
            window.repaint();
            switching.push_back(timer.nsecsElapsed() / 1e6);
            QTest::qWait(20);
        }
    }

    // The performance report of 40 chapters: the chart drawn, and the whole report built.
    auto* screen = new StudentPerformanceScreen(false);
    navigator->push(screen);
    PerformanceChartCard* chart = nullptr;
    if (!QTest::qWaitFor([&] { return (chart = screen->findChild<PerformanceChartCard*>()) && chart->isVisible(); }, 10000)) {
        std::fprintf(stderr, "the performance report was never shown\n");
        return 2;
    }
    QTest::qWait(300);   // the bars' animation ends
    std::vector<double> chartFrames;
    for (int run = 0; run < runs * 4; ++run) {
        QElapsedTimer timer;
        timer.start();
        chart->chart()->repaint();
        chartFrames.push_back(timer.nsecsElapsed() / 1e6);
    }

    std::printf("student dashboard, window 1280x800, offscreen\n");
    printRow("summary reply arrived -> first frame with it", firstFrame, 50);
    printRow("  of which: reply read into the store", stores, 50);
    printRow("side menu page switched and drawn", switching, 16);
    printRow("chart of 40 chapters drawn", chartFrames, 16);
    return 0;
}
