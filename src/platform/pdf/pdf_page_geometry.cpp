#include "platform/pdf/pdf_page_geometry.h"

namespace {

const QRectF usLetter(0, 0, 612, 792);

bool hasArea(const QRectF& box)
{
    return box.width() > 0 && box.height() > 0;
}

} // namespace

PdfPageGeometry PdfPageGeometry::fromPageValues(const std::optional<QRectF>& mediaBox,
                                                const std::optional<QRectF>& cropBox, int rotate)
{
    PdfPageGeometry page;
    page.mediaBox = mediaBox && hasArea(mediaBox->normalized()) ? mediaBox->normalized() : usLetter;
    page.cropBox = page.mediaBox;
    if (cropBox) {
        const QRectF shown = cropBox->normalized().intersected(page.mediaBox);
        if (hasArea(shown))
            page.cropBox = shown;
    }
    const int quarters = (rotate / 90) % 4;
    page.rotation = (quarters < 0 ? quarters + 4 : quarters) * 90;
    return page;
}

QSizeF PdfPageGeometry::displayedSize() const
{
    const QSizeF size = cropBox.size();
    return rotation == 90 || rotation == 270 ? size.transposed() : size;
}

namespace PdfPageMapping {

// A rendered point (px, py) in an image of W x H is (u, v) = (px / W, py / H)
// of the shown crop box, whose corners are x0, y0 (lower left) to x1, y1:
//   rotation   0: (x0 + u w, y1 - v h)
//   rotation  90: (x0 + v w, y0 + u h)
//   rotation 180: (x1 - u w, y0 + v h)
//   rotation 270: (x1 - v w, y1 - u h)
QTransform renderedToUser(const PdfPageGeometry& page, const QSizeF& renderedSize)
{
    if (renderedSize.isEmpty())
        return {};
    const QRectF& box = page.cropBox;
    const double w = box.width(), h = box.height();
    const double W = renderedSize.width(), H = renderedSize.height();
    const double x0 = box.left(), y0 = box.top(), x1 = box.right(), y1 = box.bottom();
    // QTransform(m11, m12, m21, m22, dx, dy): x' = m11 px + m21 py + dx, y' = m12 px + m22 py + dy.
    switch (page.rotation) {
    case 90:
        return QTransform(0, h / W, w / H, 0, x0, y0);
    case 180:
        return QTransform(-w / W, 0, 0, h / H, x1, y0);
    case 270:
        return QTransform(0, -h / W, -w / H, 0, x1, y1);
    default:
        return QTransform(w / W, 0, 0, -h / H, x0, y1);
    }
}

QTransform userToRendered(const PdfPageGeometry& page, const QSizeF& renderedSize)
{
    bool invertible = false;
    const QTransform inverse = renderedToUser(page, renderedSize).inverted(&invertible);
    return invertible ? inverse : QTransform();
}

QPointF toUserSpace(const PdfPageGeometry& page, const QSizeF& renderedSize, const QPointF& rendered)
{
    return renderedToUser(page, renderedSize).map(rendered);
}

QPointF toRendered(const PdfPageGeometry& page, const QSizeF& renderedSize, const QPointF& user)
{
    return userToRendered(page, renderedSize).map(user);
}

QRectF toUserSpace(const PdfPageGeometry& page, const QSizeF& renderedSize, const QRectF& rendered)
{
    return renderedToUser(page, renderedSize).mapRect(rendered.normalized());
}

QRectF toRendered(const PdfPageGeometry& page, const QSizeF& renderedSize, const QRectF& user)
{
    return userToRendered(page, renderedSize).mapRect(user.normalized());
}

} // namespace PdfPageMapping
