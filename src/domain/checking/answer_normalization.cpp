#include "domain/checking/answer_normalization.h"

#include "domain/tex_rules.h"

#include <QRegularExpression>

namespace AnswerChecker {

namespace {

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The text inside one pair of "$" around the whole of it, else the text.
QStringView withoutDollars(QStringView text)
{
    if (text.size() >= 2 && text.startsWith(u'$') && text.endsWith(u'$'))
        return text.sliced(1, text.size() - 2).trimmed();
    return text;
}

// Replaces every match of `pattern` by `replacement` (\1, \2 for groups);
// true when there was one.
bool replaceAll(QString& text, const QRegularExpression& pattern, const QString& replacement)
{
    if (!text.contains(pattern))
        return false;
    text.replace(pattern, replacement);
    return true;
}

} // namespace

QString normalizeAnswerStringForEval(QStringView text)
{
    QString result = withoutDollars(text.trimmed()).toString();
    if (TexRules::isLatex(result))
        result = latexToNormalMath(result);
    result.remove(u' ');
    return insertExplicitMultiplication(result).toLower();
}

QString latexToNormalMath(QStringView text)
{
    QString result = withoutDollars(text.trimmed()).toString();

    static const std::pair<QString, QString> commands[] = {
        {QStringLiteral("\\left("), QStringLiteral("(")},
        {QStringLiteral("\\right)"), QStringLiteral(")")},
        {QStringLiteral("\\left["), QStringLiteral("[")},
        {QStringLiteral("\\right]"), QStringLiteral("]")},
        {QStringLiteral("\\times"), QStringLiteral("*")},
        {QStringLiteral("\\cdot"), QStringLiteral("*")},
        {QStringLiteral("\\div"), QStringLiteral("/")},
        {QStringLiteral("\\pi"), QStringLiteral("(3.14159265358979323846)")},
    };
    for (const auto& [command, plain] : commands)
        result.replace(command, plain);

    static const QRegularExpression fraction(QStringLiteral(R"(\\frac\{([^{}]+)\}\{([^{}]+)\})"));
    static const QRegularExpression power(QStringLiteral(R"(\^\{([^{}]+)\})"));
    static const QString fractionPlain = QStringLiteral("((\\1)/(\\2))");
    static const QString powerPlain = QStringLiteral("^(\\1)");
    for (bool changed = true; changed;) {
        changed = false;
        while (replaceAll(result, fraction, fractionPlain))
            changed = true;
        changed = replaceAll(result, power, powerPlain) || changed;
    }

    static const QRegularExpression commandName(QStringLiteral(R"(\\[a-zA-Z]+)"));
    result.remove(commandName);
    result.remove(u'\\');
    return result;
}

QString insertExplicitMultiplication(QStringView text)
{
    // The five rewriting rules each put "*" between two neighbours of kinds
    // that no other rule touches, and a "*" is none of those kinds, so one
    // pass over the neighbours gives what the rules give one after another.
    QString result;
    result.reserve(text.size() + text.size() / 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (i > 0) {
            const QChar before = text[i - 1];
            const bool product = (isAsciiDigit(before) && (isAsciiLetter(c) || c == u'('))
                                 || (before == u')' && (c == u'(' || isAsciiLetter(c)))
                                 || (isAsciiLetter(before) && c == u'(');
            if (product)
                result.append(u'*');
        }
        result.append(c);
    }
    return result;
}

} // namespace AnswerChecker
