#pragma once

#include "widgets/pdf/pdf_page_layout.h"
#include "widgets/pdf/pdf_text_table.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QSet>

#include <memory>

class PdfWorker;
class QBuffer;
class QPdfDocument;

// A PDF's pages one below the other as PdfPageLayout places them, each
// drawn with the annotations it carries (highlights, notes and the like),
// to scroll and zoom (Ctrl + wheel, Ctrl + "+" / "-" / "0"). Zoom 1 fits a
// page to the view's width.
//
// Pages are rendered (and laid on white paper) off the UI thread, those on
// screen first and one at a time, so scrolling never waits for one; a page not rendered yet at the
// current size shows its last rendering scaled, or white paper. Zoomed in,
// only the squares (tiles) of a page on screen are rendered, and the
// renderings kept stay within renderedBytesBudget, those used longest ago
// going first. Leaving never waits for a rendering: it ends on its own and
// is dropped.
//
// Each page's text and where its characters are (PdfTextTable) is read off
// the UI thread when asked for (readText()), so that selecting words is a
// lookup. A subclass draws over the pages in paintOverPages().
//
//     auto* pages = new PdfPagesView;
//     pages->showDocument(bytes, PdfPageLayout(geometries));
class PdfPagesView : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr double minZoom = 0.5;
    static constexpr double maxZoom = 4;
    // Renderings kept at most, in bytes.
    static constexpr qint64 renderedBytesBudget = 64LL * 1024 * 1024;
    // A page whose rendering would take more bytes than this is rendered in tiles of tileSize pixels.
    static constexpr qint64 wholePageBytes = 12LL * 1024 * 1024;
    static constexpr int tileSize = 512;

    explicit PdfPagesView(QWidget* parent = nullptr);
    ~PdfPagesView() override;

    // Shows the document in `bytes`, its pages placed by `layout`.
    void showDocument(const QByteArray& bytes, const PdfPageLayout& layout);
    // The document as QtPdf reads it; null before showDocument().
    QPdfDocument* document() const { return m_document; }
    bool isDocumentReady() const;
    const PdfPageLayout& layout() const { return m_layout; }

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    QPoint scrollOffset() const;

    // The page at the top of the viewport (the one most of the upper half shows).
    int currentPage() const;
    // Scrolls so that page `index` starts at the top.
    void scrollToPage(int index);
    // Whether page `index` is drawn at the current size, annotations and
    // all (when in tiles: every tile of it on screen).
    bool isPageRendered(int index) const;
    // The bytes of the renderings kept.
    qint64 renderedBytes() const { return m_renderedBytes; }

    // Reads page `index`'s text off the UI thread (once); textReady() tells when it is there.
    void readText(int index);
    // Page `index`'s text, or null until it has been read.
    const PdfTextTable* textTable(int index) const;

    // Where a point of the viewport is in layout units, and back.
    QPointF unitsAt(const QPointF& viewportPoint) const;
    QPointF viewportPointOf(const QPointF& units) const;
    // Page `index` on the viewport, in pixels.
    QRectF pageOnViewport(int index) const;
    // A rectangle of page `index`'s user space on the viewport, in pixels.
    QRectF userRectOnViewport(int index, const QRectF& user) const;

Q_SIGNALS:
    // QtPdf opened the document (or failed to: see document()->status()).
    void documentStatusChanged();
    // The scroll offset or the zoom changed.
    void viewChanged();
    void currentPageChanged(int page);
    // Page `page`'s text has been read (see textTable()).
    void textReady(int page);

protected:
    double viewWidth() const;
    // Pixels per layout unit at the current width and zoom.
    double pixelsPerUnit() const;
    virtual void paintOverPages(QPainter& painter);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // A page rendered whole (column and row -1) or one tile of it, at `width` device pixels for the page's width.
    struct PieceKey {
        int page = 0;
        int width = 0;
        int column = -1;
        int row = -1;
        friend bool operator==(const PieceKey&, const PieceKey&) = default;
        friend size_t qHash(const PieceKey& key, size_t seed = 0) { return qHashMulti(seed, key.page, key.width, key.column, key.row); }
    };
    struct Piece {
        QImage image;
        quint64 used = 0;   // the paint that last drew it
    };

    void updateScrollBars();
    void zoomAbout(double zoom, const QPointF& viewportPoint);
    bool isTiled(int widthPixels, int page) const;
    QSize pagePixels(int page, int widthPixels) const;
    // The tiles of page `page` on screen, as keys at `widthPixels`.
    QList<PieceKey> tilesOnScreen(int page, int widthPixels) const;
    QRect tileRect(const PieceKey& key) const;
    void requestPages(int first, int last, int widthPixels);
    void render(const PieceKey& key);
    void takePiece(const PieceKey& key, const QImage& image, quint64 generation);
    void keepWithinBudget();
    void dropDocument();
    void reportCurrentPage();

    QBuffer* m_buffer = nullptr;
    QPdfDocument* m_document = nullptr;
    std::shared_ptr<PdfWorker> m_worker;
    quint64 m_generation = 0;   // the document shown; replies for another are dropped
    PdfPageLayout m_layout;
    double m_zoom = 1;
    QHash<PieceKey, Piece> m_pieces;
    qint64 m_renderedBytes = 0;
    quint64 m_paint = 0;
    bool m_rendering = false;   // a rendering is under way (one at a time)
    int m_currentPage = 0;
    QHash<int, PdfTextTable> m_texts;
    QSet<int> m_textAsked;
};
