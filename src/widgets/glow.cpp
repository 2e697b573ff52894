#include "widgets/glow.h"

#include <QPainter>
#include <QtMath>

#include <cmath>
#include <vector>

namespace Glow {

namespace {

// The blurred disc's strength at `distance` from its centre, from 0 to 1:
// the Gaussian over the disc, integrated across one axis in closed form (erf)
// and along the other numerically.
qreal blurredDiscAt(qreal distance, qreal radius, qreal sigma)
{
    constexpr int steps = 240;
    const qreal step = 2 * radius / steps;
    qreal sum = 0;
    for (int i = 0; i < steps; ++i) {
        const qreal u = -radius + (i + 0.5) * step;
        const qreal halfChord = std::sqrt(qMax<qreal>(0, radius * radius - u * u));
        const qreal across = std::erf(halfChord / (sigma * M_SQRT2));
        const qreal z = (u - distance) / sigma;
        sum += std::exp(-0.5 * z * z) * across;
    }
    return sum * step / (sigma * std::sqrt(2 * M_PI));
}

// Sizes of three box blurs whose sequence approximates a Gaussian of `sigma`.
std::vector<int> boxesForGauss(qreal sigma)
{
    constexpr int passes = 3;
    const qreal ideal = std::sqrt(12 * sigma * sigma / passes + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const qreal m = (12 * sigma * sigma - passes * lower * lower - 4 * passes * lower - 3 * passes) / (-4 * lower - 4);
    const int count = qRound(m);
    std::vector<int> sizes;
    for (int i = 0; i < passes; ++i)
        sizes.push_back(i < count ? lower : upper);
    return sizes;
}

// One box blur of half-width `r` along the rows (or the columns) of an 8-bit mask.
void boxBlur(std::vector<float>& values, int width, int height, int r, bool alongRows)
{
    if (r <= 0)
        return;
    const int lines = alongRows ? height : width;
    const int length = alongRows ? width : height;
    const int stride = alongRows ? 1 : width;
    std::vector<float> line(length);
    const float scale = 1.0f / float(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        float* start = values.data() + (alongRows ? l * width : l);
        for (int i = 0; i < length; ++i)
            line[i] = start[i * stride];
        float sum = 0;
        for (int i = -r; i <= r; ++i)
            sum += (i >= 0 && i < length) ? line[i] : 0.0f;
        for (int i = 0; i < length; ++i) {
            start[i * stride] = sum * scale;
            const int add = i + r + 1;
            const int drop = i - r;
            sum += (add < length ? line[add] : 0.0f) - (drop >= 0 ? line[drop] : 0.0f);
        }
    }
}

} // namespace

qreal blurredDiscStrength(qreal distance, qreal radius, qreal sigma)
{
    if (sigma <= 0)
        return distance <= radius ? 1 : 0;
    return blurredDiscAt(distance, radius, sigma);
}

qreal sigmaForBlurRadius(qreal blurRadius) { return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0; }

QRadialGradient blurredDisc(const QPointF& centre, qreal radius, qreal sigma, const QColor& color)
{
    const qreal outer = radius + reach(sigma);
    QRadialGradient gradient(centre, outer);
    constexpr int samples = 40;
    for (int i = 0; i <= samples; ++i) {
        const qreal at = qreal(i) / samples;
        const qreal strength = sigma > 0 ? blurredDiscAt(at * outer, radius, sigma) : (at * outer <= radius ? 1 : 0);
        QColor stop = color;
        stop.setAlphaF(qBound<qreal>(0, color.alphaF() * strength, 1));
        gradient.setColorAt(at, stop);
    }
    QColor clear = color;
    clear.setAlpha(0);
    gradient.setColorAt(1, clear);
    return gradient;
}

void paintBlurredDisc(QPainter& painter, const QPointF& centre, qreal radius, qreal sigma, const QColor& color)
{
    const qreal outer = radius + reach(sigma);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(blurredDisc(centre, radius, sigma, color));
    painter.drawEllipse(centre, outer, outer);
    painter.restore();
}

QImage blurredShape(const QImage& source, qreal sigma, const QColor& color)
{
    const qreal ratio = source.devicePixelRatio();
    const int margin = qCeil(reach(sigma) * ratio);
    const int width = source.width() + 2 * margin;
    const int height = source.height() + 2 * margin;

    const QImage alpha = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::vector<float> values(size_t(width) * height, 0.0f);
    for (int y = 0; y < alpha.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(alpha.constScanLine(y));
        for (int x = 0; x < alpha.width(); ++x)
            values[size_t(y + margin) * width + x + margin] = float(qAlpha(row[x]));
    }
    for (int size : boxesForGauss(sigma * ratio)) {
        boxBlur(values, width, height, (size - 1) / 2, true);
        boxBlur(values, width, height, (size - 1) / 2, false);
    }

    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    const qreal opacity = color.alphaF();
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int a = qBound(0, qRound(values[size_t(y) * width + x] * opacity), 255);
            row[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), a));
        }
    }
    result.setDevicePixelRatio(ratio);
    return result;
}

} // namespace Glow
