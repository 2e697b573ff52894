#include "presentation/widgets/writing_pad/ink_rasterizer.h"
#include "presentation/widgets/writing_pad/parallel_rows.h"

#include <QImage>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using InkBand::DeviceLine;

constexpr qreal eraserWidthFactor = 3.5;

// Jobs with fewer points than this are drawn on the calling thread.
constexpr qsizetype pointsWorthThreads = 20000;
// Rows of the strips drawn one at a time: 32 rows of a wide image fit in the
// cache. With several threads the height is shared out in a multiple of
// their number of strips, about as high.
constexpr int stripRows = 32;

// Where `line` lies in device pixels: its box, and its points from the
// box's corner to `points`, which has room for them all.
DeviceLine measureLine(const DrawnLine& line, qreal scale, const QPointF& origin, InkBand::DevicePoint* points)
{
    DeviceLine entry;
    const double radius = InkRasterizer::paintWidth(line) * scale / 2 + 0.5;
    if (line.points.isEmpty() || !(radius > 0))
        return entry;
    double minX = std::numeric_limits<double>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    for (const StrokePoint& point : line.points) {
        const QPointF p = point.offset * scale + origin;
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    // Kept within int range; a box beyond any image is simply empty.
    const auto bound = [](double v) { return int(std::clamp(v, -1e9, 1e9)); };
    entry.box = QRect(QPoint(bound(std::floor(minX - radius)), bound(std::floor(minY - radius))),
                      QPoint(bound(std::ceil(maxX + radius)), bound(std::ceil(maxY + radius))));
    const QPointF corner = origin - QPointF(entry.box.topLeft());
    for (const StrokePoint& point : line.points) {
        const QPointF p = point.offset * scale + corner;
        *points++ = {float(p.x()), float(p.y())};
    }
    entry.radius = radius;
    entry.color = line.color;
    entry.isEraser = line.isEraser;
    entry.pointCount = int(line.points.size());
    return entry;
}

InkBand::PaintFunction bestBandPainter()
{
    static const InkBand::PaintFunction best = InkRasterizer::builds().first().second;
    return best;
}

} // namespace

namespace InkRasterizer {

qreal paintWidth(const DrawnLine& line)
{
    return line.isEraser ? line.strokeWidth * eraserWidthFactor : line.strokeWidth;
}

QList<std::pair<const char*, InkBand::PaintFunction>> builds()
{
    QList<std::pair<const char*, InkBand::PaintFunction>> result;
#if defined(KORVANI_INK_X86)
#if defined(__GNUC__)
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        result.append({"avx2", InkBand::paintAvx2});
#endif
    result.append({"sse2", InkBand::paintSse2});
#endif
    result.append({"portable", InkBand::paintPortable});
    return result;
}

void paintLine(QImage& image, qreal scale, const QPointF& origin, const QRect& clip, const DrawnLine& line)
{
    const QRect area = clip & image.rect();
    if (area.isEmpty() || line.points.isEmpty())
        return;
    std::vector<InkBand::DevicePoint> points(static_cast<size_t>(line.points.size()));
    const DeviceLine device = measureLine(line, scale, origin, points.data());
    const quint32 only = 0;
    bestBandPainter()({image.bits(), image.bytesPerLine(), &device, points.data()}, area, &only, 1);
}

void paintLines(QImage& image, qreal scale, const QPointF& origin, const QRect& clip, const DrawnLines& lines,
                qsizetype from, qsizetype to, bool clearFirst, InkBand::PaintFunction paint)
{
    const QRect area = clip & image.rect();
    if (area.isEmpty())
        return;
    const auto clear = [&](const QRect& band) {
        if (!clearFirst)
            return;
        for (int row = band.top(); row <= band.bottom(); ++row) {
            QRgb* pixels = reinterpret_cast<QRgb*>(image.scanLine(row));
            std::fill(pixels + band.left(), pixels + band.right() + 1, QRgb(0));
        }
    };
    if (from >= to) {
        clear(area);
        return;
    }
    if (!paint)
        paint = bestBandPainter();
    qsizetype pointCount = 0;
    for (qsizetype i = from; i < to; ++i)
        pointCount += lines[i]->points.size();
    const int threads = pointCount < pointsWorthThreads
        ? 1
        : std::clamp(QThread::idealThreadCount(), 1, (area.height() + stripRows - 1) / stripRows);
    const int rounds = std::max(1, (area.height() + stripRows * threads - 1) / (stripRows * threads));
    const int rowsPerStrip = (area.height() + rounds * threads - 1) / (rounds * threads);
    const int stripCount = (area.height() + rowsPerStrip - 1) / rowsPerStrip;

    // Where each line lies, in blocks of lines shared out among threads. The
    // buffers stay with the thread for the next repaint: fresh memory costs
    // more to touch than these lines take to measure.
    // (The workers reach them through these references, not by name: a
    // thread-local name means another object on another thread.)
    static thread_local std::vector<DeviceLine> deviceBuffer;
    static thread_local std::vector<InkBand::DevicePoint> pointBuffer;
    std::vector<DeviceLine>& device = deviceBuffer;
    std::vector<InkBand::DevicePoint>& points = pointBuffer;
    device.assign(static_cast<size_t>(to - from), DeviceLine());
    if (points.size() < size_t(pointCount))
        points.resize(static_cast<size_t>(pointCount));
    qsizetype firstPoint = 0;
    for (size_t i = 0; i < device.size(); ++i) {
        device[i].firstPoint = firstPoint;
        firstPoint += lines[from + qsizetype(i)]->points.size();
    }
    constexpr size_t linesPerBlock = 256;
    std::atomic<size_t> nextBlock{0};
    ParallelRows::together(threads, [&] {
        for (size_t block = nextBlock.fetch_add(linesPerBlock); block < device.size();
             block = nextBlock.fetch_add(linesPerBlock)) {
            for (size_t i = block; i < std::min(device.size(), block + linesPerBlock); ++i) {
                const qsizetype firstPoint = device[i].firstPoint;
                device[i] = measureLine(*lines[from + qsizetype(i)], scale, origin, points.data() + firstPoint);
                device[i].firstPoint = firstPoint;
            }
        }
    });

    // The area is drawn in strips of rows, each with the lines that touch
    // it, in order: a strip's pixels stay in the cache while its lines are
    // drawn, and the strips are shared out among threads as they finish.
    // No two threads touch one pixel.
    std::vector<std::vector<quint32>> strips(static_cast<size_t>(stripCount));
    for (size_t i = 0; i < device.size(); ++i) {
        const QRect box = device[i].box & area;
        if (box.isEmpty() || device[i].pointCount == 0)
            continue;
        const int first = (box.top() - area.top()) / rowsPerStrip;
        const int last = (box.bottom() - area.top()) / rowsPerStrip;
        for (int strip = first; strip <= last; ++strip)
            strips[size_t(strip)].push_back(quint32(i));
    }
    const InkBand::Target target{image.bits(), image.bytesPerLine(), device.data(), points.data()};
    std::atomic<int> nextStrip{0};
    ParallelRows::together(threads, [&] {
        for (int strip = nextStrip++; strip < stripCount; strip = nextStrip++) {
            const int top = area.top() + strip * rowsPerStrip;
            const QRect band(QPoint(area.left(), top),
                             QPoint(area.right(), std::min(area.bottom(), top + rowsPerStrip - 1)));
            clear(band);
            paint(target, band, strips[size_t(strip)].data(), strips[size_t(strip)].size());
        }
    });
}

} // namespace InkRasterizer
