#pragma once

#include "presentation/features/academic/worksheets/annotation/annotation_history.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>

#include <optional>

class PdfAnnotationModel;
class PdfPageLayout;
class QBuffer;
class QPdfDocument;

// The student's PDF shown for marking up: the pages one below the other as
// PdfPageLayout places them (rendered with QtPdf, with the annotations they
// already carry), the markup and the freehand strokes over them.
//
// One tool at a time: with a text tool a drag selects the words under it
// (the document's real text) and marks them when it ends; the note tool
// asks for a note where it is clicked; the pencil draws strokes and the
// eraser removes the stroke it touches. With no tool the document only
// scrolls and zooms (Ctrl + wheel, Ctrl + "+" / "-"). While the pencil or
// the eraser is on, every drag draws or erases.
class PdfAnnotationView : public QAbstractScrollArea {
    Q_OBJECT

public:
    enum class Tool { none, highlight, strikethrough, underline, note, pencil, eraser };

    // The eraser takes a stroke with a point closer than this, in pixels.
    static constexpr double eraserRadius = 20;
    static constexpr double minZoom = 0.5;
    static constexpr double maxZoom = 4;

    explicit PdfAnnotationView(PdfAnnotationModel& model, QWidget* parent = nullptr);
    ~PdfAnnotationView() override;

    // Shows the model's document (call once it has loaded).
    void showDocument();
    bool isDocumentReady() const;

    Tool tool() const { return m_tool; }
    void setTool(Tool tool);
    // Drops the words being selected.
    void clearSelection();

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    QPoint scrollOffset() const;

    // Where a point of the viewport is in layout units, and back.
    QPointF unitsAt(const QPointF& viewportPoint) const;
    QPointF viewportPointOf(const QPointF& units) const;
    // Page `index` on the viewport, in pixels.
    QRectF pageOnViewport(int index) const;
    // Scrolls so that page `index` starts at the top.
    void scrollToPage(int index);

    // The words of page `page` between two points in user space, as a
    // markup of `kind` (empty rectangles when no word is there).
    PageMarkup selectWords(int page, const QPointF& fromUser, const QPointF& toUser, PageMarkup::Kind kind) const;

Q_SIGNALS:
    // The note tool was clicked at `anchor` (user space) on `page`.
    void noteRequested(int page, const QPointF& anchor);
    // The scroll offset or the zoom changed.
    void viewChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    double viewWidth() const;
    double pixelsPerUnit() const;
    void updateScrollBars();
    QImage pageImage(int index, const QSize& pixels);
    void paintMarkup(QPainter& painter, const PageMarkup& markup) const;
    void updateSelection(const QPointF& units);
    void zoomAbout(double zoom, const QPointF& viewportPoint);

    PdfAnnotationModel& m_model;
    QBuffer* m_buffer = nullptr;
    QPdfDocument* m_document = nullptr;
    Tool m_tool = Tool::none;
    double m_zoom = 1;
    QHash<int, QImage> m_pages;      // rendered at m_renderedWidth
    int m_renderedWidth = 0;
    std::optional<QPointF> m_selectionStart;   // in units
    std::optional<PageMarkup> m_selection;
};
