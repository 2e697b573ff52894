/*
 * Shows a PDF's pages stacked in a scroll area, placed by a PdfPageLayout and rendered through a
 * PdfWorker: each paint draws the pieces it has, whole pages or tiles of pages too large to render
 * whole, then asks for the first piece still missing, one rendering at a time. Each worker reply
 * is a callable carrying the generation it was started in; dropDocument bumps that counter, so
 * replies for a dropped document are ignored. Rendered pieces are held within a byte budget by
 * evicting those drawn longest ago, and page texts are read on demand and trimmed around the
 * current page. Zoom and resize keep a layout-unit place fixed on screen and report the current
 * page when it changes.
 */
#include "widgets/pdf/pdf_pages_view.h"

#include "widgets/pdf/pdf_worker.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"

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

// Page texts read beyond this many go, those farthest from the current page first.
constexpr int textsKept = 32;

// Shared by whole-page and tile renderings so both draw the annotations.
QPdfDocumentRenderOptions withAnnotations()
{
    QPdfDocumentRenderOptions options;
    options.setRenderFlags(QPdfDocumentRenderOptions::RenderFlag::Annotations);
    return options;
}

// The part `tile` of page `page` rendered `pageSize` large. QtPdf scales a
// clipped rendering by (n - 1) / n of the clip's size in each direction:
// asking for a page that much larger puts it where the whole rendering has
// it, within a fraction of a pixel.
QImage renderTile(QPdfDocument& document, int page, const QSize& pageSize, const QRect& tile)
{
    // At least 2 pixels each way: the scale below divides by the clip's size less one, so a
    // 1-pixel tile would divide by zero.
    const QSize clip(std::max(tile.width(), 2), std::max(tile.height(), 2));
    QPdfDocumentRenderOptions options = withAnnotations();
    // For example, a 1000-pixel-wide page with a 512-wide clip asks for lround(1000 × 512 / 511) =
    // 1002 pixels.
    options.setScaledSize(QSize(int(std::lround(double(pageSize.width()) * clip.width() / (clip.width() - 1))),
                                int(std::lround(double(pageSize.height()) * clip.height() / (clip.height() - 1)))));
    options.setScaledClipRect(QRect(tile.topLeft(), clip));
    const QImage image = document.render(page, clip, options);
    // Only a tile widened to 2 pixels gets its extra row or column cut off.
    return clip == tile.size() ? image : image.copy(QRect(QPoint(0, 0), tile.size()));
}

// QtPdf leaves the paper transparent (and the colours not premultiplied):
// lays it on white, in place.
QImage onWhite(QImage image)
{
    if (image.isNull())
        return image;
    // The loop reads each scanline as 32-bit QRgb values, so other formats are converted first.
    if (image.format() != QImage::Format_ARGB32)
        image.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            if (alpha == 255)
                continue;
            // Each channel c becomes (c·a + 255·(255 − a) + 127) / 255, rounded; e.g. alpha 0
            // gives white 255, and red 0 at alpha 128 gives (32385 + 127) / 255 = 127.
            const int white = 255 * (255 - alpha);
            line[x] = qRgb((qRed(pixel) * alpha + white + 127) / 255, (qGreen(pixel) * alpha + white + 127) / 255,
                           (qBlue(pixel) * alpha + white + 127) / 255);
        }
    }
    // Every pixel is now opaque, so the data only needs relabelling as RGB32, not converting.
    image.reinterpretAsFormat(QImage::Format_RGB32);
    return image;
}

} // namespace

PdfPagesView::PdfPagesView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("pdfPagesView"));
    setFrameShape(QFrame::NoFrame);
    // With the vertical bar always shown, the viewport's width, and with it the page width, does
    // not change as the document's height crosses the view's.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    // The whole viewport is filled in paintEvent with the document ground colour.
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
}

PdfPagesView::~PdfPagesView() { dropDocument(); }

void PdfPagesView::dropDocument()
{
    // Nothing here waits for a rendering under way: it ends on the worker thread and its result is dropped.
    PdfWorker::release(std::move(m_worker));
    if (m_document) {
        // Detaches the document from this view's slots and from any parent before it goes with its
        // buffer to PdfWorker::dispose.
        m_document->disconnect(this);
        m_document->setParent(nullptr);
    }
    PdfWorker::dispose({m_document, m_buffer});
    m_document = nullptr;
    m_buffer = nullptr;
    m_pieces.clear();
    m_renderedBytes = 0;
    m_rendering = false;
    m_texts.clear();
    m_textAsked.clear();
    // Every reply still on its way carries the old generation, so readText and takePiece drop it.
    ++m_generation;
}

void PdfPagesView::showDocument(const QByteArray& bytes, const PdfPageLayout& layout)
{
    // Old pieces, texts and worker go first, so nothing of the previous document mixes with this
    // one.
    dropDocument();
    m_layout = layout;
    m_buffer = new QBuffer;
    m_buffer->setData(bytes);
    m_buffer->open(QIODevice::ReadOnly);
    m_document = new QPdfDocument;
    // Connected before load, so status changes made by loading reach the repaint and the signal.
    connect(m_document, &QPdfDocument::statusChanged, this, [this](QPdfDocument::Status) {
        viewport()->update();
        Q_EMIT documentStatusChanged();
    });
    // Renderings and text reads go through this worker; the document here serves status and page
    // count.
    m_worker = PdfWorker::create(bytes, this);
    m_document->load(m_buffer);
    updateScrollBars();
    viewport()->update();
}

bool PdfPagesView::isDocumentReady() const
{
    return m_document && m_document->status() == QPdfDocument::Status::Ready;
}

double PdfPagesView::viewWidth() const { return viewport()->width(); }

// The page width in logical pixels, which is also how many pixels one layout unit spans.
double PdfPagesView::pixelsPerUnit() const { return PdfPageLayout::pageWidthPixels(viewWidth(), m_zoom); }

// Anchored at the top centre, so the place at the top middle of the view stays put.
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
    // The page under a point a third of the way down the view counts as current.
    const QPointF units = unitsAt(QPointF(0, viewport()->height() / 3.0));
    // A probe below the last page, in a short document or the bottom margin, still counts as the
    // last page.
    return units.y() >= m_layout.height() ? count - 1 : m_layout.pageAt(units);
}

void PdfPagesView::scrollToPage(int index)
{
    if (index < 0 || index >= m_layout.pageCount())
        return;
    const QRectF page = m_layout.toPixels(m_layout.pageRect(index), viewWidth(), m_zoom);
    // Subtracting the margin puts the page's top one margin below the view's top; the first page
    // scrolls to 0, and the scroll bar clamps values past its range.
    verticalScrollBar()->setValue(int(page.top() - PdfPageLayout::margin));
}

bool PdfPagesView::isPageRendered(int index) const
{
    // Widths in keys are device pixels, so a change of screen ratio asks for new pieces.
    const int width = int(std::lround(pixelsPerUnit() * devicePixelRatioF()));
    if (!isTiled(width, index))
        return m_pieces.contains({index, width});
    const QList<PieceKey> tiles = tilesOnScreen(index, width);
    // A page with no tile on screen counts as not rendered.
    return !tiles.isEmpty() && std::all_of(tiles.cbegin(), tiles.cend(), [this](const PieceKey& key) { return m_pieces.contains(key); });
}

QSize PdfPagesView::pagePixels(int page, int widthPixels) const
{
    // Never less than one pixel tall; e.g. a page 1.415 units tall at 800 pixels is 1132 pixels.
    return {widthPixels, std::max(1, int(std::lround(m_layout.pageRect(page).height() * widthPixels)))};
}

bool PdfPagesView::isTiled(int widthPixels, int page) const
{
    const QSize pixels = pagePixels(page, widthPixels);
    // Four bytes per pixel, computed in 64 bits so a large zoom cannot overflow the product.
    return qint64(pixels.width()) * pixels.height() * 4 > wholePageBytes;
}

QRect PdfPagesView::tileRect(const PieceKey& key) const
{
    const QSize pixels = pagePixels(key.page, key.width);
    // Tiles in the last column and row are cut at the page's edge, so they can be smaller than
    // tileSize.
    return QRect(key.column * tileSize, key.row * tileSize, tileSize, tileSize).intersected(QRect(QPoint(0, 0), pixels));
}

QList<PdfPagesView::PieceKey> PdfPagesView::tilesOnScreen(int page, int widthPixels) const
{
    const QRectF onViewport = pageOnViewport(page);
    const QRectF visible = onViewport.intersected(QRectF(viewport()->rect()));
    if (visible.isEmpty())
        return {};
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = pagePixels(page, widthPixels);
    // The visible part relative to the page's top-left, in device pixels.
    const QRectF onPage((visible.topLeft() - onViewport.topLeft()) * ratio, visible.size() * ratio);
    // Ceiling division counts a partial last tile as a column or row.
    const int columns = (pixels.width() + tileSize - 1) / tileSize, rows = (pixels.height() + tileSize - 1) / tileSize;
    const int left = std::clamp(int(onPage.left()) / tileSize, 0, columns - 1);
    // The clamps keep indices in the grid, e.g. when the visible edge lies exactly on the page's
    // right edge, its division gives one past the last column.
    const int right = std::clamp(int(std::ceil(onPage.right())) / tileSize, 0, columns - 1);
    const int top = std::clamp(int(onPage.top()) / tileSize, 0, rows - 1);
    const int bottom = std::clamp(int(std::ceil(onPage.bottom())) / tileSize, 0, rows - 1);
    QList<PieceKey> tiles;
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column)
            tiles.append({page, widthPixels, column, row});
    return tiles;
}

void PdfPagesView::readText(int index)
{
    // A page already read, or with a read on its way, is not asked again.
    if (!m_worker || index < 0 || index >= m_layout.pageCount() || m_texts.contains(index) || m_textAsked.contains(index))
        return;
    m_textAsked.insert(index);
    const quint64 generation = m_generation;
    m_worker->run([this, index, generation](QPdfDocument& document) -> PdfWorker::Reply {
        // Read on the worker's side; the returned callable stores the table.
        PdfTextTable table = PdfTextTable::read(document, index);
        return [this, index, generation, table = std::move(table)] {
            if (generation != m_generation)
                return;
            m_textAsked.remove(index);
            m_texts.insert(index, table);
            // The search starts from the page just read, so that page is never removed; when
            // nothing is farther from the current page than it, the loop stops and more than
            // textsKept may stay.
            while (m_texts.size() > textsKept) {
                int farthest = index;
                for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it)
                    if (std::abs(it.key() - m_currentPage) > std::abs(farthest - m_currentPage))
                        farthest = it.key();
                if (farthest == index)
                    break;
                m_texts.remove(farthest);
            }
            Q_EMIT textReady(index);
        };
    });
}

const PdfTextTable* PdfPagesView::textTable(int index) const
{
    const auto found = m_texts.constFind(index);
    // The pointer is into m_texts, which later replies insert into and trim.
    return found == m_texts.constEnd() ? nullptr : &*found;
}

void PdfPagesView::updateScrollBars()
{
    const QSizeF document = m_layout.documentPixels(viewWidth(), m_zoom);
    verticalScrollBar()->setPageStep(viewport()->height());
    // Ranges are the document's pixels less the viewport's, never negative, rounded up so the last
    // fractional pixel can be reached.
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(document.height())) - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(document.width())) - viewport()->width()));
}

void PdfPagesView::zoomAbout(double zoom, const QPointF& viewportPoint)
{
    // Clamped first; an unchanged zoom does nothing and emits nothing.
    zoom = std::clamp(zoom, minZoom, maxZoom);
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    // The place under the point is taken in units before the zoom changes.
    const QPointF anchor = unitsAt(viewportPoint);
    m_zoom = zoom;
    // The ranges grow first, so the scroll values set below are not clamped to the old ones.
    updateScrollBars();
    // The new pixel position of the anchor less its viewport point is the scroll that puts it back
    // under the point.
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
    // The deltas are not used: paintEvent lays everything out from the scroll bars' values, so the
    // whole viewport is repainted.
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
    // One rendering at a time: takePiece clears the flag and repaints, and that paint calls here
    // again, so missing pieces are rendered one after another.
    if (m_rendering || widthPixels < 1 || !m_worker)
        return;
    // Only pages both the layout and the document have are asked for.
    const int count = std::min(m_layout.pageCount(), m_document->pageCount());
    // Those on screen first, then one either side for the scroll to come (whole pages only).
    QList<int> wanted;
    for (int i = first; i <= last; ++i)
        wanted.append(i);
    // After those on screen, the page below the last, then the one above the first.
    wanted << last + 1 << first - 1;
    for (int page : std::as_const(wanted)) {
        if (page < 0 || page >= count)
            continue;
        if (!isTiled(widthPixels, page)) {
            if (!m_pieces.contains({page, widthPixels}))
                return render({page, widthPixels});
            continue;
        }
        // Tiles are asked for only on pages on screen, and only those visible.
        if (page < first || page > last)
            continue;
        for (const PieceKey& tile : tilesOnScreen(page, widthPixels))
            if (!m_pieces.contains(tile))
                return render(tile);
    }
}

void PdfPagesView::render(const PieceKey& key)
{
    m_rendering = true;
    const quint64 generation = m_generation;
    const QSize pixels = pagePixels(key.page, key.width);
    // A key with a negative column names a whole page; the null rect selects the whole rendering
    // below.
    const QRect tile = key.column < 0 ? QRect() : tileRect(key);
    m_worker->run([this, key, pixels, tile, generation](QPdfDocument& document) -> PdfWorker::Reply {
        // Rendered and laid on white on the worker's side, before the reply is made.
        QImage image = onWhite(tile.isNull() ? document.render(key.page, pixels, withAnnotations())
                                             : renderTile(document, key.page, pixels, tile));
        return [this, key, image, generation] { takePiece(key, image, generation); };
    });
}

void PdfPagesView::takePiece(const PieceKey& key, const QImage& image, quint64 generation)
{
    // A stale reply leaves m_rendering alone; dropDocument has already cleared it.
    if (generation != m_generation)
        return;
    m_rendering = false;
    QImage shown = image;
    // Set here, once: setting it at each paint would copy the whole picture.
    if (!shown.isNull())
        shown.setDevicePixelRatio(devicePixelRatioF());
    // Marked as used by the latest paint, so keepWithinBudget keeps the piece just made.
    m_pieces.insert(key, {shown, m_paint});
    m_renderedBytes += shown.sizeInBytes();
    keepWithinBudget();
    viewport()->update();
}

void PdfPagesView::keepWithinBudget()
{
    // Those drawn longest ago go first; none drawn by the last paint (on screen now).
    while (m_renderedBytes > renderedBytesBudget) {
        auto oldest = m_pieces.end();
        for (auto it = m_pieces.begin(); it != m_pieces.end(); ++it)
            if (it->used < m_paint && (oldest == m_pieces.end() || it->used < oldest->used))
                oldest = it;
        // Everything left was drawn by the latest paint: the loop stops, even over budget.
        if (oldest == m_pieces.end())
            return;
        m_renderedBytes -= oldest->image.sizeInBytes();
        m_pieces.erase(oldest);
    }
}

// Does nothing here; paintEvent calls it last, with antialiasing on, for drawing over the pages.
void PdfPagesView::paintOverPages(QPainter&) {}

void PdfPagesView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const ThemeContextExtension theme(this);
    painter.fillRect(viewport()->rect(), ThemeTokens::documentGround(theme));
    if (m_layout.pageCount() == 0)
        return;
    const qreal ratio = devicePixelRatioF();
    const QRectF visible = viewport()->rect();
    const bool ready = isDocumentReady();
    const int widthPixels = int(std::lround(pixelsPerUnit() * ratio));
    int first = -1, last = -1;

    // Counted before any piece is marked, so pieces drawn now carry the newest value.
    ++m_paint;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = 0; i < m_layout.pageCount(); ++i) {
        const QRectF page = pageOnViewport(i);
        if (page.bottom() < visible.top())
            continue;
        // Pages run top to bottom, so the first page below the view ends the loop.
        if (page.top() > visible.bottom())
            break;
        if (first < 0)
            first = i;
        last = i;
        // A faint shadow one pixel wider on each side and two pixels lower.
        painter.fillRect(page.adjusted(-1, -1, 1, 2), withOpacity(AppColors::black, 0.12));
        const bool tiled = isTiled(widthPixels, i);
        if (ready && !tiled) {
            const auto found = m_pieces.find({i, widthPixels});
            if (found != m_pieces.end() && !found->image.isNull() && qFuzzyCompare(found->image.devicePixelRatio(), ratio)) {
                found->used = m_paint;
                painter.drawImage(page.topLeft(), found->image);
                continue;
            }
        }
        // White paper shows while the document loads or the piece is missing.
        painter.fillRect(page, AppColors::white);
        if (!ready)
            continue;
        // A whole rendering at another size (a zoom or resize since) stands in, scaled, until the new one comes.
        auto standIn = m_pieces.end();
        // The widest whole rendering of this page is used, scaled into the page's rectangle.
        for (auto it = m_pieces.begin(); it != m_pieces.end(); ++it)
            if (it.key().page == i && it.key().column < 0 && !it->image.isNull()
                && (standIn == m_pieces.end() || it.key().width > standIn.key().width))
                standIn = it;
        if (standIn != m_pieces.end()) {
            standIn->used = m_paint;
            painter.drawImage(page, standIn->image);
        }
        if (!tiled)
            continue;
        for (const PieceKey& key : tilesOnScreen(i, widthPixels)) {
            const auto tile = m_pieces.find(key);
            if (tile == m_pieces.end() || tile->image.isNull())
                continue;
            tile->used = m_paint;
            // The tile's offset in device pixels, divided by the ratio, gives its logical place on
            // the page.
            painter.drawImage(page.topLeft() + QPointF(tileRect(key).topLeft()) / ratio, tile->image);
        }
    }
    // Only after a paint of a ready document, for the pages just found on screen.
    if (ready && first >= 0)
        requestPages(first, last, widthPixels);

    painter.setRenderHint(QPainter::Antialiasing);
    paintOverPages(painter);
}

void PdfPagesView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // One wheel notch is 120; each multiplies the zoom by 1.15, e.g. two notches give 1.3225
        // and negative deltas zoom out.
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
        // Ctrl+= zooms in as Ctrl++ does; Ctrl+0 below resets the zoom to 1.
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
