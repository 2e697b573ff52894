#include "domain/checking/answer_equivalence.h"

#include "domain/checking/answer_normalization.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace AnswerChecker {

namespace {

// The value of `expression` with each of its variables bound to its value at `point`.
double evaluateAt(const MathExpression& expression, int point)
{
    QVarLengthArray<double, 8> values;
    for (const QString& name : expression.variables())
        values.append(variableValue(name, point));
    return *expression.evaluate(std::span<const double>(values.constData(), size_t(values.size())));
}

bool areNormalizedEquivalent(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    const std::optional<MathExpression> first = MathExpression::parse(a);
    if (!first)
        return false;
    const std::optional<MathExpression> second = MathExpression::parse(b);
    if (!second)
        return false;

    if (first->variables().isEmpty() && second->variables().isEmpty()) {
        const double difference = std::fabs(*first->evaluate() - *second->evaluate());
        return difference < tolerance;  // false for NaN too
    }
    int compared = 0;
    for (int point = 0; point < int(pointCentres.size()); ++point) {
        const double x = evaluateAt(*first, point);
        const double y = evaluateAt(*second, point);
        if (std::isnan(x) && std::isnan(y))
            continue;  // no value on either side here
        if (std::isnan(x) || std::isnan(y))
            return false;  // a value against none
        const double difference = std::fabs(x - y);
        if (difference > tolerance)
            return false;
        if (std::isnan(difference))
            continue;  // the same infinity on both sides: no numbers to compare
        ++compared;
    }
    return compared > 0;
}

// Every run of ASCII digits as a whole number; nothing when a run does not fit.
std::optional<qint64> largestWholeNumber(const QString& text, bool* any)
{
    *any = false;
    qint64 largest = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] < u'0' || text[i] > u'9') {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        bool ok = false;
        const qint64 value = QStringView(text).sliced(start, i - start).toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        largest = *any ? std::max(largest, value) : value;
        *any = true;
    }
    return largest;
}

} // namespace

double variableValue(QStringView name, int point)
{
    // FNV-1a over the name's UTF-16 units and the point, then the splitmix64
    // finaliser, whose 53 top bits give a fraction in [0, 1).
    quint64 hash = 0xcbf29ce484222325ULL;
    const auto mix = [&hash](quint64 unit) {
        hash ^= unit;
        hash *= 0x100000001b3ULL;
    };
    for (const QChar c : name)
        mix(c.unicode());
    mix(0x10000 + quint64(point));
    hash ^= hash >> 30;
    hash *= 0xbf58476d1ce4e5b9ULL;
    hash ^= hash >> 27;
    hash *= 0x94d049bb133111ebULL;
    hash ^= hash >> 31;
    const double fraction = double(hash >> 11) / double(1ULL << 53);
    return pointCentres[size_t(point)] + 0.8 * (fraction - 0.5);
}

void findVariables(const MathExpression& expression, QSet<QString>& names)
{
    // The nodes are stored with each operand's subtree before its operator
    // and a first operand's before a second's, so one pass in storage order
    // visits the operands in the order they are written.
    for (const MathExpression::Node& node : expression.nodes()) {
        if (node.kind == MathExpression::NodeKind::Variable)
            names.insert(expression.variables()[node.variable]);
    }
}

bool areAnswersEquivalent(QStringView a, QStringView b)
{
    return areNormalizedEquivalent(normalizeAnswerStringForEval(a), normalizeAnswerStringForEval(b));
}

bool isUnsimplifiedFraction(QStringView student, QStringView correct)
{
    const QString studentText = normalizeAnswerStringForEval(student);
    const QString correctText = normalizeAnswerStringForEval(correct);
    if (!areNormalizedEquivalent(studentText, correctText) || studentText == correctText)
        return false;
    bool studentHasNumbers = false;
    bool correctHasNumbers = false;
    const std::optional<qint64> studentLargest = largestWholeNumber(studentText, &studentHasNumbers);
    const std::optional<qint64> correctLargest = largestWholeNumber(correctText, &correctHasNumbers);
    if (!studentLargest || !correctLargest || !studentHasNumbers || !correctHasNumbers)
        return false;
    return *correctLargest < *studentLargest
           && (studentText.contains(u'/') || correctText.contains(u'/'));
}

} // namespace AnswerChecker
