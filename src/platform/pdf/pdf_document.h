#pragma once

#include "core/async/result.h"
#include "platform/pdf/pdf_page_geometry.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QPolygonF>
#include <QString>

#include <memory>

// A PDF document read from bytes, changed and written back (qpdf below it).
// Pages are counted from 0. Everything it is given is in the page's user
// space (see pdf_page_geometry.h; PdfPageMapping converts from the rendered
// page). No call throws: a file that cannot be read is a failed open(), an
// edit that cannot be made returns false and keeps its reason in error(),
// and save() refuses a document whose edit failed, so a half-changed file is
// never reported as saved.
//
//     auto opened = PdfDocument::open(bytes);
//     if (!opened.ok()) return fail(opened.error());
//     PdfDocument& document = *opened.value();
//     const PdfPageGeometry page = document.page(0);
//     const QSizeF shown(800, 800 * page.displayedSize().height() / page.displayedSize().width());
//     document.appendLines(0, {QPolygonF{PdfPageMapping::toUserSpace(page, shown, {100, 120}),
//                                        PdfPageMapping::toUserSpace(page, shown, {300, 140})}},
//                          QColor(255, 0, 0), 3);
//     document.addMarkup(0, PdfDocument::Markup::Highlight, {PdfPageMapping::toUserSpace(page, shown, wordBox)},
//                        QColor(255, 235, 59));
//     const Result<QByteArray> saved = document.save();
class PdfDocument {
public:
    // The text markup annotations.
    enum class Markup { Highlight, StrikeOut, Underline };

    // Reads a whole document. A file that is not a PDF, is damaged beyond
    // repair or needs a password is a failure with a reason to show.
    static Result<std::shared_ptr<PdfDocument>> open(const QByteArray& bytes);

    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    int pageCount() const;
    // The page's boxes and rotation; a default geometry for an index out of range.
    PdfPageGeometry page(int index) const;

    // Draws each polyline as straight lines from point to point on top of
    // the page's content, with round ends and joins, in the given colour
    // and width (in points). A polyline of fewer than two points draws
    // nothing; points that are not finite numbers are left out. The page's
    // own content is wrapped so that a graphics state it leaves changed
    // cannot move or restyle these lines.
    bool appendLines(int page, const QList<QPolygonF>& lines, const QColor& colour, double width);

    // Adds one Highlight, StrikeOut or Underline annotation over the given
    // rectangles (one quadrilateral each, its top edge the top as the page
    // is shown), with an appearance of its own so that every viewer draws
    // it alike; `contents` is its text (the marked words, say), may be empty.
    bool addMarkup(int page, Markup kind, const QList<QRectF>& rectangles, const QColor& colour,
                   const QString& contents = {});

    // Adds a sticky note holding `text`, its icon's top left corner (as the
    // page is shown) at `anchor`, kept on the page.
    bool addNote(int page, const QPointF& anchor, const QString& text, const QColor& colour);

    // Why the first failed edit failed; empty while none has.
    QString error() const;

    // The document with every edit, as bytes.
    Result<QByteArray> save();

    // The size in points of a sticky note's icon.
    static constexpr double noteIconSize = 20;

private:
    PdfDocument();
    struct Data;
    template <typename Edit>
    bool edit(int page, Edit&& change);

    std::unique_ptr<Data> m_data;
};
