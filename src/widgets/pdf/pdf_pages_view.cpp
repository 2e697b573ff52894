#include "widgets/pdf/pdf_pages_view.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"

#include <QBuffer>
#include <QKeyEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Rendered pages beyond this many go, those farthest from the current page first.
constexpr int renderedPagesKept = 12;

QPdfDocumentRenderOptions withAnnotations()
{
    QPdfDocumentRenderOptions options;
    options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
    return options;
}

} // namespace

PdfPagesView::PdfPagesView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("pdfPagesView"));
    m_renderThread.setMaxThreadCount(1);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
}

PdfPagesView::~PdfPagesView()
{
    // The rendering stops before the document goes; QPdfDocument reports
    // its closing as it goes, when the view is half gone.
    stopRendering();
    if (m_document) {
        m_document->disconnect(this);
        delete m_document;
    }
}

void PdfPagesView::showDocument(const QByteArray& bytes, const PdfPageLayout& layout)
{
    stopRendering();
    if (m_document) {
        m_document->disconnect(this);
        delete m_document;
    }
    delete m_buffer;
    m_pages.clear();
    m_request = 0;
    m_layout = layout;
    m_buffer = new QBuffer(this);
    m_buffer->setData(bytes);
    m_buffer->open(QIODevice::ReadOnly);
    m_document = new QPdfDocument(this);
    connect(m_document, &QPdfDocument::statusChanged, this, [this](QPdfDocument::Status) {
        viewport()->update();
        Q_EMIT documentStatusChanged();
    });
    m_document->load(m_buffer);
    updateScrollBars();
    viewport()->update();
}

bool PdfPagesView::isDocumentReady() const
{
    return m_document && m_document->status() == QPdfDocument::Status::Ready;
}

double PdfPagesView::viewWidth() const { return viewport()->width(); }

double PdfPagesView::pixelsPerUnit() const { return PdfPageLayout::pageWidthPixels(viewWidth(), m_zoom); }

void PdfPagesView::setZoom(double zoom) { zoomAbout(zoom, QPointF(viewport()->width() / 2.0, 0)); }

QPoint PdfPagesView::scrollOffset() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

QPointF PdfPagesView::unitsAt(const QPointF& viewportPoint) const
{
    return m_layout.fromPixels(viewportPoint + QPointF(scrollOffset()), viewWidth(), m_zoom);
}

QPointF PdfPagesView::viewportPointOf(const QPointF& units) const
{
    return m_layout.toPixels(units, viewWidth(), m_zoom) - QPointF(scrollOffset());
}

QRectF PdfPagesView::pageOnViewport(int index) const
{
    return m_layout.toPixels(m_layout.pageRect(index), viewWidth(), m_zoom).translated(-QPointF(scrollOffset()));
}

QRectF PdfPagesView::userRectOnViewport(int index, const QRectF& user) const
{
    return m_layout.toPixels(m_layout.fromUserSpace(index, user), viewWidth(), m_zoom).translated(-QPointF(scrollOffset()));
}

int PdfPagesView::currentPage() const
{
    const int count = m_layout.pageCount();
    if (count == 0)
        return 0;
    // At the end of the scroll the last page is the current one, however short.
    if (verticalScrollBar()->maximum() > 0 && verticalScrollBar()->value() >= verticalScrollBar()->maximum())
        return count - 1;
    const QPointF units = unitsAt(QPointF(0, viewport()->height() / 3.0));
    return units.y() >= m_layout.height() ? count - 1 : m_layout.pageAt(units);
}

void PdfPagesView::scrollToPage(int index)
{
    if (index < 0 || index >= m_layout.pageCount())
        return;
    const QRectF page = m_layout.toPixels(m_layout.pageRect(index), viewWidth(), m_zoom);
    verticalScrollBar()->setValue(int(page.top() - PdfPageLayout::margin));
}

bool PdfPagesView::isPageRendered(int index) const
{
    const auto found = m_pages.constFind(index);
    return found != m_pages.constEnd() && found->width == int(std::lround(pixelsPerUnit() * devicePixelRatioF()));
}

void PdfPagesView::updateScrollBars()
{
    const QSizeF document = m_layout.documentPixels(viewWidth(), m_zoom);
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(document.height())) - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(document.width())) - viewport()->width()));
}

void PdfPagesView::zoomAbout(double zoom, const QPointF& viewportPoint)
{
    zoom = std::clamp(zoom, minZoom, maxZoom);
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    const QPointF anchor = unitsAt(viewportPoint);
    m_zoom = zoom;
    updateScrollBars();
    const QPointF moved = m_layout.toPixels(anchor, viewWidth(), m_zoom) - viewportPoint;
    horizontalScrollBar()->setValue(int(std::lround(moved.x())));
    verticalScrollBar()->setValue(int(std::lround(moved.y())));
    viewport()->update();
    Q_EMIT viewChanged();
    reportCurrentPage();
}

void PdfPagesView::resizeEvent(QResizeEvent* event)
{
    // Keep the same place of the document at the top.
    const QPointF top = unitsAt(QPointF(0, 0));
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    if (m_layout.pageCount() > 0)
        verticalScrollBar()->setValue(int(std::lround(m_layout.toPixels(top, viewWidth(), m_zoom).y())));
    reportCurrentPage();
}

void PdfPagesView::scrollContentsBy(int, int)
{
    viewport()->update();
    Q_EMIT viewChanged();
    reportCurrentPage();
}

void PdfPagesView::reportCurrentPage()
{
    const int page = currentPage();
    if (page == m_currentPage)
        return;
    m_currentPage = page;
    Q_EMIT currentPageChanged(page);
}

void PdfPagesView::requestPages(int first, int last, int widthPixels)
{
    if (m_request != 0 || widthPixels < 1)
        return;
    const int count = std::min(m_layout.pageCount(), m_document->pageCount());
    // Those on screen first, then one either side for the scroll to come.
    QList<int> wanted;
    for (int i = first; i <= last; ++i)
        wanted.append(i);
    wanted << last + 1 << first - 1;
    for (int page : std::as_const(wanted)) {
        if (page < 0 || page >= count)
            continue;
        const auto found = m_pages.constFind(page);
        if (found != m_pages.constEnd() && found->width == widthPixels)
            continue;
        const QRectF units = m_layout.pageRect(page);
        const QSize pixels(widthPixels, std::max(1, int(std::lround(units.height() * widthPixels))));
        m_requestedPage = page;
        m_requestedWidth = widthPixels;
        m_request = ++m_lastRequest;
        const quint64 request = m_request;
        QPdfDocument* document = m_document;
        // QtPdf renders from any thread; the document and the view outlive the task (stopRendering()).
        m_renderThread.start([this, document, page, pixels, request] {
            const QImage rendered = document->render(page, pixels, withAnnotations());
            QImage paper;
            if (!rendered.isNull()) {
                // QtPdf leaves the paper transparent: lay it on white.
                paper = QImage(rendered.size(), QImage::Format_ARGB32_Premultiplied);
                paper.fill(AppColors::white);
                QPainter painter(&paper);
                painter.drawImage(0, 0, rendered);
            }
            QMetaObject::invokeMethod(this, [this, page, paper, request] { takePage(page, paper, request); },
                                      Qt::QueuedConnection);
        });
        return;
    }
}

void PdfPagesView::takePage(int page, const QImage& image, quint64 request)
{
    if (request != m_request)
        return;
    m_request = 0;
    if (!image.isNull()) {
        // Set here, once: setting it at each paint would copy the whole picture.
        QImage shown = image;
        shown.setDevicePixelRatio(devicePixelRatioF());
        m_pages.insert(page, {shown, m_requestedWidth});
        while (m_pages.size() > renderedPagesKept) {
            int farthest = page;
            for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it)
                if (std::abs(it.key() - m_currentPage) > std::abs(farthest - m_currentPage))
                    farthest = it.key();
            m_pages.remove(farthest);
        }
    } else {
        m_pages.insert(page, {QImage(), m_requestedWidth});
    }
    viewport()->update();
}

void PdfPagesView::stopRendering()
{
    m_renderThread.waitForDone();
    m_request = 0;
}

void PdfPagesView::paintOverPages(QPainter&) {}

void PdfPagesView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const ThemeContextExtension theme(this);
    painter.fillRect(viewport()->rect(), theme.isDark() ? AppColors::slate900 : AppColors::slate100);
    if (m_layout.pageCount() == 0)
        return;
    const qreal ratio = devicePixelRatioF();
    const QRectF visible = viewport()->rect();
    const bool ready = isDocumentReady();
    const int widthPixels = int(std::lround(pixelsPerUnit() * ratio));
    int first = -1, last = -1;

    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < m_layout.pageCount(); ++i) {
        const QRectF page = pageOnViewport(i);
        if (page.bottom() < visible.top())
            continue;
        if (page.top() > visible.bottom())
            break;
        if (first < 0)
            first = i;
        last = i;
        painter.fillRect(page.adjusted(-1, -1, 1, 2), withOpacity(AppColors::black, 0.12));
        const auto found = m_pages.constFind(i);
        if (ready && found != m_pages.constEnd() && !found->image.isNull()) {
            // At another size (a zoom or resize since) it stands in, scaled, until its new rendering comes.
            if (found->width == widthPixels && qFuzzyCompare(found->image.devicePixelRatio(), ratio)) {
                painter.drawImage(page.topLeft(), found->image);
            } else {
                painter.drawImage(page, found->image);
            }
        } else {
            painter.fillRect(page, AppColors::white);
        }
    }
    if (ready && first >= 0)
        requestPages(first, last, widthPixels);

    painter.setRenderHint(QPainter::Antialiasing);
    paintOverPages(painter);
}

void PdfPagesView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        const double steps = event->angleDelta().y() / 120.0;
        zoomAbout(m_zoom * std::pow(1.15, steps), event->position());
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void PdfPagesView::keyPressEvent(QKeyEvent* event)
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
