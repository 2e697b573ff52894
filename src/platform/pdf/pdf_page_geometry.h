#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

#include <optional>

// Where a page's drawing is, and how it is shown.
//
// Two coordinate spaces:
//  - user space: the page's own coordinates in points, the y axis pointing
//    up, as the content stream and the annotations use them. A rectangle in
//    user space is a normalised QRectF whose (x, y) is its corner of least
//    coordinates: left() is x0, top() is the lower edge y0, bottom() is the
//    upper edge y1.
//  - the rendered page: the page as QPdfDocument::render draws it into an
//    image, in that image's pixels, origin at the top left, y pointing down.
//    It shows the crop box turned clockwise by the page's rotation, scaled to
//    the image's size (each axis on its own).
struct PdfPageGeometry {
    QRectF mediaBox;
    QRectF cropBox;    // the CropBox cut to the MediaBox: the part of the page shown
    int rotation = 0;  // clockwise: 0, 90, 180 or 270

    // The values of a page's dictionary, tidied as PDF viewers read them: a
    // missing or empty MediaBox is US Letter at 0,0; a missing CropBox, or one
    // that does not overlap the MediaBox, is the MediaBox; /Rotate counts
    // whole quarter turns (-90 is 270, 450 is 90, 45 is 0).
    static PdfPageGeometry fromPageValues(const std::optional<QRectF>& mediaBox,
                                          const std::optional<QRectF>& cropBox, int rotate);

    // The page as shown, in points: the crop box, its sides swapped when the
    // page is turned a quarter.
    QSizeF displayedSize() const;

    bool operator==(const PdfPageGeometry&) const = default;
};

// From the rendered page to user space and back. `renderedSize` is the size
// of the image the page was rendered into (or of the area a view shows it
// in); it may be any scale of displayedSize().
namespace PdfPageMapping {

QTransform renderedToUser(const PdfPageGeometry& page, const QSizeF& renderedSize);
QTransform userToRendered(const PdfPageGeometry& page, const QSizeF& renderedSize);

QPointF toUserSpace(const PdfPageGeometry& page, const QSizeF& renderedSize, const QPointF& rendered);
QPointF toRendered(const PdfPageGeometry& page, const QSizeF& renderedSize, const QPointF& user);

// Rectangles: the smallest rectangle holding the mapped one (with the page
// turned a quarter the sides swap, so a rectangle stays a rectangle).
QRectF toUserSpace(const PdfPageGeometry& page, const QSizeF& renderedSize, const QRectF& rendered);
QRectF toRendered(const PdfPageGeometry& page, const QSizeF& renderedSize, const QRectF& user);

} // namespace PdfPageMapping
