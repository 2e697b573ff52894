/*
 * Keeps a vertical list of rows that the user reorders by dragging. The list filters every row's
 * mouse events: a press remembers the row, and a move past the drag distance starts a drag that
 * slides the row with the cursor and tracks the place it would land. A release calls finishDrag,
 * which returns the row to its resting spot and reports (from, to) to the mover. The list never
 * reorders its own rows; setRows replaces them all. The lock callback is checked at each step, so
 * locking mid-drag cancels the drag.
 */
#include "presentation/features/exams/taking/inputs/reorder_list.h"

#include "presentation/features/exams/taking/inputs/answer_look.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

ReorderList::ReorderList(int spacing, Mover mover, Lock locked, QWidget* parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this)), m_mover(std::move(mover)), m_locked(std::move(locked))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(spacing);
}

void ReorderList::setRows(int count, const RowFactory& factory)
{
    // Any drag in progress is ended without a drop, so no move is reported for rows about to be
    // removed.
    finishDrag(false);
    for (QWidget* row : std::as_const(m_rows)) {
        m_layout->removeWidget(row);
        row->hide();
        // Later: the row may be handling the release that moved it.
        row->deleteLater();
    }
    m_rows.clear();
    for (int place = 0; place < count; ++place) {
        QWidget* row = factory(place);
        row->installEventFilter(this);
        m_layout->addWidget(row);
        m_rows.append(row);
    }
}

// The landing place is the number of other rows whose middle lies above the dragged middle. With
// middles {20, 70, 120}, dragging row 0 down by 60 gives 80: only 70 is above it, so the place is
// 1.
int ReorderList::dropPlace(const QList<qreal>& middles, int from, qreal draggedMiddle)
{
    int place = 0;
    for (int i = 0; i < middles.size(); ++i) {
        if (i != from && middles.at(i) < draggedMiddle)
            ++place;
    }
    return place;
}

int ReorderList::placeOf(const QObject* row) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i) == row)
            return i;
    }
    return -1;
}

bool ReorderList::eventFilter(QObject* watched, QEvent* event)
{
    const int place = placeOf(watched);
    // Events from objects that are not rows pass through untouched.
    if (place < 0)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || m_locked())
            break;
        m_pressed = place;
        // Positions are taken from global coordinates, mapped into the list, so they stay right
        // while the row under the cursor moves.
        m_pressPoint = mapFromGlobal(mouse->globalPosition());
        return true;
    }
    case QEvent::MouseMove: {
        if (m_pressed != place)
            break;
        // Locking in the middle of a drag cancels it without a drop.
        if (m_locked()) {
            finishDrag(false);
            break;
        }
        const QPointF point = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition());
        QWidget* row = m_rows.at(place);
        if (!m_dragging) {
            // Small jitters below the drag distance are swallowed without starting a drag.
            if (qAbs(point.y() - m_pressPoint.y()) < QApplication::startDragDistance())
                return true;
            m_dragging = true;
            m_middles.clear();
            // The middles are recorded once, before the row moves, so every target is measured
            // against the resting layout.
            for (QWidget* each : std::as_const(m_rows))
                m_middles.append(each->geometry().center().y());
            m_restPosition = row->pos();
            // Raising the row draws it above its neighbours while it slides.
            row->raise();
        }
        // Only vertical movement is followed; the row keeps its resting x.
        const int dy = qRound(point.y() - m_pressPoint.y());
        row->move(m_restPosition.x(), m_restPosition.y() + dy);
        m_target = dropPlace(m_middles, place, m_middles.at(place) + dy);
        // Repaints the drop line at the new target.
        update();
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (m_pressed != place)
            break;
        // The drop is reported only if the list is not locked at release.
        finishDrag(!m_locked());
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void ReorderList::finishDrag(bool drop)
{
    // The state is copied and cleared before the row is moved back and the mover is called, so a
    // call back into the list from the mover finds no drag in progress.
    const int from = m_pressed;
    const int to = m_target;
    const bool dragged = m_dragging;
    m_pressed = -1;
    m_dragging = false;
    m_target = -1;
    update();
    // A press that never became a drag moved nothing, so there is nothing to undo or report.
    if (!dragged)
        return;
    if (from >= 0 && from < m_rows.size())
        m_rows.at(from)->move(m_restPosition);
    // A drop onto the row's own place reports no move.
    if (drop && to >= 0 && to != from)
        m_mover(from, to);
}

void ReorderList::paintEvent(QPaintEvent*)
{
    if (!m_dragging || m_target < 0 || m_rows.isEmpty())
        return;
    // The line where the dragged row would land: above the row now at that
    // place, counting without the dragged one.
    QList<QWidget*> others = m_rows;
    // The target counts places among the other rows, so the dragged row is left out.
    others.removeAt(m_pressed);
    int y = 0;
    // With only one row there is no other row to draw a line against.
    if (others.isEmpty())
        return;
    // A target past the last other row puts the line below it. For example, dragging row 0 of
    // three to target 2 draws it under the last of the two others.
    if (m_target < others.size())
        y = others.at(m_target)->geometry().top() - m_layout->spacing() / 2;
    else
        y = others.last()->geometry().bottom() + m_layout->spacing() / 2;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AnswerLook::chosen, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(6, y), QPointF(width() - 6, y));
}
