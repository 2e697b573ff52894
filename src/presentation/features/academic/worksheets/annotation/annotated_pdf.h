#pragma once

#include "core/async/result.h"
#include "presentation/features/academic/worksheets/annotation/annotation_history.h"
#include "widgets/pdf/pdf_page_layout.h"

#include <QByteArray>
#include <QColor>

// The marked copy of a worksheet: the student's PDF with the grader's
// markup written in as standard annotations (Highlight, StrikeOut,
// Underline over the marked words; Text for a sticky note), which every
// reader shows and lists, and the freehand strokes burned into the pages'
// content as pure red lines 3 points wide.
namespace AnnotatedPdf {

// The pen of the freehand strokes.
inline constexpr double strokeWidth = 3.0;
QColor strokeColour();
// The colour a markup is drawn and written in.
QColor colourOf(PageMarkup::Kind kind);

// The marked copy of `original`: `markups` written in as annotations, then
// the strokes burned in. Each stroke of two points or more goes whole onto
// the page its first point is on (`layout.pageAt`), every point mapped
// through that page's boxes and rotation; a stroke of one point is left out.
// With no markup and no stroke to burn, `original` unchanged.
Result<QByteArray> build(const QByteArray& original, const PdfPageLayout& layout, const QList<PageMarkup>& markups,
                         const QList<Stroke>& strokes);

} // namespace AnnotatedPdf
