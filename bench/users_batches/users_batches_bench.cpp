// users-batches-bench: the administration's long lists against the local
// back-end, offscreen, window 1280 x 800:
//
//   - students: the Students tab over 10,000 student accounts
//     (KORVANI_DEV_LARGE_USERS=STUDENT), scrolled to the end 96 pixels a
//     frame while the pages of 20 come in. A scroll frame is the scroll and
//     the repaint of the list (the pass of the event loop before it is
//     printed apart); a frame in which a page arrived counts as a page
//     appended: the pass that read its reply and added its rows, and the
//     repaint;
//   - batches: the batches tab over 500 more batches (KORVANI_DEV_MANY_BATCHES=1):
//     from the arrival of the batches' reply to the first painted frame with
//     cards, and a keystroke into the search (key press to the repainted list);
//     from the click: from choosing the tab to that frame, the four requests
//     and their transfers included, and the longest pause of the window's
//     thread meanwhile ("from-click batches content_ms=<n>
//     longest_pause_ms=<n>"; targets 300 ms and 100 ms);
//   - a wheel step: one notch of the mouse wheel over the batches and over
//     the 10,000 students, to the repainted list (targets 8 ms at the
//     median, 16 ms for 19 in 20);
//   - enrolment: the enrolment dialog over 100,000 students in no batch (a
//     scripted server on loopback answers GET "/users"): opening it (the
//     candidates worked out, the dialog made, shown and painted) and each
//     keystroke of a search typed, taken back, typed to nothing and taken
//     back again (key press to the repainted list), with the process's peak
//     resident memory.
//
// Prints the median and the slowest of each against its target. Run:
//   build/bench/users_batches/users-batches-bench [--runs N] [--students N] [--students-only]
//                                                [--candidates N] [--enrolment-only]
// (--students stops scrolling once that many accounts are in the list;
// --candidates sets the enrolment's students, 100,000 by default.)

#include "common/bench_app.h"
#include "common/bench_window.h"
#include "common/figures.h"
#include "common/first_paint.h"
#include "common/from_click.h"
#include "common/wheel_step.h"
#include "common/local_backend.h"
#include "presentation/features/admin/batches/batches_tab.h"
#include "presentation/features/admin/batches/batches_tab_model.h"
#include "presentation/features/admin/batches/people_checklist.h"
#include "presentation/features/admin/batches/people_checklist.h"
#include "presentation/features/admin/batches/student_dialogs.h"
#include "presentation/features/admin/stores/batch_bloc.h"
#include "presentation/features/admin/home/admin_console_screen.h"
#include "presentation/features/admin/stores/user_bloc.h"
#include "presentation/features/admin/users/user_role_list.h"
#include "presentation/features/admin/users/user_rows.h"
#include "presentation/features/admin/users/users_tab.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"
#include "widgets/text_field.h"
#include "widgets/card_list/card_list_view.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

void printListRow(const char* what, const std::vector<double>& ms, double target, bool slowestCounts)
{
    const double middle = median(ms);
    const double judged = slowestCounts ? slowest(ms) : middle;
    // The time 19 frames in 20 stay within.
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const double p95 = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, size_t(double(sorted.size()) * 0.95))];
    std::printf("%-42s %7.2f ms  (19 in 20 %6.2f, slowest %7.2f ms, %zu)  target %3.0f ms%s  %s\n", what, middle, p95, slowest(ms),
                ms.size(), target, slowestCounts ? " each" : "", judged <= target ? "met" : "MISSED");
}

// The local back-end with `environment` and a window signed in to it as the
// administrator; null, said on stderr, when either fails.
struct AdminSession {
    std::unique_ptr<DevServer> server;
    std::unique_ptr<TestEnvironment> environment;
    std::unique_ptr<BenchWindow> window;
};

std::unique_ptr<AdminSession> signInAsAdministrator(const QHash<QString, QString>& environment)
{
    auto session = std::make_unique<AdminSession>();
    session->server = startLocalBackend(environment);
    if (!session->server)
        return nullptr;
    session->environment = std::make_unique<TestEnvironment>(session->server->baseUrl());
    session->window = std::make_unique<BenchWindow>();
    if (!session->window->signIn(QStringLiteral("admin@korvani.test"), QStringLiteral("admin123")))
        return nullptr;
    return session;
}

int studentsBench(qsizetype upTo)
{
    const auto session = signInAsAdministrator({{QStringLiteral("KORVANI_DEV_LARGE_USERS"), QStringLiteral("STUDENT")}});
    if (!session)
        return 2;
    auto* console = new AdminConsoleScreen;
    session->window->navigator().push(console);
    console->showTab(AdminConsoleScreen::users);
    UsersTab* tab = nullptr;
    if (!QTest::qWaitFor([&] { return (tab = console->findChild<UsersTab*>()) && tab->roleList() && tab->roleList()->isVisible(); }, 10000)) {
        std::fprintf(stderr, "the users page never came\n");
        return 2;
    }
    UserRoleList* list = tab->roleList();
    UserListModel* rows = list->rows();
    QScrollBar* bar = list->list()->verticalScrollBar();
    if (!QTest::qWaitFor([&] { return !rows->users().isEmpty(); }, 10000)) {
        std::fprintf(stderr, "the first page never came\n");
        return 2;
    }

    std::vector<double> scroll, appended, passes;
    qsizetype known = rows->users().size();
    QElapsedTimer whole;
    whole.start();
    while (whole.elapsed() < 300000) {
        QElapsedTimer frame;
        frame.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const double eventsMs = frame.nsecsElapsed() / 1e6;
        const qsizetype now = rows->users().size();
        const int before = bar->value();
        QElapsedTimer painting;
        painting.start();
        bar->setValue(before + 96);
        list->list()->viewport()->repaint();
        const double paintMs = painting.nsecsElapsed() / 1e6;
        if (now > known) {
            appended.push_back(eventsMs + paintMs);
        } else if (bar->value() != before) {
            scroll.push_back(paintMs);
            passes.push_back(eventsMs);
        }
        known = now;
        const auto* loaded = std::get_if<UserLoaded>(&list->bloc().state());
        if ((bar->value() == bar->maximum() && loaded && !loaded->hasMore) || now >= upTo)
            break;
        QThread::usleep(200);
    }
    std::printf("the Students tab: %lld accounts paged in by scrolling in %.1f s (%d pages), window 1280x800, offscreen\n",
                qlonglong(rows->users().size()), whole.elapsed() / 1000.0, list->page());
    printListRow("scroll frame (96 px): scroll and repaint", scroll, 8, true);
    printListRow("  the event loop's pass before it", passes, 8, true);
    printListRow("frame appending a page of 20", appended, 16, true);
    // The whole list loaded: a notch of the wheel at a time, back up.
    std::vector<double> wheel;
    for (int step = 0; step < 120; ++step)
        wheel.push_back(wheelStep(*list->list(), 1));
    printFrameRow("students: wheel step -> repainted list", wheel, 8, 16, 42);
    return rows->users().size() >= std::min<qsizetype>(upTo, 10000) ? 0 : 1;
}

int batchesBench(int runs)
{
    const auto session = signInAsAdministrator({{QStringLiteral("KORVANI_DEV_MANY_BATCHES"), QStringLiteral("1")}});
    if (!session)
        return 2;
    Navigator& navigator = session->window->navigator();
    ReplyArrival arrived(QStringLiteral("/batches"));

    std::vector<double> first, keys, wheel;
    FromClick fromClick("batches");
    qsizetype shown = 0;
    for (int run = 0; run < runs; ++run) {
        arrived.reset();
        auto* console = new AdminConsoleScreen;
        navigator.push(console);
        QTest::qWait(300);   // the console's own page has loaded
        fromClick.start();
        console->showTab(AdminConsoleScreen::batches);
        BatchesTab* tab = nullptr;
        FirstPaint painted([console, &tab](QObject* widget) {
            if (!tab && !(tab = console->findChild<BatchesTab*>()))
                return false;
            return widget == tab->list()->viewport() && tab->list()->isVisible() && tab->list()->model()->rowCount() > 400;
        });
        if (!fromClick.finish(painted) || !arrived.at.isSet()) {
            std::fprintf(stderr, "the batches were never drawn\n");
            return 2;
        }
        first.push_back(painted.done.wallMsSince(arrived.at));
        shown = tab->model()->batches().size();

        for (int step = 0; step < 60; ++step)
            wheel.push_back(wheelStep(*tab->list(), -1));
        tab->list()->verticalScrollBar()->setValue(0);

        // Typing a search and taking it back, a key at a time.
        QLineEdit* search = tab->searchField();
        search->setFocus();
        const auto keyTime = [&](auto press) {
            QElapsedTimer timer;
            timer.start();
            press();
            tab->list()->viewport()->repaint();
            keys.push_back(timer.nsecsElapsed() / 1e6);
            QCoreApplication::processEvents();
        };
        for (const char key : QByteArray("batch 4")) {
            if (key)
                keyTime([&] { QTest::keyClick(search, key); });
        }
        for (int n = 0; n < 7; ++n)
            keyTime([&] { QTest::keyClick(search, Qt::Key_Backspace); });
        navigator.pop();
        QCoreApplication::processEvents();
    }
    std::printf("the batches tab with %lld batches, window 1280x800, offscreen\n", qlonglong(shown));
    printListRow("reply arrived -> first frame", first, 100, false);
    printListRow("search keystroke -> repainted list", keys, 16, false);
    printFrameRow("wheel step -> repainted list", wheel, 8, 16, 42);
    fromClick.print();
    return 0;
}

// A line of /proc/self/status in megabytes ("VmHWM": the peak resident memory).
double statusMb(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

// GET "/users" with `count` students (of assorted names) and two tutors.
QByteArray manyStudents(qsizetype count)
{
    static const char* const given[] = {"Asha", "Dev", "Meera", "Ravi", "Kabir", "Anaya", "Ishan", "Zara", "Vikram", "Leela",
                                        "Arjun", "Nisha", "Rohan", "Tara", "Sameer", "Priya", "Kiran", "Neel", "Diya", "Omar"};
    static const char* const family[] = {"Iyer", "Sharma", "Khan", "Patel", "Rao", "Mehta", "Das", "Nair", "Bose", "Singh",
                                         "Gupta", "Joshi", "Reddy", "Kapoor", "Menon", "Verma", "Pillai", "Sethi", "Ghosh", "Kulkarni"};
    QByteArray body = R"([{"_id":"t-1","id":"t-1","name":"Tutor One","role":"TUTOR"})";
    for (qsizetype n = 0; n < count; ++n) {
        const QByteArray id = "s-" + QByteArray::number(n);
        body += R"(,{"_id":")" + id + R"(","id":")" + id + R"(","name":")" + given[n % 20] + ' ' + family[(n / 20) % 20] + ' ' +
                QByteArray::number(n) + R"(","email":"student)" + QByteArray::number(n) + R"(@korvani.test","role":"STUDENT"})";
    }
    return body + ']';
}

int enrolmentBench(int runs, qsizetype count)
{
    TestHttpServer server;
    server.on(QStringLiteral("GET /api/users"), {200, manyStudents(count)});
    server.on(QStringLiteral("GET /api/courses"), {200, "[]"});
    server.on(QStringLiteral("GET /api/batch-categories"), {200, "[]"});
    server.on(QStringLiteral("GET /api/batches"), {200, R"([{"_id":"b-1","id":"b-1","name":"Olympiad Squad","students":[]}])"});
    TestEnvironment environment(server.baseUrl());
    BenchWindow window;
    BatchBloc store;
    BatchesTabModel model(store);
    model.fetchData();
    if (!QTest::qWaitFor([&] { return !model.isBusy() && model.students().size() == count && !model.batches().isEmpty(); }, 60000)) {
        std::fprintf(stderr, "the students never came\n");
        return 2;
    }
    const double loadedMb = statusMb("VmRSS");

    std::vector<double> opened, keys;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer opening;
        opening.start();
        auto* dialog = new EnrolStudentsDialog(model.batches().first().name().value_or(QString()),
                                               new PeopleChecklistModel(model.enrolmentCandidates()), &window.widget());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        dialog->list()->viewport()->repaint();
        opened.push_back(opening.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();

        QLineEdit* search = dialog->searchField()->lineEdit();
        search->setFocus();
        const auto keyTime = [&](auto press) {
            QElapsedTimer timer;
            timer.start();
            press();
            dialog->list()->viewport()->repaint();
            keys.push_back(timer.nsecsElapsed() / 1e6);
            QCoreApplication::processEvents();
        };
        // Narrowing, widening back to every student, to nothing and back.
        for (const QByteArray& typed : {QByteArray("meera 12"), QByteArray("zzz")}) {
            for (const char key : typed)
                keyTime([&] { QTest::keyClick(search, key); });
            for (qsizetype n = 0; n < typed.size(); ++n)
                keyTime([&] { QTest::keyClick(search, Qt::Key_Backspace); });
        }
        if (dialog->candidates()->rowCount() != count) {
            std::fprintf(stderr, "the search did not come back to every student\n");
            return 2;
        }
        dialog->close();
        QCoreApplication::processEvents();
    }
    std::printf("the enrolment dialog over %lld students in no batch, offscreen\n", qlonglong(count));
    printListRow("open: candidates, dialog, first frame", opened, 200, true);
    printListRow("search keystroke -> repainted list", keys, 200, true);
    const double peakMb = statusMb("VmHWM");
    std::printf("%-42s %7.0f MB  (after loading the students %.0f MB)  target 400 MB  %s\n", "peak resident memory", peakMb, loadedMb,
                peakMb <= 400 ? "met" : "MISSED");
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    BenchApp::preferOffscreen();
    QApplication app(argc, argv);
    const int runs = BenchApp::runsOption(argc, argv, 7);
    const qsizetype students = BenchApp::numberOption(argc, argv, "--students", 20000, 20);
    const bool onlyStudents = BenchApp::hasOption(argc, argv, "--students-only");
    const bool onlyEnrolment = BenchApp::hasOption(argc, argv, "--enrolment-only");
    const qsizetype candidates = BenchApp::numberOption(argc, argv, "--candidates", 100000, 1);
    BenchApp::useApplicationFonts();
    if (onlyEnrolment)
        return enrolmentBench(runs, candidates);
    const int studentsResult = studentsBench(students);
    const int batchesResult = onlyStudents ? 0 : batchesBench(runs);
    const int enrolmentResult = onlyStudents ? 0 : enrolmentBench(runs, candidates);
    return std::max({studentsResult, batchesResult, enrolmentResult});
}
