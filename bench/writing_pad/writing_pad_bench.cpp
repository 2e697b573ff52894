// Repaint cost of the writing pad's drawing area at 1920 x 1080.
//
//   writing-pad-bench [runs]
//
// Fills a pad with N strokes of 50 points (every tenth an eraser line),
// drawn through the pad's own input handlers, then times, as the median of
// the runs:
//   - a full repaint after the view moved (every line drawn again);
//   - a full repaint after a change that keeps the view and the lines (a
//     selection), with the ink kept from the previous repaint;
//   - with 10,000 strokes, adding one point to the live line and repainting
//     what it changed, and the same with the whole area repainted.

#include "presentation/widgets/writing_pad/writing_pad_controller.h"
#include "presentation/widgets/writing_pad/writing_pad_painter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

const QSize area(1920, 1080);

double medianMs(int runs, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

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

class Screen {
public:
    Screen() : m_image(area, QImage::Format_ARGB32_Premultiplied) {}

    void paint(const WritingPadController& pad, const QRectF& exposed = QRectF())
    {
        QPainter painter(&m_image);
        const QRectF region = exposed.isNull() ? QRectF(m_image.rect()) : exposed;
        painter.fillRect(region, QColor(0xFC, 0xFD, 0xFE));
        WritingPadPainter(pad.scene(false), &m_cache).paint(painter, area, exposed);
    }

    void paintWithoutCache(const WritingPadController& pad)
    {
        QPainter painter(&m_image);
        painter.fillRect(m_image.rect(), QColor(0xFC, 0xFD, 0xFE));
        WritingPadPainter(pad.scene(false)).paint(painter, area);
    }

private:
    QImage m_image;
    PadLayerCache m_cache;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 21;

    std::printf("Writing pad repaint at %dx%d, strokes of 50 points, median of %d runs, %d threads\n",
                area.width(), area.height(), runs, QThread::idealThreadCount());

    for (int count : {1000, 10000, 50000}) {
        WritingPadController pad;
        fill(pad, count);
        Screen screen;
        const double uncached = medianMs(runs, [&] {
            pad.onPointerSignal({{}, {0, 1}, false});
            screen.paintWithoutCache(pad);
        });
        const double viewMoved = medianMs(runs, [&] {
            pad.onPointerSignal({{}, {0, 1}, false});
            screen.paint(pad);
        });
        screen.paint(pad);
        const double kept = medianMs(runs, [&] {
            pad.deselect();
            screen.paint(pad);
        });
        std::printf("%6d strokes: full repaint without cache %8.2f ms, after the view moved %8.2f ms, "
                    "with view and lines kept %6.2f ms%s\n",
                    count, uncached, viewMoved, kept, count == 10000 ? "   (target: 16 ms)" : "");
    }

    WritingPadController pad;
    fill(pad, 10000);
    Screen screen;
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
    const double changedPart = medianMs(runs * 5, [&] {
        addPoint();
        screen.paint(pad, pad.changedArea());
    });
    const double wholeArea = medianMs(runs, [&] {
        addPoint();
        screen.paint(pad);
    });
    pad.onScaleEnd({{0, 0}, 0});
    const double letGo = medianMs(1, [&] { screen.paint(pad); });
    std::printf(" 10000 strokes: add a point to the live line and repaint what changed %6.3f ms (target: 2 ms), "
                "repainting the whole area %6.2f ms; first repaint after lifting the pen %6.2f ms\n",
                changedPart, wholeArea, letGo);
    return 0;
}
