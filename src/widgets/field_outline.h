#pragma once

#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

// The box of the form fields that are not a TextField (drop-downs, fields of
// several lines), in TextField's look: the theme's field fill, the rounded
// outline (thicker and indigo while focused) and, when `floatingLabel` is
// given, that label in a gap of the top edge. `fade` below 1 draws a
// disabled field. Colours come from the theme in effect at `context`.
namespace FieldOutline {

// Room above the outline for the upper half of the floating label.
constexpr int labelHeadroom = 7;

void paint(QPainter& painter, const QWidget* context, const QRectF& outline, bool focused, const QString& floatingLabel,
           qreal fade = 1);

} // namespace FieldOutline
