// The assessment run's question page, offscreen.
//
//   assessment-run-bench [runs]
//
// For a question of each type (tests/exams/fixtures), one with a figure and
// its labels, one with TeX throughout and a MATRIX_INPUT of 10 x 10 cells,
// prints the median over the runs of:
//   - next: from "Next Question" to the next question's first painted frame;
//   - submit: from "Submit Answer" to the feedback banner's first painted frame;
//   - the main thread's processor time of next, and of the click alone (the
//     page built; the rest of next is its layout and first paint);
// the time to restore a stored placement test of 50 questions (the
// store read and the run rebuilt, before any page is shown), and the time of
// the save after an answer is typed into a placement test of 5,000 questions.
// Targets: next and submit within 30 ms (next within 20 ms for the 10 x 10
// table), the restore within 50 ms, the save
// within 20 ms (most of it the file system's flush; it must not grow with
// the question list). The
// figure's picture itself arrives later from the network and is not counted.

#include "platform/environment.h"
#include "widgets/theme/app_theme.h"
#include "platform/key_value_store.h"
#include "platform/memory_secret_store.h"
#include "presentation/features/exams/taking/assessment_progress_store.h"
#include "presentation/features/exams/taking/answer_inputs.h"
#include "presentation/features/exams/taking/assessment_taking_screen.h"
#include "domain/records/assessment_question_rules.h"
#include "common/frame_watch.h"
#include "common/median.h"

#include <QApplication>

#include <ctime>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

QList<AssessmentQuestion> fixtures()
{
    QFile file(QStringLiteral(KORVANI_SOURCE_DIR "/tests/exams/fixtures/assessment_questions.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the question fixtures");
    return JsonRecord::listOf<AssessmentQuestion>(Json::parseArray(file.readAll()).value_or(JsonArray()));
}

AssessmentQuestion table10()
{
    AssessmentQuestion::Fields f;
    f.type = QuestionTypes::code(QuestionType::matrixInput);
    f.text = QStringLiteral("Fill in the multiplication table.");
    for (int c = 0; c < 10; ++c)
        f.rightOptions.append(QuestionOption::create(QString::number(c + 1)));
    for (int r = 0; r < 10; ++r) {
        QList<MatrixCell> cells;
        for (int c = 0; c < 10; ++c)
            cells.append(MatrixCell::create(QString::number((r + 1) * (c + 1)), (r + c) % 3 == 0));
        f.options.append(QuestionOption::create(QuestionStorage::matrixRowText(cells)));
    }
    return AssessmentQuestion::write(f);
}

AssessmentQuestion withFigure()
{
    AssessmentQuestion::Fields f;
    f.type = QuestionTypes::code(QuestionType::mcqSingle);
    f.text = QStringLiteral("What is the angle at $B$?");
    f.questionImage = QStringLiteral("uploads/triangle.svg");
    f.isSvg = true;
    for (const char* label : {"A", "B", "C"}) {
        FigureLabel figureLabel(JsonObject{{QStringLiteral("id"), QString::fromLatin1(label)},
                                           {QStringLiteral("text"), QStringLiteral("$%1$").arg(QLatin1String(label))},
                                           {QStringLiteral("x"), 30},
                                           {QStringLiteral("y"), 40}});
        f.svgLabels.append(figureLabel);
    }
    for (const char* option : {"$30^\\circ$", "$60^\\circ$", "$90^\\circ$"})
        f.options.append(QuestionOption::create(QString::fromLatin1(option)));
    f.correctAnswers = {QStringLiteral("2")};
    return AssessmentQuestion::write(f);
}

AssessmentQuestion texHeavy()
{
    AssessmentQuestion::Fields f;
    f.type = QuestionTypes::code(QuestionType::shortAnswer);
    f.descriptiveText = QStringLiteral("Given $f(x) = \\frac{x^2 - 1}{x - 1}$ and $g(x) = \\sqrt{x + 3}$,");
    f.text = QStringLiteral("find $\\lim_{x \\to 1} f(x) + g(1) \\cdot \\sum_{k=1}^{3} k^2$.");
    f.correctAnswers = {QStringLiteral("30")};
    return AssessmentQuestion::write(f);
}

} // namespace

// The main thread's processor time, ns.
qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 11;
    AppTheme::applyToApplication(AppTheme::darkTheme());
    QTemporaryDir folder;
    Environment::instance().configure(BuildSettings{}, std::make_unique<KeyValueStore>(folder.filePath("store.ini")),
                                          std::make_unique<MemorySecretStore>());

    struct Case {
        QString name;
        AssessmentQuestion question;
    };
    std::vector<Case> cases;
    for (const AssessmentQuestion& q : fixtures())
        cases.push_back({q.typeText(), q});
    cases.push_back({QStringLiteral("figure with labels"), withFigure()});
    cases.push_back({QStringLiteral("TeX throughout"), texHeavy()});
    cases.push_back({QStringLiteral("MATRIX_INPUT 10x10"), table10()});
    const AssessmentQuestion first = fixtures().first();

    std::printf("%-22s %10s %10s %10s %10s %10s\n", "question", "next", "submit", "next cpu", "built", "built cpu");
    bool allMet = true;
    for (const Case& c : cases) {
        std::vector<double> nexts;
        std::vector<double> submits;
        std::vector<double> nextCpus;
        std::vector<double> builts;
        std::vector<double> builtCpus;
        for (int run = 0; run < runs + 1; ++run) {
            QWidget window;
            window.resize(1280, 800);
            auto* layout = new QVBoxLayout(&window);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* screen = new AssessmentTakingScreen(AssessmentRunOptions{std::nullopt, QList<AssessmentQuestion>{first, c.question}, std::nullopt, {}});
            layout->addWidget(screen);
            window.show();
            AssessmentRunModel& run_ = screen->run();
            run_.setCurrentAnswers({QStringLiteral("0")});
            run_.submitAnswer();
            // Settle: the first question's fade (400 ms, long over when a
            // student has read, answered and submitted it) and the
            // celebration's start. A frame under the fade is drawn through an
            // offscreen picture of the whole column.
            auto* column = screen->findChild<QWidget*>(QStringLiteral("questionColumn"));
            QElapsedTimer settle;
            settle.start();
            runEvents([&] { return settle.elapsed() > 50 && !column->graphicsEffect(); });
            auto* next = screen->findChild<QPushButton*>(QStringLiteral("nextQuestion"));

            QElapsedTimer timer;
            timer.start();
            const qint64 cpuBefore = threadCpuNs();
            next->click();
            // The click builds the next page; the rest is its layout and first paint.
            const double builtMs = double(timer.nsecsElapsed()) / 1e6;
            const double builtCpuMs = double(threadCpuNs() - cpuBefore) / 1e6;
            auto* card = screen->findChild<QWidget*>(QStringLiteral("questionCard"));
            FrameWatch nextFrame(*card);
            runEvents([&] { return nextFrame.done; });
            const double nextMs = double(timer.nsecsElapsed()) / 1e6;
            const double nextCpuMs = double(threadCpuNs() - cpuBefore) / 1e6;

            run_.setCurrentAnswers(c.question.correctAnswers().isEmpty() ? QStringList{QStringLiteral("1")}
                                                                          : c.question.correctAnswers());
            QCoreApplication::processEvents();
            timer.restart();
            screen->findChild<QPushButton*>(QStringLiteral("submitAnswer"))->click();
            auto* banner = screen->findChild<QWidget*>(QStringLiteral("feedbackBanner"));
            if (!banner)
                qFatal("no banner after grading %s", qPrintable(c.name));
            FrameWatch bannerFrame(*banner);
            runEvents([&] { return bannerFrame.done; });
            const double submitMs = double(timer.nsecsElapsed()) / 1e6;
            if (run == 0)
                continue;   // the first run warms the caches
            nexts.push_back(nextMs);
            submits.push_back(submitMs);
            nextCpus.push_back(nextCpuMs);
            builts.push_back(builtMs);
            builtCpus.push_back(builtCpuMs);
        }
        const double next = median(nexts);
        const double submit = median(submits);
        // The big table's target is tighter than the others'.
        const double nextTarget = c.name.contains(QLatin1String("10x10")) ? 20 : 30;
        allMet = allMet && next <= nextTarget && submit <= 30;
        std::printf("%-22s %10.2f %10.2f %10.2f %10.2f %10.2f\n", qPrintable(c.name), next, submit, median(nextCpus), median(builts),
                    median(builtCpus));
        std::fflush(stdout);
    }

    // The 10 x 10 table alone, in steps: built (its texts split and
    // typeset, its cells placed), then shown, laid out and painted.
    {
        AssessmentRunModel model(AssessmentRunOptions{std::nullopt, QList<AssessmentQuestion>{table10()}, std::nullopt, {}},
                                 Environment::instance().keyValueStore());
        std::vector<double> builds, buildCpus, frames, frameCpus;
        for (int run = 0; run < runs + 1; ++run) {
            QWidget window;
            window.resize(1280, 800);
            auto* layout = new QVBoxLayout(&window);
            layout->setSizeConstraint(QLayout::SetNoConstraint);
            window.show();
            runEvents([&] { return window.isVisible(); });
            QCoreApplication::processEvents();
            QElapsedTimer timer;
            timer.start();
            qint64 cpu = threadCpuNs();
            QWidget* input = buildAnswerInputs(model, &window);
            const double buildMs = double(timer.nsecsElapsed()) / 1e6;
            const double buildCpuMs = double(threadCpuNs() - cpu) / 1e6;
            timer.restart();
            cpu = threadCpuNs();
            layout->addWidget(input);
            layout->addStretch();
            FrameWatch frame(*input);
            runEvents([&] { return frame.done; });
            if (run == 0)
                continue;
            builds.push_back(buildMs);
            buildCpus.push_back(buildCpuMs);
            frames.push_back(double(timer.nsecsElapsed()) / 1e6);
            frameCpus.push_back(double(threadCpuNs() - cpu) / 1e6);
        }
        std::printf("%-22s %10.2f (cpu %.2f) built, %.2f (cpu %.2f) laid out and painted\n", "10x10 table alone", median(builds),
                    median(buildCpus), median(frames), median(frameCpus));
    }

    // Restoring a stored run of 50 questions.
    AssessmentProgress progress;
    progress.name = QStringLiteral("Asha");
    progress.whatsapp = QStringLiteral("9876543210");
    const QList<AssessmentQuestion> all = fixtures();
    for (int i = 0; i < 50; ++i) {
        progress.questions.append(i % 7 == 0 ? table10() : all.at(i % all.size()));
        progress.selectedAnswers.insert(i, {QStringLiteral("1"), QStringLiteral("2")});
        progress.feedback.insert(i, i % 2 == 0);
    }
    progress.currentIndex = 49;
    KeyValueStore& store = Environment::instance().keyValueStore();
    AssessmentProgressStore(store).save(progress);
    std::vector<double> restores;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        AssessmentRunModel restored(AssessmentRunOptions{}, store);
        restores.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (restored.phase() != AssessmentRunModel::test || restored.questionCount() != 50)
            qFatal("the stored run was not restored");
    }
    const double restore = median(restores);
    allMet = allMet && restore <= 50;
    std::printf("%-22s %10.2f\n", "restore 50 questions", restore);

    // Typing into a placement test of 5,000 questions: each change is saved
    // at the next turn of the event loop.
    AssessmentProgress large = progress;
    large.questions.clear();
    large.selectedAnswers.clear();
    large.feedback.clear();
    for (int i = 0; i < 5000; ++i)
        large.questions.append(all.at(i % all.size()));
    large.currentIndex = 2;   // the SHORT_ANSWER question
    AssessmentProgressStore(store).save(large);
    std::vector<double> saves;
    {
        AssessmentRunModel typing(AssessmentRunOptions{}, store);
        for (int run = 0; run < std::max(runs, 5); ++run) {
            QElapsedTimer timer;
            timer.start();
            typing.setCurrentAnswers({QString(run + 1, u'3')});
            QCoreApplication::processEvents();
            saves.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    const double save = median(saves);
    allMet = allMet && save <= 20;
    std::printf("%-22s %10.2f\n", "save, 5,000 questions", save);
    std::printf("targets: next and submit <= 30 ms (next <= 20 ms for the 10x10 table), restore <= 50 ms, save <= 20 ms: %s\n",
                allMet ? "met" : "NOT met");
    return 0;
}
