#pragma once

#include "presentation/features/exams/taking/inputs/answer_input.h"
#include "presentation/features/exams/taking/inputs/answer_marks.h"

#include <QList>

class AnswerBox;

// The mark at the head of an option row: before grading a ring (a circle for
// MCQ_SINGLE, a rounded square for the other types) holding an indigo dot or
// check when chosen; after grading a green check disc on a correct row and a
// red cross disc on a chosen wrong one.
class OptionIndicator : public QWidget {
    Q_OBJECT

public:
    static constexpr int size = 20;

    OptionIndicator(bool round, QWidget* parent = nullptr);

    void setState(bool chosen, AnswerMarks::Mark mark);
    bool isRound() const { return m_round; }
    bool isChosen() const { return m_chosen; }
    AnswerMarks::Mark mark() const { return m_mark; }
    QSize sizeHint() const override { return {size, size}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_round;
    bool m_chosen = false;
    AnswerMarks::Mark m_mark = AnswerMarks::Mark::neutral;
};

// MCQ_SINGLE, MCQ_MULTI and every other type: one row per option, tapped to
// choose (single) or to tick and untick (the others).
class OptionListInput : public AnswerInput {
    Q_OBJECT

public:
    explicit OptionListInput(AnswerInputContext& context, QWidget* parent = nullptr);

    // The row of option k (named "option<k>").
    AnswerBox* row(int k) const { return m_rows.value(k).box; }
    OptionIndicator* indicator(int k) const { return m_rows.value(k).indicator; }

    void sync() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tap(int k);

    struct Row {
        AnswerBox* box = nullptr;
        OptionIndicator* indicator = nullptr;
    };
    QList<Row> m_rows;
};
