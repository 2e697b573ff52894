// Speed of the answer checker on answers of the kinds students type.
//
//   answer-checking-bench [pairs] [passes] [longest deep answer]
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
//
// Then deep answers, as a pasted or hostile text may be: powers nested in
// powers (x^{x^{...}}), fractions nested in fractions
// (\frac{1}{\frac{1}{...}}) and the two in turn (\frac{1}{x^{\frac{1}{...}}})
// of about 3,000, 12,000 and 48,000 characters,
// each normalised and compared with "1" (the median of 5 runs, in ms). The
// target: the time grows in proportion to the length (the whole check of the
// longest within 20 ms).

#include "domain/checking/answer_equivalence.h"
#include "domain/checking/answer_grading.h"
#include "domain/checking/answer_normalization.h"

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <tuple>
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

// `depth` powers or fractions, each inside the one before.
QString nestedPowers(int depth)
{
    QString text;
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("x^{");
    text += u'2';
    text += QString(depth, u'}');
    return text;
}

QString nestedFractions(int depth)
{
    QString text;
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("\\frac{1}{");
    text += u'x';
    text += QString(depth, u'}');
    return text;
}

// Fractions whose denominators hold powers, each inside the one before.
QString nestedFractionsOfPowers(int depth)
{
    QString text;
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("\\frac{1}{x^{");
    text += u'2';
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("}}");
    return text;
}

double milliseconds(const std::function<void()>& work, int runs)
{
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void deepAnswers(qsizetype longest)
{
    std::printf("deep answers, median of 5 runs\n");
    for (const auto& [kind, make, unit] : {std::tuple{"powers", &nestedPowers, 4}, std::tuple{"fractions", &nestedFractions, 10},
                                           std::tuple{"both", &nestedFractionsOfPowers, 14}}) {
        for (const qsizetype length : {qsizetype(3000), qsizetype(12000), qsizetype(48000)}) {
            if (length > longest)
                continue;
            const QString text = make(int(length / unit));
            volatile bool sink = false;
            const double normalise = milliseconds([&] { sink = AnswerChecker::normalizeAnswerStringForEval(text).isEmpty(); }, 5);
            const double compare = milliseconds([&] { sink = AnswerChecker::areAnswersEquivalent(text, u"1"); }, 5);
            (void)sink;
            std::printf("  %-9s %6lld characters   normalise %9.2f ms   compare %9.2f ms\n", kind,
                        static_cast<long long>(text.size()), normalise, compare);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 2000;
    const int passes = argc > 2 ? std::max(1, atoi(argv[2])) : 20;
    // A third argument caps the length of the deep answers.
    const qsizetype longest = argc > 3 ? std::max(1, atoi(argv[3])) : 48000;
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
    deepAnswers(longest);
    return 0;
}
