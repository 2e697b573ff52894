#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRadialGradient>

#include <vector>

class QPainter;

// Soft glows: shapes softened by a Gaussian blur, as drop shadows without
// offset and large coloured lights behind a page are drawn.
namespace Glow {

// The Gaussian's sigma for a shadow's blur radius (the convention of blur radii).
qreal sigmaForBlurRadius(qreal blurRadius);

// How far a blur of `sigma` visibly reaches beyond the shape.
inline qreal reach(qreal sigma) { return 3 * sigma; }

// The strength, 0 to 1, of a disc of `radius` blurred with `sigma`, at
// `distance` from its centre.
qreal blurredDiscStrength(qreal distance, qreal radius, qreal sigma);
// The same strengths at distances 0, step, 2 step, ... as far as the blur
// reaches (radius + reach(sigma)), followed by one 0: a table to look up.
std::vector<float> blurredDiscProfile(qreal radius, qreal sigma, qreal step);

// A disc of `radius` at `centre` blurred with `sigma`, as a radial gradient
// that is exact to the eye; fill the circle of radius + reach(sigma) with it.
QRadialGradient blurredDisc(const QPointF& centre, qreal radius, qreal sigma, const QColor& color);
// Paints that blurred disc.
void paintBlurredDisc(QPainter& painter, const QPointF& centre, qreal radius, qreal sigma, const QColor& color);

// The shape of `source` (its alpha) blurred with `sigma` and filled with
// `color`, on a picture grown by reach(sigma) on every side. The picture keeps
// the source's device pixel ratio; sigma is in logical pixels.
QImage blurredShape(const QImage& source, qreal sigma, const QColor& color);

} // namespace Glow
