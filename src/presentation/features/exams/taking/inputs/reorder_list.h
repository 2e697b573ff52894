#pragma once

#include <QList>
#include <QPointF>
#include <QWidget>

#include <functional>

class QVBoxLayout;

// A column of rows that the student reorders by dragging a row (anywhere on
// it) to another place: while dragged the row follows the pointer above the
// others and an indigo line shows where it would land; on release the list
// reports the move, and the rows are built again in their new order by
// whoever owns the order. Rows are given by a factory, place by place.
class ReorderList : public QWidget {
    Q_OBJECT

public:
    using RowFactory = std::function<QWidget*(int place)>;
    using Mover = std::function<void(int from, int to)>;
    using Lock = std::function<bool()>;

    ReorderList(int spacing, Mover mover, Lock locked, QWidget* parent = nullptr);

    // Builds `count` rows from `factory`, replacing the rows there were.
    void setRows(int count, const RowFactory& factory);
    QWidget* row(int place) const { return m_rows.value(place); }
    int rowCount() const { return int(m_rows.size()); }

    // Where a row dragged from place `from` lands when its middle stands at
    // `draggedMiddle`, given the middles of all rows at rest: after every
    // other row whose middle lies above it.
    static int dropPlace(const QList<qreal>& middles, int from, qreal draggedMiddle);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int placeOf(const QObject* row) const;
    void finishDrag(bool drop);

    QVBoxLayout* m_layout;
    Mover m_mover;
    Lock m_locked;
    QList<QWidget*> m_rows;
    QList<qreal> m_middles;      // of the rows at rest, taken when a drag starts
    int m_pressed = -1;          // the row pressed, or -1
    bool m_dragging = false;
    QPointF m_pressPoint;        // in this widget's coordinates
    QPoint m_restPosition;       // of the dragged row
    int m_target = -1;
};
