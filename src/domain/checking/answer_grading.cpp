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
int simplifyHintPosition(const QString& type, const QStringList& answers, const QStringList& correctAnswers)
{
    if (type == u"SHORT_ANSWER") {
        if (correctAnswers.isEmpty())
            return -1;
        // An answer written exactly as one of the accepted ones is never sent back.
        const QString written = normalizeAnswerStringForEval(answers.first());
        for (const QString& correct : correctAnswers) {
            if (normalizeAnswerStringForEval(correct) == written)
                return -1;
        }
        for (const QString& correct : correctAnswers) {
            if (isUnsimplifiedFraction(answers.first(), correct))
                return 0;
        }
        return -1;
    }
    if ((type == u"MATRIX_INPUT" || type == u"EQUATION") && answers.size() == correctAnswers.size()) {
        for (qsizetype j = 0; j < answers.size(); ++j) {
            if (isUnsimplifiedFraction(answers[j], correctAnswers[j]))
                return int(j);
        }
    }
    return -1;
}

bool isCorrect(const QString& type, const QStringList& answers, const QStringList& correctAnswers)
{
    if (type == u"SHORT_ANSWER") {
        return std::any_of(correctAnswers.begin(), correctAnswers.end(),
                           [&](const QString& correct) { return areAnswersEquivalent(correct, answers.first()); });
    }
    if (type == u"MCQ_SINGLE")
        return !correctAnswers.isEmpty() && answers.first() == correctAnswers.first();
    if (type == u"MCQ_MULTI" || type == u"GEOMETRIC")
        return QSet<QString>(answers.begin(), answers.end()) == QSet<QString>(correctAnswers.begin(), correctAnswers.end());
    if (type == u"ORDERING" || type == u"MATCHING" || type == u"MATRIX_MCQ")
        return sameAtEveryPosition(answers, correctAnswers, identical);
    if (type == u"MATRIX_INPUT" || type == u"EQUATION" || type == u"STATEMENT_DROPDOWN" || type == u"INLINE_SELECT")
        return sameAtEveryPosition(answers, correctAnswers, equivalent);
    return false;
}

} // namespace

Grading gradeAnswer(const QString& type, const QStringList& answers, const QStringList& correctAnswers)
{
    if (answers.isEmpty())
        return {};
    const int hint = simplifyHintPosition(type, answers, correctAnswers);
    if (hint >= 0)
        return {Grading::Outcome::SimplifyHint, false, hint};
    return {Grading::Outcome::Graded, isCorrect(type, answers, correctAnswers), -1};
}

} // namespace AnswerChecker
