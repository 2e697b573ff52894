// Saving a graded worksheet: the time from the submission's bytes to the
// marked copy's bytes.
//
//   pdf-annotation-bench [runs]
//
// Writes a 30-page submission with QPdfWriter (A4, each page with text and a
// photographed answer of 900 x 1200 pixels, as a phone scan gives), then, in
// each run (default 9, after one uncounted run): opens it, burns in 500
// freehand strokes of 40 points (one call a stroke, spread over the pages as
// a grader draws them on a view 1,000 pixels wide) and adds 50 markups
// (highlights, strike-outs, underlines of one to three lines, and sticky
// notes), and saves it. Prints the median and slowest run, and the median of
// each step. Target: the whole save within 1 s.

#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_page_geometry.h"

#include "common/median.h"
#include "common/scanned_submission.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

constexpr int pageCount = 30;
constexpr int strokeCount = 500;
constexpr int markupCount = 50;
constexpr int pointsPerStroke = 40;
constexpr double viewWidth = 1000;

struct Times {
    double open = 0, edit = 0, save = 0, total = 0;
    qsizetype size = 0;
};

Times run(const QByteArray& input)
{
    Times times;
    QElapsedTimer clock;
    clock.start();
    const auto opened = PdfDocument::open(input);
    if (!opened.ok()) {
        std::fprintf(stderr, "open failed: %s\n", qPrintable(opened.error()));
        std::exit(1);
    }
    PdfDocument& document = *opened.value();
    times.open = clock.nsecsElapsed() / 1e6;

    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.05, 0.95);
    std::normal_distribution<double> wobble(0, 3);
    for (int s = 0; s < strokeCount; ++s) {
        const int pageIndex = s * pageCount / strokeCount;
        const PdfPageGeometry page = document.page(pageIndex);
        const QSizeF view(viewWidth, viewWidth * page.displayedSize().height() / page.displayedSize().width());
        QPointF at(unit(random) * view.width(), unit(random) * view.height());
        QPolygonF stroke;
        for (int p = 0; p < pointsPerStroke; ++p) {
            at += QPointF(2.5 + wobble(random), wobble(random));
            stroke.append(PdfPageMapping::toUserSpace(page, view, at));
        }
        document.appendLines(pageIndex, {stroke}, QColor(255, 0, 0), 3);
    }
    for (int m = 0; m < markupCount; ++m) {
        const int pageIndex = m * pageCount / markupCount;
        const PdfPageGeometry page = document.page(pageIndex);
        const QSizeF points = page.displayedSize();
        const QPointF at(unit(random) * points.width() * 0.6, unit(random) * points.height() * 0.9);
        if (m % 4 == 3) {
            document.addNote(pageIndex, PdfPageMapping::toUserSpace(page, points, at),
                             QStringLiteral("Check the sign in step %1.").arg(m), QColor(255, 193, 7));
            continue;
        }
        QList<QRectF> lines;
        for (int l = 0; l <= m % 3; ++l)
            lines.append(PdfPageMapping::toUserSpace(page, points, QRectF(at + QPointF(0, 18 * l), QSizeF(220, 14))));
        const PdfDocument::Markup kinds[] = {PdfDocument::Markup::Highlight, PdfDocument::Markup::StrikeOut,
                                             PdfDocument::Markup::Underline};
        document.addMarkup(pageIndex, kinds[m % 4], lines, QColor(255, 235, 59), QStringLiteral("words"));
    }
    times.edit = clock.nsecsElapsed() / 1e6 - times.open;

    const auto saved = document.save();
    if (!saved.ok()) {
        std::fprintf(stderr, "save failed: %s\n", qPrintable(saved.error()));
        std::exit(1);
    }
    times.total = clock.nsecsElapsed() / 1e6;
    times.save = times.total - times.open - times.edit;
    times.size = saved.value().size();
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // QPdfWriter's text needs the fonts
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    const QByteArray input = ScannedSubmission::pdf(pageCount);
    run(input);  // warm-up

    std::vector<double> open, edit, save, total;
    qsizetype size = 0;
    for (int i = 0; i < runs; ++i) {
        const Times times = run(input);
        open.push_back(times.open);
        edit.push_back(times.edit);
        save.push_back(times.save);
        total.push_back(times.total);
        size = times.size;
    }
    std::printf("PDF annotation: a %d-page submission (%.1f MB), %d strokes of %d points, %d markups; %d runs\n",
                pageCount, input.size() / 1e6, strokeCount, pointsPerStroke, markupCount, runs);
    std::printf("  open %.1f ms, strokes and markups %.1f ms, save %.1f ms (medians); saved file %.1f MB\n",
                median(open), median(edit), median(save), size / 1e6);
    std::printf("  whole save: median %.1f ms, slowest %.1f ms   (target: within 1000 ms)\n", median(total),
                *std::max_element(total.begin(), total.end()));
    return 0;
}
