#pragma once

#include "widgets/icon_list.h"

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

// The application's icons (widgets/icon_list.h names them and the SVG each is
// drawn from), tinted in one colour. An icon's SVG is read when the icon is
// first drawn, and each picture drawn is kept for the next paint, by icon,
// size, colour and device pixel ratio.
enum class AppIcon {
#define KORVANI_ICON_VALUE(name, file) name,
    KORVANI_ICONS(KORVANI_ICON_VALUE, KORVANI_ICON_VALUE)
#undef KORVANI_ICON_VALUE
};

namespace Icons {

// Every icon, in the order of the list.
QList<AppIcon> all();

// The icon's SVG among the program's resources (":/icons/NAME.svg").
QString resourcePath(AppIcon icon);

// Paints `icon` in `color` into the square centred in `box`, sharp at the
// painter's device pixel ratio and scale.
void paint(QPainter& painter, AppIcon icon, const QRectF& box, const QColor& color);

// The icon as a transparent picture of `size` logical pixels; a null picture
// when the icon's SVG cannot be read.
QPixmap pixmap(AppIcon icon, qreal size, const QColor& color, qreal devicePixelRatio);

} // namespace Icons
