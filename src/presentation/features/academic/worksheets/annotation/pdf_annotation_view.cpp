/*
 * Draws markup and freehand strokes over the pages that PdfPagesView renders, and turns mouse
 * input into changes to the model's history according to the current tool. Press, move and release
 * each switch on m_tool. The pencil begins, extends and ends a stroke, and the eraser erases at
 * each point. The text tools record a Drag in user space and select words from the page's text
 * table. The note tool emits noteRequested. A text drag released before its page's text is read
 * stays in m_drag with m_dragEnded set, and the textReady handler marks it later through
 * markEndedDrag.
 */
#include "presentation/features/academic/worksheets/annotation/pdf_annotation_view.h"

#include "presentation/features/academic/worksheets/annotation/annotated_pdf.h"
#include "presentation/features/academic/worksheets/annotation/pdf_annotation_model.h"
#include "widgets/icons.h"
#include "widgets/theme/colors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Side of the sticky-note square in viewport pixels; it does not change with zoom.
constexpr int noteIconPixels = 22;

// Maps two opposite corners from text coordinates to user space; if the mapping flips an axis the
// corners swap, and normalized() restores a positive width and height.
QRectF textRectToUser(const PdfPageLayout& layout, int page, const QRectF& text)
{
    const QPointF a = layout.textToUser(page, text.topLeft());
    const QPointF b = layout.textToUser(page, text.bottomRight());
    return QRectF(a, b).normalized();
}

} // namespace

PdfAnnotationView::PdfAnnotationView(PdfAnnotationModel& model, QWidget* parent) : PdfPagesView(parent), m_model(model)
{
    setObjectName(QStringLiteral("pdfAnnotationView"));
    // With tracking off, moves arrive only while a button is held, so hovering never extends a
    // stroke or selection.
    viewport()->setMouseTracking(false);
    // Every history change repaints; qOverload picks the no-argument update() slot.
    connect(&m_model, &PdfAnnotationModel::historyChanged, viewport(), qOverload<>(&QWidget::update));
    // The text of the pages on screen is read ahead while a text tool is on.
    connect(this, &PdfPagesView::currentPageChanged, this, &PdfAnnotationView::readVisibleText);
    connect(this, &PdfPagesView::documentStatusChanged, this, &PdfAnnotationView::readVisibleText);
    // Only the page of the current drag matters. A released drag is marked now. A drag still under
    // way is reselected, since moves made before the text arrived selected nothing.
    connect(this, &PdfPagesView::textReady, this, [this](int page) {
        if (!m_drag || m_drag->page != page)
            return;
        if (m_dragEnded)
            markEndedDrag();
        else if (m_selectionStart) {
            m_selection = selectWords(page, m_drag->fromUser, m_drag->toUser, m_drag->kind);
            viewport()->update();
        }
    });
}

bool PdfAnnotationView::isTextTool() const
{
    return m_tool == Tool::highlight || m_tool == Tool::strikethrough || m_tool == Tool::underline;
}

// Any non-text tool falls through to highlight.
PageMarkup::Kind PdfAnnotationView::markupKind() const
{
    return m_tool == Tool::strikethrough ? PageMarkup::Kind::strikethrough
           : m_tool == Tool::underline   ? PageMarkup::Kind::underline
                                         : PageMarkup::Kind::highlight;
}

// Walks pages in index order, skipping those wholly above the viewport and stopping at the first
// wholly below it, so only on-screen pages have their text requested.
void PdfAnnotationView::readVisibleText()
{
    if (!isTextTool() || !isDocumentReady())
        return;
    const int count = m_model.layout().pageCount();
    for (int page = 0; page < count; ++page) {
        const QRectF shown = pageOnViewport(page);
        if (shown.bottom() < 0)
            continue;
        if (shown.top() > viewport()->height())
            break;
        readText(page);
    }
}

void PdfAnnotationView::showDocument() { PdfPagesView::showDocument(m_model.bytes(), m_model.layout()); }

// Choosing the current tool again does nothing, so an existing selection survives. A stroke still
// being drawn is ended first so it is not left open under another tool.
void PdfAnnotationView::setTool(Tool tool)
{
    if (m_tool == tool)
        return;
    clearSelection();
    if (m_model.history().isDrawing())
        m_model.history().endStroke();
    m_tool = tool;
    readVisibleText();
    viewport()->setCursor(tool == Tool::pencil || tool == Tool::eraser || tool == Tool::note ? Qt::CrossCursor
                          : tool == Tool::none                                              ? Qt::ArrowCursor
                                                                                            : Qt::IBeamCursor);
    viewport()->update();
}

// Used by setTool and markEndedDrag as well as callers outside the view.
void PdfAnnotationView::clearSelection()
{
    m_selectionStart.reset();
    m_selection.reset();
    // A drag that has ended is marked once its page's text is there, whatever comes between.
    if (!m_dragEnded)
        m_drag.reset();
    viewport()->update();
}

void PdfAnnotationView::paintMarkup(QPainter& painter, const PageMarkup& markup) const
{
    const PdfPageLayout& layout = m_model.layout();
    const QColor colour = AnnotatedPdf::colourOf(markup.kind);
    // A note is a fixed-size rounded square whose top-left corner sits at its anchor, with the
    // sticky-note icon inset by 3 pixels.
    if (markup.kind == PageMarkup::Kind::note) {
        const QPointF at = viewportPointOf(layout.fromUserSpace(markup.page, markup.anchor));
        const QRectF icon(at, QSizeF(noteIconPixels, noteIconPixels));
        painter.setPen(QPen(withOpacity(AppColors::black, 0.4), 1));
        painter.setBrush(colour);
        painter.drawRoundedRect(icon, 3, 3);
        Icons::paint(painter, AppIcon::stickyNote, icon.adjusted(3, 3, -3, -3), withOpacity(AppColors::black, 0.7));
        return;
    }
    for (const QRectF& user : markup.rectangles) {
        const QRectF box = userRectOnViewport(markup.page, user);
        // The words run the long way of their box as shown.
        const bool across = box.width() >= box.height();
        // Line width scales with zoom but never drops below 1.5 pixels; at 1200 pixels per unit it
        // is 2.
        const double pen = std::max(1.5, pixelsPerUnit() / 600);
        switch (markup.kind) {
        case PageMarkup::Kind::highlight:
            // Multiply darkens the text beneath instead of covering it, and the mode is restored
            // so later drawing is unaffected.
            painter.setCompositionMode(QPainter::CompositionMode_Multiply);
            painter.fillRect(box, colour);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            break;
        case PageMarkup::Kind::strikethrough:
            painter.setPen(QPen(colour, pen));
            if (across)
                painter.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
            else
                painter.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
            break;
        case PageMarkup::Kind::underline:
            painter.setPen(QPen(colour, pen));
            if (across)
                painter.drawLine(box.bottomLeft(), box.bottomRight());
            else
                painter.drawLine(box.topLeft(), box.bottomLeft());
            break;
        case PageMarkup::Kind::note:
            break;
        }
    }
}

void PdfAnnotationView::paintOverPages(QPainter& painter)
{
    const PdfPageLayout& layout = m_model.layout();
    if (layout.pageCount() == 0)
        return;
    const QRectF visible = viewport()->rect();
    // Painting order is saved markup, then the live selection tint, then strokes on top.
    for (const PageMarkup& markup : m_model.history().markups())
        paintMarkup(painter, markup);
    if (m_selection) {
        for (const QRectF& user : m_selection->rectangles) {
            const QRectF box = userRectOnViewport(m_selection->page, user);
            painter.fillRect(box, withOpacity(AppColors::primary, 0.28));
        }
    }

    // The strokes: a path from the first point through the others, red, 3 pixels, round ends.
    QPen pen(AnnotatedPdf::strokeColour(), AnnotatedPdf::strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double scale = pixelsPerUnit();
    const QPointF origin = viewportPointOf(QPointF(0, 0));
    // The visible area is padded by 8 pixels on each side before conversion to units, so points
    // just off screen still count as near.
    const QRectF unitsVisible(unitsAt(visible.topLeft() - QPointF(8, 8)), unitsAt(visible.bottomRight() + QPointF(8, 8)));
    for (const Stroke& stroke : m_model.history().strokes()) {
        // A stroke of one point, a click without a move, draws nothing.
        if (stroke.size() < 2)
            continue;
        // Strokes far from the screen are passed over without building a path.
        bool near = false;
        for (const QPointF& point : stroke)
            if (unitsVisible.contains(point)) {
                near = true;
                break;
            }
        if (!near)
            continue;
        // Stroke points are in units; a unit point maps to the viewport as the offset of unit
        // (0,0) plus the point times pixelsPerUnit().
        QPainterPath path(origin + stroke.first() * scale);
        for (qsizetype i = 1; i < stroke.size(); ++i)
            path.lineTo(origin + stroke.at(i) * scale);
        painter.drawPath(path);
    }
}

void PdfAnnotationView::mousePressEvent(QMouseEvent* event)
{
    // Other buttons, or an empty document, get the base scroll-area behaviour.
    if (event->button() != Qt::LeftButton || m_model.layout().pageCount() == 0)
        return QAbstractScrollArea::mousePressEvent(event);
    const QPointF units = unitsAt(event->position());
    switch (m_tool) {
    case Tool::pencil:
        m_model.history().beginStroke(units);
        // Announced at the start so listeners see the new stroke; moves afterwards only repaint.
        Q_EMIT m_model.historyChanged();
        break;
    case Tool::eraser:
        if (m_model.history().eraseAt(units, eraserRadius, pixelsPerUnit()))
            Q_EMIT m_model.historyChanged();
        break;
    case Tool::highlight:
    case Tool::strikethrough:
    case Tool::underline: {
        // A new drag starts on the page under the press with both ends at the press point. Its
        // text is requested now, so moves select words as soon as it arrives.
        m_selectionStart = units;
        m_selection.reset();
        m_dragEnded = false;
        const int page = m_model.layout().pageAt(units);
        const QPointF user = m_model.layout().toUserSpace(page, units);
        m_drag = Drag{page, user, user, markupKind()};
        readText(page);
        break;
    }
    case Tool::note: {
        const int page = m_model.layout().pageAt(units);
        // The anchor is in the page's user space, the same space in which paintMarkup places the
        // note.
        Q_EMIT noteRequested(page, m_model.layout().toUserSpace(page, units));
        break;
    }
    case Tool::none:
        break;
    }
    event->accept();
}

void PdfAnnotationView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return QAbstractScrollArea::mouseMoveEvent(event);
    const QPointF units = unitsAt(event->position());
    // The pencil extends only a stroke its own press began.
    if (m_tool == Tool::pencil && m_model.history().isDrawing()) {
        m_model.history().extendStroke(units);
        viewport()->update();
    } else if (m_tool == Tool::eraser) {
        // Emitted only when the eraser removed something.
        if (m_model.history().eraseAt(units, eraserRadius, pixelsPerUnit()))
            Q_EMIT m_model.historyChanged();
    } else if (m_selectionStart) {
        updateSelection(units);
    }
    event->accept();
}

void PdfAnnotationView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    if (m_tool == Tool::pencil && m_model.history().isDrawing()) {
        m_model.history().endStroke();
        Q_EMIT m_model.historyChanged();
    } else if (m_selectionStart) {
        // The release point becomes the drag's end. Clearing m_selectionStart stops later moves
        // from changing it. The drag is marked now if the text is there, otherwise by the
        // textReady handler.
        updateSelection(unitsAt(event->position()));
        m_dragEnded = true;
        m_selectionStart.reset();
        if (m_drag && textTable(m_drag->page))
            markEndedDrag();
    }
    event->accept();
}

void PdfAnnotationView::markEndedDrag()
{
    // The drag is copied and m_dragEnded cleared before clearSelection, because clearSelection
    // keeps m_drag while m_dragEnded is true. An empty selection adds nothing to the history.
    const Drag drag = *m_drag;
    m_drag.reset();
    m_dragEnded = false;
    clearSelection();
    const PageMarkup markup = selectWords(drag.page, drag.fromUser, drag.toUser, drag.kind);
    if (!markup.rectangles.isEmpty()) {
        m_model.history().addMarkup(markup);
        Q_EMIT m_model.historyChanged();
    }
}

PageMarkup PdfAnnotationView::selectWords(int page, const QPointF& fromUser, const QPointF& toUser,
                                          PageMarkup::Kind kind) const
{
    PageMarkup markup{kind, page, {}, {}, {}};
    const PdfTextTable* table = textTable(page);
    if (!table)
        return markup;
    const PdfPageLayout& layout = m_model.layout();
    const QPointF from = layout.userToText(page, fromUser), to = layout.userToText(page, toUser);
    // Nothing is selected when an end lies on no character (past the end of
    // a line, say): the end is drawn back towards the start until it lies on one.
    PdfTextTable::Selection selection = table->select(from, to);
    // Up to seven retries move `to` towards `from` in eighths while `from` stays fixed; with from
    // (0,0) and to (80,0) the tries are (70,0), (60,0) and so on down to (10,0).
    for (int step = 1; step < 8 && selection.bounds.isEmpty(); ++step)
        selection = table->select(from, to + (from - to) * (step / 8.0));
    for (const QRectF& bounds : std::as_const(selection.bounds))
        markup.rectangles.append(textRectToUser(layout, page, bounds));
    markup.text = selection.text;
    return markup;
}

void PdfAnnotationView::updateSelection(const QPointF& units)
{
    if (!m_selectionStart || !m_drag)
        return;
    const PdfPageLayout& layout = m_model.layout();
    m_drag->toUser = layout.toUserSpace(m_drag->page, units);
    m_selection = selectWords(m_drag->page, m_drag->fromUser, m_drag->toUser, m_drag->kind);
    viewport()->update();
}
