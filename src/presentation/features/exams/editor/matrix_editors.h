#pragma once

#include <QWidget>

class QuestionEditorModel;
class QTableView;

// The grid of a MATRIX_MCQ question: its rows and columns as cards, and the
// table of radio buttons that picks each row's correct column.
class MatrixMcqEditor : public QWidget {
    Q_OBJECT

public:
    static constexpr int columnWidth = 120;

    explicit MatrixMcqEditor(QuestionEditorModel& model, QWidget* parent = nullptr);

    QTableView* answerTable() const { return m_table; }

private:
    QTableView* m_table;
};

// The table of a MATRIX_INPUT question: its column headers as cards, and the
// table of cells, each a value with an "Input?" box that makes it one the
// student fills (its value then the expected answer). Cells are drawn, and
// a cell's field opens for typing when it is clicked, so a large table opens at once.
class MatrixInputEditor : public QWidget {
    Q_OBJECT

public:
    static constexpr int columnWidth = 140;
    static constexpr int rowHeight = 92;

    explicit MatrixInputEditor(QuestionEditorModel& model, QWidget* parent = nullptr);

    QTableView* table() const { return m_table; }

private:
    QTableView* m_table;
};
