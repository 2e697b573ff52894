// exam-taking-bench: a timed exam of 100 questions of the four kinds, served
// by a scripted server on loopback, offscreen at 1280x800:
//
//   - load: from opening the exam screen (the request leaves) to the first
//     painted frame of the form with its first question;
//   - move: from a click on a question's chip to the first painted frame
//     that shows the move (the chips), and, within it, the click's own work
//     (the page built the first time it is needed, the slide started); also
//     when the pages are first seen to move;
//   - tick: one second of the countdown, to the repainted timer bar; it also
//     counts the widgets other than the timer bar (and the parents beneath
//     it) that repainted, which must be none.
//
// Prints the median and the slowest of each against its target. Run:
//   build/bench/exam_taking/exam-taking-bench [--runs N]

#include "common/bench_app.h"
#include "common/bench_window.h"
#include "presentation/features/exams/exam_taking/exam_form.h"
#include "presentation/features/exams/exam_taking/exam_taking_screen.h"
#include "presentation/features/exams/exam_taking/exam_timer_bar.h"
#include "presentation/features/exams/exam_taking/question_card.h"
#include "presentation/features/exams/exam_taking/question_navigator.h"
#include "presentation/features/exams/exam_taking/question_pager.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int questionCount = 100;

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
    std::printf("%-40s %8.3f ms  (slowest %7.3f ms, %zu runs)  target %5.0f ms  %s\n", what, median, figures.slowest(),
                figures.ms.size(), target, median <= target ? "met" : "MISSED");
}

QByteArray exam()
{
    QByteArray questions;
    for (int i = 0; i < questionCount; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        QByteArray q;
        switch (i % 4) {
        case 0:
            q = R"({"_id":"q)" + n + R"(","type":"MCQ_SINGLE","text":"Question )" + n
                + R"(: what is the value of x when 3x + 5 = 20?","options":["3","5","15","25/3"],"marks":2})";
            break;
        case 1:
            q = R"({"_id":"q)" + n + R"(","type":"MCQ_MULTI","text":"Question )" + n
                + R"(: which of these are factors of x^2 - 5x + 6?","options":["x - 2","x + 2","x - 3","x + 3"],"marks":3})";
            break;
        case 2:
            q = R"({"_id":"q)" + n + R"(","type":"TRUE_FALSE","text":"Question )" + n
                + R"(: (a + b)^2 = a^2 + b^2 for every a and b.","options":["True","False"],"marks":1})";
            break;
        default:
            q = R"({"_id":"q)" + n + R"(","type":"SHORT_ANSWER","text":"Question )" + n
                + R"(: factorise 6x^2 + 11x - 10 completely.","marks":4})";
        }
        questions += (i ? "," : "") + q;
    }
    return R"({"_id":"bench","title":"Hundred Questions","duration":90,"questions":[)" + questions + "]}";
}

// Notes when `widget` has painted once after being armed.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Notes the first paint of `area` or anything inside it, once armed.
class AreaPaintWatch : public QObject {
public:
    explicit AreaPaintWatch(QWidget* area) : m_area(area) { qApp->installEventFilter(this); }
    ~AreaPaintWatch() override { qApp->removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget == m_area || m_area->isAncestorOf(widget))
                painted = true;
        }
        return false;
    }

private:
    QWidget* m_area;
};

// Counts paint events of every widget but the ones allowed.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QList<const QObject*> allowed) : m_allowed(std::move(allowed)) {}
    int others = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_allowed.contains(watched))
            ++others;
        return false;
    }

private:
    QList<const QObject*> m_allowed;
};

// Runs the event loop until `done` holds, checking after every pass, for at
// most `timeoutMs`.
bool runUntil(const std::function<bool()>& done, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    BenchApp::preferOffscreen();
    QApplication app(argc, argv);
    const int runs = BenchApp::runsOption(argc, argv, 7);
    BenchApp::useApplicationFonts();

    TestHttpServer server;
    server.on(QStringLiteral("GET /api/exams/bench"), {200, exam()});
    TestEnvironment environment(server.baseUrl());

    BenchWindow window;
    Navigator* navigator = &window.navigator();
    (void)QTest::qWaitForWindowExposed(&window.widget());

    Figures load, click, move, pages, tick;
    int otherRepaints = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        auto* screen = new ExamTakingScreen(QStringLiteral("bench"));
        navigator->push(screen);
        if (!runUntil([&] { return screen->form() != nullptr; })) {
            std::fprintf(stderr, "the exam never loaded\n");
            return 2;
        }
        PaintWatch firstCard(screen->form()->card(0));
        if (!runUntil([&] { return firstCard.painted; })) {
            std::fprintf(stderr, "the first question was never drawn\n");
            return 2;
        }
        load.ms.push_back(timer.nsecsElapsed() / 1e6);
        ExamForm* form = screen->form();
        QTest::qWait(350);

        // Chips far apart, each page built the first time.
        QuestionNavigator* chips = form->navigator();
        for (int target : {57, 3, 99, 41, 12, 76, 0, 88}) {
            QTest::qWait(350);   // the previous slide and scroll have ended
            AreaPaintWatch frame(form);
            AreaPaintWatch slide(form->pager());
            timer.restart();
            QTest::mouseRelease(chips->strip()->widget(), Qt::LeftButton, {}, chips->chipRect(target).center());
            click.ms.push_back(timer.nsecsElapsed() / 1e6);
            if (!form->card(target)) {
                std::fprintf(stderr, "the chip did not open its question\n");
                return 2;
            }
            if (!runUntil([&] { return frame.painted; })) {
                std::fprintf(stderr, "the move was never drawn\n");
                return 2;
            }
            move.ms.push_back(timer.nsecsElapsed() / 1e6);
            if (!runUntil([&] { return slide.painted; })) {
                std::fprintf(stderr, "the slide was never drawn\n");
                return 2;
            }
            pages.ms.push_back(timer.nsecsElapsed() / 1e6);
        }
        QTest::qWait(400);

        // Ticks, each to its repainted timer bar.
        ExamTimerBar* bar = form->timerBar();
        QList<const QObject*> beneath;
        for (QWidget* widget = bar; widget; widget = widget->parentWidget())
            beneath.append(widget);
        for (int i = 0; i < 10; ++i) {
            PaintCounter counter(beneath);
            qApp->installEventFilter(&counter);
            PaintWatch painted(bar);
            timer.restart();
            form->session().tick();
            runUntil([&] { return painted.painted; });
            tick.ms.push_back(timer.nsecsElapsed() / 1e6);
            QCoreApplication::processEvents();
            qApp->removeEventFilter(&counter);
            otherRepaints += counter.others;
        }
        navigator->pop();
        QCoreApplication::processEvents();
    }

    std::printf("timed exam, %d questions, window 1280x800, offscreen\n", questionCount);
    printRow("open -> first frame of the form", load, 100);
    printRow("chip click -> first frame of the move", move, 16);
    printRow("  of which: the click (page built)", click, 16);
    std::printf("%-40s %8.3f ms  (the slide's ease-in: its first frames move less than a pixel)\n",
                "chip click -> first frame the pages move", pages.median());
    printRow("one tick -> repainted timer bar", tick, 1);
    std::printf("%-40s %8d\n", "other widgets repainted by the ticks", otherRepaints);
    return 0;
}
