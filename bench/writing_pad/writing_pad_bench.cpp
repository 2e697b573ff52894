// Repaint cost of the writing pad's drawing area at 1920 x 1080.
//
//   writing-pad-bench [runs]
//
// Fills a pad with N strokes of 50 points (every tenth an eraser line),
// drawn through the pad's own input handlers, then times frames as the
// drawing area paints them (paper, pattern, ink), with the ink kept as tiles
// between frames:
//   - a full repaint without any cache (every line drawn);
//   - pan frames: the pan tool dragged 8.4 pixels a frame for two seconds at
//     60 frames a second, the idle rest of each frame given to drawing the
//     ink beyond the edges ahead (4 ms at a time, as the drawing area does),
//     and the same without that;
//   - settled-zoom frames: after Zoom In, and after Zoom Out, each to a zoom
//     not drawn before, the frames until the ink is all drawn at it;
//   - pinch frames: a two-finger pinch to 1.5 times in 30 steps, and the
//     frames after it ends;
//   - a repaint that keeps the view and the lines, and adding one point to
//     the live line.
// Each row gives the median and the slowest frame of the runs (and for pans
// the time 19 frames in 20 stay within).

#include "widgets/writing_pad/writing_pad_controller.h"
#include "widgets/writing_pad/writing_pad_painter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

const QSize area(1920, 1080);
constexpr double frameMs = 1000.0 / 60;
constexpr double prefetchSliceMs = 4;   // as WritingPadCanvas

double timeMs(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Figures {
    std::vector<double> times;

    void add(double ms) { times.push_back(ms); }
    double median()
    {
        std::sort(times.begin(), times.end());
        return times.empty() ? 0 : times[times.size() / 2];
    }
    double slowest() const { return times.empty() ? 0 : *std::max_element(times.begin(), times.end()); }
    // The time 19 frames in 20 stay within.
    double p95()
    {
        std::sort(times.begin(), times.end());
        return times.empty() ? 0 : times[std::min(times.size() - 1, times.size() * 19 / 20)];
    }
};

// Draws `count` strokes of 50 points, each a random walk inside the area.
void fill(WritingPadController& pad, int count)
{
    std::mt19937 random(42);
    std::uniform_real_distribution<double> x(0, area.width());
    std::uniform_real_distribution<double> y(0, area.height());
    std::uniform_real_distribution<double> step(-6, 6);
    std::uniform_int_distribution<int> colour(0, int(PadColors::palette.size()) - 1);
    const qreal widths[] = {2, 3, 4, 8};
    for (int i = 0; i < count; ++i) {
        pad.setToolMode(i % 10 == 9 ? CanvasToolMode::eraser : CanvasToolMode::pen);
        pad.setPenColor(PadColors::palette[size_t(colour(random))]);
        pad.setStrokeWidth(widths[i % 4]);
        QPointF at(x(random), y(random));
        pad.onScaleStart({at, 1});
        for (int k = 1; k < 50; ++k) {
            at += QPointF(step(random), step(random));
            pad.onScaleUpdate({at, 1, 1});
        }
        pad.onScaleEnd({{0, 0}, 0});
    }
}

// The drawing area: paper, then the pad's painter, with its cache.
class Screen {
public:
    Screen() : m_image(area, QImage::Format_ARGB32_Premultiplied) {}

    double paint(const WritingPadController& pad, const QRectF& exposed = QRectF())
    {
        return timeMs([&] {
            QPainter painter(&m_image);
            const QRectF region = exposed.isNull() ? QRectF(m_image.rect()) : exposed;
            painter.fillRect(region, QColor(0xFC, 0xFD, 0xFE));
            WritingPadPainter(pad.scene(false), &m_cache).paint(painter, area, exposed);
        });
    }

    double paintWithoutCache(const WritingPadController& pad)
    {
        return timeMs([&] {
            QPainter painter(&m_image);
            painter.fillRect(m_image.rect(), QColor(0xFC, 0xFD, 0xFE));
            WritingPadPainter(pad.scene(false)).paint(painter, area);
        });
    }

    bool needsAnotherFrame() const { return m_cache.needsAnotherFrame(); }

    // The idle rest of a frame that took `frameTime`, spent drawing ahead.
    void idle(const WritingPadController& pad, double frameTime)
    {
        double left = frameMs - frameTime;
        while (left > 0) {
            bool more = false;
            left -= timeMs([&] { more = WritingPadPainter(pad.scene(false), &m_cache).prefetch(1, prefetchSliceMs); });
            if (!more)
                break;
        }
    }

    // Everything ahead drawn, however long it takes.
    void rest(const WritingPadController& pad)
    {
        while (paint(pad) >= 0 && m_cache.needsAnotherFrame()) {
        }
        while (WritingPadPainter(pad.scene(false), &m_cache).prefetch(1, 100)) {
        }
    }

private:
    QImage m_image;
    PadLayerCache m_cache;
};

void panTool(WritingPadController& pad, bool start)
{
    pad.setToolMode(CanvasToolMode::pan);
    if (start)
        pad.onScaleStart({{960, 540}, 1});
    else
        pad.onScaleEnd({{}, 0});
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    std::printf("Writing pad frames at %dx%d, strokes of 50 points, %d runs, %d threads; median / slowest in ms\n",
                area.width(), area.height(), runs, QThread::idealThreadCount());

    for (int count : {1000, 10000, 50000}) {
        WritingPadController pad;
        fill(pad, count);
        Screen screen;
        Figures fresh, pan, coldPan, zoomIn, zoomOut, pinch, afterPinch, kept;

        for (int run = 0; run < runs; ++run) {
            pad.onPointerSignal({{}, {0, 1}, false});
            fresh.add(screen.paintWithoutCache(pad));
        }

        // Pans: 120 frames of 8.4 pixels, right and down, then back; without
        // drawing ahead, from a cache that holds only the first view.
        for (const bool ahead : {true, false}) {
            Figures& figures = ahead ? pan : coldPan;
            for (int run = 0; run < runs; ++run) {
                std::unique_ptr<Screen> cold;
                if (!ahead) {
                    cold = std::make_unique<Screen>();
                    cold->paint(pad);
                } else {
                    screen.rest(pad);
                }
                Screen& shown = ahead ? screen : *cold;
                panTool(pad, true);
                const qreal direction = run % 2 ? -1 : 1;
                for (int frame = 1; frame <= 120; ++frame) {
                    pad.onScaleUpdate({QPointF(960, 540) + direction * frame * QPointF(8.4, 3.1), 1, 1});
                    const double ms = shown.paint(pad);
                    figures.add(ms);
                    if (ahead)
                        shown.idle(pad, ms);
                }
                panTool(pad, false);
            }
        }
        pad.setToolMode(CanvasToolMode::pen);

        // Zoom In from rest, each to a zoom not seen before, then the
        // frames until settled; the same for Zoom Out.
        int zoomInFrames = 0, zoomOutFrames = 0;
        for (const bool in : {true, false}) {
            pad.resetView();
            for (int run = 0; run < runs; ++run) {
                screen.rest(pad);
                in ? pad.zoomIn() : pad.zoomOut();
                do {
                    (in ? zoomIn : zoomOut).add(screen.paint(pad));
                    ++(in ? zoomInFrames : zoomOutFrames);
                } while (screen.needsAnotherFrame());
            }
        }
        pad.resetView();

        // Pinches to 1.5 times and back, 30 steps each.
        for (int run = 0; run < runs; ++run) {
            screen.rest(pad);
            const QPointF focal(900, 500);
            pad.onPointerDown({1, focal, PointerDeviceKind::Touch, PointerButtons::primary});
            pad.onPointerDown({2, focal + QPointF(200, 0), PointerDeviceKind::Touch, PointerButtons::primary});
            pad.onScaleStart({focal, 2});
            const double to = run % 2 ? 1 / 1.5 : 1.5;
            for (int step = 1; step <= 30; ++step) {
                pad.onScaleUpdate({focal + QPointF(step, step * 0.5), std::pow(to, step / 30.0), 2});
                pinch.add(screen.paint(pad));
            }
            pad.onPointerUp({1, {}, PointerDeviceKind::Touch, 0});
            pad.onPointerUp({2, {}, PointerDeviceKind::Touch, 0});
            pad.onScaleEnd({{}, 0});
            do {
                afterPinch.add(screen.paint(pad));
            } while (screen.needsAnotherFrame());
        }

        screen.rest(pad);
        for (int run = 0; run < runs; ++run) {
            pad.deselect();
            kept.add(screen.paint(pad));
        }

        std::printf("%6d strokes:\n", count);
        std::printf("    full repaint without cache     %8.2f / %8.2f\n", fresh.median(), fresh.slowest());
        std::printf("    pan frame                      %8.2f / %8.2f   (19 in 20 within %.2f)%s\n", pan.median(),
                    pan.slowest(), pan.p95(),
                    count == 10000 ? "   (target: 4 ms)" : count == 50000 ? "   (target: 8 ms)" : "");
        std::printf("    pan frame, nothing drawn ahead %8.2f / %8.2f   (19 in 20 within %.2f)\n", coldPan.median(),
                    coldPan.slowest(), coldPan.p95());
        std::printf("    frame after Zoom In            %8.2f / %8.2f   (%.1f frames until all drawn)%s\n",
                    zoomIn.median(), zoomIn.slowest(), double(zoomInFrames) / runs,
                    count == 10000 ? "   (target: 16 ms)" : "");
        std::printf("    frame after Zoom Out           %8.2f / %8.2f   (%.1f frames until all drawn)%s\n",
                    zoomOut.median(), zoomOut.slowest(), double(zoomOutFrames) / runs,
                    count == 10000 ? "   (target: 16 ms)" : "");
        std::printf("    pinch frame                    %8.2f / %8.2f\n", pinch.median(), pinch.slowest());
        std::printf("    frame after a pinch ends       %8.2f / %8.2f\n", afterPinch.median(), afterPinch.slowest());
        std::printf("    view and lines kept            %8.2f / %8.2f\n", kept.median(), kept.slowest());
    }

    WritingPadController pad;
    fill(pad, 10000);
    Screen screen;
    screen.rest(pad);
    pad.setToolMode(CanvasToolMode::pen);
    QPointF at(960, 540);
    pad.onScaleStart({at, 1});
    screen.paint(pad);
    int step = 0;
    const auto addPoint = [&] {
        // A stroke that wanders back and forth, as handwriting does.
        at += QPointF((step / 20) % 2 ? -4 : 4, (step % 7) - 3);
        ++step;
        pad.onScaleUpdate({at, 1, 1});
    };
    Figures changedPart, wholeArea;
    for (int i = 0; i < runs * 20; ++i) {
        addPoint();
        changedPart.add(screen.paint(pad, pad.changedArea()));
    }
    for (int i = 0; i < runs * 4; ++i) {
        addPoint();
        wholeArea.add(screen.paint(pad));
    }
    pad.onScaleEnd({{0, 0}, 0});
    const double letGo = screen.paint(pad);
    std::printf(" 10000 strokes: add a point to the live line and repaint what changed %6.3f ms (target: 2 ms), "
                "repainting the whole area %6.2f ms; first repaint after lifting the pen %6.2f ms\n",
                changedPart.median(), wholeArea.median(), letGo);
    return 0;
}
