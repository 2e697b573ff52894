// The file viewer with a long PDF, and the photo scan of a note.
//
//   notes-bench [runs]
//
// Viewer: a 50-page PDF (A4, each page with text and a photographed answer
// of 900 x 1200 pixels, as a phone scan gives) is served by a local server;
// the file viewer opens it at 1280 x 800. Measured from the moment its
// bytes arrived to the first paint that shows the first page's content, and
// each scroll step (120 pixels, down through the whole document): its paint
// and the work that reaches the UI thread before the next step. Targets: the first page within 150 ms, a scroll frame within
// 16 ms.
//
// Scan: ten 12-megapixel photos (4000 x 3000 JPEGs, as a phone camera
// takes them) are decoded, then joined into one PDF as the scan does after
// its last photo. Target: within 1.5 s. The two steps are printed apart: the
// scan itself is handed decoded frames by the camera and only joins them.
// Prints the process's peak memory.

#include "common/frame_watch.h"
#include "common/median.h"
#include "platform/pdf/photo_pdf.h"
#include "presentation/features/academic/file_viewer/file_viewer_model.h"
#include "presentation/features/academic/file_viewer/file_viewer_screen.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"
#include "widgets/pdf/pdf_pages_view.h"
#include "widgets/theme/app_fonts.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

constexpr int pdfPages = 50;
constexpr int scanPhotos = 10;

QImage photographedAnswer(int page, QSize size)
{
    QImage photo(size, QImage::Format_RGB32);
    std::mt19937 random(page);
    std::uniform_int_distribution<int> grain(-12, 12);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int paper = 228 + (x + y) / 200 + grain(random);
            line[x] = qRgb(paper, paper, paper - 8);
        }
    }
    QPainter painter(&photo);
    painter.setPen(QPen(QColor(30, 50, 150), size.width() / 200));
    for (int row = 0; row < 14; ++row)
        painter.drawLine(size.width() / 10 + row * 7, size.height() / 12 + row * size.height() / 16,
                         size.width() * 9 / 10 - row * 11, size.height() / 10 + row * size.height() / 16);
    return photo;
}

QByteArray longPdf()
{
    QByteArray bytes;
    QBuffer output(&bytes);
    output.open(QIODevice::WriteOnly);
    QPdfWriter writer(&output);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 0; page < pdfPages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.setFont(QFont(QStringLiteral("Helvetica"), 18));
        painter.drawText(QPointF(60, 70), QStringLiteral("Worked examples, page %1").arg(page + 1));
        painter.drawImage(QRectF(60, 100, 450, 600), photographedAnswer(page, {900, 1200}));
    }
    painter.end();
    return bytes;
}

qint64 peakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// Whether the first page's photo shows in the viewer's picture.
bool firstPageShown(PdfPagesView* view)
{
    const QImage shot = view->viewport()->grab().toImage();
    // The blue strokes of the photo: a clearly blue pixel anywhere.
    for (int y = 0; y < shot.height(); y += 2)
        for (int x = 0; x < shot.width(); x += 2) {
            const QRgb c = shot.pixel(x, y);
            if (qBlue(c) - qRed(c) > 60)
                return true;
        }
    return false;
}

struct ViewerFigures {
    double firstPageMs = 0;
    double scrollMedianMs = 0;
    double scrollSlowestMs = 0;
};

ViewerFigures measureViewer(TestHttpServer& server)
{
    auto* screen = new FileViewerScreen(server.origin() + QStringLiteral("/uploads/long.pdf"), QStringLiteral("long.pdf"), false);
    screen->resize(1280, 800);
    screen->show();
    QElapsedTimer sinceBytes;
    QObject::connect(&screen->model(), &FileViewerModel::changed, screen, [&] {
        if (!screen->model().isLoading() && !sinceBytes.isValid())
            sinceBytes.start();
    });
    runEvents([&] { return screen->pdfView() != nullptr; });
    ViewerFigures figures;
    PdfPagesView* view = screen->pdfView();
    if (!view)
        return figures;
    // Each paint of the viewport is looked at once it is done.
    bool shown = false;
    while (!shown && sinceBytes.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (screen->document()->status() == QPdfDocument::Status::Ready && view->isVisible())
            shown = firstPageShown(view);
    }
    figures.firstPageMs = sinceBytes.nsecsElapsed() / 1e6;

    std::vector<double> frames;
    QScrollBar* bar = view->verticalScrollBar();
    // A frame: the scroll, its paint, and the work that comes back to the UI
    // thread before the next (pages the view has rendered meanwhile).
    for (int value = 0; value <= bar->maximum(); value += 120) {
        QElapsedTimer frame;
        frame.start();
        bar->setValue(value);
        view->viewport()->repaint();
        QCoreApplication::processEvents();
        frames.push_back(frame.nsecsElapsed() / 1e6);
    }
    figures.scrollMedianMs = median(frames);
    figures.scrollSlowestMs = *std::max_element(frames.cbegin(), frames.cend());
    delete screen;
    return figures;
}

struct ScanFigures {
    double decodeMs = 0;
    double pdfMs = 0;
    qsizetype pdfBytes = 0;
};

// The photos decoded, as the camera hands them over, then joined.
ScanFigures measureScan(const QList<QByteArray>& jpegs)
{
    ScanFigures figures;
    QElapsedTimer timer;
    timer.start();
    QList<QImage> photos;
    for (const QByteArray& jpeg : jpegs)
        photos.append(QImage::fromData(jpeg, "JPEG"));
    figures.decodeMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    const Result<QByteArray> pdf = pdfFromPhotos(photos);
    figures.pdfMs = timer.nsecsElapsed() / 1e6;
    figures.pdfBytes = pdf.ok() ? pdf.value().size() : -1;
    return figures;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::load();
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    TestHttpServer server;
    TestEnvironment environment(server.baseUrl());
    server.on(QStringLiteral("GET /uploads/long.pdf"), {200, longPdf(), "application/pdf"});

    std::vector<double> first, scrollMedian, scrollSlowest;
    measureViewer(server);   // uncounted
    for (int run = 0; run < runs; ++run) {
        const ViewerFigures figures = measureViewer(server);
        first.push_back(figures.firstPageMs);
        scrollMedian.push_back(figures.scrollMedianMs);
        scrollSlowest.push_back(figures.scrollSlowestMs);
    }
    std::printf("file viewer, %d-page PDF (%d runs): first page %.1f ms after the bytes (target 150 ms); "
                "scroll frame median %.2f ms, slowest %.2f ms (target 16 ms)\n",
                pdfPages, runs, median(first), median(scrollMedian), *std::max_element(scrollSlowest.cbegin(), scrollSlowest.cend()));

    QList<QByteArray> jpegs;
    for (int i = 0; i < scanPhotos; ++i) {
        QByteArray jpeg;
        QBuffer out(&jpeg);
        out.open(QIODevice::WriteOnly);
        photographedAnswer(100 + i, {4000, 3000}).save(&out, "JPEG", 92);
        jpegs.append(jpeg);
    }
    const qint64 before = peakMemoryKb();
    std::vector<double> decodes, builds, totals;
    qsizetype pdfBytes = 0;
    for (int run = 0; run < std::max(1, runs / 2); ++run) {
        const ScanFigures figures = measureScan(jpegs);
        decodes.push_back(figures.decodeMs);
        builds.push_back(figures.pdfMs);
        totals.push_back(figures.decodeMs + figures.pdfMs);
        pdfBytes = figures.pdfBytes;
    }
    std::printf("photo scan, %d photos of 4000 x 3000 (%d runs): the PDF from the photos %.0f ms (target 1500 ms), "
                "%.1f MB; decoding the JPEG files first %.0f ms more (%.0f ms in all); peak memory %.0f MB "
                "(%.0f MB before the scans)\n",
                scanPhotos, int(totals.size()), median(builds), pdfBytes / 1e6, median(decodes), median(totals),
                peakMemoryKb() / 1024.0, before / 1024.0);
    return 0;
}
