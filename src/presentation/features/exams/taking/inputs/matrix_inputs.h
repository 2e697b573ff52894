#pragma once

#include "presentation/features/exams/taking/inputs/answer_input.h"
#include "domain/records/assessment_question.h"

#include <QList>
#include <QScrollArea>

class MatrixInputTable;

// A table wider than its place scrolls sideways; it is always as high as its
// table (and the scroll bar, when there is one). The table may be given later,
// through setWidget (one made as a child of the viewport from the start).
class SidewaysScroller : public QScrollArea {
    Q_OBJECT

public:
    explicit SidewaysScroller(QWidget* table, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

// A choice circle of the MATRIX_MCQ grid.
class ChoiceCircle : public QWidget {
    Q_OBJECT

public:
    static constexpr int size = 24;

    enum class Look { empty, chosen, chosenRight, chosenWrong, missedRight };

    explicit ChoiceCircle(QWidget* parent = nullptr);
    Look look() const { return m_look; }
    void setLook(Look look);
    QSize sizeHint() const override { return {size, size}; }

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Look m_look = Look::empty;
};

// MATRIX_MCQ: a grid of items (rows) by columns; one circle per row and
// column, one chosen per row.
class MatrixChoiceInput : public AnswerInput {
    Q_OBJECT

public:
    static constexpr int columnWidth = 130;

    explicit MatrixChoiceInput(AnswerInputContext& context, QWidget* parent = nullptr);

    ChoiceCircle* circle(int row, int column) const;
    void sync() override;

private:
    void choose(int row, int column);

    QList<QList<ChoiceCircle*>> m_circles;
};

// MATRIX_INPUT: a table of given cells and cells the student types into,
// under the column headers; the typed cells are numbered row by row.
class MatrixInputInput : public AnswerInput {
    Q_OBJECT

public:
    static constexpr int columnWidth = 150;

    // The cells shown in each row: the row's cell records cut at `columns`,
    // filled up with empty given cells.
    static QList<QList<MatrixCell>> shownCells(const QList<QuestionOption>& rows, int columns);

    explicit MatrixInputInput(AnswerInputContext& context, QWidget* parent = nullptr);

    // The painted table, with its one editor for the cell being typed into.
    MatrixInputTable* table() const { return m_table; }
    int cellCount() const;
    void sync() override;

private:
    MatrixInputTable* m_table = nullptr;
};
