#pragma once

#include "platform/pdf/pdf_page_geometry.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where a PDF page view puts each page, and how a place on the view
// becomes a place on a page.
//
// The pages stand one below the other, each as wide as the view's content
// (the view's width less its margins) times the zoom, each as tall as its
// shown shape (crop box, turned by its rotation) makes it, with a gap of a
// fixed fraction of that width between them, centred when narrower than
// the view. Everything scales together, so a place is kept in layout units,
// where one unit is a page's width: x from 0 to 1 across a page, y from 0
// at the top of the first page. A stroke kept in these units stays on the
// words it was drawn over through any zoom or resize.
class PdfPageLayout {
public:
    // The gap between two pages, in units of a page's width.
    static constexpr double gap = 0.012;
    // The view's margin around the pages, in pixels.
    static constexpr double margin = 8;

    PdfPageLayout() = default;
    explicit PdfPageLayout(QList<PdfPageGeometry> pages);

    int pageCount() const { return int(m_pages.size()); }
    const PdfPageGeometry& page(int index) const { return m_pages.at(index); }
    // Page `index` in layout units: x 0 to 1, its top and bottom.
    QRectF pageRect(int index) const;
    // The height of every page and gap, in units.
    double height() const;

    // The page a point in units belongs to: the first whose top is at or
    // above it and whose bottom, with the gap below it, is below it; the
    // first page when none is.
    int pageAt(const QPointF& units) const;

    // A point in units as a point on page `index`, in the page's user space
    // (the point may lie off the page; it is mapped all the same).
    QPointF toUserSpace(int index, const QPointF& units) const;
    // A point or rectangle of page `index`'s user space in layout units.
    QPointF fromUserSpace(int index, const QPointF& user) const;
    QRectF fromUserSpace(int index, const QRectF& user) const;

    // The text coordinates of QPdfDocument (points, y down from the top of
    // the page as shown, x as in user space) and user space.
    QPointF textToUser(int index, const QPointF& text) const;
    QPointF userToText(int index, const QPointF& user) const;

    // The view in pixels: a page's width, and where layout units land in a
    // view `viewWidth` wide at `zoom` (before scrolling).
    static double pageWidthPixels(double viewWidth, double zoom);
    double leftPixels(double viewWidth, double zoom) const;
    QPointF toPixels(const QPointF& units, double viewWidth, double zoom) const;
    QPointF fromPixels(const QPointF& pixels, double viewWidth, double zoom) const;
    QRectF toPixels(const QRectF& units, double viewWidth, double zoom) const;
    // The whole document's size in pixels.
    QSizeF documentPixels(double viewWidth, double zoom) const;

private:
    QList<PdfPageGeometry> m_pages;
    QList<double> m_tops;
};
