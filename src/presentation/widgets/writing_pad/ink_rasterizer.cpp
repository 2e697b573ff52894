#include "presentation/widgets/writing_pad/ink_rasterizer.h"

#include <QImage>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr qreal eraserWidthFactor = 3.5;

// Jobs with fewer points than this are drawn on the calling thread.
constexpr qsizetype pointsWorthThreads = 20000;
// Rows of the strips drawn one at a time: 32 rows of a wide image fit in the
// cache.
constexpr int stripRows = 32;

// round(x * a / 255) for bytes.
inline uint mul255(uint x, uint a)
{
    const uint t = x * a + 128;
    return (t + (t >> 8)) >> 8;
}

// Where a line lies in device pixels.
struct DeviceLine {
    const DrawnLine* line = nullptr;   // null when it draws nothing
    double radius = 0;                 // where coverage reaches 0
    QRect box;                         // every pixel it may cover, not clipped
};

DeviceLine measureLine(const DrawnLine& line, qreal scale, const QPointF& origin)
{
    DeviceLine entry;
    const double radius = InkRasterizer::paintWidth(line) * scale / 2 + 0.5;
    if (line.points.isEmpty() || !(radius > 0))
        return entry;
    entry.line = &line;
    entry.radius = radius;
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
    return entry;
}

// std::floor and std::ceil to an int, kept within +-2e9 (an infinity too),
// without a call into the maths library.
inline int floorToInt(double v)
{
    v = std::clamp(v, -2e9, 2e9);
    const int i = int(v);
    return i > v ? i - 1 : i;
}

inline int ceilToInt(double v)
{
    v = std::clamp(v, -2e9, 2e9);
    const int i = int(v);
    return i < v ? i + 1 : i;
}

// The pixels of a row within a radius of a segment. The points within the
// radius are the union of the discs at both ends and of the rectangle
// between them, all convex, so along a row they are the hull of the three.
// Offsets are from the segment's start.
class Capsule {
public:
    Capsule(double dx, double dy) : m_dx(dx), m_dy(dy), m_lengthSquared(dx * dx + dy * dy)
    {
        m_length = std::sqrt(m_lengthSquared);
        // A segment within a billionth of the vertical or the horizontal is
        // taken as one: far less than any slack below.
        m_steep = std::abs(dx) <= 1e-9 * m_length;
        m_flat = std::abs(dy) <= 1e-9 * m_length;
        m_inverseDx = m_steep ? 0 : 1 / dx;
        m_inverseDy = m_flat ? 0 : 1 / dy;
    }

    // The offsets along the row `v` below the start within `radius`; lo > hi
    // when there are none.
    void row(double v, double radius, double& lo, double& hi) const
    {
        const double r2 = radius * radius;
        const double w = v - m_dy;
        double h[2] = {r2 - v * v, r2 - w * w};
#if defined(__SSE2__)
        _mm_storeu_pd(h, _mm_sqrt_pd(_mm_max_pd(_mm_loadu_pd(h), _mm_setzero_pd())));
        const bool inA = v * v <= r2;
        const bool inB = w * w <= r2;
#else
        const bool inA = h[0] >= 0;
        const bool inB = h[1] >= 0;
        h[0] = inA ? std::sqrt(h[0]) : 0;
        h[1] = inB ? std::sqrt(h[1]) : 0;
#endif
        constexpr double infinity = std::numeric_limits<double>::infinity();
        lo = inA ? -h[0] : infinity;
        hi = inA ? h[0] : -infinity;
        if (m_lengthSquared == 0)
            return;
        if (inB) {
            lo = std::min(lo, m_dx - h[1]);
            hi = std::max(hi, m_dx + h[1]);
        }
        // The rectangle: 0 <= u dx + v dy <= L^2 and |u dy - v dx| <= radius L.
        double slabLo = -infinity;
        double slabHi = infinity;
        const double along = v * m_dy;
        if (!m_steep) {
            const double e0 = -along * m_inverseDx;
            const double e1 = (m_lengthSquared - along) * m_inverseDx;
            slabLo = std::min(e0, e1);
            slabHi = std::max(e0, e1);
        } else if (along < 0 || along > m_lengthSquared) {
            return;
        }
        if (!m_flat) {
            const double f = v * m_dx * m_inverseDy;
            const double g = radius * m_length * std::abs(m_inverseDy);
            slabLo = std::max(slabLo, f - g);
            slabHi = std::min(slabHi, f + g);
        } else if (std::abs(v * m_dx) > radius * m_length) {
            return;
        }
        if (slabLo <= slabHi) {
            lo = std::min(lo, slabLo);
            hi = std::max(hi, slabHi);
        }
    }

private:
    double m_dx;
    double m_dy;
    double m_lengthSquared;
    double m_length;
    double m_inverseDx;
    double m_inverseDy;
    bool m_steep;
    bool m_flat;
};

// The coverage of pixels by one segment, from their distance to it in single
// precision: with u = pixel centre x - ax and v = row centre - ay, the
// nearest point of the segment lies at t = clamp((u dx + v dy) / L^2, 0, 1).
class CoverageKernel {
public:
    CoverageKernel(float uShift, float slope, float dx, float dy, float radius, float radiusSquared)
#if defined(__SSE2__)
        : m_uShift(_mm_set1_ps(uShift)), m_slope(_mm_set1_ps(slope)), m_dx(_mm_set1_ps(dx)), m_dy(_mm_set1_ps(dy)),
          m_radius(_mm_set1_ps(radius)), m_radiusSquared(_mm_set1_ps(radiusSquared))
#else
        : m_uShift(uShift), m_slope(slope), m_dx(dx), m_dy(dy), m_radius(radius), m_radiusSquared(radiusSquared)
#endif
    {
    }

    // Raises mask[x] to the coverage of pixels x in [first, last] of the row
    // `v`, where offset = v dy / L^2. Pixels up to `limit` may be measured
    // too; none beyond it is touched.
    void cover(uchar* mask, int first, int last, int limit, float offset, float v) const
    {
#if defined(__SSE2__)
        // Four pixels at a time; every lane does what the scalar code below
        // does for one pixel.
        const __m128 vOffset = _mm_set1_ps(offset);
        const __m128 vV = _mm_set1_ps(v);
        const __m128 zero = _mm_setzero_ps();
        const __m128 one = _mm_set1_ps(1.f);
        const __m128i end = _mm_set1_epi32(limit);
        for (int x = first; x <= last; x += 4) {
            const __m128i xs = _mm_add_epi32(_mm_set1_epi32(x), _mm_setr_epi32(0, 1, 2, 3));
            const __m128 u = _mm_add_ps(_mm_cvtepi32_ps(xs), m_uShift);
            __m128 t = _mm_add_ps(_mm_mul_ps(u, m_slope), vOffset);
            t = _mm_min_ps(_mm_max_ps(t, zero), one);
            const __m128 qx = _mm_sub_ps(_mm_mul_ps(t, m_dx), u);
            const __m128 qy = _mm_sub_ps(_mm_mul_ps(t, m_dy), vV);
            const __m128 d2 = _mm_add_ps(_mm_mul_ps(qx, qx), _mm_mul_ps(qy, qy));
            const __m128 c = _mm_sub_ps(m_radius, _mm_sqrt_ps(d2));
            // c * 255 + 0.5 truncated; 255 where c >= 1; 0 where d2 >= r2 and
            // beyond the limit.
            __m128i a = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(c, _mm_set1_ps(255.f)), _mm_set1_ps(0.5f)));
            a = _mm_or_si128(a, _mm_castps_si128(_mm_cmpge_ps(c, one)));
            a = _mm_and_si128(a, _mm_set1_epi32(255));
            a = _mm_and_si128(a, _mm_castps_si128(_mm_cmplt_ps(d2, m_radiusSquared)));
            a = _mm_andnot_si128(_mm_cmpgt_epi32(xs, end), a);
            a = _mm_packs_epi32(a, a);
            a = _mm_packus_epi16(a, a);
            int bytes;
            std::memcpy(&bytes, mask + x, 4);
            bytes = _mm_cvtsi128_si32(_mm_max_epu8(a, _mm_cvtsi32_si128(bytes)));
            std::memcpy(mask + x, &bytes, 4);
        }
#else
        Q_UNUSED(limit);
        for (int x = first; x <= last; ++x) {
            const float u = float(x) + m_uShift;
            float t = u * m_slope + offset;
            t = t > 0.f ? t : 0.f;
            t = t < 1.f ? t : 1.f;
            const float qx = t * m_dx - u;
            const float qy = t * m_dy - v;
            const float d2 = qx * qx + qy * qy;
            if (d2 >= m_radiusSquared)
                continue;
            const float c = m_radius - std::sqrt(d2);
            const uint a = c >= 1.f ? 255u : uint(c * 255.f + 0.5f);
            if (a > mask[x])
                mask[x] = uchar(a);
        }
#endif
    }

private:
#if defined(__SSE2__)
    __m128 m_uShift, m_slope, m_dx, m_dy, m_radius, m_radiusSquared;
#else
    float m_uShift, m_slope, m_dx, m_dy, m_radius, m_radiusSquared;
#endif
};

// Draws device lines into the pixels of one clip rectangle.
//
// A line's coverage goes to a mask of bytes over its box, per pixel the most
// of its segments' coverages, and is then composited once. A segment sets
// the pixels well inside it to full coverage without measuring them; only
// those near its edge are measured, with the distance in single precision,
// so that a pixel's coverage does not depend on how the image is split.
class BandPainter {
public:
    BandPainter(uchar* bits, qsizetype bytesPerLine, const QRect& clip, qreal scale, const QPointF& origin)
        : m_bits(bits), m_bytesPerLine(bytesPerLine), m_clip(clip), m_scale(scale), m_origin(origin)
    {
    }

    void setClip(const QRect& clip) { m_clip = clip; }
    void paint(const DeviceLine& line);

private:
    void coverSegment(const QPointF& a, const QPointF& b, double radius);
    void composite(const DrawnLine& line);

    uchar* m_bits;
    qsizetype m_bytesPerLine;
    QRect m_clip;
    qreal m_scale;
    QPointF m_origin;

    // For the line being drawn: its box within the clip, its points in
    // device pixels, the coverage of each pixel of the box (all zero between
    // lines), and per row of the box the columns that may hold coverage and
    // those known to be fully covered.
    QRect m_box;
    float m_radius = 0;
    float m_radiusSquared = 0;
    std::vector<QPointF> m_points;
    std::vector<uchar> m_mask;
    struct RowSpan {
        int start = std::numeric_limits<int>::max();   // columns that may hold coverage
        int end = std::numeric_limits<int>::min();
        int fullStart = 0;                             // columns known to be fully covered
        int fullEnd = -1;
    };
    std::vector<RowSpan> m_rows;
};

void BandPainter::paint(const DeviceLine& line)
{
    m_box = line.box & m_clip;
    if (m_box.isEmpty() || !line.line)
        return;
    m_points.clear();
    for (const StrokePoint& point : line.line->points)
        m_points.push_back(point.offset * m_scale + m_origin);
    const QPointF* points = m_points.data();
    const size_t pointCount = m_points.size();
    // Four more for the last pixels of a row measured four at a time.
    const size_t cells = size_t(m_box.width()) * size_t(m_box.height()) + 4;
    if (m_mask.size() < cells)
        m_mask.resize(cells, 0);
    m_rows.assign(size_t(m_box.height()), RowSpan());
    m_radius = float(line.radius);
    m_radiusSquared = m_radius * m_radius;
    if (pointCount == 1) {
        coverSegment(points[0], points[0], line.radius);
    } else {
        for (size_t i = 0; i + 1 < pointCount; ++i)
            coverSegment(points[i], points[i + 1], line.radius);
    }
    composite(*line.line);
}

void BandPainter::coverSegment(const QPointF& a, const QPointF& b, double radius)
{
    const double top = std::min(a.y(), b.y()) - radius;
    const double bottom = std::max(a.y(), b.y()) + radius;
    if (bottom < m_box.top() || top > m_box.bottom() + 1)
        return;
    const double left = std::min(a.x(), b.x()) - radius;
    const double right = std::max(a.x(), b.x()) + radius;
    if (right < m_box.left() || left > m_box.right() + 1)
        return;
    const int rowFirst = std::max(m_box.top(), floorToInt(top));
    const int rowLast = std::min(m_box.bottom(), ceilToInt(bottom));
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double lengthSquared = dx * dx + dy * dy;
    const Capsule capsule(dx, dy);

    // The measured distance strays from the true one by rounding, more so
    // far from the origin. Pixels are measured from a little beyond the
    // radius to a little within the radius of full coverage, so that every
    // pixel gets the coverage its measured distance gives.
    const double slack = 1e-3 + 1e-6 * (std::abs(a.x()) + std::abs(a.y()) + std::abs(dx) + std::abs(dy));
    const double outer = radius + slack;
    const double inner = radius - 1 - slack;
    const CoverageKernel kernel(float(0.5 - a.x()), lengthSquared > 0 ? float(dx / lengthSquared) : 0.f, float(dx),
                                float(dy), m_radius, m_radiusSquared);
    const double stepOffset = lengthSquared > 0 ? dy / lengthSquared : 0;

    // Thin lines bound a row by the segment's box and, when slanted, by
    // radius * L / |dy| around where the row crosses the segment's line:
    // cheaper than the exact row, and it adds few pixels to measure.
    const bool exactRows = radius > 3;
    const bool slanted = !exactRows && std::abs(dy) * 4 > std::abs(dx) && lengthSquared > 0;
    const double halfWidth = slanted ? radius * std::sqrt(lengthSquared) / std::abs(dy) : 0;
    const double crossingStep = slanted ? dx / dy : 0;

    const int boxLeft = std::max(m_box.left(), floorToInt(left));
    const int boxRight = std::min(m_box.right(), ceilToInt(right));
    const size_t boxWidth = size_t(m_box.width());
    const double pixelShift = a.x() - 0.5;
    for (int row = rowFirst; row <= rowLast; ++row) {
        const double v = row + 0.5 - a.y();
        double lo, hi;
        if (exactRows) {
            capsule.row(v, outer, lo, hi);
        } else if (slanted) {
            const double crossing = v * crossingStep;
            lo = crossing - halfWidth;
            hi = crossing + halfWidth;
        } else {
            lo = -2e9;
            hi = 2e9;
        }
        // Pixels whose centres lie in [ax + lo, ax + hi].
        const int x0 = std::max(boxLeft, ceilToInt(pixelShift + lo));
        const int x1 = std::min(boxRight, floorToInt(pixelShift + hi));
        if (x0 > x1)
            continue;
        const size_t r = size_t(row - m_box.top());
        RowSpan& span = m_rows[r];
        // Within what earlier segments covered fully: nothing to add.
        if (x0 >= span.fullStart && x1 <= span.fullEnd)
            continue;
        span.start = std::min(span.start, x0);
        span.end = std::max(span.end, x1);
        uchar* mask = m_mask.data() + r * boxWidth - m_box.left();
        const float fv = float(v);
        const float offset = float(v * stepOffset);
        // Rows of up to eight pixels take two steps of the kernel anyway.
        if (x1 - x0 >= 8 && inner > 0) {
            capsule.row(v, inner, lo, hi);
            const int i0 = std::max(x0, ceilToInt(pixelShift + lo));
            const int i1 = std::min(x1, floorToInt(pixelShift + hi));
            if (i0 <= i1) {
                std::memset(mask + i0, 255, size_t(i1 - i0 + 1));
                if (i0 <= span.fullEnd + 1 && i1 >= span.fullStart - 1) {
                    span.fullStart = std::min(span.fullStart, i0);
                    span.fullEnd = std::max(span.fullEnd, i1);
                } else if (i1 - i0 > span.fullEnd - span.fullStart || span.fullStart > span.fullEnd) {
                    kernel.cover(mask, x0, i0 - 1, x1, offset, fv);
                    kernel.cover(mask, i1 + 1, x1, x1, offset, fv);
                    span.fullStart = i0;
                    span.fullEnd = i1;
                    continue;
                } else {
                    kernel.cover(mask, x0, i0 - 1, x1, offset, fv);
                    kernel.cover(mask, i1 + 1, x1, x1, offset, fv);
                    continue;
                }
            }
        }
        // The pixels left and right of those fully covered.
        if (span.fullStart > span.fullEnd || x1 < span.fullStart || x0 > span.fullEnd) {
            kernel.cover(mask, x0, x1, x1, offset, fv);
        } else {
            kernel.cover(mask, x0, span.fullStart - 1, x1, offset, fv);
            kernel.cover(mask, span.fullEnd + 1, x1, x1, offset, fv);
        }
    }
}

void BandPainter::composite(const DrawnLine& line)
{
    const QRgb colour = qPremultiply(line.color);
    const uint ca = qAlpha(colour), cr = qRed(colour), cg = qGreen(colour), cb = qBlue(colour);
    const bool eraser = line.isEraser;
    // A whole pixel of the line: cleared, or the colour over it.
    const bool opaque = eraser || ca == 255;
    const QRgb full = eraser ? 0 : colour;
    const auto blend = [&](QRgb* pixel, uint a) {
        const QRgb d = *pixel;
        if (eraser) {
            const uint k = 255 - a;
            *pixel = qRgba(int(mul255(qRed(d), k)), int(mul255(qGreen(d), k)), int(mul255(qBlue(d), k)),
                           int(mul255(qAlpha(d), k)));
        } else {
            const uint sa = mul255(ca, a);
            const uint k = 255 - sa;
            *pixel = qRgba(int(mul255(cr, a) + mul255(qRed(d), k)), int(mul255(cg, a) + mul255(qGreen(d), k)),
                           int(mul255(cb, a) + mul255(qBlue(d), k)), int(sa + mul255(qAlpha(d), k)));
        }
    };
#if defined(__SSE2__)
    // The same for four pixels: a coverage of 0 leaves a pixel as it is.
    const __m128i zero = _mm_setzero_si128();
    const __m128i colourChannels = _mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), zero);
    const __m128i colourAlpha = _mm_set1_epi16(short(ca));
    const __m128i all = _mm_set1_epi16(255);
    const auto mul = [](__m128i x, __m128i a) {
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, a), _mm_set1_epi16(128));
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    const auto blendHalf = [&](__m128i d, __m128i a) {
        if (eraser)
            return mul(d, _mm_sub_epi16(all, a));
        const __m128i k = _mm_sub_epi16(all, mul(colourAlpha, a));
        return _mm_add_epi16(mul(colourChannels, a), mul(d, k));
    };
    const auto blendFour = [&](QRgb* pixels, quint32 four) {
        __m128i a = _mm_cvtsi32_si128(int(four));
        a = _mm_unpacklo_epi8(a, a);
        a = _mm_unpacklo_epi16(a, a);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
        const __m128i low = blendHalf(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(a, zero));
        const __m128i high = blendHalf(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(a, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), _mm_packus_epi16(low, high));
    };
#endif
    const size_t boxWidth = size_t(m_box.width());
    for (int row = m_box.top(); row <= m_box.bottom(); ++row) {
        const size_t r = size_t(row - m_box.top());
        const int start = m_rows[r].start;
        const int end = m_rows[r].end;
        if (start > end)
            continue;
        uchar* mask = m_mask.data() + r * boxWidth - m_box.left();
        QRgb* pixels = reinterpret_cast<QRgb*>(m_bits + qsizetype(row) * m_bytesPerLine);
        int x = start;
        for (; x + 3 <= end; x += 4) {
            quint32 four;
            std::memcpy(&four, mask + x, 4);
            if (four == 0)
                continue;
            if (four == 0xFFFFFFFFu && opaque) {
                std::fill(pixels + x, pixels + x + 4, full);
                continue;
            }
#if defined(__SSE2__)
            blendFour(pixels + x, four);
#else
            for (int i = x; i < x + 4; ++i) {
                if (const uint a = mask[i])
                    blend(pixels + i, a);
            }
#endif
        }
        for (; x <= end; ++x) {
            if (const uint a = mask[x]; a == 255 && opaque)
                pixels[x] = full;
            else if (a != 0)
                blend(pixels + x, a);
        }
        std::memset(mask + start, 0, size_t(end - start + 1));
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
    BandPainter(image.bits(), image.bytesPerLine(), area, scale, origin).paint(measureLine(line, scale, origin));
}

void paintLines(QImage& image, qreal scale, const QPointF& origin, const QRect& clip, const DrawnLines& lines,
                qsizetype from, qsizetype to)
{
    const QRect area = clip & image.rect();
    if (area.isEmpty() || from >= to)
        return;
    qsizetype points = 0;
    for (qsizetype i = from; i < to; ++i)
        points += lines[i]->points.size();
    const int stripCount = (area.height() + stripRows - 1) / stripRows;
    const int threads = points < pointsWorthThreads ? 1 : std::min(std::max(1, QThread::idealThreadCount()), stripCount);

    // Runs `work` on `threads` threads, this one among them.
    const auto together = [threads](const std::function<void()>& work) {
        if (threads == 1) {
            work();
            return;
        }
        QThreadPool& pool = bandPool();
        pool.setMaxThreadCount(threads - 1);
        QSemaphore done;
        for (int index = 1; index < threads; ++index) {
            pool.start([&work, &done] {
                work();
                done.release();
            });
        }
        work();
        done.acquire(threads - 1);
    };

    // Where each line lies, in blocks of lines shared out among threads.
    std::vector<DeviceLine> device(size_t(to - from));
    constexpr qsizetype linesPerBlock = 256;
    std::atomic<qsizetype> nextBlock{from};
    together([&] {
        for (qsizetype first = nextBlock.fetch_add(linesPerBlock); first < to;
             first = nextBlock.fetch_add(linesPerBlock)) {
            for (qsizetype i = first; i < std::min(to, first + linesPerBlock); ++i)
                device[size_t(i - from)] = measureLine(*lines[i], scale, origin);
        }
    });

    // The area is drawn in strips of rows, each with the lines that touch
    // it, in order: a strip's pixels stay in the cache while its lines are
    // drawn, and the strips are shared out among threads as they finish.
    // No two threads touch one pixel.
    std::vector<std::vector<quint32>> strips(static_cast<size_t>(stripCount));
    for (size_t i = 0; i < device.size(); ++i) {
        const QRect box = device[i].box & area;
        if (box.isEmpty() || !device[i].line)
            continue;
        const int first = (box.top() - area.top()) / stripRows;
        const int last = (box.bottom() - area.top()) / stripRows;
        for (int strip = first; strip <= last; ++strip)
            strips[size_t(strip)].push_back(quint32(i));
    }
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    std::atomic<int> nextStrip{0};
    together([&] {
        BandPainter painter(bits, stride, area, scale, origin);
        for (int strip = nextStrip++; strip < stripCount; strip = nextStrip++) {
            const int top = area.top() + strip * stripRows;
            painter.setClip(
                QRect(QPoint(area.left(), top), QPoint(area.right(), std::min(area.bottom(), top + stripRows - 1))));
            for (const quint32 i : strips[size_t(strip)])
                painter.paint(device[i]);
        }
    });
}

} // namespace InkRasterizer
