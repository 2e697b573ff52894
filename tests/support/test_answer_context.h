#pragma once

#include "presentation/features/exams/taking/answer_input_context.h"

#include <QList>
#include <QStringList>

#include <optional>

// The run's side of the answer inputs, in memory: one question, its answer
// list prepared as the run prepares it when the question is shown (the
// items of ORDERING and MATCHING in a given shown order instead of a
// shuffle), every change stored and announced as the contract says, and
// changes refused once the question is graded. It counts the changes it
// stored (each of which the run would save) and those it refused.
class TestAnswerContext : public AnswerInputContext {
public:
    // `shownOrder`: positions of the ORDERING options or MATCHING right-hand
    // items in the order shown; the stored order when empty.
    explicit TestAnswerContext(const AssessmentQuestion& question, const QList<int>& shownOrder = {}, int index = 0);

    const AssessmentQuestion& currentQuestion() const override { return m_question; }
    int currentIndex() const override { return m_index; }
    QStringList currentAnswers() const override { return m_answers; }
    bool hasSubmitted() const override { return m_submitted; }
    std::optional<bool> currentFeedback() const override { return m_feedback; }
    const QList<QuestionOption>& orderingOptions() const override { return m_ordering; }
    const QList<QuestionOption>& matchingRightOptions() const override { return m_matching; }
    const QList<LineState>& geometryLines() const override { return m_lines; }

    void setCurrentAnswers(const QStringList& answers) override;
    void setCurrentAnswerEntry(int j, const QString& text) override;
    void moveOrderingOption(int from, int to) override { move(m_ordering, from, to); }
    void moveMatchingRightOption(int from, int to) override { move(m_matching, from, to); }
    void setGeometryLines(const QList<LineState>& lines, const QStringList& answers) override;

    // Grades the answers as "Submit Answer" does and locks the question.
    void grade();
    // Puts an answer list in place as a restored run would, without counting a change.
    void restoreAnswers(const QStringList& answers);

    int changes() const { return m_changes; }
    int refusals() const { return m_refusals; }

private:
    bool refused();
    void changed();
    QStringList positionTexts() const;
    void move(QList<QuestionOption>& shown, int from, int to);

    AssessmentQuestion m_question;
    int m_index;
    QStringList m_answers;
    QList<int> m_positions;
    QList<QuestionOption> m_ordering;
    QList<QuestionOption> m_matching;
    QList<LineState> m_lines;
    bool m_submitted = false;
    std::optional<bool> m_feedback;
    int m_changes = 0;
    int m_refusals = 0;
};
