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

#include "common/bench_app.h"
#include "common/bench_window.h"
#include "common/figures.h"
#include "common/first_paint.h"
#include "common/local_backend.h"
#include "presentation/features/exams/question_bank/bulk_question_parser.h"
#include "presentation/features/exams/question_bank/question_bank_bloc.h"
#include "presentation/features/exams/question_bank/question_bank_screen.h"
#include "presentation/features/exams/question_management/assessment_management_bloc.h"
#include "presentation/features/exams/question_management/assessment_question_management_screen.h"
#include "services/api_reply.h"
#include "services/api_service.h"
#include "support/test_environment.h"
#include "widgets/card_list/card_list_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>

#include <cstdio>
#include <vector>

namespace {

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
void timeReading(const QByteArray& body, int runs, std::vector<double>& read, std::vector<double>& readAll, Touch touch)
{
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const ApiResult<QList<R>> records = ApiReply::list<R>(ApiResponse{200, body, {}, "application/json"}, ReplyRules::expecting({200}));
        read.push_back(timer.nsecsElapsed() / 1e6);
        qsizetype seen = 0;
        for (const R& record : records.value())
            seen += touch(record);
        readAll.push_back(timer.nsecsElapsed() / 1e6);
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
        std::vector<double> figures;
        qsizetype count = 0;
        for (int run = 0; run < 3; ++run) {
            QElapsedTimer timer;
            timer.start();
            count = BulkQuestionText::parse(*text, filing).size();
            figures.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        std::printf("  %-32s %9.1f ms   (%lld questions)\n", name, median(figures), static_cast<long long>(count));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    BenchApp::preferOffscreen();
    QApplication app(argc, argv);
    const int runs = BenchApp::runsOption(argc, argv, 7);
    bool bulkOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--bulk-only")
            bulkOnly = true;
    }
    bulkParser();
    if (bulkOnly)
        return 0;
    BenchApp::useApplicationFonts();

    const auto server = startLocalBackend({{QStringLiteral("KORVANI_DEV_LARGE_BANK"), QStringLiteral("1")},
                                           {QStringLiteral("KORVANI_DEV_LARGE_GRADE"), QStringLiteral("1")}});
    if (!server)
        return 2;
    TestEnvironment environment(server->baseUrl());
    BenchWindow window;
    if (!window.signIn(QStringLiteral("tutor@korvani.test"), QStringLiteral("tutor123")))
        return 2;
    // When the reply of the watched path has fully arrived.
    ReplyArrival arrived(QStringLiteral("/questions/course/"));

    std::vector<double> firstFrame, firstFrameCpu, decoded, painting, scroll, filter;
    QString bankPath;
    int listed = 0;
    for (int run = 0; run < runs; ++run) {
        arrived.reset();
        auto* bank = new QuestionBankScreen;
        CardListView* list = bank->list();
        FirstPaint painted(list->viewport(), [list] { return list->isVisible() && list->model()->rowCount() > 0; });
        Instant stored;
        QObject::connect(&bank->bloc(), &BlocBase::stateChanged, bank, [&] {
            if (!stored.isSet() && !bank->bloc().state().questions.isEmpty())
                stored = Instant::now();
        });
        window.navigator().push(bank);
        if (!painted.wait(30000) || !arrived.at.isSet()) {
            std::fprintf(stderr, "the list was never drawn\n");
            return 2;
        }
        firstFrame.push_back(painted.done.wallMsSince(arrived.at));
        firstFrameCpu.push_back(painted.done.threadCpuMsSince(arrived.at));
        decoded.push_back(stored.wallMsSince(arrived.at));
        painting.push_back(painted.done.wallMsSince(stored));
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
            scroll.push_back(timer.nsecsElapsed() / 1e6);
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
            filter.push_back(timer.nsecsElapsed() / 1e6);
        }
        window.navigator().pop();
        QCoreApplication::processEvents();
    }

    std::vector<double> bankRead, bankReadAll;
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
    arrived.watch(QStringLiteral("/assessment-questions/grade/12"));
    std::vector<double> managerFirst, managerFirstCpu, managerDecoded, managerPainting, managerScroll, managerExpand;
    for (int run = 0; run < runs; ++run) {
        arrived.reset();
        auto* manager = new AssessmentQuestionManagementScreen;
        window.navigator().push(manager);
        if (!QTest::qWaitFor([&] { return !manager->bloc().state().isLoadingQuestions; }, 10000)) {
            std::fprintf(stderr, "the first grade never came\n");
            return 2;
        }
        CardListView* list = manager->questionList();
        FirstPaint painted(list->viewport(), [list] { return list->isVisible() && list->model()->rowCount() > 0; });
        Instant stored;
        QObject::connect(&manager->bloc(), &BlocBase::stateChanged, manager, [&] {
            if (!stored.isSet() && !manager->bloc().state().questions.isEmpty())
                stored = Instant::now();
        });
        manager->bloc().add(SelectGrade{12});
        if (!painted.wait(30000) || !arrived.at.isSet()) {
            std::fprintf(stderr, "the grade's list was never drawn\n");
            return 2;
        }
        managerFirst.push_back(painted.done.wallMsSince(arrived.at));
        managerFirstCpu.push_back(painted.done.threadCpuMsSince(arrived.at));
        managerDecoded.push_back(stored.wallMsSince(arrived.at));
        managerPainting.push_back(painted.done.wallMsSince(stored));
        listed = list->model()->rowCount();

        QScrollBar* bar = list->verticalScrollBar();
        for (int step = 0; step < 20; ++step) {
            QElapsedTimer timer;
            timer.start();
            bar->setValue(bar->value() + bar->pageStep());
            list->viewport()->repaint();
            managerScroll.push_back(timer.nsecsElapsed() / 1e6);
        }
        // Open and close the card at the top of the view.
        for (int step = 0; step < 10; ++step) {
            const QModelIndex top = list->indexAt(QPoint(20, 20));
            QElapsedTimer timer;
            timer.start();
            Q_EMIT list->cardClicked(top);
            QCoreApplication::processEvents();
            list->viewport()->repaint();
            managerExpand.push_back(timer.nsecsElapsed() / 1e6);
        }
        window.navigator().pop();
        QCoreApplication::processEvents();
    }
    std::vector<double> managerRead, managerReadAll;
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
