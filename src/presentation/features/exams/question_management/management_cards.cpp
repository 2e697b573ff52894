/*
 * Turns assessment questions and submissions into the plain strings their cards show, so painting
 * code and tests share one set of rules. QuestionCardText::of reads one question into a Content.
 * SubmissionCardText gives a score's percentage and band, the grade badge, the score text and an
 * optional local date line. None of the functions holds state, so they can be called in any order.
 */
#include "presentation/features/exams/question_management/management_cards.h"

#include "domain/records/assessment_question_rules.h"

namespace QuestionCardText {

Content of(const AssessmentQuestion& question)
{
    Content content;
    content.text = question.questionText();
    // The type stays empty unless the question record carries a "type" key, and the short-answer
    // check below reads that same text.
    content.type = question.contains(QLatin1String("type")) ? question.typeText() : QString();
    content.marks = QStringLiteral("Marks: ") + QString::number(question.marks());
    if (!question.questionImage().isEmpty())
        content.figure = QStringLiteral("Has SVG/Image: ")
                         + (question.isSvg() ? QStringLiteral("SVG") : QStringLiteral("Standard Image"));

    const QStringList correct = question.correctAnswers();
    const QList<QuestionOption> options = question.options();
    for (int i = 0; i < options.size(); ++i) {
        const QuestionOption& option = options.at(i);
        // A picture option often has no words: it is named by its place.
        QString text = option.text().isEmpty() ? QStringLiteral("Option ") + QString::number(i + 1) : option.text();
        if (!option.imageUrl().isEmpty())
            text += QStringLiteral(" (SVG/Image)");
        // An option is correct when its zero-based index, as text, is among the correct answers:
        // with correct ["0","2"], the first and third options are marked.
        content.options.append({text, correct.contains(QString::number(i))});
    }
    // Short answers are shown as stored, so ["4","four"] reads "Correct Answers: 4 / four"; any
    // other type leaves shortAnswers unset.
    if (QuestionTypes::fromCode(content.type) == QuestionType::shortAnswer)
        content.shortAnswers = QStringLiteral("Correct Answers: ") + correct.join(QStringLiteral(" / "));
    return content;
}

} // namespace QuestionCardText

namespace SubmissionCardText {

double percentage(int score, int totalQuestions)
{
    // A zero question count gives 0 instead of dividing by it: 3 of 5 gives 60.0, and any score
    // over 0 questions gives 0.0.
    return totalQuestions > 0 ? double(score) / totalQuestions * 100.0 : 0.0;
}

Band bandOf(double percentage)
{
    // Both bounds are inclusive: 80.0 is high, 79.9 and 50.0 are middle, 49.9 is low.
    if (percentage >= 80)
        return Band::high;
    return percentage >= 50 ? Band::middle : Band::low;
}

QString gradeBadge(const AssessmentSubmission& submission)
{
    return submission.contains(QLatin1String("grade")) ? QStringLiteral("G") + QString::number(submission.grade())
                                                       : QStringLiteral("G");
}

QString scoreText(const AssessmentSubmission& submission)
{
    return QString::number(submission.score()) + QLatin1Char('/') + QString::number(submission.totalQuestions());
}

std::optional<QString> dateLine(const AssessmentSubmission& submission)
{
    const QDateTime created = submission.createdAt();
    // A missing or unreadable time yields no line at all, not an empty one.
    if (!created.isValid())
        return std::nullopt;
    return created.toLocalTime().toString(QStringLiteral("d/M/yyyy 'at' HH:mm"));
}

} // namespace SubmissionCardText
