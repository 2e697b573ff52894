#include "domain/checking/answer_normalization.h"

#include "domain/tex_rules.h"

#include <QRegularExpression>

#include <optional>
#include <utility>
#include <vector>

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

// What the fraction and power rewrites put in place of one character.
enum class Piece : quint8 { keep, drop, open, close, doubleOpen, slashOpen, doubleClose };

QLatin1String pieceText(Piece piece)
{
    switch (piece) {
    case Piece::open: return QLatin1String("(");
    case Piece::close: return QLatin1String(")");
    case Piece::doubleOpen: return QLatin1String("((");
    case Piece::slashOpen: return QLatin1String("/(");
    case Piece::doubleClose: return QLatin1String("))");
    case Piece::keep:
    case Piece::drop: break;
    }
    return QLatin1String();
}

// Rewrites every \frac{A}{B} as ((A)/(B)) and every ^{A} as ^(A), where A
// and B hold no braces, again and again until nothing more matches: inner
// groups first, each rewrite freeing the group around it. Done in one pass:
// a group closes after everything inside it, so by then whether its content
// is free of braces is known, and each rewrite only replaces the braces
// (and the \frac) in place.
QString rewriteFractionsAndPowers(const QString& text)
{
    static constexpr QStringView fracCommand = u"\\frac";
    struct Group {
        qsizetype open = 0;
        bool hasBrace = false;             // a brace that stays (a group not rewritten, a stray "}")
        std::optional<qsizetype> fraction; // the numerator's "{" and "}" when this is a denominator
        qsizetype numeratorClose = -1;
    };
    const qsizetype size = text.size();
    std::vector<Piece> pieces(size_t(size), Piece::keep);
    std::vector<Group> open{Group{}};   // the text itself is the outermost group
    // A numerator closed and waiting for its denominator to open at the next character.
    std::optional<std::pair<qsizetype, qsizetype>> waitingNumerator;
    const auto precededBy = [&text](qsizetype at, QStringView what) {
        return at >= what.size() && QStringView(text).sliced(at - what.size(), what.size()) == what;
    };

    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c == u'{') {
            Group group{i};
            if (waitingNumerator && waitingNumerator->second == i - 1) {
                group.fraction = waitingNumerator->first;
                group.numeratorClose = waitingNumerator->second;
            }
            waitingNumerator.reset();
            open.push_back(group);
            continue;
        }
        if (c != u'}' || open.size() == 1) {
            if (c == u'}')
                open.back().hasBrace = true;
            continue;
        }
        const Group group = open.back();
        open.pop_back();
        Group& outer = open.back();
        const bool free = !group.hasBrace && i > group.open + 1;
        if (group.fraction) {
            if (free) {
                pieces[size_t(*group.fraction - fracCommand.size())] = Piece::doubleOpen;
                for (qsizetype k = *group.fraction - fracCommand.size() + 1; k <= *group.fraction; ++k)
                    pieces[size_t(k)] = Piece::drop;
                pieces[size_t(group.numeratorClose)] = Piece::close;
                pieces[size_t(group.open)] = Piece::slashOpen;
                pieces[size_t(i)] = Piece::doubleClose;
            } else {
                outer.hasBrace = true;
            }
        } else if (precededBy(group.open, fracCommand)) {
            // A numerator: rewritten with its denominator, if one follows at once.
            if (free && i + 1 < size && text[i + 1] == u'{')
                waitingNumerator = std::pair{group.open, i};
            else
                outer.hasBrace = true;
        } else if (free && precededBy(group.open, u"^")) {
            pieces[size_t(group.open)] = Piece::open;
            pieces[size_t(i)] = Piece::close;
        } else {
            outer.hasBrace = true;
        }
    }

    QString result;
    result.reserve(size + size / 4);
    for (qsizetype i = 0; i < size; ++i) {
        if (pieces[size_t(i)] == Piece::keep)
            result.append(text[i]);
        else
            result.append(pieceText(pieces[size_t(i)]));
    }
    return result;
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

    result = rewriteFractionsAndPowers(result);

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
