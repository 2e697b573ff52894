#pragma once

#include <QColor>
#include <QPen>
#include <QPixmap>
#include <QRectF>

#include <functional>

class QPainter;

// The drawing frame shared by our icon sets: icons are outlines in one colour
// on a 24-unit grid, scaled to the box they are painted into.
namespace IconCanvas {

constexpr qreal grid = 24;
constexpr qreal lineWidth = 1.8;

// The round-capped outline pen of the icons.
QPen outline(const QColor& color, qreal width = lineWidth);

// Runs `draw` with the painter mapped so that the grid fills the square
// centred in `box` (nothing when the box is empty).
void paint(QPainter& painter, const QRectF& box, const std::function<void(QPainter&)>& draw);

// A transparent picture of `size` logical pixels that `paintInto` fills.
QPixmap pixmap(int size, qreal devicePixelRatio, const std::function<void(QPainter&, const QRectF&)>& paintInto);

} // namespace IconCanvas
