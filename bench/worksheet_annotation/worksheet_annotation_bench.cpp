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

#include "presentation/features/academic/worksheets/annotation/pdf_annotation_model.h"
#include "presentation/features/academic/worksheets/annotation/pdf_annotation_screen.h"
#include "presentation/features/academic/worksheets/annotation/pdf_annotation_view.h"

#include "common/bench_app.h"
#include "common/median.h"
#include "common/scanned_submission.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"
#include "widgets/theme/app_fonts.h"

#include <QApplication>
#include <QElapsedTimer>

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
    const PageMarkup::Kind kinds[] = {PageMarkup::Kind::highlight, PageMarkup::Kind::strikethrough, PageMarkup::Kind::underline};
    for (int m = 0; m < markupCount; ++m) {
        const int pageIndex = m * pageCount / markupCount;
        const QRectF page = layout.pageRect(pageIndex);
        if (m % 4 == 3) {
            screen.addNote(pageIndex, layout.toUserSpace(pageIndex, page.topLeft() + QPointF(0.8, 0.1)),
                           QStringLiteral("Check the sign in step %1.").arg(m));
            continue;
        }
        const double line = 0.1 + 0.025 * (m % 6);
        PageMarkup markup = screen.view()->selectWords(pageIndex, layout.toUserSpace(pageIndex, QPointF(0.08, page.top() + line)),
                                                       layout.toUserSpace(pageIndex, QPointF(0.6, page.top() + line)), kinds[m % 3]);
        if (markup.rectangles.isEmpty())
            markup = {kinds[m % 3], pageIndex, {QRectF(layout.toUserSpace(pageIndex, page.topLeft() + QPointF(0.1, line)), QSizeF(200, 12))}, {}, {}};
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

    std::vector<double> opens, frames, saves;
    qsizetype savedSize = 0;
    for (int i = 0; i <= runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        PdfAnnotationScreen screen(server.origin() + QStringLiteral("/uploads/answers.pdf"), QStringLiteral("answers.pdf"),
                                   QStringLiteral("w"), QStringLiteral("s"));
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
        view->viewport()->render(&frame);   // the pages on screen rendered once, as they are while drawing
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
            continue;   // warm-up
        opens.push_back(open);
        frames.push_back(median(runFrames));
        saves.push_back(save);
    }
    std::printf("Worksheet annotation: a %d-page submission (%.1f MB), %d strokes of %d points, %d markups; %d runs\n",
                pageCount, input.size() / 1e6, strokeCount, pointsPerStroke, markupCount, runs);
    std::printf("  open to the first page: median %.1f ms, slowest %.1f ms   (target: within 300 ms)\n", median(opens),
                *std::max_element(opens.begin(), opens.end()));
    std::printf("  pencil frame: median %.2f ms, slowest run's median %.2f ms   (target: within 8 ms)\n", median(frames),
                *std::max_element(frames.begin(), frames.end()));
    std::printf("  save (markup, strokes burned in, document saved): median %.1f ms, slowest %.1f ms; %.1f MB   (target: within 1000 ms)\n",
                median(saves), *std::max_element(saves.begin(), saves.end()), savedSize / 1e6);
    return 0;
}
