#pragma once

#include <QList>
#include <QPointF>
#include <QRgb>
#include <QString>

#include <array>
#include <memory>

// The data of the writing pad. Lines are stored in world coordinates: an
// unbounded plane that the pad shows through a pan offset and a scale (one
// world unit is one canvas pixel at scale 1).

// One point of a line, in world coordinates.
struct StrokePoint {
    QPointF offset;
};

// One line (stroke) of the pad.
struct DrawnLine {
    QList<StrokePoint> points;  // in drawing order
    QRgb color = 0xFF000000;  // colour data
    qreal strokeWidth = 3;      // world units
    bool isEraser = false;      // removes the ink of earlier lines instead of adding ink
};

// Lines are compared by identity: the canvas, the history and the selection
// hold the same objects, so moving a selection edits the lines on the canvas.
using DrawnLinePtr = std::shared_ptr<DrawnLine>;
using DrawnLines = QList<DrawnLinePtr>;

enum class CanvasToolMode { pen, eraser, tapSelect, lasso, pan };
enum class CanvasBgMode { grid, ruled, blank };

// "CanvasToolMode.pen", "CanvasBgMode.grid", ...
QString toText(CanvasToolMode mode);
QString toText(CanvasBgMode mode);

namespace PadColors {
// The default pen colour.
constexpr QRgb accent = 0xFF6366F1;  // colour data
// The pen colours offered by the toolbar, in order.
constexpr std::array<QRgb, 8> palette{
    0xFF6366F1, 0xFFEC4899, 0xFF10B981, 0xFFF59E0B, 0xFF3B82F6, 0xFFEF4444, 0xFFFFFFFF, 0xFF000000,  // colour data
};
} // namespace PadColors
