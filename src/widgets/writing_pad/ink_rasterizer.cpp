#include "widgets/writing_pad/ink_rasterizer.h"
#include "widgets/writing_pad/parallel_rows.h"
#include "widgets/writing_pad/processor_features.h"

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

// The box of device pixels a line of points from (minX, minY) to (maxX,
// maxY) may touch with ink reaching `radius` from them. Kept within int
// range; a box beyond any image is simply empty.
QRect boxAround(double minX, double minY, double maxX, double maxY, double radius)
{
    const auto bound = [](double v) { return int(std::clamp(v, -1e9, 1e9)); };
    return QRect(QPoint(bound(std::floor(minX - radius)), bound(std::floor(minY - radius))),
                 QPoint(bound(std::ceil(maxX + radius)), bound(std::ceil(maxY + radius))));
}

// Where ink reaches from a line's spine in device pixels: half its width and
// the half pixel over which edges fade.
double inkRadius(const DrawnLine& line, qreal scale) { return InkRasterizer::paintWidth(line) * scale / 2 + 0.5; }

// Where `line` lies in device pixels: its box, and its points from the
// box's corner to `points`, which has room for them all. The origin's whole
// pixels only move the box, so the points (and so every pixel the line
// draws) are the same wherever the image starts.
DeviceLine measureLine(const DrawnLine& line, qreal scale, const QPoint& whole, const QPointF& fraction,
                       InkBand::DevicePoint* points)
{
    DeviceLine entry;
    const double radius = inkRadius(line, scale);
    if (line.points.isEmpty() || !(radius > 0))
        return entry;
    double minX = std::numeric_limits<double>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    for (const StrokePoint& point : line.points) {
        const QPointF p = point.offset * scale + fraction;
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    const QRect box = boxAround(minX, minY, maxX, maxY, radius);
    const QPointF corner = fraction - QPointF(box.topLeft());
    for (const StrokePoint& point : line.points) {
        const QPointF p = point.offset * scale + corner;
        *points++ = {float(p.x()), float(p.y())};
    }
    entry.box = box.translated(whole);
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


// An origin as whole device pixels and the fraction of a pixel left over.
struct Origin {
    explicit Origin(const QPointF& origin)
        : whole(int(std::clamp(std::floor(origin.x()), -1e9, 1e9)), int(std::clamp(std::floor(origin.y()), -1e9, 1e9))),
          fraction(origin - QPointF(whole))
    {
    }
    QPoint whole;
    QPointF fraction;
};

// Draws `lines` in order into the pixels of `clip`; see paintLines.
void paintJob(QImage& image, qreal scale, const QPointF& origin, const QRect& clip,
              std::span<const DrawnLine* const> lines, bool clearFirst, int maxThreads, InkBand::PaintFunction paint)
{
    const QRect area = clip & image.rect();
    if (area.isEmpty())
        return;
    // The pixels are reached through one pointer taken here: QImage's
    // scanLine() and bits() may detach, which is not safe on several threads.
    uchar* const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const auto clear = [&](const QRect& band) {
        if (!clearFirst)
            return;
        for (int row = band.top(); row <= band.bottom(); ++row) {
            QRgb* pixels = reinterpret_cast<QRgb*>(bits + qsizetype(row) * bytesPerLine);
            std::fill(pixels + band.left(), pixels + band.right() + 1, QRgb(0));
        }
    };
    if (lines.empty()) {
        clear(area);
        return;
    }
    if (!paint)
        paint = bestBandPainter();
    const Origin split(origin);
    qsizetype pointCount = 0;
    for (const DrawnLine* line : lines)
        pointCount += line->points.size();
    const int threads = pointCount < pointsWorthThreads
        ? 1
        : std::clamp(maxThreads, 1, (area.height() + stripRows - 1) / stripRows);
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
    device.assign(lines.size(), DeviceLine());
    if (points.size() < size_t(pointCount))
        points.resize(static_cast<size_t>(pointCount));
    qsizetype firstPoint = 0;
    for (size_t i = 0; i < device.size(); ++i) {
        device[i].firstPoint = firstPoint;
        firstPoint += lines[i]->points.size();
    }
    constexpr size_t linesPerBlock = 256;
    std::atomic<size_t> nextBlock{0};
    ParallelRows::together(threads, [&] {
        for (size_t block = nextBlock.fetch_add(linesPerBlock); block < device.size();
             block = nextBlock.fetch_add(linesPerBlock)) {
            for (size_t i = block; i < std::min(device.size(), block + linesPerBlock); ++i) {
                const qsizetype lineStart = device[i].firstPoint;
                device[i] = measureLine(*lines[i], scale, split.whole, split.fraction, points.data() + lineStart);
                device[i].firstPoint = lineStart;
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
    const InkBand::Target target{bits, bytesPerLine, device.data(), points.data()};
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
    if (ProcessorFeatures::hasAvx2Fma())
        result.append({"avx2", InkBand::paintAvx2});
    result.append({"sse2", InkBand::paintSse2});
#endif
    result.append({"portable", InkBand::paintPortable});
    return result;
}

LineExtent extentOf(const DrawnLine& line)
{
    LineExtent extent;
    extent.paintWidth = paintWidth(line);
    if (line.points.isEmpty())
        return extent;
    extent.isEmpty = false;
    extent.minX = extent.maxX = line.points.first().offset.x();
    extent.minY = extent.maxY = line.points.first().offset.y();
    for (const StrokePoint& point : line.points) {
        extent.minX = std::min(extent.minX, point.offset.x());
        extent.maxX = std::max(extent.maxX, point.offset.x());
        extent.minY = std::min(extent.minY, point.offset.y());
        extent.maxY = std::max(extent.maxY, point.offset.y());
    }
    return extent;
}

QRect deviceBox(const LineExtent& extent, qreal scale)
{
    const double radius = extent.paintWidth * scale / 2 + 0.5;
    if (extent.isEmpty || !(radius > 0))
        return {};
    // A positive scale keeps the order of coordinates, so these are the
    // extremes measureLine finds among the scaled points.
    return boxAround(extent.minX * scale, extent.minY * scale, extent.maxX * scale, extent.maxY * scale, radius);
}

void paintLine(QImage& image, qreal scale, const QPointF& origin, const QRect& clip, const DrawnLine& line)
{
    const QRect area = clip & image.rect();
    if (area.isEmpty() || line.points.isEmpty())
        return;
    const Origin split(origin);
    std::vector<InkBand::DevicePoint> points(static_cast<size_t>(line.points.size()));
    const DeviceLine device = measureLine(line, scale, split.whole, split.fraction, points.data());
    const quint32 only = 0;
    bestBandPainter()({image.bits(), image.bytesPerLine(), &device, points.data()}, area, &only, 1);
}

void paintLines(QImage& image, qreal scale, const QPointF& origin, const QRect& clip, const DrawnLines& lines,
                qsizetype from, qsizetype to, bool clearFirst, InkBand::PaintFunction paint)
{
    std::vector<const DrawnLine*> chosen;
    chosen.reserve(size_t(std::max<qsizetype>(0, to - from)));
    for (qsizetype i = from; i < to; ++i)
        chosen.push_back(lines[i].get());
    paintJob(image, scale, origin, clip, chosen, clearFirst, QThread::idealThreadCount(), paint);
}

void paintLines(QImage& image, qreal scale, const QPointF& origin, const QRect& clip,
                std::span<const DrawnLine* const> lines, bool clearFirst, int maxThreads)
{
    paintJob(image, scale, origin, clip, lines, clearFirst, maxThreads, nullptr);
}

} // namespace InkRasterizer
