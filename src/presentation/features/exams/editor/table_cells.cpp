/*
 * Keeps the cell grid of a table question in step with its entries: the rows follow the options
 * and the columns follow the right items. Each add or remove goes through QuestionEntries first
 * and then makes the same change in m_cells. Before a cell is written, pad grows the grid to the
 * entries' sizes, so a cell the table shows exists even when the saved rows were short.
 */
#include "presentation/features/exams/editor/table_cells.h"

#include "domain/records/assessment_question_rules.h"
#include "presentation/features/exams/editor/question_entries.h"

void TableCells::load(const QList<QuestionOption>& rows, qsizetype columns)
{
    for (const QuestionOption& row : rows) {
        // A row saved without a "text" key is parsed from "[]" instead, and is then padded like
        // any other short row.
        const QString text = row.contains(QLatin1String("text")) ? row.text() : QStringLiteral("[]");
        QList<MatrixCell> cells = QuestionStorage::matrixRowCells(text);
        // Short rows are padded up to `columns`, but a row holding more cells than `columns` keeps
        // all of them because nothing trims here.
        while (cells.size() < columns)
            cells.append(MatrixCell::create());
        // m_cells is not cleared first, so load expects an empty grid; calling it twice stacks the
        // rows.
        m_cells.append(cells);
    }
}

void TableCells::reset(qsizetype rows, qsizetype columns)
{
    m_cells.clear();
    for (qsizetype r = 0; r < rows; ++r)
        m_cells.append(QList<MatrixCell>(columns, MatrixCell::create()));
}

void TableCells::pad(qsizetype rows, qsizetype columns)
{
    for (qsizetype r = 0; r < rows; ++r) {
        // pad only grows the grid: rows past `rows` and cells past `columns` stay. For example, a
        // 2x1 grid padded to (3, 2) gives each of its two rows one more cell and gains a third row
        // of two cells.
        while (m_cells.size() <= r)
            m_cells.append(QList<MatrixCell>(columns, MatrixCell::create()));
        while (m_cells[r].size() < columns)
            m_cells[r].append(MatrixCell::create());
    }
}

void TableCells::addEmptyRow(QuestionEntries& entries)
{
    entries.append();
    m_cells.append(QList<MatrixCell>(entries.rightSize(), MatrixCell::create()));
}

bool TableCells::removeRow(QuestionEntries& entries, int index)
{
    // Refuses when only one entry is left or the index is out of range, and leaves both the
    // entries and the grid untouched.
    if (entries.size() <= 1 || index < 0 || index >= entries.size())
        return false;
    entries.removeAt(index);
    // The grid can hold fewer rows than the entries until pad runs, so a cell row is removed only
    // when it exists.
    if (index < m_cells.size())
        m_cells.removeAt(index);
    return true;
}

void TableCells::addEmptyColumn(QuestionEntries& entries)
{
    entries.appendRight();
    for (QList<MatrixCell>& row : m_cells)
        row.append(MatrixCell::create());
}

bool TableCells::removeColumn(QuestionEntries& entries, int index)
{
    if (entries.rightSize() <= 1 || index < 0 || index >= entries.rightSize())
        return false;
    entries.removeRightAt(index);
    for (QList<MatrixCell>& row : m_cells) {
        // Rows shorter than the removed column lose nothing.
        if (row.size() > index)
            row.removeAt(index);
    }
    return true;
}

void TableCells::setValue(const QuestionEntries& entries, int row, int column, const QString& value)
{
    // Padding first makes sure a row or column added since the last draw has its cell; a value for
    // a position still out of range is dropped without notice.
    pad(entries.size(), entries.rightSize());
    if (row >= 0 && row < m_cells.size() && column >= 0 && column < m_cells[row].size())
        m_cells[row][column].setValue(value);
}

bool TableCells::setInput(const QuestionEntries& entries, int row, int column, bool isInput)
{
    pad(entries.size(), entries.rightSize());
    if (row < 0 || row >= m_cells.size() || column < 0 || column >= m_cells[row].size())
        return false;
    m_cells[row][column].setInput(isInput);
    return true;
}
