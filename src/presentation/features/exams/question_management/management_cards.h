#pragma once

#include "domain/records/assessment_question.h"
#include "domain/records/assessment_submission.h"

#include <QStringList>

#include <optional>

// What the cards of the assessments manager say, as plain text: every rule
// of a card without painting, so the tests read them directly.
namespace QuestionCardText {

struct OptionLine {
    QString text;
    bool correct = false;

    bool operator==(const OptionLine&) const = default;
};

// A question card's words. The question's text is shown as typed (TeX
// is not typeset on the card).
struct Content {
    QString text;
    QString type;    // empty when the question has none
    QString marks;   // "Marks: 2"
    // "Has SVG/Image: SVG" or "… Standard Image"; empty without a figure.
    QString figure;
    QList<OptionLine> options;
    // "Correct Answers: " and the answers of a SHORT_ANSWER question.
    std::optional<QString> shortAnswers;

    bool operator==(const Content&) const = default;
};

Content of(const AssessmentQuestion& question);

} // namespace QuestionCardText

namespace SubmissionCardText {

// The colour band of a score: at least 80 per cent, at least 50, below 50.
enum class Band { high, middle, low };

// `score` over `totalQuestions` in per cent (past 100 when marks add up to
// more than the questions); 0 without questions.
double percentage(int score, int totalQuestions);
Band bandOf(double percentage);
// "G9"; "G" alone when the submission names no grade.
QString gradeBadge(const AssessmentSubmission& submission);
// "3/5".
QString scoreText(const AssessmentSubmission& submission);
// "5/3/2025 at 09:07" in local time; none when `createdAt` is missing or unreadable.
std::optional<QString> dateLine(const AssessmentSubmission& submission);

} // namespace SubmissionCardText
