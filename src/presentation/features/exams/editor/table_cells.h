#pragma once

#include "domain/records/assessment_question.h"

#include <QList>

class QuestionEntries;

// The table question's (MATRIX_INPUT) cells without widgets: per row, each
// column's value and whether the student fills it in. The rows and the
// column headers are the question's entries: the options and the right items.
class TableCells {
public:
    const QList<QList<MatrixCell>>& cells() const { return m_cells; }
    // The cells of a saved question: each row's text holds its cells.
    void load(const QList<QuestionOption>& rows, qsizetype columns);
    // Empty cells for `rows` rows of `columns` columns.
    void reset(qsizetype rows, qsizetype columns);
    // Creates the rows and cells the table shows that are missing (before it is drawn).
    void pad(qsizetype rows, qsizetype columns);

    void addEmptyRow(QuestionEntries& entries);
    // The last row stays; false when nothing was removed.
    bool removeRow(QuestionEntries& entries, int index);
    void addEmptyColumn(QuestionEntries& entries);
    // The last column stays.
    bool removeColumn(QuestionEntries& entries, int index);
    // Typing into a cell: stored at once.
    void setValue(const QuestionEntries& entries, int row, int column, const QString& value);
    bool setInput(const QuestionEntries& entries, int row, int column, bool isInput);

private:
    QList<QList<MatrixCell>> m_cells;
};
