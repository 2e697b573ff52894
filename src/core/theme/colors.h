#pragma once

#include <QColor>

// A colour with its opacity set to `opacity` (0 to 1), as the themes and
// screens describe translucent colours ("white at opacity 0.05").
inline QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(opacity);
    return color;
}

inline QColor withOpacity(QRgb rgba, qreal opacity) { return withOpacity(QColor::fromRgba(rgba), opacity); }

// Without this, Qt::black would convert to the QRgb value 2.
inline QColor withOpacity(Qt::GlobalColor color, qreal opacity) { return withOpacity(QColor(color), opacity); }
