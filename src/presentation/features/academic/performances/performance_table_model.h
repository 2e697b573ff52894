#pragma once

#include "presentation/features/academic/performances/performance_grid.h"

#include <QAbstractTableModel>

// The shown part of a performance grid as a Qt table: one row per student
// let through, one column per task let through. The student's name is the
// row's header and the task's title the column's; a cell's text is "-" or
// the percentage, and `cellRole` gives the whole cell.
class PerformanceTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Role { cellRole = Qt::UserRole + 1, taskTypeRole };

    explicit PerformanceTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Shows `students` and `tasks` of `grid`, which must outlive the model's use of it.
    void show(const PerformanceGrid* grid, const QList<int>& students, const QList<int>& tasks);

    PerformanceCell cellAt(int row, int column) const;
    const PerformanceTask& taskAt(int column) const;
    QString studentNameAt(int row) const;
    // The cell's text: "-", the bare percentage, or nothing for a mark.
    static QString textOf(const PerformanceCell& cell);

private:
    const PerformanceGrid* m_grid = nullptr;
    QList<int> m_students;
    QList<int> m_tasks;
};

Q_DECLARE_METATYPE(PerformanceCell)
