#include "presentation/widgets/writing_pad/ink_rasterizer.h"

#include <QImage>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr qreal eraserWidthFactor = 3.5;

// Jobs with fewer points than this are drawn on the calling thread.
constexpr qsizetype pointsWorthThreads = 20000;
constexpr int minBandRows = 32;

// round(x * a / 255) for bytes.
inline uint mul255(uint x, uint a)
{
    const uint t = x * a + 128;
    return (t + (t >> 8)) >> 8;
}

// A line in device pixels.
struct DeviceLine {
    const DrawnLine* line = nullptr;
    size_t firstPoint = 0;   // into the shared point array
    size_t pointCount = 0;
    double radius = 0;       // where coverage reaches 0
    QRect box;               // every pixel it may cover, not clipped
};

// The lines with their points moved to device pixels, ready for any number
// of bands.
struct DeviceLines {
    std::vector<QPointF> points;
    std::vector<DeviceLine> lines;
};

void addLine(DeviceLines& device, const DrawnLine& line, qreal scale, const QPointF& origin)
{
    const double radius = InkRasterizer::paintWidth(line) * scale / 2 + 0.5;
    if (line.points.isEmpty() || !(radius > 0))
        return;
    DeviceLine entry;
    entry.line = &line;
    entry.firstPoint = device.points.size();
    entry.pointCount = size_t(line.points.size());
    entry.radius = radius;
    double minX = std::numeric_limits<double>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    for (const StrokePoint& point : line.points) {
        const QPointF p = point.offset * scale + origin;
        device.points.push_back(p);
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    // Kept within int range; a box beyond any image is simply empty.
    const auto bound = [](double v) { return int(std::clamp(v, -1e9, 1e9)); };
    entry.box = QRect(QPoint(bound(std::floor(minX - radius)), bound(std::floor(minY - radius))),
                      QPoint(bound(std::ceil(maxX + radius)), bound(std::ceil(maxY + radius))));
    device.lines.push_back(entry);
}

// Draws device lines into the pixels of one clip rectangle.
class BandPainter {
public:
    BandPainter(uchar* bits, qsizetype bytesPerLine, const QRect& clip)
        : m_bits(bits), m_bytesPerLine(bytesPerLine), m_clip(clip)
    {
    }

    void paint(const DeviceLine& line, const QPointF* points);

private:
    void coverSegment(const QPointF& a, const QPointF& b, double radius);
    void coverRow(int row, int x0, int x1, float uShift, float v, float slope, float offset, float dx, float dy);
    void composite(const DrawnLine& line, double radius);

    uchar* m_bits;
    qsizetype m_bytesPerLine;
    QRect m_clip;

    // For the line being drawn: its box within the clip, the squared
    // distance from each pixel centre of the box to the line's spine, and per
    // row of the box the columns that hold a distance.
    QRect m_box;
    std::vector<float> m_distances;
    std::vector<int> m_spanStart;
    std::vector<int> m_spanEnd;
};

void BandPainter::paint(const DeviceLine& line, const QPointF* points)
{
    m_box = line.box & m_clip;
    if (m_box.isEmpty())
        return;
    m_distances.resize(size_t(m_box.width()) * size_t(m_box.height()));
    m_spanStart.assign(size_t(m_box.height()), std::numeric_limits<int>::max());
    m_spanEnd.assign(size_t(m_box.height()), std::numeric_limits<int>::min());
    if (line.pointCount == 1) {
        coverSegment(points[0], points[0], line.radius);
    } else {
        for (size_t i = 0; i + 1 < line.pointCount; ++i)
            coverSegment(points[i], points[i + 1], line.radius);
    }
    composite(*line.line, line.radius);
}

void BandPainter::coverSegment(const QPointF& a, const QPointF& b, double radius)
{
    const double left = std::min(a.x(), b.x()) - radius;
    const double right = std::max(a.x(), b.x()) + radius;
    const double top = std::min(a.y(), b.y()) - radius;
    const double bottom = std::max(a.y(), b.y()) + radius;
    if (right < m_box.left() || left > m_box.right() + 1 || bottom < m_box.top() || top > m_box.bottom() + 1)
        return;
    const int rowFirst = std::max(m_box.top(), int(std::floor(top)));
    const int rowLast = std::min(m_box.bottom(), int(std::ceil(bottom)));
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double lengthSquared = dx * dx + dy * dy;
    // Along a row, the points within `radius` of the segment lie within
    // radius * L / |dy| of where the row crosses the segment's line: a
    // cheap bound that is tight for long slanted segments.
    const bool slanted = std::abs(dy) * 4 > std::abs(dx) && lengthSquared > 0;
    const double halfWidth = slanted ? radius * std::sqrt(lengthSquared) / std::abs(dy) : 0;
    const double crossingStep = slanted ? dx / dy : 0;

    // Per segment: pixel centre x minus ax is float(x) + uShift, the same
    // for every pixel whichever part of the row is drawn.
    const float uShift = float(0.5 - a.x());
    const float slope = lengthSquared > 0 ? float(dx / lengthSquared) : 0.f;
    const float fdx = float(dx);
    const float fdy = float(dy);

    for (int row = rowFirst; row <= rowLast; ++row) {
        const double rowCentre = row + 0.5 - a.y();
        double lo = left;
        double hi = right;
        if (slanted) {
            const double crossing = a.x() + rowCentre * crossingStep;
            lo = std::max(lo, crossing - halfWidth);
            hi = std::min(hi, crossing + halfWidth);
        }
        // Pixels whose centres lie in [lo, hi].
        const int x0 = std::max(m_box.left(), int(std::ceil(lo - 0.5)));
        const int x1 = std::min(m_box.right(), int(std::floor(hi - 0.5)));
        if (x0 > x1)
            continue;
        const float v = float(rowCentre);
        const float offset = lengthSquared > 0 ? float(rowCentre * dy / lengthSquared) : 0.f;
        coverRow(row, x0, x1, uShift, v, slope, offset, fdx, fdy);
    }
}

void BandPainter::coverRow(int row, int x0, int x1, float uShift, float v, float slope, float offset, float dx,
                           float dy)
{
    const size_t r = size_t(row - m_box.top());
    float* distances = m_distances.data() + r * size_t(m_box.width()) - m_box.left();
    int& start = m_spanStart[r];
    int& end = m_spanEnd[r];
    constexpr float far = std::numeric_limits<float>::infinity();
    if (start > end) {
        std::fill(distances + x0, distances + x1 + 1, far);
        start = x0;
        end = x1;
    } else {
        if (x0 < start) {
            std::fill(distances + x0, distances + start, far);
            start = x0;
        }
        if (x1 > end) {
            std::fill(distances + end + 1, distances + x1 + 1, far);
            end = x1;
        }
    }

    // With u = pixel centre x - ax and v = row centre - ay, the nearest
    // point of the segment lies at t = clamp((u dx + v dy) / L^2, 0, 1).
    int x = x0;
#if defined(__SSE2__)
    // Four pixels at a time, with the very operations of the loop below.
    const __m128 vSlope = _mm_set1_ps(slope);
    const __m128 vOffset = _mm_set1_ps(offset);
    const __m128 vDx = _mm_set1_ps(dx);
    const __m128 vDy = _mm_set1_ps(dy);
    const __m128 vV = _mm_set1_ps(v);
    const __m128 vShift = _mm_set1_ps(uShift);
    const __m128 zero = _mm_setzero_ps();
    const __m128 one = _mm_set1_ps(1.f);
    for (; x + 3 <= x1; x += 4) {
        const __m128 u = _mm_add_ps(_mm_cvtepi32_ps(_mm_setr_epi32(x, x + 1, x + 2, x + 3)), vShift);
        __m128 t = _mm_add_ps(_mm_mul_ps(u, vSlope), vOffset);
        t = _mm_min_ps(_mm_max_ps(t, zero), one);
        const __m128 qx = _mm_sub_ps(_mm_mul_ps(t, vDx), u);
        const __m128 qy = _mm_sub_ps(_mm_mul_ps(t, vDy), vV);
        const __m128 d2 = _mm_add_ps(_mm_mul_ps(qx, qx), _mm_mul_ps(qy, qy));
        _mm_storeu_ps(distances + x, _mm_min_ps(d2, _mm_loadu_ps(distances + x)));
    }
#endif
    for (; x <= x1; ++x) {
        const float u = float(x) + uShift;
        float t = u * slope + offset;
        t = t > 0.f ? t : 0.f;
        t = t < 1.f ? t : 1.f;
        const float qx = t * dx - u;
        const float qy = t * dy - v;
        const float d2 = qx * qx + qy * qy;
        const float old = distances[x];
        distances[x] = d2 < old ? d2 : old;
    }
}

void BandPainter::composite(const DrawnLine& line, double radius)
{
    const float fradius = float(radius);
    const float r2 = fradius * fradius;
    const QRgb colour = qPremultiply(line.color);
    const uint ca = qAlpha(colour), cr = qRed(colour), cg = qGreen(colour), cb = qBlue(colour);
    for (int row = m_box.top(); row <= m_box.bottom(); ++row) {
        const size_t r = size_t(row - m_box.top());
        if (m_spanStart[r] > m_spanEnd[r])
            continue;
        const float* distances = m_distances.data() + r * size_t(m_box.width()) - m_box.left();
        QRgb* pixels = reinterpret_cast<QRgb*>(m_bits + qsizetype(row) * m_bytesPerLine);
        for (int x = m_spanStart[r]; x <= m_spanEnd[r]; ++x) {
            const float d2 = distances[x];
            if (d2 >= r2)
                continue;
            const float cover = fradius - std::sqrt(d2);
            const uint a = cover >= 1.f ? 255u : uint(cover * 255.f + 0.5f);
            if (a == 0)
                continue;
            const QRgb d = pixels[x];
            if (line.isEraser) {
                const uint k = 255 - a;
                pixels[x] = qRgba(int(mul255(qRed(d), k)), int(mul255(qGreen(d), k)), int(mul255(qBlue(d), k)),
                                  int(mul255(qAlpha(d), k)));
            } else {
                const uint sa = mul255(ca, a);
                const uint k = 255 - sa;
                pixels[x] = qRgba(int(mul255(cr, a) + mul255(qRed(d), k)), int(mul255(cg, a) + mul255(qGreen(d), k)),
                                  int(mul255(cb, a) + mul255(qBlue(d), k)), int(sa + mul255(qAlpha(d), k)));
            }
        }
    }
}

QThreadPool& bandPool()
{
    static QThreadPool pool;
    return pool;
}

} // namespace

namespace InkRasterizer {

qreal paintWidth(const DrawnLine& line)
{
    return line.isEraser ? line.strokeWidth * eraserWidthFactor : line.strokeWidth;
}

void paintLine(QImage& image, qreal scale, const QPointF& origin, const QRect& clip, const DrawnLine& line)
{
    const QRect area = clip & image.rect();
    if (area.isEmpty())
        return;
    DeviceLines device;
    addLine(device, line, scale, origin);
    if (device.lines.empty())
        return;
    BandPainter(image.bits(), image.bytesPerLine(), area).paint(device.lines.front(), device.points.data());
}

void paintLines(QImage& image, qreal scale, const QPointF& origin, const QRect& clip, const DrawnLines& lines,
                qsizetype from, qsizetype to)
{
    const QRect area = clip & image.rect();
    if (area.isEmpty() || from >= to)
        return;
    DeviceLines device;
    size_t total = 0;
    for (qsizetype i = from; i < to; ++i)
        total += size_t(lines[i]->points.size());
    device.points.reserve(total);
    device.lines.reserve(size_t(to - from));
    for (qsizetype i = from; i < to; ++i)
        addLine(device, *lines[i], scale, origin);
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto draw = [&](const QRect& band) {
        BandPainter painter(bits, stride, band);
        for (const DeviceLine& line : device.lines) {
            if (line.box.intersects(band))
                painter.paint(line, device.points.data() + line.firstPoint);
        }
    };

    const int threads = std::max(1, QThread::idealThreadCount());
    const int bands = qsizetype(device.points.size()) < pointsWorthThreads
        ? 1
        : std::min(threads, std::max(1, area.height() / minBandRows));
    if (bands == 1) {
        draw(area);
        return;
    }
    // Each band is a strip of whole rows: no two threads touch one pixel.
    QThreadPool& pool = bandPool();
    pool.setMaxThreadCount(bands - 1);
    QSemaphore done;
    const auto bandRect = [&](int index) {
        const int top = area.top() + area.height() * index / bands;
        const int bottom = area.top() + area.height() * (index + 1) / bands - 1;
        return QRect(QPoint(area.left(), top), QPoint(area.right(), bottom));
    };
    for (int index = 1; index < bands; ++index) {
        const QRect band = bandRect(index);
        pool.start([&draw, &done, band] {
            draw(band);
            done.release();
        });
    }
    draw(bandRect(0));
    done.acquire(bands - 1);
}

} // namespace InkRasterizer
