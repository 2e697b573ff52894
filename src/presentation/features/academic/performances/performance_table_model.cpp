/*
 * Presents the rows and columns that a PerformanceGrid's filters let through as a Qt table. show
 * resets the model with the grid pointer and the two index lists. Each cell, header or name lookup
 * maps a row or column through those lists into the grid. data and headerData return an empty
 * QVariant when there is no grid or the section lies past the lists.
 */
#include "presentation/features/academic/performances/performance_table_model.h"

PerformanceTableModel::PerformanceTableModel(QObject* parent) : QAbstractTableModel(parent) {}

int PerformanceTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_students.size()); }

int PerformanceTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_tasks.size()); }

QString PerformanceTableModel::textOf(const PerformanceCell& cell)
{
    // Only two kinds get text. The three marks get none, but their kind stays available through
    // cellRole.
    switch (cell.kind) {
    case PerformanceCell::Kind::notAssigned:
        return QStringLiteral("-");
    case PerformanceCell::Kind::score:
        return QString::number(cell.percent);
    case PerformanceCell::Kind::videoWatched:
    case PerformanceCell::Kind::slidesRead:
    case PerformanceCell::Kind::pending:
        return {};
    }
    // This is reached only for a value outside the enum, and it keeps every path returning.
    return {};
}

QVariant PerformanceTableModel::data(const QModelIndex& index, int role) const
{
    if (!m_grid || !index.isValid() || index.row() >= m_students.size() || index.column() >= m_tasks.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return textOf(cellAt(index.row(), index.column()));
    case cellRole:
        return QVariant::fromValue(cellAt(index.row(), index.column()));
    default:
        return {};
    }
}

QVariant PerformanceTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_grid || section < 0)
        return {};
    // Column headers give the task's title for display and tooltip roles, and its type through
    // taskTypeRole.
    if (orientation == Qt::Horizontal) {
        if (section >= m_tasks.size())
            return {};
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return taskAt(section).title;
        if (role == taskTypeRole)
            return taskAt(section).type;
        return {};
    }
    // Row headers give the student's name for the display and tooltip roles only.
    if (section >= m_students.size() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    return studentNameAt(section);
}

void PerformanceTableModel::show(const PerformanceGrid* grid, const QList<int>& students, const QList<int>& tasks)
{
    // The reset brackets the swap of grid and lists, so views re-read counts and drop cached
    // cells.
    beginResetModel();
    m_grid = grid;
    m_students = students;
    m_tasks = tasks;
    endResetModel();
}

PerformanceCell PerformanceTableModel::cellAt(int row, int column) const
{
    // There is no bounds check here; callers must pass a row and column inside the lists, as
    // data() and headerData() do.
    return m_grid->cell(m_students.at(row), m_tasks.at(column));
}

const PerformanceTask& PerformanceTableModel::taskAt(int column) const { return m_grid->tasks().at(m_tasks.at(column)); }

QString PerformanceTableModel::studentNameAt(int row) const { return m_grid->studentName(m_students.at(row)); }
