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
//     written with, once the editor was idle after opening); target 20 ms;
//   - scroll: one wheel step down the editor (its first chapter and first
//     topic open) to the end of the frame that shows it, step after step
//     from the top to the end; targets 8 ms median, 16 ms at the 95th
//     percentile;
//   - course details: from asking for the course's details dialog to the
//     end of its first painted frame, for this course and for a course of
//     three chapters.
//
// Prints the median and the slowest of each against its target. Run:
//   build/bench/syllabus_editor/syllabus-editor-bench [--runs N]

#include "common/bench_app.h"
#include "common/figures.h"
#include "common/first_paint.h"
#include "common/large_syllabus.h"
#include "core/json/json.h"
#include "presentation/features/admin/courses/course_details_dialog.h"
#include "presentation/features/admin/courses/course_syllabus_screen.h"
#include "presentation/features/admin/courses/syllabus_editor_model.h"
#include "presentation/features/admin/stores/course_bloc.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"

#include <QApplication>
#include <QDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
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

// The value below which `share` of `values` lie (the nearest rank); 0 for none.
double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t rank = size_t(std::ceil(share * double(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

// One wheel notch down over `viewport`, and the time to the end of the
// frame that shows it (any widget of the page painted); none when nothing was painted.
struct Step {
    double wallMs = 0;
    double cpuMs = 0;
};
std::optional<Step> wheelStep(QWidget* viewport)
{
    QWidget* page = viewport->window();
    FirstPaint painted([page](QObject* object) {
        auto* widget = qobject_cast<QWidget*>(object);
        return widget && (widget == page || page->isAncestorOf(widget));
    });
    const Instant started = Instant::now();
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    if (!painted.waitAwake(1000))
        return std::nullopt;

    return Step{painted.done.wallMsSince(started), painted.done.threadCpuMsSince(started)};
}

// From asking for `course`'s details to the end of the dialog's first frame; the dialog is closed after.
double openDetails(QWidget* host, const CourseRecord& course)
{
    FirstPaint shown([](QObject* painted) { return painted->objectName() == QLatin1String("courseDetailsDialog"); });
    const Instant started = Instant::now();
    (void)CourseDetailsDialog::show(host, course, true);
    (void)shown.waitAwake(60000);
    const double ms = shown.done.wallMsSince(started);
    if (auto* dialog = host->findChild<QDialog*>(QStringLiteral("courseDetailsDialog")))
        dialog->reject();
    QTest::qWait(20);
    return ms;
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

    std::vector<double> open, edit, editCpu, save, scroll, scrollCpu;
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

        model.setExpanded(SyllabusEditorModel::chapterKey(0), true);
        model.setExpanded(SyllabusEditorModel::topicKey(0, 0), true);
        QScrollBar* bar = screen->scrollArea()->verticalScrollBar();
        bar->setValue(0);
        QTest::qWait(50);
        for (int step = 0; step < 400 && bar->value() < bar->maximum(); ++step) {
            if (const std::optional<Step> ms = wheelStep(screen->scrollArea()->viewport())) {
                scroll.push_back(ms->wallMs);
                scrollCpu.push_back(ms->cpuMs);
            }
        }
        delete screen;
    }
    printRow("open to first frame", open, 100);
    printRow("edit to its frame", edit, 16);
    printRow("  of it the UI thread's processor time", editCpu, 16);
    printRow("serialising the tree for a save", save, 20);
    printRow("a wheel step to its frame", scroll, 8);
    std::printf("  95th percentile %.2f ms  target 16 ms  %s\n", percentile(scroll, 0.95), percentile(scroll, 0.95) <= 16 ? "met" : "MISSED");
    printRow("  of it the UI thread's processor time", scrollCpu, 8);
    std::printf("  95th percentile %.2f ms\n", percentile(scrollCpu, 0.95));

    // The course details, of this course and of a small one, over a window of the page's size.
    QWidget host;
    host.resize(1280, 800);
    host.show();
    (void)QTest::qWaitForWindowExposed(&host);
    const CourseRecord large = std::get<CourseLoaded>(store.state()).courses.first();
    const CourseRecord small(*Json::parseObject(
        R"({"id":"c-small","name":"Small course","grade":"Class 8","batchCount":2,"syllabus":[)"
        R"({"title":"Numbers","topics":[{"title":"Integers","subTopics":[{"title":"Signs"}]}]},)"
        R"({"title":"Shapes","topics":[{"title":"Triangles","subTopics":[]}]},{"title":"Data","topics":[]}]})"));
    std::vector<double> detailsLarge, detailsSmall;
    for (int run = 0; run < runs; ++run) {
        detailsLarge.push_back(openDetails(&host, large));
        detailsSmall.push_back(openDetails(&host, small));
    }
    printRow("course details of this course", detailsLarge, 100);
    printRow("course details of three chapters", detailsSmall, 100);
    return 0;
}
