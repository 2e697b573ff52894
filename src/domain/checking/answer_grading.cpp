/*
 * Grades one question. gradeAnswer first asks simplifyHintPosition whether some entry is right in
 * value but unreduced, and only if none is does it let isCorrect decide by question type. Typed
 * entries are compared by mathematical equivalence, chosen entries by exact text, and unordered
 * choices as sets. An empty answer list returns NoAnswer before either helper runs, which is what
 * makes their answers.first() calls valid.
 */
#include "domain/checking/answer_grading.h"

#include "domain/checking/answer_equivalence.h"
#include "domain/checking/answer_normalization.h"

#include <QSet>

#include <algorithm>

namespace AnswerChecker {

namespace {

template <class Same>
bool sameAtEveryPosition(const QStringList& answers, const QStringList& correctAnswers, Same same)
{
    // A length mismatch is never right. Since answers is non-empty here, an empty correct list
    // also fails.
    if (answers.size() != correctAnswers.size())
        return false;
    for (qsizetype i = 0; i < answers.size(); ++i) {
        if (!same(answers[i], correctAnswers[i]))
            return false;
    }
    return true;
}

bool equivalent(const QString& a, const QString& b) { return areAnswersEquivalent(a, b); }
bool identical(const QString& a, const QString& b) { return a == b; }

// The answer entry that is right in value but unreduced, or -1.
int simplifyHintPosition(QuestionType type, const QStringList& answers, const QStringList& correctAnswers)
{
    if (type == QuestionType::shortAnswer) {
        if (correctAnswers.isEmpty())
            return -1;
        // An answer written exactly as one of the accepted ones is never sent back.
        const QString written = normalizeAnswerStringForEval(answers.first());
        // The comparison is between normalised texts, so "2/4" and "$2/4$" count as written the
        // same way.
        for (const QString& correct : correctAnswers) {
            if (normalizeAnswerStringForEval(correct) == written)
                return -1;
        }
        for (const QString& correct : correctAnswers) {
            // The position is 0 because a short answer uses only its first entry. For example,
            // "2/4" against an accepted "1/2" gives a hint at 0.
            if (isUnsimplifiedFraction(answers.first(), correct))
                return 0;
        }
        return -1;
    }
    // With lists of different lengths there is no hint, and isCorrect then grades the answer
    // wrong.
    if ((type == QuestionType::matrixInput || type == QuestionType::equation) && answers.size() == correctAnswers.size()) {
        for (qsizetype j = 0; j < answers.size(); ++j) {
            if (isUnsimplifiedFraction(answers[j], correctAnswers[j]))
                return int(j);
        }
    }
    return -1;
}

bool isCorrect(QuestionType type, const QStringList& answers, const QStringList& correctAnswers)
{
    switch (type) {
    case QuestionType::shortAnswer:
        // An empty correct list makes any_of false, so the answer is wrong.
        return std::any_of(correctAnswers.begin(), correctAnswers.end(),
                           [&](const QString& correct) { return areAnswersEquivalent(correct, answers.first()); });
    case QuestionType::mcqSingle:
        // Exact text comparison, so "2" and "2.0" differ here even though they are equivalent
        // values.
        return !correctAnswers.isEmpty() && answers.first() == correctAnswers.first();
    case QuestionType::mcqMulti:
    case QuestionType::geometric:
        // Duplicates collapse in the sets, so ["1", "1"] equals ["1"].
        return QSet<QString>(answers.begin(), answers.end()) == QSet<QString>(correctAnswers.begin(), correctAnswers.end());
    case QuestionType::ordering:
    case QuestionType::matching:
    case QuestionType::matrixMcq:
        return sameAtEveryPosition(answers, correctAnswers, identical);
    case QuestionType::matrixInput:
    case QuestionType::equation:
    case QuestionType::statementDropdown:
    case QuestionType::inlineSelect:
        return sameAtEveryPosition(answers, correctAnswers, equivalent);
    case QuestionType::unknown:
        return false;
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

} // namespace

Grading gradeAnswer(QuestionType type, const QStringList& answers, const QStringList& correctAnswers)
{
    // The default Grading is NoAnswer, incorrect, with no hint position.
    if (answers.isEmpty())
        return {};
    const int hint = simplifyHintPosition(type, answers, correctAnswers);
    if (hint >= 0)
        return {Grading::Outcome::SimplifyHint, false, hint};
    return {Grading::Outcome::Graded, isCorrect(type, answers, correctAnswers), -1};
}

} // namespace AnswerChecker
