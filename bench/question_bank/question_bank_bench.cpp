// question-bank-bench: the question bank with 5,000 questions in one course
// and the assessments manager with 5,000 questions in one grade, against the
// local back-end (KORVANI_DEV_LARGE_BANK=1, KORVANI_DEV_LARGE_GRADE=1), offscreen:
//
//   - first frame: from the arrival of the questions' reply (the network
//     layer has the whole body) to the list's first painted frame with cards,
//     in wall time and in the main thread's processor time, and apart: until
//     the store holds the records and the screen has set its list, then until
//     the frame is painted; and reading the same reply into records alone
//     (and reading a field of every record after it, for comparison);
//   - scroll: one frame after scrolling the list by a page;
//   - filter (bank): choosing a chapter or topic filter, to the repainted list;
//   - expand (manager): opening a card, to the repainted list.
//
// Before those, without the back-end: the bulk upload's parser on texts of
// 100,000 lines, one question with 100,000 options and 10,000 questions of
// ten lines (the median of 3 parses). Target: in proportion to the length,
// within 200 ms each.
//
// `--bulk-only` stops after the parser.
//
// Prints the median and the slowest of each against its target. Run:
//   build/bench/question_bank/question-bank-bench [--runs N]

#include "app/root_scope.h"
#include "core/app_scope.h"
#include "platform/environment.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_fonts.h"
#include "presentation/features/exams/question_bank/bulk_question_parser.h"
#include "presentation/features/exams/question_bank/question_bank_bloc.h"
#include "presentation/features/exams/question_bank/question_bank_screen.h"
#include "presentation/features/exams/question_management/assessment_management_bloc.h"
#include "presentation/features/exams/question_management/assessment_question_management_screen.h"
#include "widgets/card_list/card_list_view.h"
#include "providers/auth_provider.h"
#include "services/api_reply.h"
#include "services/api_service.h"
#include "support/dev_server.h"
#include "support/test_environment.h"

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
#include <ctime>
#include <vector>

namespace {

struct Figures {
    std::vector<double> ms;

    double median()
    {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0 : ms[ms.size() / 2];
    }
    double slowest() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

// The main thread's processor time, ns.
qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Watches a widget for its first paint once `ready` holds, and notes the time
// (and the main thread's processor time) when that paint pass is over.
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
            // Queued behind the paint pass that is starting now.
            QTimer::singleShot(0, this, [this] {
                doneAtNs = clock.nsecsElapsed();
                doneAtCpuNs = threadCpuNs();
            });
        }
        return false;
    }

public:
    static inline QElapsedTimer clock;

private:
    std::function<bool()> m_ready;
    bool m_armed = false;
};

void printRow(const char* what, Figures& figures, double target)
{
    const double median = figures.median();
    std::printf("%-34s %8.2f ms  (slowest %7.2f ms, %zu runs)  target %5.0f ms  %s\n", what, median, figures.slowest(),
                figures.ms.size(), target, median <= target ? "met" : "MISSED");
}

// The body of GET `path` (with the signed-in token), read once.
QByteArray bodyOf(const QString& path)
{
    const Task<ApiResponse> call = ApiService::get(path);
    if (!QTest::qWaitFor([&] { return call.isFinished(); }, 30000))
        return {};
    return call.result().body;
}

// Reads `body` into records of R `runs` times: the median time of the read alone, and of the read followed by
// reading a field of every record (what whole-list work would add).
template <typename R, typename Touch>
void timeReading(const QByteArray& body, int runs, Figures& read, Figures& readAll, Touch touch)
{
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const ApiResult<QList<R>> records = ApiReply::list<R>(ApiResponse{200, body, {}, "application/json"}, ReplyRules::expecting({200}));
        read.ms.push_back(timer.nsecsElapsed() / 1e6);
        qsizetype seen = 0;
        for (const R& record : records.value())
            seen += touch(record);
        readAll.ms.push_back(timer.nsecsElapsed() / 1e6);
        if (seen < 0)
            std::printf("?");
    }
}

void bulkParser()
{
    QString oneQuestion = QStringLiteral("[TYPE] MCQ_MULTI\n[QUESTION] Which?\n");
    for (int i = 0; i < 100000; ++i)
        oneQuestion += QStringLiteral("[OPTION] choice %1\n").arg(i);
    QString manyQuestions;
    for (int i = 0; i < 10000; ++i)
        manyQuestions += QStringLiteral("[TYPE] MCQ_SINGLE\n[MARKS] 2\n[QUESTION] What is %1 + 1?\n[OPTION] 1\n[OPTION] 2\n"
                                        "[OPTION] 3\n[OPTION] 4\n[OPTION] 5\n[ANSWER] 2\n---\n").arg(i);
    const BulkQuestionText::Filing filing{QStringLiteral("c-1"), QString(), QString()};
    std::printf("bulk upload parser, median of 3 parses\n");
    for (const auto& [name, text] : {std::pair{"one question, 100,000 options", &oneQuestion},
                                     std::pair{"10,000 questions of 10 lines", &manyQuestions}}) {
        Figures figures;
        qsizetype count = 0;
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer timer;
            timer.start();
            count = BulkQuestionText::parse(*text, filing).size();
            figures.ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        std::printf("  %-32s %9.1f ms   (%lld questions)\n", name, figures.median(), static_cast<long long>(count));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 7;
    bool bulkOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--runs" && i + 1 < argc)
            runs = qMax(1, QByteArray(argv[i + 1]).toInt());
        else if (QByteArray(argv[i]) == "--bulk-only")
            bulkOnly = true;
    }
    bulkParser();
    if (bulkOnly)
        return 0;
    AppFonts::load();
    QApplication::setFont(AppFonts::font(TextRole::body));
    FirstPaint::clock.start();

    DevServer server({{QStringLiteral("KORVANI_DEV_LARGE_BANK"), QStringLiteral("1")},
                      {QStringLiteral("KORVANI_DEV_LARGE_GRADE"), QStringLiteral("1")}});
    if (!server.isRunning()) {
        std::fprintf(stderr, "the local back-end did not start:\n%s\n", qPrintable(server.output()));
        return 2;
    }
    TestEnvironment environment(server.baseUrl());

    QWidget window;
    createRootScope().release()->setParent(&window);
    auto* navigator = new Navigator(new QLabel(QStringLiteral("first page")), &window);
    window.resize(1280, 800);
    navigator->resize(window.size());
    window.show();
    const auto login = AppScope::read<AuthProvider>(&window).login(QStringLiteral("tutor@korvani.test"), QStringLiteral("tutor123"));
    if (!QTest::qWaitFor([&] { return login.isFinished(); }, 10000) || login.result()) {
        std::fprintf(stderr, "cannot sign in to the local back-end\n");
        return 2;
    }

    // When the reply of the watched path has fully arrived.
    qint64 arrivedAtNs = 0;
    qint64 arrivedAtCpuNs = 0;
    QString watchedPath = QStringLiteral("/questions/course/");
    QObject::connect(&Environment::instance().network(), &QNetworkAccessManager::finished, &window, [&](QNetworkReply* reply) {
        if (reply->url().path().contains(watchedPath)) {
            arrivedAtNs = FirstPaint::clock.nsecsElapsed();
            arrivedAtCpuNs = threadCpuNs();
        }
    });

    Figures firstFrame, firstFrameCpu, decoded, painting, scroll, filter;
    QString bankPath;
    int listed = 0;
    for (int run = 0; run < runs; ++run) {
        arrivedAtNs = 0;
        auto* bank = new QuestionBankScreen;
        CardListView* list = bank->list();
        FirstPaint painted(list->viewport(), [list] { return list->isVisible() && list->model()->rowCount() > 0; });
        qint64 storedAtNs = 0;
        QObject::connect(&bank->bloc(), &BlocBase::stateChanged, bank, [&] {
            if (storedAtNs == 0 && !bank->bloc().state().questions.isEmpty())
                storedAtNs = FirstPaint::clock.nsecsElapsed();
        });
        navigator->push(bank);
        if (!QTest::qWaitFor([&] { return painted.doneAtNs != 0; }, 30000) || arrivedAtNs == 0) {
            std::fprintf(stderr, "the list was never drawn\n");
            return 2;
        }
        firstFrame.ms.push_back((painted.doneAtNs - arrivedAtNs) / 1e6);
        firstFrameCpu.ms.push_back((painted.doneAtCpuNs - arrivedAtCpuNs) / 1e6);
        decoded.ms.push_back((storedAtNs - arrivedAtNs) / 1e6);
        painting.ms.push_back((painted.doneAtNs - storedAtNs) / 1e6);
        listed = list->model()->rowCount();
        if (bankPath.isEmpty() && bank->bloc().state().selectedCourseId)
            bankPath = QStringLiteral("/questions/course/") + ApiService::segment(*bank->bloc().state().selectedCourseId);

        // Scrolling by a page, one frame each, down the list.
        QScrollBar* bar = list->verticalScrollBar();
        for (int step = 0; step < 20; ++step) {
            QElapsedTimer timer;
            timer.start();
            bar->setValue(bar->value() + bar->pageStep());
            list->viewport()->repaint();
            scroll.ms.push_back(timer.nsecsElapsed() / 1e6);
        }

        // Chapter and topic filters, each to its repainted list.
        const QList<std::pair<std::optional<QString>, std::optional<QString>>> filters = {
            {QStringLiteral("Linear Equations"), std::nullopt},
            {QStringLiteral("Linear Equations"), QStringLiteral("Word Problems")},
            {QStringLiteral("Polynomials"), std::nullopt},
            {std::nullopt, std::nullopt},
        };
        for (const auto& [chapter, topic] : filters) {
            QElapsedTimer timer;
            timer.start();
            bank->bloc().add(SelectChapter{chapter});
            if (topic)
                bank->bloc().add(SelectTopic{topic});
            QCoreApplication::processEvents();
            list->viewport()->repaint();
            filter.ms.push_back(timer.nsecsElapsed() / 1e6);
        }
        navigator->pop();
        QCoreApplication::processEvents();
    }

    Figures bankRead, bankReadAll;
    const QByteArray bankBody = bankPath.isEmpty() ? QByteArray() : bodyOf(bankPath);
    timeReading<CourseQuestion>(bankBody, std::max(runs, 5), bankRead, bankReadAll,
                                [](const CourseQuestion& question) { return question.text().size(); });

    std::printf("question bank, %d questions in one course (%.1f MB reply), list %dx%d, offscreen\n", listed,
                bankBody.size() / 1e6, 1280, 800);
    printRow("reply arrived -> first list frame", firstFrame, 50);
    printRow("  the same, main thread's cpu", firstFrameCpu, 50);
    printRow("  arrived -> in the store and list", decoded, 50);
    printRow("  list -> first frame painted", painting, 50);
    printRow("reading the reply alone", bankRead, 50);
    printRow("  and a field of every record", bankReadAll, 1000);
    printRow("scroll by a page, one frame", scroll, 8);
    printRow("chapter or topic filter change", filter, 30);

    // The assessments manager on the grade of 5,000 questions.
    watchedPath = QStringLiteral("/assessment-questions/grade/12");
    Figures managerFirst, managerFirstCpu, managerDecoded, managerPainting, managerScroll, managerExpand;
    for (int run = 0; run < runs; ++run) {
        arrivedAtNs = 0;
        auto* manager = new AssessmentQuestionManagementScreen;
        navigator->push(manager);
        if (!QTest::qWaitFor([&] { return !manager->bloc().state().isLoadingQuestions; }, 10000)) {
            std::fprintf(stderr, "the first grade never came\n");
            return 2;
        }
        CardListView* list = manager->questionList();
        FirstPaint painted(list->viewport(), [list] { return list->isVisible() && list->model()->rowCount() > 0; });
        qint64 storedAtNs = 0;
        QObject::connect(&manager->bloc(), &BlocBase::stateChanged, manager, [&] {
            if (storedAtNs == 0 && !manager->bloc().state().questions.isEmpty())
                storedAtNs = FirstPaint::clock.nsecsElapsed();
        });
        manager->bloc().add(SelectGrade{12});
        if (!QTest::qWaitFor([&] { return painted.doneAtNs != 0; }, 30000) || arrivedAtNs == 0) {
            std::fprintf(stderr, "the grade's list was never drawn\n");
            return 2;
        }
        managerFirst.ms.push_back((painted.doneAtNs - arrivedAtNs) / 1e6);
        managerFirstCpu.ms.push_back((painted.doneAtCpuNs - arrivedAtCpuNs) / 1e6);
        managerDecoded.ms.push_back((storedAtNs - arrivedAtNs) / 1e6);
        managerPainting.ms.push_back((painted.doneAtNs - storedAtNs) / 1e6);
        listed = list->model()->rowCount();

        QScrollBar* bar = list->verticalScrollBar();
        for (int step = 0; step < 20; ++step) {
            QElapsedTimer timer;
            timer.start();
            bar->setValue(bar->value() + bar->pageStep());
            list->viewport()->repaint();
            managerScroll.ms.push_back(timer.nsecsElapsed() / 1e6);
        }
        // Open and close the card at the top of the view.
        for (int step = 0; step < 10; ++step) {
            const QModelIndex top = list->indexAt(QPoint(20, 20));
            QElapsedTimer timer;
            timer.start();
            Q_EMIT list->cardClicked(top);
            QCoreApplication::processEvents();
            list->viewport()->repaint();
            managerExpand.ms.push_back(timer.nsecsElapsed() / 1e6);
        }
        navigator->pop();
        QCoreApplication::processEvents();
    }
    Figures managerRead, managerReadAll;
    const QByteArray gradeBody = bodyOf(QStringLiteral("/assessment-questions/grade/12"));
    timeReading<AssessmentQuestion>(gradeBody, std::max(runs, 5), managerRead, managerReadAll,
                                    [](const AssessmentQuestion& question) { return question.questionText().size(); });
    std::printf("assessments manager, %d questions in one grade (%.1f MB reply), list %dx%d, offscreen\n", listed,
                gradeBody.size() / 1e6, 1280, 800);
    printRow("reply arrived -> first list frame", managerFirst, 50);
    printRow("  the same, main thread's cpu", managerFirstCpu, 50);
    printRow("  arrived -> in the store and list", managerDecoded, 50);
    printRow("  list -> first frame painted", managerPainting, 50);
    printRow("reading the reply alone", managerRead, 50);
    printRow("  and a field of every record", managerReadAll, 1000);
    printRow("scroll by a page, one frame", managerScroll, 8);
    printRow("open or close a card", managerExpand, 30);
    return 0;
}
