#pragma once

#include "widgets/pdf/pdf_page_layout.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QThreadPool>

class QBuffer;
class QPdfDocument;

// A PDF's pages one below the other as PdfPageLayout places them, each
// drawn with the annotations it carries (highlights, notes and the like),
// to scroll and zoom (Ctrl + wheel, Ctrl + "+" / "-" / "0"). Zoom 1 fits a
// page to the view's width.
//
// Pages are rendered (and laid on white paper) off the UI thread, those on
// screen first and one at a time, so scrolling never waits for one; a page not rendered yet at the
// current size shows its last rendering scaled, or white paper. A subclass
// draws over the pages in paintOverPages().
//
//     auto* pages = new PdfPagesView;
//     pages->showDocument(bytes, PdfPageLayout(geometries));
class PdfPagesView : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr double minZoom = 0.5;
    static constexpr double maxZoom = 4;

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
    // Whether page `index` is drawn at the current size, annotations and all.
    bool isPageRendered(int index) const;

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
    struct Rendered {
        QImage image;
        int width = 0;   // the device pixels it was asked for
    };

    void updateScrollBars();
    void zoomAbout(double zoom, const QPointF& viewportPoint);
    void requestPages(int first, int last, int widthPixels);
    void takePage(int page, const QImage& image, quint64 request);
    void stopRendering();
    void reportCurrentPage();

    QBuffer* m_buffer = nullptr;
    QPdfDocument* m_document = nullptr;
    QThreadPool m_renderThread;   // one thread: QtPdf renders one page at a time anyway
    PdfPageLayout m_layout;
    double m_zoom = 1;
    QHash<int, Rendered> m_pages;
    quint64 m_request = 0;   // the rendering under way, 0 when none
    quint64 m_lastRequest = 0;
    int m_requestedPage = -1;
    int m_requestedWidth = 0;
    int m_currentPage = 0;
};
