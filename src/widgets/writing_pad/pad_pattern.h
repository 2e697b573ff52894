#pragma once

#include <QImage>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRgb>

#include <vector>

class QPainter;

// The background pattern of one view, one canvas pixel wide. Its lines
// reach past the edges of the area, so a vertical line covers whole columns
// and a horizontal one whole rows; horizontal lines are laid over vertical
// ones. Every row that no horizontal line crosses is the same row, so the
// pattern is kept as that row and the rows that are crossed: drawing it
// blends exactly the pixels a whole image of it would, without writing
// that image each time the view moves.
class PadPattern {
public:
    PadPattern() = default;

    // The pattern `lines` (world coordinates) in `colour` (premultiplied)
    // for the device pixels `pixels` of the area, where device pixel =
    // (world point * scale + pan) * dpr.
    PadPattern(const QRect& pixels, const QList<QLineF>& lines, QRgb colour, const QPointF& pan, qreal scale,
               qreal dpr);

    // The same, in the memory this pattern already holds where it fits.
    void rebuild(const QRect& pixels, const QList<QLineF>& lines, QRgb colour, const QPointF& pan, qreal scale,
                 qreal dpr);

    // Blends the pattern's pixels inside `exposed` (device pixels) over
    // `painter`, whose device has `dpr` device pixels per logical pixel.
    void draw(QPainter& painter, qreal dpr, const QRect& exposed) const;

private:
    QRect m_pixels;
    QImage m_row;                 // a row no horizontal line crosses; null when all are transparent
    QImage m_crossed;             // the rows horizontal lines cross, one after another
    std::vector<int> m_crossedY;  // which, in increasing order, from m_pixels.top()
};
