// The ink rasteriser's band painter, written once over a small set of lane
// operations and compiled for several instruction sets: each file that
// includes this defines INK_BAND_LANES (avx2, sse2 or portable) first.
// Everything here has internal linkage, so the builds never mix.
//
// A lane performs the single precision operations of the portable build, in
// the same order; the AVX2 build fuses multiplies with adds (one rounding
// instead of two), so its coverage may differ from the others' by a step.
// Within a build, a pixel's result depends only on its position relative to
// the line, never on the lanes or the band it is measured in, nor on where
// the image it lies in starts (for images placed whole pixels apart).

#include "widgets/writing_pad/ink_band.h"

#include <QRgb>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

// No fused multiply-adds but those the lanes ask for (GCC and clang are told
// so by the build).
#if defined(_MSC_VER) && !defined(__clang__)
#pragma fp_contract(off)
#endif

#define INK_BAND_AVX2 2
#define INK_BAND_SSE2 1
#define INK_BAND_PORTABLE 0

#if INK_BAND_LANES == INK_BAND_AVX2
#include <immintrin.h>
#elif INK_BAND_LANES == INK_BAND_SSE2
#include <emmintrin.h>
#endif

namespace {

using InkBand::DeviceLine;
using InkBand::Target;

constexpr float noDistance = std::numeric_limits<float>::infinity();

// round(x * a / 255) for bytes.
inline uint mul255(uint x, uint a)
{
    const uint t = x * a + 128;
    return (t + (t >> 8)) >> 8;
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

// What a line does to a pixel it covers by a / 255: its colour over the
// pixel (source-over), or, for an eraser line, every channel scaled down.
struct Paint {
    QRgb colour = 0;        // premultiplied
    bool eraser = false;
    bool opaque = false;    // a fully covered pixel becomes `full`
    QRgb full = 0;

    explicit Paint(const DeviceLine& line)
        : colour(qPremultiply(line.color)), eraser(line.isEraser), opaque(line.isEraser || qAlpha(colour) == 255),
          full(line.isEraser ? 0 : colour)
    {
    }

    QRgb apply(QRgb d, uint a) const
    {
        if (eraser) {
            const uint k = 255 - a;
            return qRgba(int(mul255(qRed(d), k)), int(mul255(qGreen(d), k)), int(mul255(qBlue(d), k)),
                         int(mul255(qAlpha(d), k)));
        }
        const uint sa = mul255(qAlpha(colour), a);
        const uint k = 255 - sa;
        return qRgba(int(mul255(qRed(colour), a) + mul255(qRed(d), k)),
                     int(mul255(qGreen(colour), a) + mul255(qGreen(d), k)),
                     int(mul255(qBlue(colour), a) + mul255(qBlue(d), k)), int(sa + mul255(qAlpha(d), k)));
    }
};

#if INK_BAND_LANES == INK_BAND_AVX2

// Eight pixels at a time.
struct Lanes {
    static constexpr int width = 8;
    using F = __m256;
    using I = __m256i;

    static F set(float v) { return _mm256_set1_ps(v); }
    static F columns(int x)
    {
        return _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)));
    }
    static F add(F a, F b) { return _mm256_add_ps(a, b); }
    static F sub(F a, F b) { return _mm256_sub_ps(a, b); }
    static F mul(F a, F b) { return _mm256_mul_ps(a, b); }
    static F mulAdd(F a, F b, F c) { return _mm256_fmadd_ps(a, b, c); }
    static F mulSub(F a, F b, F c) { return _mm256_fmsub_ps(a, b, c); }
    static F min(F a, F b) { return _mm256_min_ps(a, b); }
    static F max(F a, F b) { return _mm256_max_ps(a, b); }
    static F load(const float* p) { return _mm256_loadu_ps(p); }
    static void store(float* p, F v) { _mm256_storeu_ps(p, v); }

    // Coverage in 255ths of pixels whose squared distance is d2; none
    // means no pixel is covered.
    Q_ALWAYS_INLINE static bool coverage(F d2, float radius, float radiusSquared, I& a)
    {
        const F inside = _mm256_cmp_ps(d2, set(radiusSquared), _CMP_LT_OQ);
        if (_mm256_movemask_ps(inside) == 0)
            return false;
        const F c = _mm256_sub_ps(set(radius), _mm256_sqrt_ps(_mm256_and_ps(d2, inside)));
        a = _mm256_cvttps_epi32(_mm256_fmadd_ps(c, set(255.f), set(0.5f)));
        a = _mm256_or_si256(a, _mm256_castps_si256(_mm256_cmp_ps(c, set(1.f), _CMP_GE_OQ)));
        a = _mm256_and_si256(a, _mm256_set1_epi32(255));
        a = _mm256_and_si256(a, _mm256_castps_si256(inside));
        return true;
    }
    static bool allFull(I a) { return _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, _mm256_set1_epi32(255))) == -1; }
    static void fill(QRgb* pixels, QRgb colour)
    {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels), _mm256_set1_epi32(int(colour)));
    }
    Q_ALWAYS_INLINE static void blend(QRgb* pixels, I a, const Paint& paint)
    {
        const __m256i zero = _mm256_setzero_si256();
        const __m256i all = _mm256_set1_epi16(255);
        // round(x * k / 255): with t = x k + 128, (t + (t >> 8)) >> 8, which
        // is (t * 257) >> 16 for every t below 65536.
        const auto mul = [](__m256i x, __m256i k) {
            const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, k), _mm256_set1_epi16(128));
            return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
        };
        const __m256i colour = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(paint.colour)), zero);
        const __m256i colourAlpha = _mm256_set1_epi16(short(qAlpha(paint.colour)));
        const auto half = [&](__m256i d, __m256i k) {
            if (paint.eraser)
                return mul(d, _mm256_sub_epi16(all, k));
            return _mm256_add_epi16(mul(colour, k), mul(d, _mm256_sub_epi16(all, mul(colourAlpha, k))));
        };
        // Each pixel's coverage in its four channels.
        a = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
        a = _mm256_or_si256(a, _mm256_slli_epi32(a, 8));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
        const __m256i low = half(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(a, zero));
        const __m256i high = half(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(a, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels), _mm256_packus_epi16(low, high));
    }
};

#elif INK_BAND_LANES == INK_BAND_SSE2

// Four pixels at a time.
struct Lanes {
    static constexpr int width = 4;
    using F = __m128;
    using I = __m128i;

    static F set(float v) { return _mm_set1_ps(v); }
    static F columns(int x) { return _mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(x), _mm_setr_epi32(0, 1, 2, 3))); }
    static F add(F a, F b) { return _mm_add_ps(a, b); }
    static F sub(F a, F b) { return _mm_sub_ps(a, b); }
    static F mul(F a, F b) { return _mm_mul_ps(a, b); }
    static F mulAdd(F a, F b, F c) { return _mm_add_ps(_mm_mul_ps(a, b), c); }
    static F mulSub(F a, F b, F c) { return _mm_sub_ps(_mm_mul_ps(a, b), c); }
    static F min(F a, F b) { return _mm_min_ps(a, b); }
    static F max(F a, F b) { return _mm_max_ps(a, b); }
    static F load(const float* p) { return _mm_loadu_ps(p); }
    static void store(float* p, F v) { _mm_storeu_ps(p, v); }

    Q_ALWAYS_INLINE static bool coverage(F d2, float radius, float radiusSquared, I& a)
    {
        const F inside = _mm_cmplt_ps(d2, set(radiusSquared));
        if (_mm_movemask_ps(inside) == 0)
            return false;
        const F c = _mm_sub_ps(set(radius), _mm_sqrt_ps(_mm_and_ps(d2, inside)));
        a = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(c, set(255.f)), set(0.5f)));
        a = _mm_or_si128(a, _mm_castps_si128(_mm_cmpge_ps(c, set(1.f))));
        a = _mm_and_si128(a, _mm_set1_epi32(255));
        a = _mm_and_si128(a, _mm_castps_si128(inside));
        return true;
    }
    static bool allFull(I a) { return _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(255))) == 0xFFFF; }
    static void fill(QRgb* pixels, QRgb colour)
    {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), _mm_set1_epi32(int(colour)));
    }
    Q_ALWAYS_INLINE static void blend(QRgb* pixels, I a, const Paint& paint)
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i all = _mm_set1_epi16(255);
        const auto mul = [](__m128i x, __m128i k) {
            const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, k), _mm_set1_epi16(128));
            return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
        };
        const __m128i colour = _mm_unpacklo_epi8(_mm_set1_epi32(int(paint.colour)), zero);
        const __m128i colourAlpha = _mm_set1_epi16(short(qAlpha(paint.colour)));
        const auto half = [&](__m128i d, __m128i k) {
            if (paint.eraser)
                return mul(d, _mm_sub_epi16(all, k));
            return _mm_add_epi16(mul(colour, k), mul(d, _mm_sub_epi16(all, mul(colourAlpha, k))));
        };
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        a = _mm_or_si128(a, _mm_slli_epi32(a, 8));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels));
        const __m128i low = half(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(a, zero));
        const __m128i high = half(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(a, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), _mm_packus_epi16(low, high));
    }
};

#else

// One pixel at a time.
struct Lanes {
    static constexpr int width = 1;
    using F = float;
    using I = uint;

    static F set(float v) { return v; }
    static F columns(int x) { return float(x); }
    static F add(F a, F b) { return a + b; }
    static F sub(F a, F b) { return a - b; }
    static F mul(F a, F b) { return a * b; }
    static F mulAdd(F a, F b, F c) { return a * b + c; }
    static F mulSub(F a, F b, F c) { return a * b - c; }
    static F min(F a, F b) { return b < a ? b : a; }
    static F max(F a, F b) { return b > a ? b : a; }
    static F load(const float* p) { return *p; }
    static void store(float* p, F v) { *p = v; }

    Q_ALWAYS_INLINE static bool coverage(F d2, float radius, float radiusSquared, I& a)
    {
        if (!(d2 < radiusSquared))
            return false;
        const float c = radius - std::sqrt(d2);
        a = c >= 1.f ? 255u : uint(c * 255.f + 0.5f) & 255u;
        return true;
    }
    static bool allFull(I a) { return a == 255; }
    static void fill(QRgb* pixels, QRgb colour) { *pixels = colour; }
    static void blend(QRgb* pixels, I a, const Paint& paint) { *pixels = paint.apply(*pixels, a); }
};

#endif

constexpr int groupWidth = Lanes::width;

// The squared distance of pixel centres to a segment from a to b: with
// u = pixel centre x - ax and v = row centre - ay, the nearest point of the
// segment lies at t = clamp((u dx + v dy) / L^2, 0, 1). u and v are taken
// from the whole pixel at or before a, so a pixel's result depends only on
// its position relative to the segment: the same in any image that holds
// the pixel at a whole-pixel offset (a tile or the whole area), and never on
// the lanes it is measured in.
class SegmentKernel {
public:
    using F = typename Lanes::F;

    // What the pixels of one row share.
    struct Row {
        F offset;   // v dy / L^2
        F v;
    };

    SegmentKernel(const QPointF& a, const QPointF& b)
    {
        const double dx = b.x() - a.x();
        const double dy = b.y() - a.y();
        const double lengthSquared = dx * dx + dy * dy;
        m_anchorX = floorToInt(a.x());
        m_anchorY = floorToInt(a.y());
        m_rowShift = 0.5 - (a.y() - m_anchorY);
        m_rowSlope = lengthSquared > 0 ? dy / lengthSquared : 0;
        m_uShift = Lanes::set(float(0.5 - (a.x() - m_anchorX)));
        m_slope = Lanes::set(lengthSquared > 0 ? float(dx / lengthSquared) : 0.f);
        m_dx = Lanes::set(float(dx));
        m_dy = Lanes::set(float(dy));
    }

    Row row(int row) const
    {
        const double v = double(row - m_anchorY) + m_rowShift;
        return {Lanes::set(float(v * m_rowSlope)), Lanes::set(float(v))};
    }

    // Lowers distances[x + i] to the squared distance of pixel x + i of the
    // row, for every lane i.
    void measure(float* distances, int x, const Row& row) const
    {
        const F u = Lanes::add(Lanes::columns(x - m_anchorX), m_uShift);
        const F t = Lanes::min(Lanes::max(Lanes::mulAdd(u, m_slope, row.offset), Lanes::set(0.f)), Lanes::set(1.f));
        const F qx = Lanes::mulSub(t, m_dx, u);
        const F qy = Lanes::mulSub(t, m_dy, row.v);
        const F d2 = Lanes::mulAdd(qx, qx, Lanes::mul(qy, qy));
        Lanes::store(distances + x, Lanes::min(Lanes::load(distances + x), d2));
    }

    // The same for the groups from column `first` through the group
    // starting at `last`.
    void measure(float* distances, int first, int last, int rowIndex) const
    {
        const Row terms = row(rowIndex);
        for (int x = first; x <= last; x += groupWidth)
            measure(distances, x, terms);
    }

private:
    int m_anchorX;
    int m_anchorY;
    double m_rowShift;   // 0.5 - (ay - m_anchorY)
    double m_rowSlope;
    F m_uShift, m_slope, m_dx, m_dy;
};

// Draws device lines into the pixels of a band.
//
// A line's squared distance to each pixel of its box goes to a buffer, per
// pixel the least over its segments, and the pixels are then composited
// once, with their coverage from that distance.
class BandPainter {
public:
    explicit BandPainter(const Target& target) : m_target(target) {}

    void paint(const DeviceLine& line, const QRect& band);

private:
    void measureSegment(const QPointF& a, const QPointF& b);
    void composite(const Paint& paint);
    void paintGroup(QRgb* pixels, float* distances, const Paint& paint) const;

    const Target& m_target;

    // For the line being drawn: its box within the band, the squared
    // distance of each pixel of the box (rows m_stride apart; no distance
    // between lines), and per row of the box the groups of columns measured.
    QRect m_box;
    int m_stride = 0;
    double m_radius = 0;
    std::vector<QPointF> m_points;   // the line's points in device pixels
    std::vector<float> m_distances;
    struct RowSpan {
        int first = std::numeric_limits<int>::max();   // first column of the first group
        int last = std::numeric_limits<int>::min();    // first column of the last group
    };
    std::vector<RowSpan> m_rows;
};

void BandPainter::paint(const DeviceLine& line, const QRect& band)
{
    if (line.pointCount == 0)
        return;
    const int left = std::max(line.box.left(), band.left());
    const int right = std::min(line.box.right(), band.right());
    const int top = std::max(line.box.top(), band.top());
    const int bottom = std::min(line.box.bottom(), band.bottom());
    if (left > right || top > bottom)
        return;
    m_box = QRect(QPoint(left, top), QPoint(right, bottom));
    m_stride = (m_box.width() + groupWidth - 1) / groupWidth * groupWidth;
    const size_t cells = size_t(m_stride) * size_t(m_box.height());
    if (m_distances.size() < cells)
        m_distances.resize(cells, noDistance);
    m_rows.assign(size_t(m_box.height()), RowSpan());
    m_radius = line.radius;
    m_points.resize(size_t(line.pointCount));
    const InkBand::DevicePoint* devicePoints = m_target.points + line.firstPoint;
    const double cornerX = line.box.left();
    const double cornerY = line.box.top();
    for (size_t i = 0; i < m_points.size(); ++i)
        m_points[i] = QPointF(cornerX + devicePoints[i].x, cornerY + devicePoints[i].y);
    const QPointF* points = m_points.data();
    if (m_points.size() == 1) {
        measureSegment(points[0], points[0]);
    } else {
        for (size_t i = 0; i + 1 < m_points.size(); ++i)
            measureSegment(points[i], points[i + 1]);
    }
    composite(Paint(line));
}

void BandPainter::measureSegment(const QPointF& a, const QPointF& b)
{
    const double radius = m_radius;
    const int rowFirst = std::max(m_box.top(), floorToInt(std::min(a.y(), b.y()) - radius));
    const int rowLast = std::min(m_box.bottom(), ceilToInt(std::max(a.y(), b.y()) + radius));
    const int columnFirst = std::max(m_box.left(), floorToInt(std::min(a.x(), b.x()) - radius));
    const int columnLast = std::min(m_box.right(), ceilToInt(std::max(a.x(), b.x()) + radius));
    if (rowFirst > rowLast || columnFirst > columnLast)
        return;
    const SegmentKernel kernel(a, b);
    const int left = m_box.left();
    float* distances = m_distances.data() + size_t(rowFirst - m_box.top()) * size_t(m_stride) - left;
    RowSpan* span = m_rows.data() + (rowFirst - m_box.top());

    // A segment's pixels on a row lie within radius * L / |dy| of where the
    // row crosses the line through it. Rows wider than a few groups measure
    // only those, and a little more, so that rounding misses none.
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    if (columnLast - columnFirst >= 3 * groupWidth && std::abs(dy) * 4 > std::abs(dx)) {
        const double crossingStep = dx / dy;
        const double halfWidth = radius * std::sqrt(dx * dx + dy * dy) / std::abs(dy) + 1e-3;
        for (int row = rowFirst; row <= rowLast; ++row, distances += m_stride, ++span) {
            // Pixel x's centre is x + 0.5.
            const double crossing = a.x() - 0.5 + (row + 0.5 - a.y()) * crossingStep;
            int first = std::max(columnFirst, ceilToInt(crossing - halfWidth));
            int last = std::min(columnLast, floorToInt(crossing + halfWidth));
            if (first > last)
                continue;
            first -= (first - left) % groupWidth;
            last -= (last - left) % groupWidth;
            span->first = std::min(span->first, first);
            span->last = std::max(span->last, last);
            kernel.measure(distances, first, last, row);
        }
        return;
    }
    const int first = columnFirst - (columnFirst - left) % groupWidth;
    const int last = columnLast - (columnLast - left) % groupWidth;
    for (int row = rowFirst; row <= rowLast; ++row, distances += m_stride, ++span) {
        span->first = std::min(span->first, first);
        span->last = std::max(span->last, last);
        kernel.measure(distances, first, last, row);
    }
}

// One group of pixels: their coverage from their distances, then the
// line's paint. The distances are reset for the next line.
Q_ALWAYS_INLINE void BandPainter::paintGroup(QRgb* pixels, float* distances, const Paint& paint) const
{
    const auto d2 = Lanes::load(distances);
    Lanes::store(distances, Lanes::set(noDistance));
    typename Lanes::I a;
    if (!Lanes::coverage(d2, float(m_radius), float(m_radius) * float(m_radius), a))
        return;
    if (paint.opaque && Lanes::allFull(a))
        Lanes::fill(pixels, paint.full);
    else
        Lanes::blend(pixels, a, paint);
}

void BandPainter::composite(const Paint& paint)
{
    const int left = m_box.left();
    const int right = m_box.right();
    for (int row = m_box.top(); row <= m_box.bottom(); ++row) {
        const RowSpan span = m_rows[size_t(row - m_box.top())];
        if (span.first > span.last)
            continue;
        float* distances = m_distances.data() + size_t(row - m_box.top()) * size_t(m_stride) - left;
        QRgb* pixels = reinterpret_cast<QRgb*>(m_target.bits + qsizetype(row) * m_target.bytesPerLine);
        int x = span.first;
        for (; x <= span.last && x + groupWidth - 1 <= right; x += groupWidth)
            paintGroup(pixels + x, distances + x, paint);
        if (x <= span.last) {
            // The last group reaches past the box: its pixels outside are
            // neither read nor written.
            QRgb group[groupWidth] = {};
            const int inside = right - x + 1;
            std::copy(pixels + x, pixels + x + inside, group);
            std::fill(distances + x + inside, distances + x + groupWidth, noDistance);
            paintGroup(group, distances + x, paint);
            std::copy(group, group + inside, pixels + x);
        }
    }
}

} // namespace
