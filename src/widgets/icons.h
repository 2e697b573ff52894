#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>

class QPainter;

// The application's small icons, drawn as outlines in one colour on a 24-unit
// grid and scaled to the box they are painted into. Add a value and its
// drawing routine in icons.cpp when a screen needs another one.
enum class AppIcon {
    email,
    lock,
    eye,          // the text is shown
    eyeOff,       // the text is hidden (the crossed-out eye)
    arrowBack,
    errorOutline,
    checkCircle,
    pin,          // a code field: a rounded box with dots
    school,
    brokenImage,  // a picture that could not be loaded
    deleteForever,
};

namespace Icons {

// Paints `icon` in `color` into the square `box` (centred when `box` is not square).
void paint(QPainter& painter, AppIcon icon, const QRectF& box, const QColor& color);

// The icon as a transparent picture of `size` logical pixels.
QPixmap pixmap(AppIcon icon, int size, const QColor& color, qreal devicePixelRatio);

} // namespace Icons
