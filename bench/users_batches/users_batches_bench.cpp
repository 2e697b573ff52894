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
//     cards, and a keystroke into the search (key press to the repainted list).
//
// Prints the median and the slowest of each against its target. Run:
//   build/bench/users_batches/users-batches-bench [--runs N] [--students N] [--students-only]
// (--students stops scrolling once that many accounts are in the list.)

#include "app/root_scope.h"
#include "common/median.h"
#include "core/app_scope.h"
#include "platform/environment.h"
#include "presentation/features/admin/batches/batches_tab.h"
#include "presentation/features/admin/batches/batches_tab_model.h"
#include "presentation/features/admin/home/admin_console_screen.h"
#include "presentation/features/admin/stores/user_bloc.h"
#include "presentation/features/admin/users/user_role_list.h"
#include "presentation/features/admin/users/user_rows.h"
#include "presentation/features/admin/users/users_tab.h"
#include "providers/auth_provider.h"
#include "support/dev_server.h"
#include "support/test_environment.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_fonts.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

QElapsedTimer benchClock;

// Notes when `widget` has painted, once `ready` holds: the time the paint pass ends.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* widget, std::function<bool()> ready) : m_ready(std::move(ready)) { widget->installEventFilter(this); }
    qint64 doneAtNs = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && doneAtNs == 0 && !m_armed && m_ready()) {
            m_armed = true;
            QTimer::singleShot(0, this, [this] { doneAtNs = benchClock.nsecsElapsed(); });
        }
        return false;
    }

private:
    std::function<bool()> m_ready;
    bool m_armed = false;
};

void printRow(const char* what, const std::vector<double>& ms, double target, bool slowestCounts)
{
    const double middle = median(ms);
    const double slowest = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
    const double judged = slowestCounts ? slowest : middle;
    // The time 19 frames in 20 stay within.
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const double p95 = sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, size_t(double(sorted.size()) * 0.95))];
    std::printf("%-42s %7.2f ms  (19 in 20 %6.2f, slowest %7.2f ms, %zu)  target %3.0f ms%s  %s\n", what, middle, p95, slowest,
                ms.size(), target, slowestCounts ? " each" : "", judged <= target ? "met" : "MISSED");
}

// A window with the root holders, signed in as the administrator, or null.
struct Host {
    QWidget window;
    Navigator* navigator = nullptr;
};

std::unique_ptr<Host> openHost()
{
    auto host = std::make_unique<Host>();
    createRootScope().release()->setParent(&host->window);
    host->navigator = new Navigator(new QLabel(QStringLiteral("first page")), &host->window);
    host->window.resize(1280, 800);
    host->navigator->resize(host->window.size());
    host->window.show();
    const auto login = AppScope::read<AuthProvider>(&host->window).login(QStringLiteral("admin@korvani.test"), QStringLiteral("admin123"));
    if (!QTest::qWaitFor([&] { return login.isFinished(); }, 10000) || login.result())
        return nullptr;
    return host;
}

int studentsBench(qsizetype upTo)
{
    DevServer server({{QStringLiteral("KORVANI_DEV_LARGE_USERS"), QStringLiteral("STUDENT")}});
    if (!server.isRunning()) {
        std::fprintf(stderr, "the local back-end did not start:\n%s\n", qPrintable(server.output()));
        return 2;
    }
    TestEnvironment environment(server.baseUrl());
    const std::unique_ptr<Host> host = openHost();
    if (!host) {
        std::fprintf(stderr, "cannot sign in to the local back-end\n");
        return 2;
    }
    auto* console = new AdminConsoleScreen;
    host->navigator->push(console);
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
    printRow("scroll frame (96 px): scroll and repaint", scroll, 8, true);
    printRow("  the event loop's pass before it", passes, 8, true);
    printRow("frame appending a page of 20", appended, 16, true);
    return rows->users().size() >= std::min<qsizetype>(upTo, 10000) ? 0 : 1;
}

int batchesBench(int runs)
{
    DevServer server({{QStringLiteral("KORVANI_DEV_MANY_BATCHES"), QStringLiteral("1")}});
    if (!server.isRunning()) {
        std::fprintf(stderr, "the local back-end did not start:\n%s\n", qPrintable(server.output()));
        return 2;
    }
    TestEnvironment environment(server.baseUrl());
    const std::unique_ptr<Host> host = openHost();
    if (!host) {
        std::fprintf(stderr, "cannot sign in to the local back-end\n");
        return 2;
    }
    qint64 arrivedAtNs = 0;
    QObject::connect(&Environment::instance().network(), &QNetworkAccessManager::finished, &host->window, [&](QNetworkReply* reply) {
        if (reply->url().path().endsWith(QStringLiteral("/batches")))
            arrivedAtNs = benchClock.nsecsElapsed();
    });

    std::vector<double> first, keys;
    qsizetype shown = 0;
    for (int run = 0; run < runs; ++run) {
        arrivedAtNs = 0;
        auto* console = new AdminConsoleScreen;
        host->navigator->push(console);
        console->showTab(AdminConsoleScreen::batches);
        BatchesTab* tab = nullptr;
        if (!QTest::qWaitFor([&] { return (tab = console->findChild<BatchesTab*>()) && tab->isVisible() && tab->model(); }, 10000)) {
            std::fprintf(stderr, "the batches page never came\n");
            return 2;
        }
        FirstPaint painted(tab->list()->viewport(), [tab] { return tab->list()->isVisible() && tab->list()->model()->rowCount() > 400; });
        if (!QTest::qWaitFor([&] { return painted.doneAtNs != 0; }, 30000) || arrivedAtNs == 0) {
            std::fprintf(stderr, "the batches were never drawn\n");
            return 2;
        }
        first.push_back((painted.doneAtNs - arrivedAtNs) / 1e6);
        shown = tab->model()->batches().size();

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
        host->navigator->pop();
        QCoreApplication::processEvents();
    }
    std::printf("the batches tab with %lld batches, window 1280x800, offscreen\n", qlonglong(shown));
    printRow("reply arrived -> first frame", first, 100, false);
    printRow("search keystroke -> repainted list", keys, 16, false);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 7;
    qsizetype students = 20000;
    bool onlyStudents = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--runs" && i + 1 < argc)
            runs = qMax(1, QByteArray(argv[i + 1]).toInt());
        if (QByteArray(argv[i]) == "--students" && i + 1 < argc)
            students = qMax(20, QByteArray(argv[i + 1]).toInt());
        if (QByteArray(argv[i]) == "--students-only")
            onlyStudents = true;
    }
    AppFonts::load();
    QApplication::setFont(AppFonts::outfit(14));
    benchClock.start();
    const int studentsResult = studentsBench(students);
    const int batchesResult = onlyStudents ? 0 : batchesBench(runs);
    return std::max(studentsResult, batchesResult);
}
