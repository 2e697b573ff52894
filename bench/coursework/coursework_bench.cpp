// coursework-bench: the learning path of a course with 50 chapters of 10
// topics of 5 sub-topics each (3,050 nodes, each with a video, a slide and a
// practice question), and the student's assignments with 500 cards, served
// by a scripted server on loopback, offscreen at 1280 x 800:
//
//   - learning path, first frame: from the arrival of the course's reply
//     (the network layer has the whole body) to the first painted frame
//     with the chapter cards; target 50 ms;
//   - learning path, expanding a chapter: a click on a chapter's row to the
//     end of the repaint that shows its topics; target 16 ms;
//   - assignments, first frame: from the arrival of the list to the first
//     painted frame with cards; target 100 ms;
//   - assignments, scroll: one frame after scrolling by a third of a page;
//     target 8 ms a frame.
//
// Prints the median and the slowest of each against its target. Run:
//   build/bench/coursework/coursework-bench [--runs N]

#include "app/root_scope.h"
#include "core/app_scope.h"
#include "core/json/json.h"
#include "platform/environment.h"
#include "presentation/features/academic/assignments/student_assignments_screen.h"
#include "presentation/features/academic/learning_path/learning_path_model.h"
#include "presentation/features/academic/learning_path/student_learning_path_screen.h"
#include "presentation/features/academic/learning_path/syllabus_node_row.h"
#include "presentation/features/academic/learning_path/syllabus_tree.h"
#include "providers/auth_provider.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_fonts.h"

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

namespace {

QElapsedTimer benchClock;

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
    std::printf("%-38s %8.2f ms  (slowest %7.2f ms, %zu runs)  target %5.0f ms  %s\n", what, median, figures.slowest(),
                figures.ms.size(), target, median <= target ? "met" : "MISSED");
}

// Notes when the first paint pass of `widget` after `ready` holds is over.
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

JsonObject practiceQuestion(int n)
{
    return {{QStringLiteral("_id"), QStringLiteral("q%1").arg(n)},
            {QStringLiteral("type"), QStringLiteral("MCQ_SINGLE")},
            {QStringLiteral("text"), QStringLiteral("What is %1 + 1?").arg(n)},
            {QStringLiteral("options"), JsonArray{JsonObject{{QStringLiteral("text"), QStringLiteral("1")}},
                                                  JsonObject{{QStringLiteral("text"), QStringLiteral("2")}}}},
            {QStringLiteral("correctAnswers"), JsonArray{QStringLiteral("1")}},
            {QStringLiteral("isClasswork"), n % 7 == 0}};
}

JsonObject nodeOf(const QString& title, int n)
{
    return {{QStringLiteral("title"), title},
            {QStringLiteral("videos"), JsonArray{JsonObject{{QStringLiteral("title"), title},
                                                            {QStringLiteral("url"), QStringLiteral("https://youtu.be/AbCdEfGhIjK")}}}},
            {QStringLiteral("slides"), JsonArray{JsonObject{{QStringLiteral("title"), title},
                                                            {QStringLiteral("content"), QStringLiteral("Notes on ") + title}}}},
            {QStringLiteral("practiceQuestions"), JsonArray{practiceQuestion(n)}}};
}

QByteArray largeCourse()
{
    JsonArray chapters;
    int n = 0;
    for (int c = 0; c < 50; ++c) {
        JsonArray topics;
        for (int t = 0; t < 10; ++t) {
            JsonArray subTopics;
            for (int s = 0; s < 5; ++s)
                subTopics.append(nodeOf(QStringLiteral("Sub-topic %1.%2.%3").arg(c + 1).arg(t + 1).arg(s + 1), n++));
            JsonObject topic = nodeOf(QStringLiteral("Topic %1.%2").arg(c + 1).arg(t + 1), n++);
            topic.insert(QStringLiteral("subTopics"), subTopics);
            topics.append(topic);
        }
        JsonObject chapter = nodeOf(QStringLiteral("Chapter %1: Equations and their graphs").arg(c + 1), n++);
        chapter.insert(QStringLiteral("topics"), topics);
        chapters.append(chapter);
    }
    return Json::write(JsonObject{{QStringLiteral("_id"), QStringLiteral("c-big")},
                                  {QStringLiteral("id"), QStringLiteral("c-big")},
                                  {QStringLiteral("name"), QStringLiteral("Large course")},
                                  {QStringLiteral("syllabus"), chapters}});
}

QByteArray manyAssignments()
{
    const QStringList types{QStringLiteral("video"), QStringLiteral("slide"), QStringLiteral("practice_question"),
                            QStringLiteral("topic")};
    JsonArray list;
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < 500; ++i) {
        JsonObject assignment{{QStringLiteral("_id"), QStringLiteral("a%1").arg(i)},
                              {QStringLiteral("batch"), QStringLiteral("b-1")},
                              {QStringLiteral("student"), JsonValue(nullptr)},
                              {QStringLiteral("itemType"), types.at(i % 4)},
                              {QStringLiteral("itemTitle"), QStringLiteral("Assignment %1: linear equations").arg(i + 1)},
                              {QStringLiteral("itemData"), nodeOf(QStringLiteral("Topic %1").arg(i), i)},
                              {QStringLiteral("dueDate"), now.addDays(i % 30 - 10).toString(Qt::ISODateWithMs)},
                              {QStringLiteral("status"), i % 5 == 0 ? QStringLiteral("completed") : QStringLiteral("pending")}};
        list.append(assignment);
    }
    return Json::write(list);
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

    TestHttpServer server;
    server.on(QStringLiteral("POST /api/auth/login"),
              {200, R"({"token":"t","user":{"_id":"s1","id":"s1","name":"Asha","email":"s@k.test","role":"STUDENT"}})"});
    server.on(QStringLiteral("GET /api/auth/profile"), {200, R"({"id":"s1","name":"Asha","batches":[]})"});
    server.on(QStringLiteral("GET /api/courses/c-big"), {200, largeCourse()});
    server.on(QStringLiteral("GET /api/assignments/student/s1"), {200, manyAssignments()});
    TestEnvironment environment(server.baseUrl());

    QWidget window;
    createRootScope().release()->setParent(&window);
    auto* navigator = new Navigator(new QLabel(QStringLiteral("first page")), &window);
    window.resize(1280, 800);
    navigator->resize(window.size());
    window.show();
    const auto login = AppScope::read<AuthProvider>(&window).login(QStringLiteral("s@k.test"), QStringLiteral("secret"));
    if (!QTest::qWaitFor([&] { return login.isFinished(); }, 10000) || login.result()) {
        std::fprintf(stderr, "cannot sign in to the scripted server\n");
        return 2;
    }

    qint64 arrivedAtNs = 0;
    QString watchedPath;
    QObject::connect(&Environment::instance().network(), &QNetworkAccessManager::finished, &window, [&](QNetworkReply* reply) {
        if (reply->url().path().contains(watchedPath))
            arrivedAtNs = benchClock.nsecsElapsed();
    });

    // The learning path.
    const BatchRecord batch(*Json::parseObject(R"({"_id":"b-1","name":"Grade 8","course":{"id":"c-big"}})"));
    Figures pathFirst, pathRead, expand;
    watchedPath = QStringLiteral("/courses/");
    for (int run = 0; run < runs; ++run) {
        arrivedAtNs = 0;
        auto* screen = new StudentLearningPathScreen(batch);
        SyllabusTree* tree = screen->tree();
        FirstPaint painted(tree, [tree] { return tree->isVisible() && tree->chapterCount() > 0; });
        navigator->push(screen);
        qint64 readAtNs = 0;
        if (LearningPathModel* model = screen->model()) {
            QObject::connect(model, &LearningPathModel::changed, screen, [&readAtNs, model] {
                if (!model->isLoading() && readAtNs == 0)
                    readAtNs = benchClock.nsecsElapsed();
            });
        }
        if (!QTest::qWaitFor([&] { return painted.doneAtNs != 0; }, 30000) || arrivedAtNs == 0) {
            std::fprintf(stderr, "the learning path was never drawn\n");
            return 2;
        }
        pathFirst.ms.push_back((painted.doneAtNs - arrivedAtNs) / 1e6);
        if (readAtNs != 0)
            pathRead.ms.push_back((readAtNs - arrivedAtNs) / 1e6);
        QTest::qWait(1000);   // the entrance is over
        for (int chapter = 0; chapter < 5; ++chapter) {
            SyllabusNodeRow* row = screen->tree()->rowAt({chapter});
            QElapsedTimer timer;
            timer.start();
            QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(40, row->height() / 2));
            window.repaint();
            expand.ms.push_back(timer.nsecsElapsed() / 1e6);
            QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(40, row->height() / 2));
            QCoreApplication::processEvents();
        }
        navigator->pop();
        QCoreApplication::processEvents();
    }

    // The student's assignments.
    Figures listFirst, scroll;
    watchedPath = QStringLiteral("/assignments/student/");
    for (int run = 0; run < runs; ++run) {
        arrivedAtNs = 0;
        auto* screen = new StudentAssignmentsScreen(false);
        CardListView* list = screen->list();
        FirstPaint painted(list->viewport(), [list] { return list->isVisible() && list->model()->rowCount() > 0; });
        navigator->push(screen);
        if (!QTest::qWaitFor([&] { return painted.doneAtNs != 0; }, 30000) || arrivedAtNs == 0) {
            std::fprintf(stderr, "the assignments were never drawn\n");
            return 2;
        }
        listFirst.ms.push_back((painted.doneAtNs - arrivedAtNs) / 1e6);
        QTest::qWait(800);   // the first cards have come in
        QScrollBar* bar = list->verticalScrollBar();
        for (int step = 0; step < 30; ++step) {
            QElapsedTimer timer;
            timer.start();
            bar->setValue(bar->value() + bar->pageStep() / 3);
            list->viewport()->repaint();
            scroll.ms.push_back(timer.nsecsElapsed() / 1e6);
        }
        navigator->pop();
        QCoreApplication::processEvents();
    }

    std::printf("learning path: 50 chapters x 10 topics x 5 sub-topics; assignments: 500 cards (1280 x 800, offscreen)\n");
    printRow("learning path, first frame", pathFirst, 50);
    std::printf("  of which reading the reply into records  %8.2f ms\n", pathRead.median());
    printRow("learning path, expanding a chapter", expand, 16);
    printRow("assignments, first frame", listFirst, 100);
    printRow("assignments, scroll frame", scroll, 8);
    return 0;
}
