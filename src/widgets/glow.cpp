/*
 * Computes Gaussian glows two ways. Discs are solved analytically by BlurredDisc, sampled into a
 * table that becomes the stops of a radial gradient. Any other shape has its alpha copied into a
 * float buffer padded by the blur's reach, blurred by three row-and-column box passes sized by
 * boxesForGauss, then tinted. reach(sigma), three sigma, sets every padding and gradient radius.
 */
#include "widgets/glow.h"

#include <QPainter>
#include <QtMath>

#include <cmath>
#include <vector>

namespace Glow {

namespace {

// A disc of `radius` blurred with `sigma`: its strength, from 0 to 1, at a
// distance from its centre is the Gaussian over the disc, integrated across
// one axis in closed form (erf) and along the other numerically. The
// integrals across are the same for every distance, so they are worked out
// once; each distance then costs one Gaussian per step.
class BlurredDisc {
public:
    BlurredDisc(qreal radius, qreal sigma) : m_radius(radius), m_sigma(sigma), m_step(2 * radius / steps)
    {
        for (int i = 0; i < steps; ++i) {
            const qreal u = -radius + (i + 0.5) * m_step;
            const qreal halfChord = std::sqrt(qMax<qreal>(0, radius * radius - u * u));
            // erf(h / (sigma √2)) is the share of a one-dimensional Gaussian within ±h, the
            // slice's half chord; beyond the disc the chord is clamped to 0.
            m_across[i] = std::erf(halfChord / (sigma * M_SQRT2));
        }
    }

    qreal at(qreal distance) const
    {
        qreal sum = 0;
        for (int i = 0; i < steps; ++i) {
            // Midpoint rule along the axis: the Gaussian density at each slice's offset from the
            // sample point, weighted by that slice's share across, then scaled by the step and the
            // normalising factor. Deep inside a disc much wider than sigma this comes to about 1,
            // on its edge to about 0.5.
            const qreal z = (-m_radius + (i + 0.5) * m_step - distance) / m_sigma;
            sum += std::exp(-0.5 * z * z) * m_across[i];
        }
        return sum * m_step / (m_sigma * std::sqrt(2 * M_PI));
    }

private:
    static constexpr int steps = 240;
    qreal m_radius;
    qreal m_sigma;
    qreal m_step;
    qreal m_across[steps];
};

// Sizes of three box blurs whose sequence approximates a Gaussian of `sigma`.
std::vector<int> boxesForGauss(qreal sigma)
{
    constexpr int passes = 3;
    // Example: sigma 2 gives ideal √17 ≈ 4.12, lower 4 made odd to 3, upper 5; m = (48 − 27 − 36 −
    // 9) / −16 = 1.5, rounded to 2, so the sizes are 3, 3, 5.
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
    // Each line is copied out first, so the running sum reads unblurred values while results are
    // written back in place.
    std::vector<float> line(length);
    const float scale = 1.0f / float(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        float* start = values.data() + (alongRows ? l * width : l);
        for (int i = 0; i < length; ++i)
            line[i] = start[i * stride];
        float sum = 0;
        // The window starts at [-r, r] and slides one pixel per step, adding the value entering
        // and dropping the one leaving; pixels past either end count as 0, so the shape fades into
        // the padding.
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
    // Each call builds a new BlurredDisc, 240 erf evaluations; blurredDiscProfile builds one for a
    // whole table.
    return BlurredDisc(radius, sigma).at(distance);
}

std::vector<float> blurredDiscProfile(qreal radius, qreal sigma, qreal step)
{
    // The 1e-9 keeps the last distance when radius + reach is an exact multiple of step. Example:
    // radius 10, sigma 2, step 1 gives 17 strengths, at 0 to 16, then the closing 0.
    const int count = int(std::floor((radius + reach(sigma)) / step + 1e-9)) + 1;
    std::vector<float> strengths;
    strengths.reserve(size_t(count) + 1);
    if (sigma <= 0) {
        for (int i = 0; i < count; ++i)
            strengths.push_back(i * step <= radius ? 1 : 0);
    } else {
        const BlurredDisc disc(radius, sigma);
        for (int i = 0; i < count; ++i)
            strengths.push_back(float(disc.at(i * step)));
    }
    strengths.push_back(0);
    return strengths;
}

// 0.57735 is 1/√3; a blur radius of 10 gives sigma ≈ 6.27, and zero or less gives 0, which the
// disc routines treat as a hard edge.
qreal sigmaForBlurRadius(qreal blurRadius) { return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0; }

QRadialGradient blurredDisc(const QPointF& centre, qreal radius, qreal sigma, const QColor& color)
{
    const qreal outer = radius + reach(sigma);
    QRadialGradient gradient(centre, outer);
    constexpr int samples = 40;
    // The step outer / 40 yields 41 strengths plus the trailing 0, so indexes 0 to 40 are all
    // filled.
    const std::vector<float> strengths = blurredDiscProfile(radius, sigma, outer / samples);
    for (int i = 0; i <= samples; ++i) {
        QColor stop = color;
        stop.setAlphaF(qBound<qreal>(0, color.alphaF() * strengths[size_t(i)], 1));
        gradient.setColorAt(qreal(i) / samples, stop);
    }
    QColor clear = color;
    clear.setAlpha(0);
    // The last stop is forced fully clear, replacing the sampled value at 1.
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
    // The margin is in device pixels: sigma 4 at ratio 2 pads by 24 on each side.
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
            // Blurred alpha, 0 to 255, times the colour's alpha, rounded and clamped, then
            // premultiplied with the colour's RGB.
            const int a = qBound(0, qRound(values[size_t(y) * width + x] * opacity), 255);
            row[x] = qPremultiply(qRgba(color.red(), color.green(), color.blue(), a));
        }
    }
    result.setDevicePixelRatio(ratio);
    return result;
}

} // namespace Glow
