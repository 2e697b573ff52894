#pragma once

#include <QStringList>

class QuestionEntries;

// The grid question's (MATRIX_MCQ) answers without widgets: per row, the
// position of its correct column as text. The rows and columns are the
// question's entries: the options and the right items.
class GridAnswers {
public:
    const QStringList& answers() const { return m_answers; }
    // A saved question's answers as they are.
    void setAnswers(const QStringList& answers) { m_answers = answers; }
    // The first column for each of `rows` rows.
    void reset(qsizetype rows) { m_answers = QStringList(rows, QStringLiteral("0")); }
    // Appends "0" for rows without an answer (before the grid is drawn).
    void pad(qsizetype rows);

    void addEmptyRow(QuestionEntries& entries);
    // The last row stays; false when nothing was removed.
    bool removeRow(QuestionEntries& entries, int index);
    void addEmptyColumn(QuestionEntries& entries);
    // The last column stays; answers beyond the columns left move to the last one.
    bool removeColumn(QuestionEntries& entries, int index);
    bool choose(const QuestionEntries& entries, int row, int column);

private:
    QStringList m_answers;
};
