/*
 * Stacks pages top to bottom in layout units, where one unit is a page's width, and converts
 * between those units, each page's user space, QPdfDocument text coordinates and view pixels. The
 * constructor records each page's top once; every other method derives page rectangles from those
 * tops and the pages' displayed sizes, and the pixel methods scale units by the page width that
 * the view's width and zoom give.
 */
#include "widgets/pdf/pdf_page_layout.h"

#include <algorithm>

PdfPageLayout::PdfPageLayout(QList<PdfPageGeometry> pages) : m_pages(std::move(pages))
{
    // Each page's height in units is its displayed height over its displayed width; e.g. a 595 ×
    // 842 portrait page is 1.415 tall, so the next page's top is 1.415 + 0.012 = 1.427.
    double top = 0;
    for (const PdfPageGeometry& page : m_pages) {
        m_tops.append(top);
        const QSizeF shown = page.displayedSize();
        top += shown.height() / shown.width() + gap;
    }
}

QRectF PdfPageLayout::pageRect(int index) const
{
    const QSizeF shown = m_pages.at(index).displayedSize();
    return {0, m_tops.at(index), 1, shown.height() / shown.width()};
}

double PdfPageLayout::height() const
{
    // The bottom of the last page, with no gap after it; zero for no pages.
    return m_pages.isEmpty() ? 0 : pageRect(pageCount() - 1).bottom();
}

int PdfPageLayout::pageAt(const QPointF& units) const
{
    for (int i = 0; i < pageCount(); ++i) {
        const QRectF rect = pageRect(i);
        // The gap below a page counts as that page, so a point between two pages goes to the upper
        // one.
        if (rect.top() <= units.y() && units.y() < rect.bottom() + gap)
            return i;
    }
    // A point above the first page or below the last falls back to page 0.
    return 0;
}

QPointF PdfPageLayout::toUserSpace(int index, const QPointF& units) const
{
    const QRectF rect = pageRect(index);
    // The mapping works relative to the page's own top-left, in a page as many units large as it
    // is shown.
    return PdfPageMapping::toUserSpace(m_pages.at(index), rect.size(), units - rect.topLeft());
}

QPointF PdfPageLayout::fromUserSpace(int index, const QPointF& user) const
{
    const QRectF rect = pageRect(index);
    return PdfPageMapping::toRendered(m_pages.at(index), rect.size(), user) + rect.topLeft();
}

QRectF PdfPageLayout::fromUserSpace(int index, const QRectF& user) const
{
    const QRectF rect = pageRect(index);
    return PdfPageMapping::toRendered(m_pages.at(index), rect.size(), user).translated(rect.topLeft());
}

QPointF PdfPageLayout::textToUser(int index, const QPointF& text) const
{
    // Flips y about the page's displayed height in points, so the same formula serves both
    // directions.
    return {text.x(), m_pages.at(index).displayedSize().height() - text.y()};
}

QPointF PdfPageLayout::userToText(int index, const QPointF& user) const
{
    return {user.x(), m_pages.at(index).displayedSize().height() - user.y()};
}

double PdfPageLayout::pageWidthPixels(double viewWidth, double zoom)
{
    // The content width never goes below one pixel before zooming; e.g. an 816-pixel view at zoom
    // 1 gives 800 pixels per unit.
    return std::max(1.0, viewWidth - 2 * margin) * zoom;
}

double PdfPageLayout::leftPixels(double viewWidth, double zoom) const
{
    // Centred while narrower than the view; when zoomed wider, the page starts at the margin and
    // the view scrolls sideways.
    return std::max(margin, (viewWidth - pageWidthPixels(viewWidth, zoom)) / 2);
}

QPointF PdfPageLayout::toPixels(const QPointF& units, double viewWidth, double zoom) const
{
    const double width = pageWidthPixels(viewWidth, zoom);
    // In the 800-pixel example, y = 1.427 (the second page's top) lands at 8 + 1.427 × 800 ≈
    // 1149.6 pixels.
    return {leftPixels(viewWidth, zoom) + units.x() * width, margin + units.y() * width};
}

QPointF PdfPageLayout::fromPixels(const QPointF& pixels, double viewWidth, double zoom) const
{
    const double width = pageWidthPixels(viewWidth, zoom);
    return {(pixels.x() - leftPixels(viewWidth, zoom)) / width, (pixels.y() - margin) / width};
}

QRectF PdfPageLayout::toPixels(const QRectF& units, double viewWidth, double zoom) const
{
    const double width = pageWidthPixels(viewWidth, zoom);
    return {toPixels(units.topLeft(), viewWidth, zoom), QSizeF(units.width() * width, units.height() * width)};
}

QSizeF PdfPageLayout::documentPixels(double viewWidth, double zoom) const
{
    const double width = pageWidthPixels(viewWidth, zoom);
    // At least as wide as the view, and a margin above the first page and below the last.
    return {std::max(viewWidth, width + 2 * margin), height() * width + 2 * margin};
}
