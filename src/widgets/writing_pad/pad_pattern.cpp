#include "widgets/writing_pad/pad_pattern.h"

#include <QBrush>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// round(x * a / 255) for bytes.
inline uint mul255(uint x, uint a)
{
    const uint t = x * a + 128;
    return (t + (t >> 8)) >> 8;
}

// `colour` (premultiplied) at `cover` / 255, source-over `pixel`.
inline QRgb blend(QRgb pixel, QRgb colour, uint cover)
{
    const uint sa = mul255(qAlpha(colour), cover);
    const uint k = 255 - sa;
    return qRgba(int(mul255(qRed(colour), cover) + mul255(qRed(pixel), k)),
                 int(mul255(qGreen(colour), cover) + mul255(qGreen(pixel), k)),
                 int(mul255(qBlue(colour), cover) + mul255(qBlue(pixel), k)), int(sa + mul255(qAlpha(pixel), k)));
}

// How much of the pixel [index, index + 1) a band of `width` centred on
// `centre` covers, in 255ths.
inline uint bandCover(int index, double centre, double width)
{
    const double overlap = std::min(index + 1.0, centre + width / 2) - std::max(double(index), centre - width / 2);
    return overlap <= 0 ? 0u : uint(std::min(overlap, 1.0) * 255 + 0.5);
}

} // namespace

PadPattern::PadPattern(const QRect& pixels, const QList<QLineF>& lines, QRgb colour, const QPointF& pan, qreal scale,
                       qreal dpr)
{
    rebuild(pixels, lines, colour, pan, scale, dpr);
}

// Fresh memory costs more to touch the first time than the pattern takes to
// draw: images of the right size are kept.
void PadPattern::rebuild(const QRect& pixels, const QList<QLineF>& lines, QRgb colour, const QPointF& pan,
                         qreal scale, qreal dpr)
{
    m_pixels = pixels;
    m_crossedY.clear();
    const auto sized = [](QImage& image, int width, int height) {
        if (image.width() != width || image.height() < height)
            image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    };
    if (pixels.isEmpty()) {
        m_row = QImage();
        return;
    }
    const double width = dpr;   // one canvas pixel
    std::vector<QRgb> columns(static_cast<size_t>(pixels.width()), 0);
    // For each row crossed, the cover of each horizontal line crossing it, in order.
    std::vector<std::vector<uint>> covers(static_cast<size_t>(pixels.height()));
    for (const QLineF& line : lines) {
        const bool vertical = line.x1() == line.x2();
        const double centre = vertical ? (line.x1() * scale + pan.x()) * dpr - pixels.left()
                                       : (line.y1() * scale + pan.y()) * dpr - pixels.top();
        const int last = (vertical ? pixels.width() : pixels.height()) - 1;
        for (int i = std::max(0, int(std::floor(centre - width / 2))); i <= std::min(last, int(std::ceil(centre + width / 2)));
             ++i) {
            const uint cover = bandCover(i, centre, width);
            if (cover == 0)
                continue;
            if (vertical)
                columns[size_t(i)] = blend(columns[size_t(i)], colour, cover);
            else
                covers[size_t(i)].push_back(cover);
        }
    }
    if (std::any_of(columns.begin(), columns.end(), [](QRgb pixel) { return pixel != 0; })) {
        sized(m_row, pixels.width(), 1);
        std::copy(columns.begin(), columns.end(), reinterpret_cast<QRgb*>(m_row.scanLine(0)));
    } else {
        m_row = QImage();
    }
    for (int y = 0; y < pixels.height(); ++y) {
        if (!covers[size_t(y)].empty())
            m_crossedY.push_back(y);
    }
    if (m_crossedY.empty())
        return;
    sized(m_crossed, pixels.width(), int(m_crossedY.size()));
    m_crossed.setDevicePixelRatio(dpr);
    const auto lay = [&](QRgb pixel, int y) {
        for (const uint cover : covers[size_t(y)])
            pixel = blend(pixel, colour, cover);
        return pixel;
    };
    for (size_t j = 0; j < m_crossedY.size(); ++j) {
        QRgb* row = reinterpret_cast<QRgb*>(m_crossed.scanLine(int(j)));
        const QRgb across = lay(0, m_crossedY[j]);   // where no vertical line is
        for (int x = 0; x < pixels.width(); ++x)
            row[x] = columns[size_t(x)] == 0 ? across : lay(columns[size_t(x)], m_crossedY[j]);
    }
}

void PadPattern::draw(QPainter& painter, qreal dpr, const QRect& exposed) const
{
    const QRect shown = m_pixels & exposed;
    if (shown.isEmpty())
        return;
    // Rows [first, last] from the pattern's top, clipped to `shown`.
    const auto rows = [&](int first, int last) {
        return QRect(QPoint(shown.left(), std::max(shown.top(), m_pixels.top() + first)),
                     QPoint(shown.right(), std::min(shown.bottom(), m_pixels.top() + last)));
    };
    const auto logical = [dpr](const QRect& device) {
        return QRectF(QPointF(device.topLeft()) / dpr, QSizeF(device.size()) / dpr);
    };

    // The rows between crossed ones: the one row, repeated. It is drawn in
    // device pixels, one pixel of it to one pixel of the device.
    if (!m_row.isNull()) {
        painter.save();
        const QTransform toDevice = QTransform::fromScale(1 / dpr, 1 / dpr) * painter.worldTransform();
        painter.setWorldTransform(toDevice);
        painter.setPen(Qt::NoPen);
        QBrush brush(m_row);
        brush.setTransform(QTransform::fromTranslate(m_pixels.left(), 0));
        int top = 0;
        for (size_t j = 0; j <= m_crossedY.size(); ++j) {
            const int bottom = j < m_crossedY.size() ? m_crossedY[j] - 1 : m_pixels.height() - 1;
            const QRect band = rows(top, bottom);
            if (!band.isEmpty())
                painter.fillRect(band, brush);
            if (j < m_crossedY.size())
                top = m_crossedY[j] + 1;
        }
        painter.restore();
    }

    // The crossed rows, in runs of neighbours.
    for (size_t first = 0; first < m_crossedY.size();) {
        size_t end = first + 1;
        while (end < m_crossedY.size() && m_crossedY[end] == m_crossedY[end - 1] + 1)
            ++end;
        const QRect band = rows(m_crossedY[first], m_crossedY[end - 1]);
        if (!band.isEmpty()) {
            const QPoint from(band.left() - m_pixels.left(), int(first) + band.top() - (m_pixels.top() + m_crossedY[first]));
            painter.drawImage(logical(band).topLeft(), m_crossed, QRectF(QRect(from, band.size())));
        }
        first = end;
    }
}
