// Speed of the answer checker on answers of the kinds students type.
//
//   answer-checking-bench [pairs] [passes]
//
// Generates `pairs` (default 2,000) pairs of a student's answer and a correct
// answer from a fixed seed: integers, decimals, fractions, TeX fractions,
// powers, products written with and without "*", "\cdot" and "\times", and
// expressions in one to three variables, about half of them equivalent. Each
// pair is checked `passes` times (default 20) after one warm-up pass; its
// time is the median of its passes. Prints the median and the 99th
// percentile over the pairs for:
//   - equivalence: areAnswersEquivalent(student, correct);
//   - grading: gradeAnswer for a SHORT_ANSWER question (the fraction hint,
//     then the equivalence), what "Submit Answer" runs.

#include "domain/checking/answer_equivalence.h"
#include "domain/checking/answer_grading.h"

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

struct Pair {
    QString student;
    QString correct;
};

class Generator {
public:
    Pair next()
    {
        const int a = pick(2, 9), b = pick(2, 9), c = pick(1, 12);
        const bool same = pick(0, 1) == 1;
        const int wrong = same ? 0 : pick(1, 3);
        const QString x = letter(), y = letter(), z = letter();
        switch (pick(0, 9)) {
        case 0:  // integers
            return {n(a * c), n(a * c + wrong)};
        case 1:  // decimals against fractions
            return {QString::number((c + wrong) / 4.0), QStringLiteral("%1/4").arg(c)};
        case 2:  // fractions, reduced or not
            return {QStringLiteral("%1/%2").arg(a * c).arg(a * b), QStringLiteral("%1/%2").arg(c + wrong).arg(b)};
        case 3:  // TeX fractions
            return {QStringLiteral("\\frac{%1}{%2}").arg(c + wrong).arg(4), QString::number(c / 4.0)};
        case 4:  // powers
            return {QStringLiteral("%1^{%2}+%3").arg(x).arg(a).arg(c), QStringLiteral("%1+%2^%3").arg(c).arg(x).arg(a + wrong)};
        case 5:  // a square, expanded
            return {QStringLiteral("(%1+%2)^2").arg(x).arg(b),
                    QStringLiteral("%1^2+%2%1+%3").arg(x).arg(2 * b).arg(b * b + wrong)};
        case 6:  // products with and without signs
            return {QStringLiteral("%1%2\\cdot %3").arg(a).arg(x, y),
                    QStringLiteral("%1*%2*%3").arg(y).arg(a + wrong).arg(x)};
        case 7:
            return {QStringLiteral("%1\\times %2 + %3").arg(a).arg(x).arg(c),
                    QStringLiteral("%1 + %2%3").arg(c + wrong).arg(a).arg(x)};
        case 8:  // three variables, in $ signs
            return {QStringLiteral("$%1%2+%3%4-%5$").arg(a).arg(x).arg(b).arg(y, z),
                    QStringLiteral("-%1+%2*%3+%4*%5").arg(z).arg(b + wrong).arg(y).arg(a).arg(x)};
        default:  // a TeX quotient of powers in two variables
            return {QStringLiteral("\\frac{%1^{2}%2}{%3}").arg(x, y).arg(a),
                    QStringLiteral("%1*%2*%3/%4").arg(x, x, y).arg(a + wrong)};
        }
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    QString n(int value) { return QString::number(value); }
    QString letter() { return QString(QChar(u'a' + pick(0, 25))); }

    std::mt19937 m_random{20240611};
};

struct Figures {
    double median = 0;
    double p99 = 0;
};

Figures time(const std::vector<Pair>& pairs, int passes, const std::function<void(const Pair&)>& check)
{
    std::vector<double> perPair;
    std::vector<double> runs(size_t(passes), 0.0);
    for (const Pair& pair : pairs) {
        check(pair);  // warm-up
        for (int p = 0; p < passes; ++p) {
            QElapsedTimer timer;
            timer.start();
            check(pair);
            runs[size_t(p)] = double(timer.nsecsElapsed()) / 1000.0;
        }
        std::sort(runs.begin(), runs.end());
        perPair.push_back(runs[runs.size() / 2]);
    }
    std::sort(perPair.begin(), perPair.end());
    return {perPair[perPair.size() / 2], perPair[std::min(perPair.size() - 1, perPair.size() * 99 / 100)]};
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 2000;
    const int passes = argc > 2 ? std::max(1, atoi(argv[2])) : 20;
    Generator generator;
    std::vector<Pair> pairs;
    int equivalent = 0;
    for (int i = 0; i < count; ++i) {
        pairs.push_back(generator.next());
        equivalent += AnswerChecker::areAnswersEquivalent(pairs.back().student, pairs.back().correct);
    }

    volatile bool sink = false;
    const Figures equivalence = time(pairs, passes, [&](const Pair& pair) {
        sink = AnswerChecker::areAnswersEquivalent(pair.student, pair.correct);
    });
    const Figures grading = time(pairs, passes, [&](const Pair& pair) {
        sink = AnswerChecker::gradeAnswer(QuestionType::shortAnswer, {pair.student}, {pair.correct}).correct;
    });
    (void)sink;

    std::printf("answer checking, %d pairs (%d equivalent), median of %d passes per pair\n", count, equivalent, passes);
    std::printf("  %-12s median %6.2f us   p99 %6.2f us\n", "equivalence", equivalence.median, equivalence.p99);
    std::printf("  %-12s median %6.2f us   p99 %6.2f us   (target: median within 20 us)\n", "grading",
                grading.median, grading.p99);
    return 0;
}
