#pragma once

#include <QWidget>

class AssessmentQuestion;

// The box under a graded question: "Well Done!" in green, or "Incorrect
// Answer" in red followed by "Correct Answer: " and the correct answer.
class FeedbackBanner : public QWidget {
    Q_OBJECT

public:
    FeedbackBanner(const AssessmentQuestion& question, bool correct, QWidget* parent = nullptr);

    bool isCorrect() const { return m_correct; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_correct;
};
