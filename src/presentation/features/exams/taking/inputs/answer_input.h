#pragma once

#include <QWidget>

class AnswerInputContext;

// The input of one question type. It shows what the context holds and hands
// every edit to it; after each state change of the context the answer area
// calls sync(), which brings the input's look up to date without rebuilding
// what is being typed in.
class AnswerInput : public QWidget {
    Q_OBJECT

public:
    explicit AnswerInput(AnswerInputContext& context, QWidget* parent = nullptr);

    AnswerInputContext& context() const { return m_context; }
    // Whether edits are ignored: the question has been graded.
    bool isLocked() const;

    virtual void sync() = 0;

private:
    AnswerInputContext& m_context;
};
