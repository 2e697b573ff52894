// performance-grid-bench: a batch of 500 students and 200 tasks of every
// kind (88,000 assignments, 12 MB of JSON, as the local back-end's large
// batch), served by a scripted server on loopback, offscreen at 1280 x 800:
//
//   - decode plus first frame: from the arrival of the reply (the network
//     layer has the whole body) to the first painted frame of the grid,
//     also as the processor time the UI thread and the whole program used
//     meanwhile (the reply is read and the grid built on a worker thread);
//     target 100 ms;
//   - scroll: one frame after scrolling by a third of a page, down and
//     sideways in turn; target 8 ms a frame;
//   - search keystroke: a key typed into the search field to the end of the
//     grid's repaint; target 16 ms.
//
// Prints the median and the slowest of each against its target. Run:
//   build/bench/performance_grid/performance-grid-bench [--runs N]

#include "app/root_scope.h"
#include "core/app_scope.h"
#include "core/json/json.h"
#include "platform/environment.h"
#include "presentation/features/academic/performances/batch_performances_model.h"
#include "presentation/features/academic/performances/batch_performances_screen.h"
#include "presentation/features/academic/performances/performance_grid.h"
#include "presentation/features/academic/performances/performance_table_model.h"
#include "presentation/features/academic/performances/performance_table_view.h"
#include "providers/auth_provider.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"
#include "widgets/navigation/navigator.h"
#include "widgets/text_field.h"
#include "widgets/theme/app_fonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

namespace {

QElapsedTimer benchClock;

// Processor time: on a machine busy with other work the wall clock also
// counts the time a thread waited for a core. The UI thread's own, and the
// whole program's (the UI thread and the worker that reads the reply).
qint64 cpuNs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}
qint64 uiCpuNs() { return cpuNs(CLOCK_THREAD_CPUTIME_ID); }
qint64 programCpuNs() { return cpuNs(CLOCK_PROCESS_CPUTIME_ID); }

struct Figures {
    std::vector<double> ms;

    double median()
    {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0 : ms[ms.size() / 2];
    }
    double slowest() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

void printRow(const char* what, Figures& figures, double target)
{
    const double median = figures.median();
    std::printf("%-34s %8.2f ms  (slowest %7.2f ms, %zu samples)  target %5.0f ms  %s\n", what, median, figures.slowest(),
                figures.ms.size(), target, median <= target ? "met" : "MISSED");
}

// Notes when the first paint pass of `widget` after `ready` holds is over.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* widget, std::function<bool()> ready) : m_ready(std::move(ready)) { widget->installEventFilter(this); }
    qint64 doneAtNs = 0;
    qint64 doneUiCpuNs = 0;
    qint64 doneProgramCpuNs = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && doneAtNs == 0 && !m_armed && m_ready()) {
            m_armed = true;
            QTimer::singleShot(0, this, [this] {
                doneAtNs = benchClock.nsecsElapsed();
                doneUiCpuNs = uiCpuNs();
                doneProgramCpuNs = programCpuNs();
            });
        }
        return false;
    }

private:
    std::function<bool()> m_ready;
    bool m_armed = false;
};

QByteArray largeBatch(int studentCount, int taskCount)
{
    static const char* const first[] = {"Aarav", "Diya", "Kabir", "Meera", "Rohan", "Isha", "Vihaan", "Anaya", "Arjun", "Sara"};
    static const char* const last[] = {"Sharma", "Iyer", "Khan", "Das", "Patel", "Nair", "Gupta", "Menon", "Rao", "Singh"};
    static const char* const types[] = {"video", "slide", "practice_question", "topic"};
    std::mt19937 random(2026);
    JsonArray students;
    for (int n = 0; n < studentCount; ++n) {
        const QString name = QStringLiteral("%1 %2").arg(QLatin1String(first[n % 10]), QLatin1String(last[(n / 10) % 10]));
        students.append(JsonObject{{QStringLiteral("_id"), QStringLiteral("u-%1").arg(n)},
                                   {QStringLiteral("name"), name},
                                   {QStringLiteral("email"), QStringLiteral("student%1@korvani.test").arg(n)}});
    }
    JsonArray assignments;
    for (int t = 0; t < taskCount; ++t) {
        const QString type = QLatin1String(types[t % 4]);
        const QString title = QStringLiteral("Task %1: linear equations").arg(t + 1);
        for (int n = 0; n < studentCount; ++n) {
            if (random() % 100 < 12)
                continue;
            JsonObject assignment{{QStringLiteral("_id"), QStringLiteral("a-%1-%2").arg(t).arg(n)},
                                  {QStringLiteral("batch"), QStringLiteral("b-1")},
                                  {QStringLiteral("student"), QStringLiteral("u-%1").arg(n)},
                                  {QStringLiteral("itemTitle"), title},
                                  {QStringLiteral("itemType"), type},
                                  {QStringLiteral("status"), random() % 100 < 65 ? QStringLiteral("completed") : QStringLiteral("pending")}};
            if (type == QLatin1String("practice_question")) {
                assignment.insert(QStringLiteral("score"), int(random() % 11));
                assignment.insert(QStringLiteral("totalQuestions"), 10);
            }
            assignments.append(assignment);
        }
    }
    return Json::write(JsonObject{{QStringLiteral("students"), students}, {QStringLiteral("assignments"), assignments}});
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 7;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--runs" && i + 1 < argc)
            runs = qMax(1, QByteArray(argv[i + 1]).toInt());
    }
    AppFonts::load();
    QApplication::setFont(AppFonts::outfit(14));
    benchClock.start();

    const QByteArray reply = largeBatch(500, 200);
    // The two steps of the decoding on their own, without the network and the screen.
    Figures reading, building;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const Result<BatchPerformances> read = BatchPerformances::read(reply);
        reading.ms.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        const PerformanceGrid grid(read.value());
        building.ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    TestHttpServer server;
    server.on(QStringLiteral("POST /api/auth/login"),
              {200, R"({"token":"t","user":{"_id":"t1","id":"t1","name":"Ravi","email":"t@k.test","role":"TUTOR"}})"});
    server.on(QStringLiteral("GET /api/auth/profile"), {200, R"({"id":"t1","name":"Ravi","batches":[]})"});
    server.on(QStringLiteral("GET /api/assignments/batch/b-1/performances"), {200, reply});
    TestEnvironment environment(server.baseUrl());

    QWidget window;
    createRootScope().release()->setParent(&window);
    auto* navigator = new Navigator(new QLabel(QStringLiteral("first page")), &window);
    window.resize(1280, 800);
    navigator->resize(window.size());
    window.show();
    const auto login = AppScope::read<AuthProvider>(&window).login(QStringLiteral("t@k.test"), QStringLiteral("secret"));
    if (!QTest::qWaitFor([&] { return login.isFinished(); }, 10000) || login.result()) {
        std::fprintf(stderr, "cannot sign in to the scripted server\n");
        return 2;
    }

    qint64 arrivedAtNs = 0;
    qint64 arrivedUiCpuNs = 0;
    qint64 arrivedProgramCpuNs = 0;
    QObject::connect(&Environment::instance().network(), &QNetworkAccessManager::finished, &window, [&](QNetworkReply* finished) {
        if (finished->url().path().endsWith(QLatin1String("/performances")))
        {
            arrivedAtNs = benchClock.nsecsElapsed();
            arrivedUiCpuNs = uiCpuNs();
            arrivedProgramCpuNs = programCpuNs();
        }
    });

    const BatchRecord batch(*Json::parseObject(R"({"_id":"b-1","name":"Grade 8 Algebra"})"));
    Figures first, firstUiCpu, firstProgramCpu, decode, scroll, keystroke;
    int rows = 0;
    int columns = 0;
    for (int run = 0; run < runs; ++run) {
        arrivedAtNs = 0;
        auto* screen = new BatchPerformancesScreen(batch);
        PerformanceTableView* grid = screen->grid();
        FirstPaint painted(grid->viewport(), [grid] { return grid->isVisible() && grid->model()->rowCount() > 0; });
        qint64 readAtNs = 0;
        QObject::connect(&screen->model(), &BatchPerformancesModel::changed, screen, [&readAtNs, screen] {
            if (!screen->model().isLoading() && readAtNs == 0)
                readAtNs = benchClock.nsecsElapsed();
        });
        navigator->push(screen);
        if (!QTest::qWaitFor([&] { return painted.doneAtNs != 0; }, 30000) || arrivedAtNs == 0) {
            std::fprintf(stderr, "the grid was never drawn\n");
            return 2;
        }
        first.ms.push_back((painted.doneAtNs - arrivedAtNs) / 1e6);
        firstUiCpu.ms.push_back((painted.doneUiCpuNs - arrivedUiCpuNs) / 1e6);
        firstProgramCpu.ms.push_back((painted.doneProgramCpuNs - arrivedProgramCpuNs) / 1e6);
        if (readAtNs != 0)
            decode.ms.push_back((readAtNs - arrivedAtNs) / 1e6);
        rows = grid->model()->rowCount();
        columns = grid->model()->columnCount();
        QTest::qWait(400);   // the marks have faded in

        for (int step = 0; step < 40; ++step) {
            QScrollBar* bar = step % 2 ? grid->horizontalScrollBar() : grid->verticalScrollBar();
            QElapsedTimer timer;
            timer.start();
            bar->setValue(bar->value() + bar->pageStep() / 3);
            grid->viewport()->repaint();
            scroll.ms.push_back(timer.nsecsElapsed() / 1e6);
        }

        QLineEdit* search = screen->searchField()->lineEdit();
        search->setFocus();
        const QString typed = QStringLiteral("aarav sh");
        for (int pass = 0; pass < 2; ++pass) {
            for (const QChar key : typed) {
                QElapsedTimer timer;
                timer.start();
                QTest::keyClick(search, key.toLatin1());
                grid->viewport()->repaint();
                grid->verticalHeader()->viewport()->repaint();
                keystroke.ms.push_back(timer.nsecsElapsed() / 1e6);
            }
            for (qsizetype n = 0; n < typed.size(); ++n) {
                QElapsedTimer timer;
                timer.start();
                QTest::keyClick(search, Qt::Key_Backspace);
                grid->viewport()->repaint();
                grid->verticalHeader()->viewport()->repaint();
                keystroke.ms.push_back(timer.nsecsElapsed() / 1e6);
            }
        }
        navigator->pop();
        QCoreApplication::processEvents();
    }

    std::printf("performance grid: %d students x %d tasks, %.1f MB reply (1280 x 800, offscreen)\n", rows, columns,
                reply.size() / 1e6);
    printRow("decode plus first frame", first, 100);
    std::printf("  processor time of the UI thread         %8.2f ms\n", firstUiCpu.median());
    std::printf("  processor time of the whole program     %8.2f ms\n", firstProgramCpu.median());
    std::printf("  of which reading the reply and the grid %8.2f ms\n", decode.median());
    std::printf("  reading the reply alone                 %8.2f ms\n", reading.median());
    std::printf("  building the grid alone                 %8.2f ms\n", building.median());
    printRow("scroll frame", scroll, 8);
    printRow("search keystroke", keystroke, 16);
    return 0;
}
