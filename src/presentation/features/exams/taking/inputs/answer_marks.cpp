/*
 * Implements the inputs' answer rules over lists of decimal position texts; every lookup checks
 * its index and treats an out-of-range entry as absent or not right.
 */
#include "presentation/features/exams/taking/inputs/answer_marks.h"

#include "domain/checking/answer_equivalence.h"
#include "domain/records/assessment_question_rules.h"

namespace AnswerMarks {

QStringList tapOption(QuestionType type, QStringList answers, int k)
{
    const QString position = QString::number(k);
    if (type == QuestionType::mcqSingle)
        return {position};
    if (answers.contains(position))
        answers.removeAll(position);
    else
        answers.append(position);
    return answers;
}

bool holdsPosition(const QStringList& list, int k)
{
    return list.contains(QString::number(k));
}

Mark optionMark(bool chosen, bool correct, bool graded)
{
    if (graded) {
        if (correct)
            return Mark::right;
        // A correct row is marked right after grading whether or not it was chosen.
        return chosen ? Mark::wrong : Mark::neutral;
    }
    return chosen ? Mark::chosen : Mark::neutral;
}

bool placeIsRight(const QStringList& correctAnswers, int k, const QString& position)
{
    // An empty position is never right, even against an empty correct entry.
    return k >= 0 && k < correctAnswers.size() && !position.isEmpty() && correctAnswers.at(k) == position;
}

std::optional<int> chosenColumn(const QStringList& answers, int r)
{
    if (r < 0 || r >= answers.size())
        return std::nullopt;
    bool ok = false;
    const int column = answers.at(r).toInt(&ok);
    // toInt fails on an empty or non-numeric entry, so "" and "a" both give none.
    return ok ? std::optional(column) : std::nullopt;
}

bool textEntryIsRight(const QStringList& correctAnswers, int j, const QString& answer)
{
    // For example " X " matches "x"; spaces inside the text still count.
    return j >= 0 && j < correctAnswers.size() && answer.trimmed().toLower() == correctAnswers.at(j).trimmed().toLower();
}

bool choiceIsEquivalent(const QStringList& correctAnswers, int j, const QString& answer)
{
    return j >= 0 && j < correctAnswers.size() && AnswerChecker::areAnswersEquivalent(answer, correctAnswers.at(j));
}

QString entry(const QStringList& answers, int j)
{
    return j >= 0 && j < answers.size() ? answers.at(j) : QString();
}

} // namespace AnswerMarks
