#pragma once

#include "presentation/features/exams/taking/answer_input_context.h"
#include "domain/records/assessment_question.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QStringList>

#include <optional>

// The rules of the geometric connection canvas, without widgets: its size,
// where the lines start, dragging and releasing their ends, snapping to the
// question's points, and the connections they make (the answer).
//
// Lines are in unit coordinates of the canvas (0 to 1, y downwards); points
// (GeometryNode) in percent. Distances are measured in canvas pixels.
class GeometryCanvasModel {
public:
    // The widest canvas; it is always three quarters as high as wide.
    static constexpr qreal maxWidth = 650;
    // An end released nearer than this to a point (in pixels) snaps onto it.
    static constexpr qreal snapDistance = 30;
    // The square around an end that catches a drag, in pixels.
    static constexpr qreal handleBox = 40;

    // Which end of which line.
    struct EndRef {
        int line = -1;
        bool start = true;
        bool operator==(const EndRef&) const = default;
    };

    // The canvas for an available width: that width clamped to 0..650, by 0.75 of it.
    static QSizeF canvasSize(qreal availableWidth);
    // `count` lines with loose ends; line k from (0.15 + 0.05k, 0.82 + 0.08k)
    // to (0.85 − 0.05k, 0.82 + 0.08k).
    static QList<LineState> startingLines(int count);
    // One text per line whose ends both rest on points, in line order: the
    // two ids joined by "-", the smaller first in code-unit order.
    static QStringList connections(const QList<LineState>& lines);

    GeometryCanvasModel(QList<GeometryNode> nodes, QList<LineState> lines, QSizeF canvas);

    const QList<LineState>& lines() const { return m_lines; }
    const QList<GeometryNode>& nodes() const { return m_nodes; }
    QSizeF canvas() const { return m_canvas; }
    void setCanvas(QSizeF canvas) { m_canvas = canvas; }
    void setLines(QList<LineState> lines) { m_lines = std::move(lines); }

    // An end's position in canvas pixels.
    QPointF endPixels(const EndRef& end) const;
    // Whether that end rests on a point.
    bool endIsSnapped(const EndRef& end) const;
    // The end whose handle box holds `pixels`: the topmost, that is the
    // last line first and its end before its start.
    std::optional<EndRef> handleAt(const QPointF& pixels) const;

    // Moves an end by a pointer movement in pixels, each coordinate kept
    // within 0..1, and leaves it loose. Nothing moves on an empty canvas.
    void drag(const EndRef& end, const QPointF& deltaPixels);
    // Snaps a released end onto the nearest point when it is nearer than
    // snapDistance and the point has an id (of equally near points the first
    // listed); otherwise it stays where it is. Returns whether it snapped.
    bool release(const EndRef& end);

private:
    QPointF& pointOf(const EndRef& end);
    std::optional<QString>& nodeIdOf(const EndRef& end);

    QList<GeometryNode> m_nodes;
    QList<LineState> m_lines;
    QSizeF m_canvas;
};
