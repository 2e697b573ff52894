#include "presentation/features/academic/worksheets/annotation/pdf_annotation_view.h"

#include "presentation/features/academic/worksheets/annotation/annotated_pdf.h"
#include "presentation/features/academic/worksheets/annotation/pdf_annotation_model.h"
#include "widgets/icons.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"

#include <QBuffer>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QPdfSelection>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int noteIconPixels = 22;
// Pages kept rendered beyond those on screen are dropped past this many.
constexpr int renderedPagesKept = 12;

QRectF textRectToUser(const PdfPageLayout& layout, int page, const QRectF& text)
{
    const QPointF a = layout.textToUser(page, text.topLeft());
    const QPointF b = layout.textToUser(page, text.bottomRight());
    return QRectF(a, b).normalized();
}

} // namespace

PdfAnnotationView::PdfAnnotationView(PdfAnnotationModel& model, QWidget* parent) : QAbstractScrollArea(parent), m_model(model)
{
    setObjectName(QStringLiteral("pdfAnnotationView"));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(false);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
    connect(&m_model, &PdfAnnotationModel::historyChanged, viewport(), qOverload<>(&QWidget::update));
}

PdfAnnotationView::~PdfAnnotationView()
{
    // QPdfDocument reports its closing as it goes; the view is half gone by then.
    if (m_document) {
        m_document->disconnect(this);
        delete m_document;
    }
}

void PdfAnnotationView::showDocument()
{
    m_pages.clear();
    m_buffer = new QBuffer(this);
    m_buffer->setData(m_model.bytes());
    m_buffer->open(QIODevice::ReadOnly);
    m_document = new QPdfDocument(this);
    connect(m_document, &QPdfDocument::statusChanged, this, [this](QPdfDocument::Status) { viewport()->update(); });
    m_document->load(m_buffer);
    updateScrollBars();
    viewport()->update();
}

bool PdfAnnotationView::isDocumentReady() const
{
    return m_document && m_document->status() == QPdfDocument::Status::Ready;
}

void PdfAnnotationView::setTool(Tool tool)
{
    if (m_tool == tool)
        return;
    clearSelection();
    if (m_model.history().isDrawing())
        m_model.history().endStroke();
    m_tool = tool;
    viewport()->setCursor(tool == Tool::pencil || tool == Tool::eraser || tool == Tool::note ? Qt::CrossCursor
                          : tool == Tool::none                                              ? Qt::ArrowCursor
                                                                                            : Qt::IBeamCursor);
    viewport()->update();
}

void PdfAnnotationView::clearSelection()
{
    m_selectionStart.reset();
    m_selection.reset();
    viewport()->update();
}

double PdfAnnotationView::viewWidth() const { return viewport()->width(); }

double PdfAnnotationView::pixelsPerUnit() const { return PdfPageLayout::pageWidthPixels(viewWidth(), m_zoom); }

void PdfAnnotationView::setZoom(double zoom) { zoomAbout(zoom, QPointF(viewport()->width() / 2.0, 0)); }

QPoint PdfAnnotationView::scrollOffset() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

QPointF PdfAnnotationView::unitsAt(const QPointF& viewportPoint) const
{
    return m_model.layout().fromPixels(viewportPoint + QPointF(scrollOffset()), viewWidth(), m_zoom);
}

QPointF PdfAnnotationView::viewportPointOf(const QPointF& units) const
{
    return m_model.layout().toPixels(units, viewWidth(), m_zoom) - QPointF(scrollOffset());
}

QRectF PdfAnnotationView::pageOnViewport(int index) const
{
    return m_model.layout().toPixels(m_model.layout().pageRect(index), viewWidth(), m_zoom).translated(-QPointF(scrollOffset()));
}

void PdfAnnotationView::scrollToPage(int index)
{
    const QRectF page = m_model.layout().toPixels(m_model.layout().pageRect(index), viewWidth(), m_zoom);
    verticalScrollBar()->setValue(int(page.top() - PdfPageLayout::margin));
}

void PdfAnnotationView::updateScrollBars()
{
    const QSizeF document = m_model.layout().documentPixels(viewWidth(), m_zoom);
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(document.height())) - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(document.width())) - viewport()->width()));
}

void PdfAnnotationView::zoomAbout(double zoom, const QPointF& viewportPoint)
{
    zoom = std::clamp(zoom, minZoom, maxZoom);
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    const QPointF anchor = unitsAt(viewportPoint);
    m_zoom = zoom;
    updateScrollBars();
    const QPointF moved = m_model.layout().toPixels(anchor, viewWidth(), m_zoom) - viewportPoint;
    horizontalScrollBar()->setValue(int(std::lround(moved.x())));
    verticalScrollBar()->setValue(int(std::lround(moved.y())));
    viewport()->update();
    Q_EMIT viewChanged();
}

void PdfAnnotationView::resizeEvent(QResizeEvent* event)
{
    // Keep the same place of the document at the top.
    const QPointF top = unitsAt(QPointF(0, 0));
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    if (m_model.layout().pageCount() > 0)
        verticalScrollBar()->setValue(int(std::lround(m_model.layout().toPixels(top, viewWidth(), m_zoom).y())));
}

void PdfAnnotationView::scrollContentsBy(int, int)
{
    viewport()->update();
    Q_EMIT viewChanged();
}

QImage PdfAnnotationView::pageImage(int index, const QSize& pixels)
{
    if (m_renderedWidth != pixels.width()) {
        m_pages.clear();
        m_renderedWidth = pixels.width();
    }
    auto found = m_pages.constFind(index);
    if (found != m_pages.constEnd())
        return *found;
    if (m_pages.size() >= renderedPagesKept)
        m_pages.clear();
    QPdfDocumentRenderOptions options;
    options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
    QImage rendered = m_document->render(index, pixels, options);
    // QtPdf leaves the paper transparent: lay it on white.
    QImage page(pixels, QImage::Format_ARGB32_Premultiplied);
    page.fill(AppColors::white);
    {
        QPainter painter(&page);
        painter.drawImage(0, 0, rendered);
    }
    m_pages.insert(index, page);
    return page;
}

void PdfAnnotationView::paintMarkup(QPainter& painter, const PageMarkup& markup) const
{
    const PdfPageLayout& layout = m_model.layout();
    const QColor colour = AnnotatedPdf::colourOf(markup.kind);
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
        const QRectF box = layout.toPixels(layout.fromUserSpace(markup.page, user), viewWidth(), m_zoom)
                               .translated(-QPointF(scrollOffset()));
        // The words run the long way of their box as shown.
        const bool across = box.width() >= box.height();
        const double pen = std::max(1.5, pixelsPerUnit() / 600);
        switch (markup.kind) {
        case PageMarkup::Kind::highlight:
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

void PdfAnnotationView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const ThemeContextExtension theme(this);
    painter.fillRect(viewport()->rect(), theme.isDark() ? AppColors::slate900 : AppColors::slate100);
    const PdfPageLayout& layout = m_model.layout();
    if (layout.pageCount() == 0)
        return;
    const qreal ratio = devicePixelRatioF();
    const QRectF visible = viewport()->rect();
    const bool ready = isDocumentReady();
    const int rendered = ready ? std::min(layout.pageCount(), m_document->pageCount()) : 0;

    for (int i = 0; i < layout.pageCount(); ++i) {
        const QRectF page = pageOnViewport(i);
        if (page.bottom() < visible.top())
            continue;
        if (page.top() > visible.bottom())
            break;
        painter.fillRect(page.adjusted(-1, -1, 1, 2), withOpacity(AppColors::black, 0.12));
        if (i < rendered) {
            const QSize pixels(int(std::lround(page.width() * ratio)), int(std::lround(page.height() * ratio)));
            QImage image = pageImage(i, pixels);
            image.setDevicePixelRatio(ratio);
            painter.drawImage(page.topLeft(), image);
        } else {
            painter.fillRect(page, AppColors::white);
        }
    }

    painter.setRenderHint(QPainter::Antialiasing);
    for (const PageMarkup& markup : m_model.history().markups())
        paintMarkup(painter, markup);
    if (m_selection) {
        for (const QRectF& user : m_selection->rectangles) {
            const QRectF box = layout.toPixels(layout.fromUserSpace(m_selection->page, user), viewWidth(), m_zoom)
                                   .translated(-QPointF(scrollOffset()));
            painter.fillRect(box, withOpacity(AppColors::primary, 0.28));
        }
    }

    // The strokes: a path from the first point through the others, red, 3 pixels, round ends.
    QPen pen(AnnotatedPdf::strokeColour(), AnnotatedPdf::strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double scale = pixelsPerUnit();
    const QPointF origin = m_model.layout().toPixels(QPointF(0, 0), viewWidth(), m_zoom) - QPointF(scrollOffset());
    const QRectF unitsVisible(unitsAt(visible.topLeft() - QPointF(8, 8)), unitsAt(visible.bottomRight() + QPointF(8, 8)));
    for (const Stroke& stroke : m_model.history().strokes()) {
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
        QPainterPath path(origin + stroke.first() * scale);
        for (qsizetype i = 1; i < stroke.size(); ++i)
            path.lineTo(origin + stroke.at(i) * scale);
        painter.drawPath(path);
    }
}

void PdfAnnotationView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_model.layout().pageCount() == 0)
        return QAbstractScrollArea::mousePressEvent(event);
    const QPointF units = unitsAt(event->position());
    switch (m_tool) {
    case Tool::pencil:
        m_model.history().beginStroke(units);
        Q_EMIT m_model.historyChanged();
        break;
    case Tool::eraser:
        if (m_model.history().eraseAt(units, eraserRadius, pixelsPerUnit()))
            Q_EMIT m_model.historyChanged();
        break;
    case Tool::highlight:
    case Tool::strikethrough:
    case Tool::underline:
        m_selectionStart = units;
        m_selection.reset();
        break;
    case Tool::note: {
        const int page = m_model.layout().pageAt(units);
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
    if (m_tool == Tool::pencil && m_model.history().isDrawing()) {
        m_model.history().extendStroke(units);
        viewport()->update();
    } else if (m_tool == Tool::eraser) {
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
        updateSelection(unitsAt(event->position()));
        if (m_selection && !m_selection->rectangles.isEmpty()) {
            m_model.history().addMarkup(*m_selection);
            Q_EMIT m_model.historyChanged();
        }
        clearSelection();
    }
    event->accept();
}

PageMarkup PdfAnnotationView::selectWords(int page, const QPointF& fromUser, const QPointF& toUser,
                                          PageMarkup::Kind kind) const
{
    PageMarkup markup{kind, page, {}, {}, {}};
    if (!isDocumentReady() || page >= m_document->pageCount())
        return markup;
    const PdfPageLayout& layout = m_model.layout();
    const QPointF from = layout.userToText(page, fromUser), to = layout.userToText(page, toUser);
    // QtPdf selects nothing when an end lies on no character (past the end of
    // a line, say): the end is drawn back towards the start until it lies on one.
    QPdfSelection selection = m_document->getSelection(page, from, to);
    for (int step = 1; step < 8 && selection.bounds().isEmpty(); ++step)
        selection = m_document->getSelection(page, from, to + (from - to) * (step / 8.0));
    for (const QPolygonF& bounds : selection.bounds())
        markup.rectangles.append(textRectToUser(layout, page, bounds.boundingRect()));
    markup.text = selection.text();
    return markup;
}

void PdfAnnotationView::updateSelection(const QPointF& units)
{
    if (!m_selectionStart)
        return;
    const PdfPageLayout& layout = m_model.layout();
    const int page = layout.pageAt(*m_selectionStart);
    const PageMarkup::Kind kind = m_tool == Tool::strikethrough ? PageMarkup::Kind::strikethrough
                                  : m_tool == Tool::underline   ? PageMarkup::Kind::underline
                                                                : PageMarkup::Kind::highlight;
    m_selection = selectWords(page, layout.toUserSpace(page, *m_selectionStart), layout.toUserSpace(page, units), kind);
    viewport()->update();
}

void PdfAnnotationView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        const double steps = event->angleDelta().y() / 120.0;
        zoomAbout(m_zoom * std::pow(1.15, steps), event->position());
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void PdfAnnotationView::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal) {
            setZoom(m_zoom * 1.25);
            return;
        }
        if (event->key() == Qt::Key_Minus) {
            setZoom(m_zoom / 1.25);
            return;
        }
        if (event->key() == Qt::Key_0) {
            setZoom(1);
            return;
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}
