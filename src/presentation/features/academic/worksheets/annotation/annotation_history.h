#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

// A freehand stroke: its points in layout units (PdfPageLayout), oldest first.
using Stroke = QList<QPointF>;

// A text markup or a sticky note on one page, in the page's user space.
struct PageMarkup {
    enum class Kind { highlight, strikethrough, underline, note };

    Kind kind = Kind::highlight;
    int page = 0;
    QList<QRectF> rectangles;   // the marked words (one per line or run); none for a note
    QPointF anchor;             // a note's top left corner as shown
    QString text;               // the marked words, or the note's text

    bool operator==(const PageMarkup&) const = default;
};

// What the grader drew: the freehand strokes with what Undo took back, and
// the markup with its own history. Undo takes back the newest stroke while
// there is one, and only then the newest markup; Redo brings back the last
// stroke Undo took while there is one, and only then the markup. A new
// stroke or an erased one leaves the strokes nothing to redo.
class AnnotationHistory {
public:
    const QList<Stroke>& strokes() const { return m_strokes; }
    const QList<Stroke>& redoStrokes() const { return m_redoStrokes; }
    const QList<PageMarkup>& markups() const { return m_markups; }
    bool isDrawing() const { return m_drawing; }

    // A drag of the pencil: its start adds a stroke of one point, which
    // grows with each move; its end closes it and empties the strokes' redo.
    void beginStroke(const QPointF& point);
    void extendStroke(const QPointF& point);
    void endStroke();

    // Removes the newest stroke with a point closer than `radius` to
    // `point` (both measured after scaling by `scale`: layout units to
    // pixels); true when one went. An erased stroke is gone for good.
    bool eraseAt(const QPointF& point, double radius, double scale);

    void addMarkup(const PageMarkup& markup);

    bool canUndo() const { return !m_strokes.isEmpty() || !m_markups.isEmpty(); }
    bool canRedo() const { return !m_redoStrokes.isEmpty() || !m_redoMarkups.isEmpty(); }
    void undo();
    void redo();

private:
    QList<Stroke> m_strokes;
    QList<Stroke> m_redoStrokes;
    QList<PageMarkup> m_markups;
    QList<PageMarkup> m_redoMarkups;
    bool m_drawing = false;
};
