/*
 * Keeps the grader's strokes and markup as two lists, each with its own redo list, plus the
 * drawing flag that ties the begin, extend and end of one drag together.
 */
#include "presentation/features/academic/worksheets/annotation/annotation_history.h"

#include <QLineF>

void AnnotationHistory::beginStroke(const QPointF& point)
{
    m_strokes.append(Stroke{point});
    m_drawing = true;
}

void AnnotationHistory::extendStroke(const QPointF& point)
{
    // Moves that arrive after an erase or an undo ended the drag are dropped.
    if (m_drawing && !m_strokes.isEmpty())
        m_strokes.last().append(point);
}

void AnnotationHistory::endStroke()
{
    if (!m_drawing)
        return;
    m_drawing = false;
    // A stroke counts as new only when its drag ends, so the redo list is cleared here and not in
    // beginStroke.
    m_redoStrokes.clear();
}

bool AnnotationHistory::eraseAt(const QPointF& point, double radius, double scale)
{
    // Searches the newest stroke first. A hit on any one point removes the whole stroke. With
    // scale 2, points 3 layout units apart are 6 px apart, inside a radius of 10.
    for (qsizetype i = m_strokes.size() - 1; i >= 0; --i) {
        for (const QPointF& candidate : m_strokes.at(i)) {
            if (QLineF(candidate * scale, point * scale).length() < radius) {
                // A stroke still being drawn is the newest; erasing it ends the drag.
                if (m_drawing && i == m_strokes.size() - 1)
                    m_drawing = false;
                m_strokes.removeAt(i);
                m_redoStrokes.clear();
                return true;
            }
        }
    }
    return false;
}

void AnnotationHistory::addMarkup(const PageMarkup& markup)
{
    m_markups.append(markup);
    m_redoMarkups.clear();
}

void AnnotationHistory::undo()
{
    if (!m_strokes.isEmpty()) {
        // Undoing the stroke being drawn ends the drag, so later moves cannot grow the stroke
        // below it.
        if (m_drawing)
            m_drawing = false;
        m_redoStrokes.append(m_strokes.takeLast());
    } else if (!m_markups.isEmpty()) {
        m_redoMarkups.append(m_markups.takeLast());
    }
}

void AnnotationHistory::redo()
{
    if (!m_redoStrokes.isEmpty())
        m_strokes.append(m_redoStrokes.takeLast());
    else if (!m_redoMarkups.isEmpty())
        m_markups.append(m_redoMarkups.takeLast());
}
