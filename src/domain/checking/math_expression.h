#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <span>
#include <vector>

// A small arithmetic expression, as typed answers are compared: numbers with
// an optional decimal point, names of one or more ASCII letters, the binary
// operators + - * / ^, parentheses and unary minus. Anything else (blanks,
// other characters, a missing operand, implicit products such as "2x") is a
// parse error.
//
// Precedence, loosest first: + and - (left to right), * and / (left to
// right), unary minus, ^ (right to left). So -2^2 is -4, 2^3^2 is 512 and
// 2^-1 is 0.5.
//
// Evaluation is in IEEE doubles: a division by zero or a power without a real
// value gives an infinity or NaN, never an error.
//
// Parsing reads each character once and nests at most maxNesting levels;
// evaluation walks the nodes in one pass, children before parents, so no
// input can exhaust the stack.
class MathExpression {
public:
    static constexpr int maxNesting = 200;

    enum class NodeKind : quint8 { Number, Variable, Add, Subtract, Multiply, Divide, Power, Negate };

    struct Node {
        NodeKind kind = NodeKind::Number;
        double number = 0;   // Number: its value
        int variable = -1;   // Variable: index into variables()
        int first = -1;      // operands: indexes of earlier nodes
        int second = -1;
    };

    // The expression, or nothing when `text` is not one.
    static std::optional<MathExpression> parse(QStringView text);

    // The distinct variable names, in order of first appearance.
    const QStringList& variables() const { return m_variables; }

    // The value with variables()[i] bound to values[i]; nothing when a
    // variable is left unbound (fewer values than variables).
    std::optional<double> evaluate(std::span<const double> values = {}) const;

    // The nodes, each after its operands; the last is the root.
    const std::vector<Node>& nodes() const { return m_nodes; }

private:
    std::vector<Node> m_nodes;
    QStringList m_variables;

    friend class MathExpressionParser;
};
