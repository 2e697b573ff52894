/*
 * Parses plain math text into a flat vector of nodes and evaluates it. The parser appends each
 * node after its operands, so the vector is in post-order and its last node is the root. evaluate
 * relies on this to compute every result in one forward pass, with each operand's result already
 * known. Variable names are stored in order of first appearance and nodes refer to them by index,
 * so evaluate takes one value per name in that order. Parsing yields nullopt on any syntax error,
 * on text left over after the expression, or on nesting beyond maxNesting.
 */
#include "domain/checking/math_expression.h"

#include <charconv>
#include <cmath>

namespace {

bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Whether a number written as digits with an optional point has no digit
// but 0 before its point.
bool isBelowOne(const QByteArray& number)
{
    // Examples: "0.25" and ".5" give true at the point, "000" gives true at the end, and "12"
    // gives false at its first digit.
    for (const char c : number) {
        if (c == '.')
            return true;
        if (c != '0')
            return false;
    }
    return true;
}

} // namespace

// Recursive descent over the grammar
//   sum     := product (("+" | "-") product)*
//   product := unary (("*" | "/") unary)*
//   unary   := "-" unary | power
//   power   := primary ("^" unary)?
//   primary := number | name | "(" sum ")"
// Each rule returns the index of the node it built, or -1 on an error.
class MathExpressionParser {
public:
    explicit MathExpressionParser(QStringView text) : m_text(text) {}

    std::optional<MathExpression> run()
    {
        // sum stops at the first character it cannot use, so the position check rejects leftovers
        // such as "2)" or "2x".
        if (sum() < 0 || m_pos != m_text.size())
            return std::nullopt;
        return std::move(m_expression);
    }

private:
    using Kind = MathExpression::NodeKind;

    // The '\0' past the end matches no token, so every scanning loop stops there.
    char16_t peek() const { return m_pos < m_text.size() ? m_text[m_pos].unicode() : u'\0'; }

    int add(MathExpression::Node node)
    {
        m_expression.m_nodes.push_back(node);
        return int(m_expression.m_nodes.size()) - 1;
    }

    // The braces fill the node's kind, number, variable index, first operand and second operand;
    // -1 means none.
    int binary(Kind kind, int first, int second) { return add({kind, 0, -1, first, second}); }

    int sum()
    {
        int left = product();
        // Folding into left makes the operators left-associative: "5-2-1" builds (5-2)-1 = 2.
        while (left >= 0 && (peek() == u'+' || peek() == u'-')) {
            const Kind kind = peek() == u'+' ? Kind::Add : Kind::Subtract;
            ++m_pos;
            const int right = product();
            // After a failure, left stays -1 and the loop condition ends the loop, so the error
            // reaches the caller.
            left = right < 0 ? -1 : binary(kind, left, right);
        }
        return left;
    }

    int product()
    {
        int left = unary();
        while (left >= 0 && (peek() == u'*' || peek() == u'/')) {
            const Kind kind = peek() == u'*' ? Kind::Multiply : Kind::Divide;
            ++m_pos;
            const int right = unary();
            left = right < 0 ? -1 : binary(kind, left, right);
        }
        return left;
    }

    int unary()
    {
        // Every parenthesis passes through sum, product and unary, so this one counter bounds
        // nested parentheses, chained minus signs and exponents together.
        if (++m_depth > MathExpression::maxNesting)
            return -1;
        int result;
        // A minus binds looser than "^" because power is parsed inside it: "-2^2" is -(2^2) = -4,
        // and "--2" is 2.
        if (peek() == u'-') {
            ++m_pos;
            const int operand = unary();
            result = operand < 0 ? -1 : add({Kind::Negate, 0, -1, operand, -1});
        } else {
            result = power();
        }
        --m_depth;
        return result;
    }

    int power()
    {
        const int base = primary();
        if (base < 0 || peek() != u'^')
            return base;
        ++m_pos;
        // The exponent is a unary, so powers are right-associative and may be negative: "2^3^2" is
        // 2^9 = 512, and "2^-1" is 0.5.
        const int exponent = unary();
        return exponent < 0 ? -1 : binary(Kind::Power, base, exponent);
    }

    int primary()
    {
        const char16_t c = peek();
        if (c == u'(') {
            ++m_pos;
            const int inner = sum();
            if (inner < 0 || peek() != u')')
                return -1;
            ++m_pos;
            // Parentheses add no node of their own; the inner sum's index stands for the group.
            return inner;
        }
        if (isAsciiDigit(c) || c == u'.')
            return number();
        if (isAsciiLetter(c))
            return name();
        return -1;
    }

    // digits, optionally followed by "." and digits; or "." and digits.
    int number()
    {
        const qsizetype start = m_pos;
        qsizetype digits = 0;
        while (isAsciiDigit(peek())) {
            ++m_pos;
            ++digits;
        }
        if (peek() == u'.') {
            ++m_pos;
            while (isAsciiDigit(peek())) {
                ++m_pos;
                ++digits;
            }
        }
        // A lone "." has no digits and is rejected.
        if (digits == 0)
            return -1;
        const QByteArray latin = m_text.sliced(start, m_pos - start).toLatin1();
        double value = 0;
        const auto [end, error] = std::from_chars(latin.constData(), latin.constData() + latin.size(), value);
        // On a range error std::from_chars leaves the value unchanged, so the value is chosen here
        // instead.
        if (error == std::errc::result_out_of_range)
            value = isBelowOne(latin) ? 0.0 : HUGE_VAL;  // too small to hold (0.000…01), or beyond the largest double
        else if (error != std::errc() || end != latin.constData() + latin.size())
            return -1;
        return add({Kind::Number, value, -1, -1, -1});
    }

    int name()
    {
        const qsizetype start = m_pos;
        // A name is the whole run of letters, so "xy" is one variable, not x times y.
        while (isAsciiLetter(peek()))
            ++m_pos;
        const QStringView name = m_text.sliced(start, m_pos - start);
        QStringList& names = m_expression.m_variables;
        qsizetype index = -1;
        // Repeated names reuse their first index: "x+y+x" stores x and y, and both x nodes refer
        // to index 0.
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (names[i] == name) {
                index = i;
                break;
            }
        }
        if (index < 0) {
            index = names.size();
            names.append(name.toString());
        }
        return add({Kind::Variable, 0, int(index), -1, -1});
    }

    QStringView m_text;
    qsizetype m_pos = 0;
    int m_depth = 0;
    MathExpression m_expression;
};

std::optional<MathExpression> MathExpression::parse(QStringView text)
{
    return MathExpressionParser(text).run();
}

std::optional<double> MathExpression::evaluate(std::span<const double> values) const
{
    // Too few values, or an expression with no nodes, gives nullopt rather than reading past the
    // span.
    if (values.size() < size_t(m_variables.size()) || m_nodes.empty())
        return std::nullopt;
    // Small expressions, the usual case, stay off the heap.
    constexpr size_t inlineCount = 64;
    double inlineResults[inlineCount];
    std::vector<double> heapResults;
    double* results = inlineResults;
    if (m_nodes.size() > inlineCount) {
        heapResults.resize(m_nodes.size());
        results = heapResults.data();
    }
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        const Node& node = m_nodes[i];
        // Operand indices always point to earlier nodes, so their results are already filled in. A
        // missing operand reads as 0 and is ignored by its kind.
        const double a = node.first >= 0 ? results[node.first] : 0;
        const double b = node.second >= 0 ? results[node.second] : 0;
        switch (node.kind) {
        case NodeKind::Number: results[i] = node.number; break;
        case NodeKind::Variable: results[i] = values[size_t(node.variable)]; break;
        case NodeKind::Add: results[i] = a + b; break;
        case NodeKind::Subtract: results[i] = a - b; break;
        case NodeKind::Multiply: results[i] = a * b; break;
        // Division by zero gives an infinity or NaN under IEEE arithmetic rather than a failure.
        case NodeKind::Divide: results[i] = a / b; break;
        // A negative base with a non-integer exponent gives NaN; for example, (-8)^(1/3) is NaN,
        // not -2.
        case NodeKind::Power: results[i] = std::pow(a, b); break;
        case NodeKind::Negate: results[i] = -a; break;
        }
    }
    // The root is the last node because every node comes after its operands.
    return results[m_nodes.size() - 1];
}
