// Marking up a graded worksheet in the annotation screen: opening it, a
// frame of the pencil, and the save.
//
//   worksheet-annotation-bench [runs]
//
// Writes a 30-page submission with QPdfWriter (A4, each page with text and a
// photographed answer of 900 x 1200 pixels, as a phone scan gives), then
// times, over `runs` runs (default 9, after one uncounted run):
//  - open: a PdfAnnotationScreen 1,000 x 800 on the document served over
//    loopback, from its creation to its first page painted;
//  - frame: with 500 strokes of 40 points over the 30 pages and 50 markups
//    on the screen, one repaint of the view while a pencil stroke grows
//    (the view drawn into a picture, as a frame of the window is);
//  - save: the marked copy as the save builds it: the markups written in and
//    the strokes burned in through the page layout, and the document saved.
// Targets: open within 300 ms, a frame within 8 ms, the save within 1 s.
//
// Before those, on heavy pages and at the highest zoom (each once):
//  - memory: a 50-page submission at the highest zoom, scrolled page by page
//    with each page waited for: the peak resident size of the process;
//  - drag: a highlight drag over the text of a page with 50,000 vector
//    strokes at the highest zoom while the page renders, each move's
//    handling timed (the page's text read beforehand, as a text tool does);
//  - leave: closing the screen while that page renders.
// Targets: a move within 50 ms, leaving within 100 ms, the peak within 300 MB.

#include "common/bench_app.h"
#include "common/median.h"
#include "common/process_memory.h"
#include "common/scanned_submission.h"
#include "presentation/features/academic/worksheets/annotation/pdf_annotation_model.h"
#include "presentation/features/academic/worksheets/annotation/pdf_annotation_screen.h"
#include "presentation/features/academic/worksheets/annotation/pdf_annotation_view.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"
#include "widgets/theme/app_fonts.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

constexpr int pageCount = 30;
constexpr int strokeCount = 500;
constexpr int pointsPerStroke = 40;
constexpr int markupCount = 50;

// 500 strokes spread over the pages, and 50 markups over the words of the
// text lines (highlights, strike-outs, underlines) and notes.
void markUp(PdfAnnotationScreen& screen)
{
    PdfAnnotationModel& model = screen.model();
    const PdfPageLayout& layout = model.layout();
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.05, 0.9);
    std::normal_distribution<double> wobble(0, 0.003);
    for (int s = 0; s < strokeCount; ++s) {
        const QRectF page = layout.pageRect(s * pageCount / strokeCount);
        QPointF at(page.left() + unit(random) * 0.8, page.top() + unit(random) * page.height());
        model.history().beginStroke(at);
        for (int p = 1; p < pointsPerStroke; ++p) {
            at += QPointF(0.0025 + wobble(random), wobble(random));
            model.history().extendStroke(at);
        }
        model.history().endStroke();
    }
    const PageMarkup::Kind kinds[] = {PageMarkup::Kind::highlight, PageMarkup::Kind::strikethrough,
                                      PageMarkup::Kind::underline};
    for (int m = 0; m < markupCount; ++m) {
        const int pageIndex = m * pageCount / markupCount;
        const QRectF page = layout.pageRect(pageIndex);
        if (m % 4 == 3) {
            screen.addNote(pageIndex, layout.toUserSpace(pageIndex, page.topLeft() + QPointF(0.8, 0.1)),
                           QStringLiteral("Check the sign in step %1.").arg(m));
            continue;
        }
        const double line = 0.1 + 0.025 * (m % 6);
        PageMarkup markup =
            screen.view()->selectWords(pageIndex, layout.toUserSpace(pageIndex, QPointF(0.08, page.top() + line)),
                                       layout.toUserSpace(pageIndex, QPointF(0.6, page.top() + line)), kinds[m % 3]);
        if (markup.rectangles.isEmpty())
            markup = {kinds[m % 3],
                      pageIndex,
                      {QRectF(layout.toUserSpace(pageIndex, page.topLeft() + QPointF(0.1, line)), QSizeF(200, 12))},
                      {},
                      {}};
        model.history().addMarkup(markup);
    }
    Q_EMIT model.historyChanged();
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// One A4 page with 40 lines of text over 50,000 short vector strokes (a
// page of a scanned book traced to vectors, say).
QByteArray heavyPage()
{
    return ScannedSubmission::a4Pdf([](QPdfWriter&, QPainter& painter) {
        std::mt19937 random(11);
        std::uniform_real_distribution<double> across(0, 515), down(0, 760), step(-5, 5);
        painter.setPen(QPen(QColor(90, 90, 90), 0.6));
        for (int s = 0; s < 50000; ++s) {
            const QPointF at(across(random), down(random));
            painter.drawLine(at, at + QPointF(step(random), step(random)));
        }
        painter.setPen(Qt::black);
        for (int line = 0; line < 40; ++line)
            painter.drawText(QPointF(0, 20 + 18 * line),
                             QStringLiteral("%1. Factorise x^2 + %2x + %3 and check the answer by expanding it again.")
                                 .arg(line + 1)
                                 .arg(line + 5)
                                 .arg(line + 6));
    });
}

PdfAnnotationScreen* openScreen(TestHttpServer& server, const QString& path)
{
    auto* screen = new PdfAnnotationScreen(server.origin() + path, QStringLiteral("answers.pdf"), QStringLiteral("w"),
                                           QStringLiteral("s"));
    screen->resize(1000, 800);
    screen->show();
    if (!waitUntil([&] { return screen->view()->isDocumentReady(); })) {
        std::fprintf(stderr, "the document did not open\n");
        std::exit(1);
    }
    return screen;
}

void sendMouse(QWidget* target, QEvent::Type type, const QPointF& at)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// The peak resident size (MB) while a 50-page submission is scrolled page by page at the highest zoom.
double zoomedScrollPeak(TestHttpServer& server)
{
    PdfAnnotationScreen* screen = openScreen(server, QStringLiteral("/uploads/fifty.pdf"));
    PdfAnnotationView* view = screen->view();
    view->setZoom(PdfPagesView::maxZoom);
    for (int page = 0; page < view->layout().pageCount(); ++page) {
        view->scrollToPage(page);
        view->viewport()->repaint();
        if (!waitUntil([&] { return view->isPageRendered(page); }, 60000))
            std::fprintf(stderr, "page %d was not rendered\n", page + 1);
    }
    delete screen;
    return processStatusKb("VmHWM") / 1024.0;
}

struct HeavyTimes {
    std::vector<double> moves;
    double leave = 0;
};

// A highlight drag over the heavy page's text at the highest zoom while it renders, then leaving.
HeavyTimes heavyDragAndLeave(TestHttpServer& server)
{
    HeavyTimes times;
    PdfAnnotationScreen* screen = openScreen(server, QStringLiteral("/uploads/heavy.pdf"));
    PdfAnnotationView* view = screen->view();
    view->setZoom(PdfPagesView::maxZoom);
    const PdfPageLayout& layout = screen->model().layout();
    // The first lines of text, at the top left of the page.
    const QPointF lineStart = view->viewportPointOf(layout.fromUserSpace(0, QPointF(42, 842 - 60 - 4)));
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() + int(lineStart.x()) - 40);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + int(lineStart.y()) - 100);
    screen->setAnnotationMode(PdfAnnotationView::Tool::highlight);
    view->readText(0);
    waitUntil([&] { return view->textTable(0) != nullptr; }, 60000);
    view->viewport()->repaint(); // the page's rendering starts
    const QPointF from = view->viewportPointOf(layout.fromUserSpace(0, QPointF(42, 842 - 60 - 4)));
    sendMouse(view->viewport(), QEvent::MouseButtonPress, from);
    for (int m = 1; m <= 12; ++m) {
        const QPointF to = from + QPointF(60.0 * m, 9.0 * m);
        QElapsedTimer clock;
        clock.start();
        sendMouse(view->viewport(), QEvent::MouseMove, to);
        times.moves.push_back(clock.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    sendMouse(view->viewport(), QEvent::MouseButtonRelease, from + QPointF(720, 108));
    // A zoom step out: the page renders again at the new size, and the screen is left while it does.
    waitUntil([&] { return view->isPageRendered(0); }, 120000);
    view->setZoom(PdfPagesView::maxZoom / 1.25);
    view->viewport()->repaint();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QElapsedTimer clock;
    clock.start();
    delete screen;
    QCoreApplication::processEvents();
    times.leave = clock.nsecsElapsed() / 1e6;
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    BenchApp::preferOffscreen();
    QApplication app(argc, argv);
    AppFonts::load();
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    const QByteArray input = ScannedSubmission::pdf(pageCount);
    TestHttpServer server;
    TestEnvironment environment(server.baseUrl());
    server.on(QStringLiteral("GET /uploads/answers.pdf"), {200, input, "application/pdf"});
    server.on(QStringLiteral("GET /uploads/fifty.pdf"), {200, ScannedSubmission::pdf(50), "application/pdf"});
    server.on(QStringLiteral("GET /uploads/heavy.pdf"), {200, heavyPage(), "application/pdf"});

    const double baseline = processStatusKb("VmRSS") / 1024.0;
    const double peak = zoomedScrollPeak(server);
    const HeavyTimes heavy = heavyDragAndLeave(server);
    std::printf("Heavy pages at the highest zoom (%.0f %%):\n", PdfPagesView::maxZoom * 100);
    std::printf(
        "  50-page submission scrolled page by page: peak resident %.0f MB (%.0f MB before it)   (target: within 300 MB)\n",
        peak, baseline);
    std::printf(
        "  highlight drag on a page of 50,000 strokes: median %.2f ms a move, slowest %.2f ms   (target: within 50 ms)\n",
        median(heavy.moves), *std::max_element(heavy.moves.begin(), heavy.moves.end()));
    std::printf("  leaving while that page renders: %.1f ms   (target: within 100 ms)\n", heavy.leave);

    std::vector<double> opens, frames, saves;
    qsizetype savedSize = 0;
    for (int i = 0; i <= runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        PdfAnnotationScreen screen(server.origin() + QStringLiteral("/uploads/answers.pdf"),
                                   QStringLiteral("answers.pdf"), QStringLiteral("w"), QStringLiteral("s"));
        screen.resize(1000, 800);
        screen.show();
        PdfAnnotationView* view = screen.view();
        QImage frame(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        if (!waitUntil([&] { return view->isDocumentReady(); }) || screen.model().layout().pageCount() != pageCount) {
            std::fprintf(stderr, "the document did not open\n");
            return 1;
        }
        view->viewport()->render(&frame);
        const double open = clock.nsecsElapsed() / 1e6;

        markUp(screen);
        view->scrollToPage(12);
        screen.togglePencilMode();
        const QRectF page = view->pageOnViewport(12);
        view->viewport()->render(&frame); // the pages on screen rendered once, as they are while drawing
        std::vector<double> runFrames;
        AnnotationHistory& history = screen.model().history();
        history.beginStroke(view->unitsAt(page.center()));
        for (int f = 0; f < 60; ++f) {
            history.extendStroke(view->unitsAt(page.center() + QPointF(3 * f, 2 * std::sin(f / 3.0))));
            QElapsedTimer frameClock;
            frameClock.start();
            view->viewport()->render(&frame);
            runFrames.push_back(frameClock.nsecsElapsed() / 1e6);
        }
        history.endStroke();

        QElapsedTimer saveClock;
        saveClock.start();
        const Result<QByteArray> copy = screen.model().markedCopy();
        const double save = saveClock.nsecsElapsed() / 1e6;
        if (!copy.ok()) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(copy.error()));
            return 1;
        }
        savedSize = copy.value().size();
        if (i == 0)
            continue; // warm-up
        opens.push_back(open);
        frames.push_back(median(runFrames));
        saves.push_back(save);
    }
    std::printf("Worksheet annotation: a %d-page submission (%.1f MB), %d strokes of %d points, %d markups; %d runs\n",
                pageCount, input.size() / 1e6, strokeCount, pointsPerStroke, markupCount, runs);
    std::printf("  open to the first page: median %.1f ms, slowest %.1f ms   (target: within 300 ms)\n", median(opens),
                *std::max_element(opens.begin(), opens.end()));
    std::printf("  pencil frame: median %.2f ms, slowest run's median %.2f ms   (target: within 8 ms)\n",
                median(frames), *std::max_element(frames.begin(), frames.end()));
    std::printf(
        "  save (markup, strokes burned in, document saved): median %.1f ms, slowest %.1f ms; %.1f MB   (target: within 1000 ms)\n",
        median(saves), *std::max_element(saves.begin(), saves.end()), savedSize / 1e6);
    return 0;
}
