/*
 * Keeps the canvas's lines in unit coordinates and converts them to pixels with the size given by
 * setCanvas, so hit tests, drags and snap distances work in pixels while the stored positions
 * survive a resize. A drag moves an end and clears its node id. Release then looks for the nearest
 * point and, when it is near enough, puts the end on it and records its id. connections turns each
 * line with both ends recorded into an answer text.
 */
#include "presentation/features/exams/taking/inputs/geometry_canvas_model.h"

#include "domain/records/assessment_question_rules.h"

#include <QLineF>

#include <limits>

QSizeF GeometryCanvasModel::canvasSize(qreal availableWidth)
{
    const qreal width = qBound<qreal>(0, availableWidth, maxWidth);
    // For example 800 gives 650 by 487.5, 400 gives 400 by 300, and a negative width gives an
    // empty canvas.
    return {width, width * 0.75};
}

QList<LineState> GeometryCanvasModel::startingLines(int count)
{
    QList<LineState> lines;
    for (int k = 0; k < count; ++k) {
        LineState line;
        line.start = QPointF(0.15 + 0.05 * k, 0.82 + 0.08 * k);
        line.end = QPointF(0.85 - 0.05 * k, 0.82 + 0.08 * k);
        lines.append(line);
    }
    return lines;
}

QStringList GeometryCanvasModel::connections(const QList<LineState>& lines)
{
    QStringList answers;
    for (const LineState& line : lines) {
        // A line with a loose end adds no text, so the list can be shorter than the lines.
        if (line.startNodeId && line.endNodeId)
            answers.append(QuestionStorage::connectionId(*line.startNodeId, *line.endNodeId));
    }
    return answers;
}

GeometryCanvasModel::GeometryCanvasModel(QList<GeometryNode> nodes, QList<LineState> lines, QSizeF canvas)
    : m_nodes(std::move(nodes)), m_lines(std::move(lines)), m_canvas(canvas)
{
}

QPointF GeometryCanvasModel::endPixels(const EndRef& end) const
{
    const LineState& line = m_lines.at(end.line);
    const QPointF unit = end.start ? line.start : line.end;
    return {unit.x() * m_canvas.width(), unit.y() * m_canvas.height()};
}

bool GeometryCanvasModel::endIsSnapped(const EndRef& end) const
{
    const LineState& line = m_lines.at(end.line);
    return (end.start ? line.startNodeId : line.endNodeId).has_value();
}

std::optional<GeometryCanvasModel::EndRef> GeometryCanvasModel::handleAt(const QPointF& pixels) const
{
    for (int i = int(m_lines.size()) - 1; i >= 0; --i) {
        // The end (false) is tried before the start, and the last line first, which matches the
        // painting order.
        for (const bool start : {false, true}) {
            const QPointF centre = endPixels({i, start});
            // A square rather than a circle: the end is caught within 20 px on each axis, so a
            // press at a corner of the box, about 28 px away, still counts.
            if (qAbs(pixels.x() - centre.x()) <= handleBox / 2 && qAbs(pixels.y() - centre.y()) <= handleBox / 2)
                return EndRef{i, start};
        }
    }
    return std::nullopt;
}

QPointF& GeometryCanvasModel::pointOf(const EndRef& end)
{
    LineState& line = m_lines[end.line];
    return end.start ? line.start : line.end;
}

std::optional<QString>& GeometryCanvasModel::nodeIdOf(const EndRef& end)
{
    LineState& line = m_lines[end.line];
    return end.start ? line.startNodeId : line.endNodeId;
}

void GeometryCanvasModel::drag(const EndRef& end, const QPointF& deltaPixels)
{
    // An empty canvas would divide by zero below.
    if (end.line < 0 || end.line >= m_lines.size() || m_canvas.width() <= 0 || m_canvas.height() <= 0)
        return;
    QPointF& point = pointOf(end);
    point = QPointF(qBound<qreal>(0, point.x() + deltaPixels.x() / m_canvas.width(), 1),
                    qBound<qreal>(0, point.y() + deltaPixels.y() / m_canvas.height(), 1));
    // Any movement loosens the end, even if it stays over its point; only release can put it back
    // on a point.
    nodeIdOf(end).reset();
}

bool GeometryCanvasModel::release(const EndRef& end)
{
    if (end.line < 0 || end.line >= m_lines.size())
        return false;
    const QPointF point = pointOf(end);
    const GeometryNode* nearest = nullptr;
    qreal best = std::numeric_limits<qreal>::infinity();
    for (const GeometryNode& node : m_nodes) {
        // Measured in pixels: with a point at (50, 50), an end at (0.52, 0.5) and a width of 650,
        // the distance is 13 px, so the end snaps.
        const qreal distance = QLineF(0, 0, (node.x() / 100 - point.x()) * m_canvas.width(),
                                      (node.y() / 100 - point.y()) * m_canvas.height())
                                   .length();
        // Strict comparison keeps the first of equally near points.
        if (distance < best) {
            best = distance;
            nearest = &node;
        }
    }
    // A point without an id cannot be named in an answer: it never takes an end.
    if (!nearest || best >= snapDistance || nearest->id().isEmpty())
        return false;
    // The end moves exactly onto the point, leaving no offset from where it was let go.
    pointOf(end) = QPointF(nearest->x() / 100, nearest->y() / 100);
    nodeIdOf(end) = nearest->id();
    return true;
}
