/*
 * Writes a grader's work into a copy of a PDF through PdfDocument. Each PageMarkup becomes an
 * annotation of its kind, in the colour colourOf gives it. The freehand strokes are grouped by
 * page, mapped into page space by PdfPageLayout and appended as lines. build() adds all the markup
 * before any stroke and stops at the first failure with the document's error.
 */
#include "presentation/features/academic/worksheets/annotation/annotated_pdf.h"

#include "platform/pdf/pdf_document.h"

#include <QHash>
#include <QPolygonF>

namespace AnnotatedPdf {

QColor strokeColour() { return QColor(255, 0, 0); }   // colour data: the pencil is pure red

QColor colourOf(PageMarkup::Kind kind)
{
    switch (kind) {
    case PageMarkup::Kind::highlight:
        return QColor(255, 235, 59);   // colour data: a highlighter's yellow
    case PageMarkup::Kind::strikethrough:
        return QColor(229, 57, 53);    // colour data: a red line through the words
    case PageMarkup::Kind::underline:
        return QColor(30, 136, 229);   // colour data: a blue line under the words
    case PageMarkup::Kind::note:
        return QColor(255, 193, 7);    // colour data: a sticky note's amber
    }
    // Reached only for a Kind value outside the four enumerators; it falls back to the highlight
    // yellow.
    return QColor(255, 235, 59);       // colour data
}

namespace {

bool addMarkup(PdfDocument& document, const PageMarkup& markup)
{
    switch (markup.kind) {
    case PageMarkup::Kind::note:
        return document.addNote(markup.page, markup.anchor, markup.text, colourOf(markup.kind));
    case PageMarkup::Kind::highlight:
        return document.addMarkup(markup.page, PdfDocument::Markup::Highlight, markup.rectangles, colourOf(markup.kind),
                                  markup.text);
    case PageMarkup::Kind::strikethrough:
        return document.addMarkup(markup.page, PdfDocument::Markup::StrikeOut, markup.rectangles, colourOf(markup.kind),
                                  markup.text);
    case PageMarkup::Kind::underline:
        return document.addMarkup(markup.page, PdfDocument::Markup::Underline, markup.rectangles, colourOf(markup.kind),
                                  markup.text);
    }
    // A kind outside the four counts as a failed markup, so build() stops on it.
    return false;
}

} // namespace

Result<QByteArray> build(const QByteArray& original, const PdfPageLayout& layout, const QList<PageMarkup>& markups,
                         const QList<Stroke>& strokes)
{
    // Each page's lines, so that a page's content is changed once.
    QHash<int, QList<QPolygonF>> lines;
    for (const Stroke& stroke : strokes) {
        // A single point draws no line. With only such strokes and no markup, build() returns the
        // original bytes.
        if (stroke.size() < 2)
            continue;
        // The page comes from the first point only; every later point is mapped through that same
        // page, even if the drag crossed onto another one.
        const int page = layout.pageAt(stroke.first());
        QPolygonF mapped;
        mapped.reserve(stroke.size());
        for (const QPointF& point : stroke)
            mapped.append(layout.toUserSpace(page, point));
        lines[page].append(mapped);
    }
    // Nothing to write, so the original bytes come back without the document being opened.
    if (markups.isEmpty() && lines.isEmpty())
        return Result<QByteArray>::success(original);
    auto opened = PdfDocument::open(original);
    if (!opened.ok())
        return Result<QByteArray>::failure(opened.error());
    PdfDocument& document = *opened.value();
    for (const PageMarkup& markup : markups)
        if (!addMarkup(document, markup))
            return Result<QByteArray>::failure(document.error());
    // Pages are visited in QHash order, which is not page order.
    for (auto it = lines.cbegin(); it != lines.cend(); ++it)
        if (!document.appendLines(it.key(), it.value(), strokeColour(), strokeWidth))
            return Result<QByteArray>::failure(document.error());
    // The saved bytes, or the save's own failure.
    return document.save();
}

} // namespace AnnotatedPdf
