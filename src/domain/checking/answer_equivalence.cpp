#include "domain/checking/answer_equivalence.h"

#include "domain/checking/answer_normalization.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace AnswerChecker {

namespace {

// Binds each variable of `expression` to its value at `point`, by the
// position of its name in `sortedNames`.
std::optional<double> evaluateAt(const MathExpression& expression, const QStringList& sortedNames, int point)
{
    QVarLengthArray<double, 8> values;
    for (const QString& name : expression.variables()) {
        const auto at = std::lower_bound(sortedNames.begin(), sortedNames.end(), name);
        values.append(variableValue(point, int(at - sortedNames.begin())));
    }
    return expression.evaluate(std::span<const double>(values.constData(), size_t(values.size())));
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

    QSet<QString> names;
    findVariables(*first, names);
    findVariables(*second, names);
    QStringList sortedNames(names.begin(), names.end());
    std::sort(sortedNames.begin(), sortedNames.end());

    if (sortedNames.isEmpty()) {
        const double difference = std::fabs(*first->evaluate() - *second->evaluate());
        return difference < tolerance;  // false for NaN too
    }
    for (int point = 0; point < int(pointBases.size()); ++point) {
        const double difference =
            std::fabs(*evaluateAt(*first, sortedNames, point) - *evaluateAt(*second, sortedNames, point));
        if (difference > tolerance)  // false for NaN: such a point is passed over
            return false;
    }
    return true;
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

double variableValue(int point, int variableIndex)
{
    return pointBases[size_t(point)] + variableIndex * pointSteps[size_t(point)];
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
