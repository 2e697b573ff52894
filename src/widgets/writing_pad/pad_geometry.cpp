/*
 * Holds the pad's stateless geometry: mapping between canvas and world, bounds and hit tests over
 * lines, lasso picking, the fling plan and shape snapping. Snapping chains the helpers: a line's
 * positions are read out, simplified by rdpSimplify (which measures with perpendicularDistance),
 * judged open or closed and round or not, replaced by an outline, and then spread into dense
 * points by resampleFigure to form a new line.
 */
#include "widgets/writing_pad/pad_geometry.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace PadGeometry {

namespace {

qreal distance(const QPointF& a, const QPointF& b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

// Lets hit tests compare against a squared reach and skip a square root per point.
qreal squaredDistance(const QPointF& a, const QPointF& b)
{
    const qreal dx = a.x() - b.x();
    const qreal dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

QList<QPointF> positions(const DrawnLine& line)
{
    QList<QPointF> result;
    result.reserve(line.points.size());
    for (const StrokePoint& point : line.points)
        result.append(point.offset);
    return result;
}

// Outline of an axis-aligned ellipse: 73 vertices from the right-most point,
// clockwise on screen, the last one equal to the first.
QList<QPointF> ellipseOutline(const QPointF& centre, qreal radiusX, qreal radiusY)
{
    constexpr int steps = 72;
    QList<QPointF> outline;
    outline.reserve(steps + 1);
    for (int k = 0; k <= steps; ++k) {
        // Each step is k/72 of a full turn (5 degrees); since screen y grows downward, a growing
        // angle runs clockwise.
        const qreal theta = qreal(k) / steps * 2 * M_PI;
        outline.append({centre.x() + std::cos(theta) * radiusX, centre.y() + std::sin(theta) * radiusY});
    }
    return outline;
}

} // namespace

qreal clampScale(qreal scale) { return std::clamp(scale, minScale, maxScale); }

QPointF screenToWorld(const QPointF& canvas, const QPointF& pan, qreal scale)
{
    return {(canvas.x() - pan.x()) / scale, (canvas.y() - pan.y()) / scale};
}

QPointF worldToScreen(const QPointF& world, const QPointF& pan, qreal scale)
{
    return {world.x() * scale + pan.x(), world.y() * scale + pan.y()};
}

std::optional<QRectF> groupBounds(const DrawnLines& lines)
{
    // The bounds start at the infinities so that the first point sets all four.
    qreal left = std::numeric_limits<qreal>::infinity();
    qreal top = left;
    qreal right = -left;
    qreal bottom = -left;
    bool any = false;
    for (const DrawnLinePtr& line : lines) {
        for (const StrokePoint& point : line->points) {
            any = true;
            left = std::min(left, point.offset.x());
            right = std::max(right, point.offset.x());
            top = std::min(top, point.offset.y());
            bottom = std::max(bottom, point.offset.y());
        }
    }
    // Without this, lines that all lack points would yield an infinite box.
    if (!any)
        return std::nullopt;
    return QRectF(QPointF(left - selectionMargin, top - selectionMargin),
                  QPointF(right + selectionMargin, bottom + selectionMargin));
}

bool boundsContain(const QRectF& bounds, const QPointF& point)
{
    return point.x() >= bounds.left() && point.x() < bounds.right() && point.y() >= bounds.top()
        && point.y() < bounds.bottom();
}

DrawnLinePtr findLineAt(const DrawnLines& lines, const QPointF& world, qreal scale)
{
    // Walks from the end so that the line drawn last, the topmost, wins. With strokeWidth 3 at
    // scale 2, the reach is (3 + 14) / 2 = 8.5 world units.
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const DrawnLine& line = **it;
        const qreal reach = (line.strokeWidth + hitSlop) / scale;
        const qreal reachSquared = reach * reach;
        for (const StrokePoint& point : line.points) {
            if (squaredDistance(point.offset, world) <= reachSquared)
                return *it;
        }
    }
    return nullptr;
}

DrawnLines linesInLasso(const DrawnLines& lines, const QList<QPointF>& lasso)
{
    DrawnLines picked;
    if (lasso.isEmpty())
        return picked;
    const QPolygonF polygon(lasso);
    // Points outside the lasso's box cannot be inside the lasso.
    const QRectF box = polygon.boundingRect();
    for (const DrawnLinePtr& line : lines) {
        for (const StrokePoint& point : line->points) {
            const QPointF& p = point.offset;
            if (p.x() < box.left() || p.x() > box.right() || p.y() < box.top() || p.y() > box.bottom())
                continue;
            // The break picks a line once, at its first point inside, so it is never added twice.
            if (polygon.containsPoint(p, Qt::WindingFill)) {
                picked.append(line);
                break;
            }
        }
    }
    return picked;
}

std::optional<FlingPlan> planInertialFling(const QPointF& velocity)
{
    const qreal speed = std::hypot(velocity.x(), velocity.y());
    if (speed < 100)
        return std::nullopt;
    FlingPlan plan;
    // At (1000, 0) px/s the travel is (280, 0) over 280 * 1.4 = 392 ms; at 500 px/s it is 140 px,
    // and 196 ms is raised to 280 ms.
    plan.travel = velocity * 0.28;
    const qreal travelLength = std::hypot(plan.travel.x(), plan.travel.y());
    plan.durationMs = int(std::clamp(travelLength * 1.4, 280.0, 550.0));
    return plan;
}

// The slope 2(1 - t) starts at twice the mean speed and falls to zero, so the fling eases out.
qreal flingEasing(qreal t) { return 1 - (1 - t) * (1 - t); }

qreal perpendicularDistance(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const QPointF ab = b - a;
    const qreal lengthSquared = ab.x() * ab.x() + ab.y() * ab.y();
    // A segment of zero length is its single point.
    if (lengthSquared == 0)
        return distance(p, a);
    const QPointF ap = p - a;
    // t places the projection of p along a to b, 0 at a and 1 at b; a projection past either end
    // measures to that end.
    const qreal t = (ap.x() * ab.x() + ap.y() * ab.y()) / lengthSquared;
    if (t < 0)
        return distance(p, a);
    if (t > 1)
        return distance(p, b);
    return distance(p, a + ab * t);
}

QList<QPointF> rdpSimplify(const QList<QPointF>& points, qreal epsilon)
{
    const qsizetype n = points.size();
    if (n < 3)
        return points;
    // The recursive definition, unrolled: a span keeps its ends and is split
    // at its farthest interior point while that point lies beyond epsilon.
    std::vector<bool> keep(size_t(n), false);
    // Both ends always stay, whatever epsilon is.
    keep.front() = keep.back() = true;
    std::vector<std::pair<qsizetype, qsizetype>> spans{{0, n - 1}};
    // Spans wait on a stack; the order they are taken in does not matter, since each sets only the
    // flags of its own interior.
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        qreal farthest = 0;
        qsizetype index = -1;
        for (qsizetype i = first + 1; i < last; ++i) {
            const qreal d = perpendicularDistance(points[i], points[first], points[last]);
            // The strict comparison keeps the first of equally far points.
            if (d > farthest) {
                farthest = d;
                index = i;
            }
        }
        // index stays -1 for a span with no interior point, and also when every interior point
        // lies on the chord, so such a span is never split.
        if (index >= 0 && farthest > epsilon) {
            keep[size_t(index)] = true;
            spans.push_back({first, index});
            spans.push_back({index, last});
        }
    }
    QList<QPointF> result;
    // The flags are read in index order, so the kept points keep their original order.
    for (qsizetype i = 0; i < n; ++i) {
        if (keep[size_t(i)])
            result.append(points[i]);
    }
    return result;
}

QList<QPointF> resampleFigure(const QList<QPointF>& vertices)
{
    QList<QPointF> result;
    if (vertices.isEmpty())
        return result;
    for (qsizetype i = 0; i + 1 < vertices.size(); ++i) {
        const QPointF& a = vertices[i];
        const QPointF& b = vertices[i + 1];
        // An edge 30 units long gets m = 10 points spaced 3 apart; one 1 unit long is raised to 2
        // points, and 32 / 3 = 10.67 truncates to 10.
        const int m = int(std::clamp(distance(a, b) / 3, 2.0, 300.0));
        for (int k = 0; k < m; ++k)
            result.append(a + (b - a) * (qreal(k) / m));
    }
    // Each edge leaves out its own end point, so this final vertex appears once.
    result.append(vertices.last());
    return result;
}

std::optional<DrawnLine> recognizeAndSnapAutoShape(const DrawnLine& line)
{
    const QList<QPointF> pts = positions(line);
    const qsizetype n = pts.size();
    if (n < 6 || line.isEraser)
        return std::nullopt;

    qreal minX = pts.first().x(), maxX = minX, minY = pts.first().y(), maxY = minY;
    for (const QPointF& p : pts) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    const qreal w = maxX - minX;
    const qreal h = maxY - minY;
    const qreal size = std::max(w, h);
    // A box under 14 units on its longer side is left as drawn.
    if (size < 14)
        return std::nullopt;

    QList<QPointF> figure;
    // The ends count as closed when they lie nearer than 45% of the longer side: in a 100 by 80
    // box, ends 40 apart close the figure.
    const bool closed = distance(pts.first(), pts.last()) < 0.45 * size;
    if (closed) {
        const QPointF centre((minX + maxX) / 2, (minY + maxY) / 2);
        // r averages the half-width and the half-height; size is at least 14 here, so r is at
        // least 3.5 and the division below is never by zero.
        const qreal r = (w + h) / 4;
        qreal deviation = 0;
        for (const QPointF& p : pts)
            deviation += std::abs(distance(p, centre) - r);
        // roundness is the mean distance from the circle of radius r, relative to r: near 0 for a
        // clean circle and larger for corners.
        const qreal roundness = deviation / n / r;

        QList<QPointF> vertices = rdpSimplify(pts, 0.07 * size);
        // A last vertex that nearly repeats the first is dropped, because the polygon is closed
        // explicitly below.
        if (vertices.size() > 2 && distance(vertices.last(), vertices.first()) < 0.3 * size)
            vertices.removeLast();

        // A low roundness that simplifies to fewer than 5 vertices still stays a polygon. Sides
        // within 20% of each other give a circle: a 100 by 90 box makes one of radius 47.5.
        if (roundness < 0.22 && vertices.size() >= 5) {
            if (std::abs(w - h) < 0.2 * size)
                figure = ellipseOutline(centre, r, r);
            else
                figure = ellipseOutline(centre, w / 2, h / 2);
        } else {
            figure = vertices;
            figure.append(vertices.first());
        }
    } else {
        // An open line with at most 3 kept points, so with one bend at most, is straightened to a
        // segment between its ends.
        const QList<QPointF> vertices = rdpSimplify(pts, 0.08 * size);
        if (vertices.size() <= 3)
            figure = {pts.first(), pts.last()};
        else
            figure = vertices;
    }

    // The shape takes only colour and width from the line and is always pen ink.
    DrawnLine shape;
    shape.color = line.color;
    shape.strokeWidth = line.strokeWidth;
    shape.isEraser = false;
    const QList<QPointF> resampled = resampleFigure(figure);
    shape.points.reserve(resampled.size());
    for (const QPointF& p : resampled)
        shape.points.append(StrokePoint{p});
    return shape;
}

} // namespace PadGeometry
