/*
 * Keeps one answer string per grid row in step with the question's entries. Row edits go through
 * here, so the answer list grows and shrinks at the same index as the rows, and removing a column
 * pulls any answer beyond the remaining columns back inside them.
 */
#include "presentation/features/exams/editor/grid_answers.h"

#include "domain/records/assessment_question_rules.h"
#include "presentation/features/exams/editor/question_entries.h"

void GridAnswers::pad(qsizetype rows)
{
    while (m_answers.size() < rows)
        m_answers.append(QStringLiteral("0"));
}

void GridAnswers::addEmptyRow(QuestionEntries& entries)
{
    entries.append();
    m_answers.append(QStringLiteral("0"));
}

bool GridAnswers::removeRow(QuestionEntries& entries, int index)
{
    if (entries.size() <= 1 || index < 0 || index >= entries.size())
        return false;
    entries.removeAt(index);
    // The answer list can be shorter than the rows (a saved question before pad), so an answer is
    // dropped only if one exists at that index.
    if (index < m_answers.size())
        m_answers.removeAt(index);
    return true;
}

void GridAnswers::addEmptyColumn(QuestionEntries& entries) { entries.appendRight(); }

bool GridAnswers::removeColumn(QuestionEntries& entries, int index)
{
    if (entries.rightSize() <= 1 || index < 0 || index >= entries.rightSize())
        return false;
    entries.removeRightAt(index);
    const int columns = int(entries.rightSize());
    for (QString& answer : m_answers) {
        // Example: with three columns, removing one leaves two, so an answer that reads 2 becomes
        // "1".
        if (QuestionStorage::matrixAnswerIndex(answer) >= columns)
            answer = QString::number(columns - 1);
    }
    return true;
}

bool GridAnswers::choose(const QuestionEntries& entries, int row, int column)
{
    if (row < 0 || row >= entries.size())
        return false;
    // Padding first makes the row index valid in the answer list.
    pad(entries.size());
    m_answers[row] = QString::number(column);
    return true;
}
