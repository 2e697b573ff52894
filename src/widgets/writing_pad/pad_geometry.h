#pragma once

#include "widgets/writing_pad/pad_model.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <optional>

// The arithmetic of the writing pad: view transform, selection bounds, hit
// testing, the lasso, the inertial fling and shape recognition. No state.
namespace PadGeometry {

constexpr qreal minScale = 0.25;
constexpr qreal maxScale = 4;
qreal clampScale(qreal scale);

// canvas = world * scale + pan, per axis.
QPointF screenToWorld(const QPointF& canvas, const QPointF& pan, qreal scale);
QPointF worldToScreen(const QPointF& world, const QPointF& pan, qreal scale);

// The box around every point of `lines`, grown by 16 world units on each
// side; none when no line has a point.
constexpr qreal selectionMargin = 16;
std::optional<QRectF> groupBounds(const DrawnLines& lines);
// Half-open: left <= x < right and top <= y < bottom.
bool boundsContain(const QRectF& bounds, const QPointF& point);

// The topmost line with a point within (strokeWidth + 14) / scale of `world`
// (so the line's width plus 14 canvas pixels at every zoom); null when none.
constexpr qreal hitSlop = 14;
DrawnLinePtr findLineAt(const DrawnLines& lines, const QPointF& world, qreal scale);

// The lines, in canvas order, with at least one point inside the closed
// polygon `lasso` (non-zero winding rule).
DrawnLines linesInLasso(const DrawnLines& lines, const QList<QPointF>& lasso);

// The inertial pan after a release at `velocity` (canvas pixels per
// second): none below 100 px/s; otherwise a travel of 0.28 s of the velocity
// over |travel| * 1.4 ms, kept within 280 to 550 ms.
struct FlingPlan {
    QPointF travel;
    int durationMs = 0;
};
std::optional<FlingPlan> planInertialFling(const QPointF& velocity);
// Share of the travel done at progress t in [0, 1]: 1 - (1 - t)^2.
qreal flingEasing(qreal t);

// Distance from `p` to the segment from `a` to `b`.
qreal perpendicularDistance(const QPointF& p, const QPointF& a, const QPointF& b);

// Ramer-Douglas-Peucker: the points that stay when every dropped point lies
// within `epsilon` of the chord that replaces it. Ties keep the earliest
// point. Lists of fewer than 3 points come back unchanged.
QList<QPointF> rdpSimplify(const QList<QPointF>& points, qreal epsilon);

// Points along the edges of `vertices`: each edge a -> b gets
// m = trunc(clamp(|b - a| / 3, 2, 300)) points a + (b - a) * k / m for
// k = 0 .. m - 1, and the last vertex ends the list.
QList<QPointF> resampleFigure(const QList<QPointF>& vertices);

// The clean shape a hand-drawn pen line stands for: a straight segment, a
// polyline, a closed polygon, a circle or an axis-aligned ellipse, resampled
// into points, with the line's colour and width. None for eraser lines,
// lines of fewer than 6 points and lines whose box is smaller than 14 units
// both ways.
std::optional<DrawnLine> recognizeAndSnapAutoShape(const DrawnLine& line);

} // namespace PadGeometry
