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

    // A question from the server may hold any number of options, rows or
    // tags; an input builds at most this many, more than a person answers.
    static constexpr int maxShownItems = 100;
    // How many of `count` items to build; when some are left out and `what`
    // names them, a line in the log says so.
    static int shownItems(qsizetype count, QLatin1String what = {});

private:
    AnswerInputContext& m_context;
};
