#pragma once

#include "presentation/features/exams/taking/inputs/answer_input.h"

#include <QList>

class ReorderList;

// ORDERING: the options in their shown order, each with its place number,
// reordered by dragging; once graded each place is green or red.
class OrderingInput : public AnswerInput {
    Q_OBJECT

public:
    explicit OrderingInput(AnswerInputContext& context, QWidget* parent = nullptr);

    ReorderList* list() const { return m_list; }
    void sync() override;

private:
    ReorderList* m_list;
};

// MATCHING: the left items fixed in their stored order beside the right-hand
// items in their shown order, which are reordered by dragging; once graded
// each right-hand row is green or red.
class MatchingInput : public AnswerInput {
    Q_OBJECT

public:
    static constexpr int rowHeight = 90;

    explicit MatchingInput(AnswerInputContext& context, QWidget* parent = nullptr);

    ReorderList* rightColumn() const { return m_right; }
    void sync() override;

private:
    ReorderList* m_right;
};
