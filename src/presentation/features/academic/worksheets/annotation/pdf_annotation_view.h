#pragma once

#include "presentation/features/academic/worksheets/annotation/annotation_history.h"
#include "widgets/pdf/pdf_pages_view.h"


#include <optional>

class PdfAnnotationModel;

// The student's PDF shown for marking up: the pages as PdfPagesView shows
// them (with the annotations they already carry), the markup and the
// freehand strokes over them.
//
// One tool at a time: with a text tool a drag selects the words under it
// (the document's real text, read off the UI thread once a page, so a move
// costs a lookup) and marks them when it ends (once the page's text has
// been read, when the drag ends before); the note tool
// asks for a note where it is clicked; the pencil draws strokes and the
// eraser removes the stroke it touches. With no tool the document only
// scrolls and zooms. While the pencil or the eraser is on, every drag draws
// or erases.
class PdfAnnotationView : public PdfPagesView {
    Q_OBJECT

public:
    enum class Tool { none, highlight, strikethrough, underline, note, pencil, eraser };

    // The eraser takes a stroke with a point closer than this, in pixels.
    static constexpr double eraserRadius = 20;

    explicit PdfAnnotationView(PdfAnnotationModel& model, QWidget* parent = nullptr);

    // Shows the model's document (call once it has loaded).
    void showDocument();

    Tool tool() const { return m_tool; }
    void setTool(Tool tool);
    // Drops the words being selected (a drag that has ended is still marked
    // once its page's text has been read).
    void clearSelection();

    // The words of page `page` between two points in user space, as a
    // markup of `kind` (empty rectangles when no word is there, or while the
    // page's text has not been read: see readText()).
    PageMarkup selectWords(int page, const QPointF& fromUser, const QPointF& toUser, PageMarkup::Kind kind) const;

Q_SIGNALS:
    // The note tool was clicked at `anchor` (user space) on `page`.
    void noteRequested(int page, const QPointF& anchor);

protected:
    void paintOverPages(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Drag {
        int page = 0;
        QPointF fromUser, toUser;
        PageMarkup::Kind kind = PageMarkup::Kind::highlight;
    };

    void paintMarkup(QPainter& painter, const PageMarkup& markup) const;
    bool isTextTool() const;
    PageMarkup::Kind markupKind() const;
    void readVisibleText();
    void updateSelection(const QPointF& units);
    void markEndedDrag();

    PdfAnnotationModel& m_model;
    Tool m_tool = Tool::none;
    std::optional<QPointF> m_selectionStart;   // in units
    std::optional<PageMarkup> m_selection;
    std::optional<Drag> m_drag;     // the drag under way, or ended before its page's text was read
    bool m_dragEnded = false;
};
