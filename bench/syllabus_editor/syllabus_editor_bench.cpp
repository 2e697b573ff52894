// syllabus-editor-bench: the administrator's syllabus editor on a course of
// 50 chapters of 10 topics of 5 sub-topics (3,050 nodes, each with a video,
// two slides and two practice questions), its list served by a scripted
// server on loopback, offscreen at 1280 x 800:
//
//   - open: from creating the screen over the loaded store to the end of its
//     first painted frame; target 100 ms;
//   - edit: renaming a chapter to the end of the frame that shows it, also
//     as the UI thread's processor time; target 16 ms;
//   - save: writing the whole tree as the request's JSON body, the way the
//     courses client writes it (each chapter holds the text it was last
//     written with, once the editor was idle after opening); target 20 ms.
//
// Prints the median and the slowest of each against its target. Run:
//   build/bench/syllabus_editor/syllabus-editor-bench [--runs N]

#include "common/bench_app.h"
#include "common/figures.h"
#include "common/first_paint.h"
#include "common/large_syllabus.h"
#include "core/json/json.h"
#include "presentation/features/admin/courses/course_syllabus_screen.h"
#include "presentation/features/admin/courses/syllabus_editor_model.h"
#include "presentation/features/admin/stores/course_bloc.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

JsonObject nodeOf(const QString& title, int n)
{
    const auto question = [](int k) {
        return JsonObject{{QStringLiteral("_id"), QStringLiteral("%1").arg(k, 24, 16, QLatin1Char('0'))},
                          {QStringLiteral("type"), QStringLiteral("MCQ_SINGLE")},
                          {QStringLiteral("text"), QStringLiteral("What is %1 + 1?").arg(k)},
                          {QStringLiteral("options"), JsonArray{JsonObject{{QStringLiteral("text"), QStringLiteral("1")}},
                                                                JsonObject{{QStringLiteral("text"), QStringLiteral("2")}}}},
                          {QStringLiteral("correctAnswers"), JsonArray{QStringLiteral("1")}},
                          {QStringLiteral("isClasswork"), k % 2 == 0}};
    };
    const auto slide = [&title](int k) {
        return JsonObject{{QStringLiteral("title"), title + QStringLiteral(" %1").arg(k)},
                          {QStringLiteral("content"), QStringLiteral("Notes on ") + title},
                          {QStringLiteral("image"), QStringLiteral("uploads/slides/s.png")}};
    };
    return {{QStringLiteral("title"), title},
            {QStringLiteral("videos"), JsonArray{JsonObject{{QStringLiteral("title"), title},
                                                            {QStringLiteral("url"), QStringLiteral("https://youtu.be/AbCdEfGhIjK")}}}},
            {QStringLiteral("slides"), JsonArray{slide(1), slide(2)}},
            {QStringLiteral("practiceQuestions"), JsonArray{question(2 * n), question(2 * n + 1)}}};
}

QByteArray largeCourses()
{
    const JsonArray chapters = largeSyllabus(nodeOf);
    return Json::write(JsonArray{JsonObject{{QStringLiteral("_id"), QStringLiteral("c-big")},
                                            {QStringLiteral("id"), QStringLiteral("c-big")},
                                            {QStringLiteral("name"), QStringLiteral("Large course")},
                                            {QStringLiteral("grade"), QStringLiteral("Class 10")},
                                            {QStringLiteral("syllabus"), chapters}}});
}

} // namespace

int main(int argc, char* argv[])
{
    BenchApp::preferOffscreen();
    QApplication app(argc, argv);
    const int runs = BenchApp::runsOption(argc, argv, 7);
    BenchApp::useApplicationFonts();

    TestHttpServer server;
    server.on(QStringLiteral("GET /api/courses"), {200, largeCourses()});
    // Saves are answered much later, so that no reply lands inside a measurement.
    server.on(QStringLiteral("PUT /api/courses/c-big"), {500, "{}", "application/json", 600000});
    TestEnvironment environment(server.baseUrl());

    CourseBloc store;
    store.add(FetchCourses{});
    if (!QTest::qWaitFor([&] { return std::holds_alternative<CourseLoaded>(store.state()); }, 30000)) {
        std::fprintf(stderr, "the course list did not load\n");
        return 2;
    }

    std::vector<double> open, edit, editCpu, save;
    for (int run = 0; run < runs; ++run) {
        const Instant started = Instant::now();
        auto* screen = new CourseSyllabusScreen(store, QStringLiteral("c-big"), QStringLiteral("Large course"));
        screen->resize(1280, 800);
        {
            FirstPaint opened(screen);
            screen->show();
            (void)opened.wait(10000);
            open.push_back(opened.done.wallMsSince(started));
        }
        // Idle after opening: the editor writes each chapter's text meanwhile.
        (void)QTest::qWaitFor([&] {
            const QList<SyllabusNode>& chapters = screen->model().syllabus();
            return std::all_of(chapters.begin(), chapters.end(), [](const SyllabusNode& chapter) { return chapter.holdsText(); });
        }, 5000);
        QTest::qWait(50);

        SyllabusEditorModel& model = screen->model();
        {
            FirstPaint edited(screen);
            const Instant renamed = Instant::now();
            model.rename({run % 50}, QStringLiteral("Renamed %1").arg(run));
            (void)edited.wait(10000);
            edit.push_back(edited.done.wallMsSince(renamed));
            editCpu.push_back(edited.done.threadCpuMsSince(renamed));
        }

        QElapsedTimer timer;
        timer.start();
        const QByteArray body = "{\"syllabus\":" + JsonRecord::writeArrayOf(model.syllabus()) + '}';
        save.push_back(timer.nsecsElapsed() / 1e6);
        if (run == 0)
            std::printf("a save's body: %.1f MB\n", body.size() / 1e6);
        delete screen;
    }
    printRow("open to first frame", open, 100);
    printRow("edit to its frame", edit, 16);
    printRow("  of it the UI thread's processor time", editCpu, 16);
    printRow("serialising the tree for a save", save, 20);
    return 0;
}
