/*
 * Turns a TeX-style math source into the MathList tree, or into a ParseError with a message and a
 * source position. One Parser moves a cursor over the source. parseList reads items until the
 * token that ends its kind of list. parseItem and parseCommand read one atom each, parseScripts
 * wraps the atom before it in a Scripts node, and text arguments collect into TextRun nodes
 * through TextBuilder. Nested readers report why they stopped through shared state: the open-list
 * counters, the current font variant, the environment stack and the cell-end marker. Only the
 * first failure is kept, and every loop stops once it is set.
 */
#include "platform/tex/tex_parser.h"

#include "platform/tex/tex_symbols.h"

#include <QColor>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>

namespace Tex {
namespace {

// The single prime, U+2032. parseScripts merges repeats of it into the double, triple and
// quadruple prime characters.
constexpr char32_t primeCodePoint = 0x2032;
constexpr char32_t ringCodePoint = 0x2218;  // \circ, the degree sign as a superscript

// What ends a math list.
enum class Closer : quint8 {
    End,      // the end of the source (the formula itself)
    Brace,    // } of a group or an argument
    Bracket,  // ] of \sqrt's index
    Right,    // \right of a \left
    Cell,     // & \\ or \end of an environment's cell
    Dollar,   // $ of a formula inside \text
    Count,
};

// A token that ends some list, found where the current list cannot end.
enum class Closing : quint8 { Brace, Ampersand, Newline, End, Right, Middle, Dollar };

// Why the last Cell list ended.
enum class CellEnd : quint8 { Ampersand, Newline, End };

bool isAsciiLetter(char16_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char16_t c) { return c >= '0' && c <= '9'; }

// Every character up to and including the ASCII blank counts as space, so control characters do
// too. From 0x21 to 0x7F nothing does, and above that Unicode's space property decides.
bool isSpace(char16_t c)
{
    if (c <= ' ')
        return true;
    return c >= 0x80 && QChar::isSpace(c);
}

// Nodes that only add spacing, switch style or colour, or mark a \middle are not atoms.
// parseMathFont uses this to tell its caller whether scripts may attach to the single node it
// places.
bool isAtom(const Node& node)
{
    switch (node.kind()) {
    case NodeKind::Space:
    case NodeKind::StyleChange:
    case NodeKind::ColorChange:
    case NodeKind::MiddleDelimiter:
        return false;
    default:
        return true;
    }
}

// fromRawData does not copy, so the text must stay alive for as long as the returned string is
// used.
QString fromStatic(std::u16string_view text)
{
    return QString::fromRawData(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

// The variant records which math alphabet mathAlphabet applied, so the layout draws the code point
// as given.
Node symbolNode(char32_t codePoint, AtomClass atomClass, FontVariant variant = FontVariant::Upright)
{
    Symbol symbol;
    symbol.codePoint = codePoint;
    symbol.atomClass = atomClass;
    symbol.variant = variant;
    return Node{std::move(symbol)};
}

// A Symbol carrying several characters as text, with no code point. parseMod uses it for its word.
Node wordNode(QString text, AtomClass atomClass)
{
    Symbol symbol;
    symbol.text = std::move(text);
    symbol.atomClass = atomClass;
    return Node{std::move(symbol)};
}

// Space amounts are in mu, the unit that parseHspace converts lengths into.
Node spaceNode(float mu) { return Node{Space{mu}}; }

// Collects the characters of a \text argument into runs.
struct TextBuilder {
    explicit TextBuilder(MathList& into) : content(into) {}

    MathList& content;
    QString run;
    TextFont runFont = TextFont::Upright;
    bool lastWasSpace = false;

    // A code point above the BMP is stored as a surrogate pair, so `run` stays valid UTF-16.
    void append(char32_t c, TextFont font)
    {
        // Only a non-empty run is flushed on a font change. An empty run just takes the new font.
        if (font != runFont && !run.isEmpty())
            flush();
        runFont = font;
        if (QChar::requiresSurrogates(c)) {
            run.append(QChar(QChar::highSurrogate(c)));
            run.append(QChar(QChar::lowSurrogate(c)));
        } else {
            run.append(QChar(char16_t(c)));
        }
        lastWasSpace = false;
    }
    // Like append, but for one UTF-16 unit that is already known to need no surrogate pair.
    void appendUnit(QChar c, TextFont font)
    {
        if (font != runFont && !run.isEmpty())
            flush();
        runFont = font;
        run.append(c);
        lastWasSpace = false;
    }
    // White space in the source: one blank for any run of it, as TeX reads it.
    void appendSpace(TextFont font)
    {
        // Consecutive source blanks collapse: "a   b" yields "a b". Only appendSpace sets the
        // flag, so a blank added through appendUnit does not swallow the source blank after it.
        if (lastWasSpace)
            return;
        appendUnit(QLatin1Char(' '), font);
        lastWasSpace = true;
    }
    // Flushing first keeps the pending run ahead of the node in `content`, so the source order
    // survives.
    void appendNode(Node node)
    {
        flush();
        content.push_back(std::move(node));
        lastWasSpace = false;
    }
    // The run is emptied but runFont is kept, so the next append in the same font does not flush
    // again.
    void flush()
    {
        if (run.isEmpty())
            return;
        content.push_back(Node{TextRun{std::move(run), runFont}});
        run = QString();
    }
};

// Each instance parses its source once through run(). All members describe the cursor's current
// place in that single pass.
class Parser {
public:
    explicit Parser(QStringView source) : m_source(source) {}

    // On failure the partially built list is dropped, so the caller gets an empty list alongside
    // the error, never a partial tree.
    ParseResult run()
    {
        MathList list = parseList(Closer::End, 0);
        if (m_error)
            return {MathList(), std::move(m_error)};
        return {std::move(list), std::nullopt};
    }

private:
    // Counts the lists being read; past maxNestingDepth the parse fails.
    struct DepthGuard {
        Parser& parser;
        bool ok;
        DepthGuard(Parser& p, qsizetype position) : parser(p), ok(++p.m_depth <= maxNestingDepth)
        {
            // The error is placed at the start of the list that went too deep. Callers test `ok`
            // and skip reading that list.
            if (!ok)
                p.fail(QStringLiteral("Formula nested too deeply (more than %1 levels)").arg(maxNestingDepth), position);
        }
        ~DepthGuard() { --parser.m_depth; }
    };

    // ---- Reading characters.

    bool atEnd() const { return m_pos >= m_source.size(); }
    // Returns 0 past the end, so callers that could meet a literal 0 test atEnd() themselves.
    char16_t peek() const { return atEnd() ? char16_t(0) : m_source[m_pos].unicode(); }

    // Stops on the newline without consuming it, so skipSpace then takes it as ordinary space.
    void skipComment()
    {
        while (!atEnd() && m_source[m_pos] != QLatin1Char('\n'))
            ++m_pos;
    }

    // Skips white space and comments.
    void skipSpace()
    {
        while (!atEnd()) {
            const char16_t c = m_source[m_pos].unicode();
            if (isSpace(c))
                ++m_pos;
            else if (c == '%')
                skipComment();
            else
                break;
        }
    }

    // The name of the command starting at `at` (a backslash): letters, or one
    // other character. `end` receives the position after it.
    QStringView commandNameAt(qsizetype at, qsizetype* end) const
    {
        // For "\alpha2" the name is "alpha" and `end` is at '2'. For "\," it is ",". A backslash
        // at the very end gives an empty name, with `end` one past the source.
        qsizetype i = at + 1;
        if (i >= m_source.size()) {
            *end = i;
            return {};
        }
        if (isAsciiLetter(m_source[i].unicode())) {
            while (i < m_source.size() && isAsciiLetter(m_source[i].unicode()))
                ++i;
        } else {
            // A name made of one non-letter keeps a whole surrogate pair, so a typed astral
            // character after a backslash forms one name.
            const bool pair = m_source[i].isHighSurrogate() && i + 1 < m_source.size() && m_source[i + 1].isLowSurrogate();
            i += pair ? 2 : 1;
        }
        *end = i;
        return m_source.sliced(at + 1, i - at - 1);
    }

    // Reads the command at the current position (a backslash); fails when the
    // source ends right after the backslash.
    QStringView readCommandName()
    {
        // The cursor moves past the name even when it is empty, so every call makes progress.
        const qsizetype at = m_pos;
        qsizetype end = 0;
        const QStringView name = commandNameAt(at, &end);
        m_pos = end;
        if (name.isEmpty())
            fail(QStringLiteral("Missing command name after \\"), at);
        return name;
    }

    // The known command at the current position, without reading it.
    const CommandInfo* peekCommand(qsizetype* end = nullptr) const
    {
        if (peek() != '\\')
            return nullptr;
        qsizetype after = 0;
        const QStringView name = commandNameAt(m_pos, &after);
        if (end)
            *end = after;
        return findCommand(name);
    }

    // Consumes one or two UTF-16 units. A surrogate without its partner becomes U+FFFD rather than
    // a broken code point.
    char32_t readCodePoint()
    {
        const QChar c = m_source[m_pos++];
        if (c.isHighSurrogate() && !atEnd() && m_source[m_pos].isLowSurrogate())
            return QChar::surrogateToUcs4(c, m_source[m_pos++]);
        if (c.isSurrogate())
            return 0xFFFD;
        return c.unicode();
    }

    // ---- Errors.

    void fail(const QString& message, qsizetype position)
    {
        if (!m_error)
            m_error = ParseError{message, int(position)};
    }

    // The script signs have no command name to show, so ^ and _ share one message.
    void missingArgument(QStringView command, qsizetype position)
    {
        if (command == u"^" || command == u"_")
            fail(QStringLiteral("Missing superscript or subscript argument"), position);
        else
            fail(QStringLiteral("Missing argument for \\%1").arg(command), position);
    }

    // The list that `closer` ends, opened at `openPosition`, was not closed.
    void missingCloser(Closer closer, qsizetype openPosition)
    {
        switch (closer) {
        case Closer::Brace:
            fail(QStringLiteral("Missing close brace"), openPosition);
            break;
        case Closer::Bracket:
            fail(QStringLiteral("Missing ] for \\sqrt"), openPosition);
            break;
        case Closer::Right:
            fail(QStringLiteral("Extra \\left or missing \\right"), openPosition);
            break;
        case Closer::Cell:
            fail(QStringLiteral("Missing \\end{%1}").arg(m_environments.isEmpty() ? QStringView() : m_environments.last()),
                 openPosition);
            break;
        case Closer::Dollar:
            fail(QStringLiteral("Missing closing $"), openPosition);
            break;
        case Closer::End:
        case Closer::Count:
            break;
        }
    }

    // A list ended by `closer` met a token that ends another kind of list.
    // When an enclosing list takes that token, this list is the one left
    // open; otherwise the token has nothing to close.
    void unexpectedClosing(Closing token, qsizetype position, Closer closer, qsizetype openPosition)
    {
        // First find which kind of list would take the token. For example, a } met inside a \sqrt
        // index while an enclosing brace group is open makes this ]-list the one left open,
        // reported at its [.
        Closer taker = Closer::Brace;
        switch (token) {
        case Closing::Brace: taker = Closer::Brace; break;
        case Closing::Ampersand:
        case Closing::Newline:
        case Closing::End: taker = Closer::Cell; break;
        case Closing::Right:
        case Closing::Middle: taker = Closer::Right; break;
        case Closing::Dollar: taker = Closer::Dollar; break;
        }
        // The formula's own list is never blamed. A } at top level with no brace open falls
        // through to "Extra close brace or missing open brace".
        if (m_open[size_t(taker)] > 0 && closer != Closer::End) {
            missingCloser(closer, openPosition);
            return;
        }
        switch (token) {
        case Closing::Brace:
            fail(QStringLiteral("Extra close brace or missing open brace"), position);
            break;
        case Closing::Ampersand:
            fail(QStringLiteral("Misplaced &"), position);
            break;
        case Closing::Newline:
            fail(QStringLiteral("Misplaced \\\\"), position);
            break;
        // Reads \end and its braced name to put the name in the message. If the braces are
        // missing, readRawArgument has already recorded its own error.
        case Closing::End: {
            readCommandName();
            QStringView name;
            if (readRawArgument(u"end", &name))
                fail(QStringLiteral("Extra \\end{%1}").arg(name), position);
            break;
        }
        case Closing::Right:
            fail(QStringLiteral("Extra \\right or missing \\left"), position);
            break;
        case Closing::Middle:
            fail(QStringLiteral("Extra \\middle or missing \\left"), position);
            break;
        case Closing::Dollar:
            fail(QStringLiteral("Misplaced $"), position);
            break;
        }
    }

    // ---- Lists.

    MathList parseList(Closer closer, qsizetype openPosition)
    {
        MathList list;
        DepthGuard guard(*this, m_pos);
        if (!guard.ok)
            return list;
        // Raised before reading and lowered after, so at any token m_open tells which kinds of
        // list enclose it.
        ++m_open[size_t(closer)];
        // Saved so that a FontSwitch command inside this list stops at the list's end, where the
        // variant is restored.
        const FontVariant variant = m_variant;
        // The index in `list` where an infix command stood, or -1 when there is none. infixKind
        // holds that command's param.
        qsizetype infixAt = -1;
        int infixKind = 0;

        while (!m_error) {
            skipSpace();
            const qsizetype position = m_pos;
            // Running out of source is an error for every list except the formula's own.
            if (atEnd()) {
                if (closer != Closer::End)
                    missingCloser(closer, openPosition);
                break;
            }
            const char16_t c = peek();
            if (c == '}') {
                if (closer == Closer::Brace) {
                    ++m_pos;
                    break;
                }
                unexpectedClosing(Closing::Brace, position, closer, openPosition);
                break;
            }
            // Outside an index, ']' is an ordinary character, read by parseItem below.
            if (c == ']' && closer == Closer::Bracket) {
                ++m_pos;
                break;
            }
            if (c == '&') {
                if (closer == Closer::Cell) {
                    ++m_pos;
                    endCell(CellEnd::Ampersand, position);
                    break;
                }
                unexpectedClosing(Closing::Ampersand, position, closer, openPosition);
                break;
            }
            if (c == '$') {
                if (closer == Closer::Dollar) {
                    ++m_pos;
                    break;
                }
                unexpectedClosing(Closing::Dollar, position, closer, openPosition);
                break;
            }
            if (c == '\\') {
                qsizetype end = 0;
                const CommandInfo* info = peekCommand(&end);
                const CommandKind kind = info ? info->kind : CommandKind::Ignored;
                // \right is only peeked at, so the list stops in front of it and parseLeft, which
                // opened this list, reads it with its delimiter.
                if (info && kind == CommandKind::Right) {
                    if (closer != Closer::Right)
                        unexpectedClosing(Closing::Right, position, closer, openPosition);
                    break;  // the caller reads \right and its delimiter
                }
                // \middle stays inside the \left ... \right body as a MiddleDelimiter node. If
                // readDelimiter fails, the error is already recorded and the loop stops.
                if (info && kind == CommandKind::Middle) {
                    if (closer != Closer::Right) {
                        unexpectedClosing(Closing::Middle, position, closer, openPosition);
                        break;
                    }
                    m_pos = end;
                    MiddleDelimiter middle;
                    if (readDelimiter(u"middle", &middle.delimiter))
                        list.push_back(Node{middle});
                    continue;
                }
                if (info && (kind == CommandKind::Newline || kind == CommandKind::End)) {
                    const bool newline = kind == CommandKind::Newline;
                    // In a cell, the cell-ending token is consumed here. After \end, only the
                    // command is read and its braced name is left for parseEnvironment. endCell
                    // records which token ended the cell.
                    if (closer == Closer::Cell) {
                        m_pos = end;
                        endCell(newline ? CellEnd::Newline : CellEnd::End, position);
                        break;
                    }
                    unexpectedClosing(newline ? Closing::Newline : Closing::End, position, closer, openPosition);
                    break;
                }
                // The nodes before the infix command become the numerator and the nodes after it
                // the denominator. A second infix command in the same list fails as ambiguous.
                if (info && kind == CommandKind::Infix) {
                    m_pos = end;
                    if (infixAt >= 0) {
                        fail(QStringLiteral("Ambiguous use of \\%1").arg(m_source.sliced(position + 1, end - position - 1)),
                             position);
                        break;
                    }
                    // The split point is the count of nodes read so far. For "a+b" followed by the
                    // command and then "c", infixAt is 3 and the list ends as [a, +, b, c].
                    infixAt = qsizetype(list.size());
                    infixKind = info->param;
                    continue;
                }
                // Hline commands are read only by readHlines at the start of a row. Anywhere
                // inside a list they fail.
                if (info && kind == CommandKind::Hline) {
                    fail(QStringLiteral("Misplaced \\hline"), position);
                    break;
                }
            }
            // Every other token, including an unknown command, is read as one item together with
            // any scripts that follow it.
            parseAtomAndScripts(list);
            if (!m_error && m_pos == position)
                fail(QStringLiteral("Unexpected character"), position);  // never reached: every item reads something
        }

        // Lowered and restored on every exit, error or not, so the enclosing list's checks see the
        // right counts. An early return from the depth guard skipped the raise, so it is balanced
        // too.
        --m_open[size_t(closer)];
        m_variant = variant;
        // With the example above, [a, +, b, c] split at 3 becomes one Fraction with numerator a+b
        // and denominator c.
        if (infixAt >= 0 && !m_error)
            list = makeInfixFraction(std::move(list), size_t(infixAt), infixKind);
        return list;
    }

    // Kept in members because parseList returns only the list. parseEnvironment reads both right
    // after the cell returns.
    void endCell(CellEnd end, qsizetype position)
    {
        m_cellEnd = end;
        m_cellEndPosition = position;
    }

    // `kind` is the infix command's param: 0 draws a bar, any other value draws none, and 2 adds
    // parentheses. The nodes are moved out, and `list` is discarded afterwards.
    static MathList makeInfixFraction(MathList list, size_t at, int kind)
    {
        Fraction fraction;
        fraction.numerator.reserve(at);
        for (size_t i = 0; i < at; ++i)
            fraction.numerator.push_back(std::move(list[i]));
        for (size_t i = at; i < list.size(); ++i)
            fraction.denominator.push_back(std::move(list[i]));
        fraction.hasBar = kind == 0;
        if (kind == 2) {
            fraction.left = '(';
            fraction.right = ')';
        }
        MathList result;
        result.push_back(Node{std::move(fraction)});
        return result;
    }

    // ---- Atoms and their scripts.

    // Whether the current token attaches a script (or limits) to the atom before it.
    bool atScriptToken() const
    {
        const char16_t c = peek();
        if (c == '^' || c == '_' || c == '\'')
            return true;
        const CommandInfo* info = peekCommand();
        return info && (info->kind == CommandKind::LimitsControl || info->kind == CommandKind::Degree);
    }

    // The nucleus is taken only when parseItem reports an atom and actually appended a node. After
    // a space, a colour change or a spaced relation, the scripts get an empty nucleus.
    void parseAtomAndScripts(MathList& list)
    {
        const size_t before = list.size();
        bool atom = false;
        if (!atScriptToken())
            atom = parseItem(list);
        if (m_error)
            return;
        parseScripts(list, atom && list.size() > before);
    }

    // Reads ^, _, primes, \degree, \limits and \nolimits after an atom (the
    // last node of `list` when `hasNucleus`) and wraps it in a Scripts node.
    void parseScripts(MathList& list, bool hasNucleus)
    {
        // Both stay empty optionals until a script appears, so a bare atom adds no Scripts node,
        // while "x^{}" gives an empty superscript list.
        std::optional<MathList> sub;
        std::optional<MathList> sup;
        bool supOpen = true;     // no explicit superscript yet
        bool afterPrime = false; // the last token was a prime (an explicit ^ may still follow)
        // Primes may be followed by one explicit ^, whose content joins their list, as in f'^2.
        // After an explicit ^ or \degree, neither a prime nor another ^ is allowed. f'_1' fails
        // because the subscript cleared afterPrime while a superscript already exists.
        auto superscriptAllowed = [&] { return supOpen && (!sup || afterPrime); };

        while (!m_error) {
            skipSpace();
            const qsizetype position = m_pos;
            const char16_t c = peek();
            if (c == '^') {
                ++m_pos;
                if (!superscriptAllowed()) {
                    fail(QStringLiteral("Double superscript"), position);
                    return;
                }
                // The argument's nodes are appended, not nested, so f'^2 gives the superscript
                // list [′, 2].
                MathList script = parseArgument(u"^");
                if (!sup)
                    sup.emplace();
                for (Node& node : script)
                    sup->push_back(std::move(node));
                supOpen = false;
                afterPrime = false;
            } else if (c == '_') {
                ++m_pos;
                // A second _ in the same run of scripts fails, even when primes or a ^ come
                // between the two.
                if (sub) {
                    fail(QStringLiteral("Double subscript"), position);
                    return;
                }
                sub = parseArgument(u"_");
                afterPrime = false;
            } else if (c == '\'') {
                ++m_pos;
                if (!superscriptAllowed()) {
                    fail(QStringLiteral("Double superscript"), position);
                    return;
                }
                if (!sup)
                    sup.emplace();
                // Two, three or four primes in a row are one character, as
                // unicode-math reads f''.
                Symbol* last = afterPrime && !sup->empty() ? sup->back().get<Symbol>() : nullptr;
                if (last && last->codePoint == primeCodePoint)
                    last->codePoint = 0x2033;
                else if (last && last->codePoint == 0x2033)
                    last->codePoint = 0x2034;
                else if (last && last->codePoint == 0x2034)
                    last->codePoint = 0x2057;
                else
                    sup->push_back(symbolNode(primeCodePoint, AtomClass::Ord));
                afterPrime = true;
            } else if (c == '\\') {
                qsizetype end = 0;
                const CommandInfo* info = peekCommand(&end);
                if (info && info->kind == CommandKind::LimitsControl) {
                    m_pos = end;
                    // Limit controls apply only when the atom just read is an Operator. The
                    // operator is still the last node of `list`, because the Scripts wrapping
                    // happens after this loop.
                    Operator* op = hasNucleus ? list.back().get<Operator>() : nullptr;
                    if (!op) {
                        fail(QStringLiteral("Limit controls must follow a math operator"), position);
                        return;
                    }
                    // The param is cast directly to LimitsMode. A later control in the same run
                    // overrides an earlier one.
                    op->limits = LimitsMode(info->param);
                    afterPrime = false;
                } else if (info && info->kind == CommandKind::Degree) {
                    m_pos = end;
                    if (!superscriptAllowed()) {
                        fail(QStringLiteral("Double superscript"), position);
                        return;
                    }
                    if (!sup)
                        sup.emplace();
                    // \degree counts as an explicit superscript: its ring goes into the
                    // superscript list as a Bin atom and closes that list for further ^ or primes.
                    sup->push_back(symbolNode(ringCodePoint, AtomClass::Bin));
                    supOpen = false;
                    afterPrime = false;
                } else {
                    break;
                }
            } else {
                break;
            }
        }
        // With no scripts, the atom stays in `list` exactly as parseItem left it.
        if (m_error || (!sub && !sup))
            return;
        Scripts scripts;
        // The nucleus is moved out of `list`, and the Scripts node takes its place at the end,
        // keeping the order.
        if (hasNucleus) {
            scripts.nucleus.push_back(std::move(list.back()));
            list.pop_back();
        }
        scripts.sub = std::move(sub);
        scripts.sup = std::move(sup);
        list.push_back(Node{std::move(scripts)});
    }

    // A required argument: a group's list, or one item (a character or a
    // command with its own arguments) as a list of its own.
    MathList parseArgument(QStringView command)
    {
        // A group's braces are consumed and its whole list is returned. A single item is read by
        // parseItem one depth level deeper.
        skipSpace();
        const qsizetype position = m_pos;
        if (atEnd()) {
            missingArgument(command, position);
            return {};
        }
        const char16_t c = peek();
        if (c == '{') {
            ++m_pos;
            return parseList(Closer::Brace, position);
        }
        // These tokens cannot start an argument, so "x^}" reports a missing argument at the }
        // instead of reading the brace. ']' counts only while some \sqrt index is open, since
        // elsewhere it is an ordinary character.
        bool missing = c == '}' || c == '&' || c == '$' || c == '^' || c == '_'
            || (c == ']' && m_open[size_t(Closer::Bracket)] > 0);
        if (c == '\\') {
            // Commands that end lists or attach scripts cannot be arguments either, so "\frac"
            // followed by one of them reports the missing argument.
            if (const CommandInfo* info = peekCommand()) {
                switch (info->kind) {
                case CommandKind::Right:
                case CommandKind::Middle:
                case CommandKind::End:
                case CommandKind::Newline:
                case CommandKind::Infix:
                case CommandKind::Hline:
                case CommandKind::LimitsControl:
                case CommandKind::Degree:
                    missing = true;
                    break;
                default:
                    break;
                }
            }
        }
        if (missing) {
            missingArgument(command, position);
            return {};
        }
        // One item may give several nodes, as a spaced relation gives three, or none at all, as a
        // font switch or an ignored command does.
        MathList list;
        DepthGuard guard(*this, position);
        if (guard.ok)
            parseItem(list);
        return list;
    }

    // One item at the current position (not a script token); appends its
    // nodes to `list`. Returns whether the last node appended is an atom that
    // scripts may attach to.
    bool parseItem(MathList& list)
    {
        const qsizetype position = m_pos;
        const char16_t c = peek();
        // Letters and digits go through the current math alphabet, '{' makes a Group, and other
        // ASCII is mapped, rejected or dropped. A non-ASCII character that the command table knows
        // reads as that command; any other becomes a plain Ord symbol.
        if (c == '\\')
            return parseCommand(list);
        if (isAsciiLetter(c) || isDigit(c)) {
            ++m_pos;
            FontVariant applied = FontVariant::Upright;
            // mathAlphabet reports through `applied` the variant it used, and that variant is
            // stored on the Symbol.
            const char32_t codePoint = mathAlphabet(c, m_variant, &applied);
            list.push_back(symbolNode(codePoint, AtomClass::Ord, applied));
            return true;
        }
        if (c < 0x80) {
            // The character is consumed before the switch, so each error still points at it
            // through `position`.
            ++m_pos;
            switch (c) {
            case '{': {
                Group group;
                group.body = parseList(Closer::Brace, position);
                list.push_back(Node{std::move(group)});
                return true;
            }
            // ~ is a 6 mu space, not an atom, so a script after it gets no nucleus.
            case '~':
                list.push_back(spaceNode(6));
                return false;
            case '\'':
                list.push_back(symbolNode(primeCodePoint, AtomClass::Ord));
                return true;
            case '}':
                fail(QStringLiteral("Extra close brace or missing open brace"), position);
                return false;
            case '&':
                fail(QStringLiteral("Misplaced &"), position);
                return false;
            case '$':
                fail(QStringLiteral("Misplaced $"), position);
                return false;
            case '#':
                fail(QStringLiteral("Misplaced #"), position);
                return false;
            case '^':
            case '_':
                fail(QStringLiteral("Missing superscript or subscript argument"), position);
                return false;
            default:
                break;
            }
            // An ASCII character with no math meaning, where asciiMathCharacter gives null, is
            // consumed and yields no node.
            if (const CommandInfo* info = asciiMathCharacter(c)) {
                list.push_back(symbolNode(info->codePoint, info->atomClass));
                return true;
            }
            return false;  // a control character: nothing
        }
        const char32_t codePoint = readCodePoint();
        // A typed character known to the command table takes that command's path, so a typed big
        // operator gets its limits mode like its named form.
        if (const CommandInfo* info = commandForCharacter(codePoint))
            return appendSymbolCommand(list, *info);
        list.push_back(symbolNode(codePoint, AtomClass::Ord));
        return true;
    }

    // Symbols, letters and big operators, whether named or typed.
    bool appendSymbolCommand(MathList& list, const CommandInfo& info)
    {
        // Only a Letter with param 1 turns the Normal variant into Italic before mapping. Any
        // other variant, including an explicit upright one, is left as it is.
        switch (info.kind) {
        case CommandKind::Letter: {
            FontVariant variant = m_variant;
            if (info.param == 1 && variant == FontVariant::Normal)
                variant = FontVariant::Italic;
            FontVariant applied = FontVariant::Upright;
            const char32_t codePoint = mathAlphabet(info.codePoint, variant, &applied);
            list.push_back(symbolNode(codePoint, AtomClass::Ord, applied));
            return true;
        }
        case CommandKind::BigOperator: {
            Operator op;
            op.codePoint = info.codePoint;
            op.limits = LimitsMode(info.param);
            list.push_back(Node{std::move(op)});
            return true;
        }
        // Symbols and text symbols. Those without the text-escape flag become a Symbol with the
        // command's code point and class.
        default:
            if (info.codePoint == 0x005F && (info.flags & IsTextEscape)) {
                // LaTeX draws \_ with the text font's underscore, in math too.
                Text text;
                text.content.push_back(Node{TextRun{QStringLiteral("_"), TextFont::Upright}});
                list.push_back(Node{std::move(text)});
                return true;
            }
            list.push_back(symbolNode(info.codePoint, info.atomClass));
            return true;
        }
    }

    bool parseCommand(MathList& list)
    {
        // Reads the name, looks it up and dispatches on its kind. Each branch returns whether it
        // appended an atom that scripts may attach to. Spaces, styles, colour changes, font
        // switches and spaced relations return false.
        const qsizetype position = m_pos;
        const QStringView name = readCommandName();
        if (m_error)
            return false;
        const CommandInfo* info = findCommand(name);
        if (!info) {
            fail(QStringLiteral("Unknown command \\%1").arg(name), position);
            return false;
        }
        switch (info->kind) {
        case CommandKind::Symbol:
        case CommandKind::Letter:
        case CommandKind::BigOperator:
        case CommandKind::TextSymbol:
            return appendSymbolCommand(list, *info);
        case CommandKind::FunctionName: {
            Operator op;
            op.name = fromStatic(info->text);
            op.limits = LimitsMode(info->param);
            list.push_back(Node{std::move(op)});
            return true;
        }
        case CommandKind::Accent: {
            Accent accent;
            accent.mark = info->codePoint;
            accent.stretchy = info->param & AccentStretchy;
            accent.under = info->param & AccentUnder;
            accent.base = parseArgument(name);
            list.push_back(Node{std::move(accent)});
            return true;
        }
        // The relation is padded by 5 mu on each side. Returning false means a following ^ starts
        // a Scripts node with an empty nucleus instead of scripting the relation.
        case CommandKind::SpacedRelation:
            list.push_back(spaceNode(5));
            list.push_back(symbolNode(info->codePoint, AtomClass::Rel));
            list.push_back(spaceNode(5));
            return false;
        case CommandKind::Dots:
            list.push_back(symbolNode(dotsFor(info->param), AtomClass::Inner));
            return true;
        case CommandKind::Space:
            list.push_back(spaceNode(info->param));
            return false;
        case CommandKind::Fraction:
            return parseFraction(list, name, info->param);
        case CommandKind::Sqrt:
            return parseSqrt(list, name);
        case CommandKind::Left:
            return parseLeft(list, position);
        case CommandKind::BigDelimiter: {
            FixedDelimiter delimiter;
            delimiter.size = quint8(info->param);
            delimiter.atomClass = info->atomClass;
            if (!readDelimiter(name, &delimiter.delimiter))
                return false;
            list.push_back(Node{delimiter});
            return true;
        }
        case CommandKind::Line: {
            Line line;
            line.under = info->param == 1;
            line.base = parseArgument(name);
            list.push_back(Node{std::move(line)});
            return true;
        }
        case CommandKind::Brace:
            return parseBrace(list, name, info->param == 1);
        case CommandKind::Stack:
            return parseStack(list, name, info->param);
        case CommandKind::Boxed: {
            Boxed boxed;
            boxed.body = parseArgument(name);
            list.push_back(Node{std::move(boxed)});
            return true;
        }
        case CommandKind::Cancel: {
            Cancel cancel;
            cancel.kind = CancelKind(info->param);
            cancel.body = parseArgument(name);
            list.push_back(Node{std::move(cancel)});
            return true;
        }
        case CommandKind::Phantom: {
            Phantom phantom;
            phantom.keepWidth = info->param != 2;
            phantom.keepHeight = info->param != 1;
            phantom.body = parseArgument(name);
            list.push_back(Node{std::move(phantom)});
            return true;
        }
        case CommandKind::Text:
            return parseText(list, name, info->param);
        case CommandKind::MathFont:
            return parseMathFont(list, name, FontVariant(info->param));
        // The switch lasts until the enclosing list ends, where parseList restores the saved
        // variant.
        case CommandKind::FontSwitch:
            m_variant = FontVariant(info->param);
            return false;
        case CommandKind::OperatorName:
            return parseOperatorName(list, name, position);
        case CommandKind::ClassGroup: {
            Group group;
            group.atomClass = info->atomClass;
            group.body = parseArgument(name);
            list.push_back(Node{std::move(group)});
            return true;
        }
        // A ColorChange has no argument and colours what follows in the same list. It returns
        // false because it is not an atom.
        case CommandKind::Color: {
            ColorChange change;
            if (!readColor(name, &change.color))
                return false;
            list.push_back(Node{change});
            return false;
        }
        // The colour comes before the argument. If the colour fails, the argument is never read.
        case CommandKind::TextColor: {
            Color color;
            if (!readColor(name, &color.color))
                return false;
            color.body = parseArgument(name);
            list.push_back(Node{std::move(color)});
            return true;
        }
        case CommandKind::Hspace:
            return parseHspace(list, name);
        case CommandKind::Style:
            list.push_back(Node{StyleChange{MathStyle(info->param)}});
            return false;
        case CommandKind::Not:
            return parseNot(list, position);
        case CommandKind::Begin:
            return parseEnvironment(list, position);
        case CommandKind::Mod:
            return parseMod(list, name, info->param);
        // Known but meaningless here: consumed with no node.
        case CommandKind::Ignored:
            return false;
        case CommandKind::Infix:
        case CommandKind::Right:
        case CommandKind::Middle:
        case CommandKind::End:
        case CommandKind::Newline:
        case CommandKind::Hline:
        case CommandKind::LimitsControl:
        case CommandKind::Degree:
            // Read by the list or the scripts; here only where no list can end.
            fail(QStringLiteral("Misplaced \\%1").arg(name), position);
            return false;
        }
        return false;
    }

    // \dots: centred between binary operators and relations, low otherwise.
    char32_t dotsFor(int kind)
    {
        // Param 1 and param 2 give fixed forms. Otherwise the next token is peeked at, not
        // consumed: a Bin or Rel after the dots gives the centred U+22EF, and anything else,
        // including an unclassified character, gives the low U+2026.
        if (kind == 1)
            return 0x22EF;
        if (kind == 2)
            return 0x2026;
        skipSpace();
        const char16_t c = peek();
        AtomClass next = AtomClass::Ord;
        if (c == '\\') {
            const CommandInfo* info = peekCommand();
            if (info && info->kind == CommandKind::Symbol)
                next = info->atomClass;
        } else if (const CommandInfo* info = asciiMathCharacter(c)) {
            next = info->atomClass;
        }
        return next == AtomClass::Bin || next == AtomClass::Rel ? 0x22EF : 0x2026;
    }

    bool parseFraction(MathList& list, QStringView name, int flags)
    {
        // Stops after a failed numerator. The FractionBinom bit gives parentheses and no bar, and
        // the display and text bits force the fraction's style, with display taking precedence.
        Fraction fraction;
        fraction.numerator = parseArgument(name);
        if (m_error)
            return false;
        fraction.denominator = parseArgument(name);
        if (flags & FractionBinom) {
            fraction.hasBar = false;
            fraction.left = '(';
            fraction.right = ')';
        }
        if (flags & FractionDisplay)
            fraction.style = MathStyle::Display;
        else if (flags & FractionText)
            fraction.style = MathStyle::Text;
        list.push_back(Node{std::move(fraction)});
        return true;
    }

    bool parseSqrt(MathList& list, QStringView name)
    {
        // The optional index is a full list that ends at ], read before the radicand. While it is
        // open, m_open makes ] unusable as an argument.
        Radical radical;
        skipSpace();
        if (peek() == '[') {
            const qsizetype open = m_pos++;
            radical.index = parseList(Closer::Bracket, open);
            if (m_error)
                return false;
        }
        radical.radicand = parseArgument(name);
        list.push_back(Node{std::move(radical)});
        return true;
    }

    // The delimiter after \left, \right, \middle or \big.
    bool readDelimiter(QStringView command, char32_t* delimiter)
    {
        // Accepts a command with the IsDelimiter flag, an ASCII character that
        // delimiterForCharacter maps, or a typed non-ASCII character whose command is a delimiter.
        // A rejected non-ASCII character is still consumed, but the error points at where it
        // starts.
        skipSpace();
        const qsizetype position = m_pos;
        const char16_t c = peek();
        bool ok = false;
        if (c == '\\') {
            qsizetype end = 0;
            const CommandInfo* info = peekCommand(&end);
            if (info && (info->flags & IsDelimiter)) {
                *delimiter = info->codePoint;
                m_pos = end;
                ok = true;
            }
        } else if (c != 0 && c < 0x80) {
            ok = delimiterForCharacter(c, delimiter);
            if (ok)
                ++m_pos;
        } else if (c != 0) {
            const char32_t codePoint = readCodePoint();
            const CommandInfo* info = commandForCharacter(codePoint);
            ok = info && (info->flags & IsDelimiter);
            if (ok)
                *delimiter = info->codePoint;
        }
        // At the end of the source peek gives 0 and no branch reads anything, so this reports the
        // missing delimiter.
        if (!ok)
            fail(QStringLiteral("Missing or unrecognized delimiter for \\%1").arg(command), position);
        return ok;
    }

    bool parseLeft(MathList& list, qsizetype position)
    {
        // `position` is that of \left, so a missing \right is reported there. The body stops in
        // front of \right, which readCommandName then consumes before its delimiter is read.
        Delimited delimited;
        if (!readDelimiter(u"left", &delimited.left))
            return false;
        delimited.body = parseList(Closer::Right, position);
        if (m_error)
            return false;
        readCommandName();  // \right, where the list stopped
        if (!readDelimiter(u"right", &delimited.right))
            return false;
        list.push_back(Node{std::move(delimited)});
        return true;
    }

    bool parseBrace(MathList& list, QStringView name, bool under)
    {
        // The brace is U+23DE above or U+23DF below. The label is read only after the matching
        // sign (^ over, _ under). The other sign is left for parseScripts, which attaches it to
        // the whole Brace node as an ordinary script.
        Brace brace;
        brace.under = under;
        brace.brace = under ? 0x23DF : 0x23DE;
        brace.base = parseArgument(name);
        if (m_error)
            return false;
        skipSpace();
        if (peek() == (under ? '_' : '^')) {
            ++m_pos;
            brace.label = parseArgument(under ? u"_" : u"^");
        }
        list.push_back(Node{std::move(brace)});
        return true;
    }

    bool parseStack(MathList& list, QStringView name, int kind)
    {
        // The annotation comes first, then the base. Kind 1 places the annotation under. Kind 2 is
        // always a relation; otherwise a base of exactly one Rel or Bin symbol passes its class
        // on, so a stacked relation keeps relation spacing.
        Stack stack;
        stack.under = kind == 1;
        stack.annotation = parseArgument(name);
        if (m_error)
            return false;
        stack.base = parseArgument(name);
        if (kind == 2) {
            stack.atomClass = AtomClass::Rel;
        } else if (stack.base.size() == 1) {
            if (const Symbol* symbol = stack.base.front().get<Symbol>())
                if (symbol->atomClass == AtomClass::Rel || symbol->atomClass == AtomClass::Bin)
                    stack.atomClass = symbol->atomClass;
        }
        list.push_back(Node{std::move(stack)});
        return true;
    }

    // \mathrm{...} and friends: one node comes in place; several make a group.
    bool parseMathFont(MathList& list, QStringView name, FontVariant variant)
    {
        // The variant applies only while the argument is read and is then restored. A one-node
        // result is placed bare, so scripts attach to that node itself; several nodes become one
        // Group.
        const FontVariant saved = m_variant;
        m_variant = variant;
        MathList body = parseArgument(name);
        m_variant = saved;
        if (m_error)
            return false;
        if (body.size() == 1) {
            // A single non-atom, such as a space, is placed but reported as not an atom.
            const bool atom = isAtom(body.front());
            list.push_back(std::move(body.front()));
            return atom;
        }
        Group group;
        group.body = std::move(body);
        list.push_back(Node{std::move(group)});
        return true;
    }

    bool parseOperatorName(MathList& list, QStringView name, qsizetype position)
    {
        // The star must follow the name directly, with no space in between. A starred name keeps
        // the default limits mode; a plain one never takes limits.
        const bool star = peek() == '*';
        if (star)
            ++m_pos;
        const FontVariant saved = m_variant;
        m_variant = FontVariant::Upright;
        MathList body = parseArgument(name);
        m_variant = saved;
        if (m_error)
            return false;
        Operator op;
        op.limits = star ? LimitsMode::Default : LimitsMode::NoLimits;
        // Each Symbol adds its text or its code point, and each Space adds a thin space, U+2009.
        // Any other node ends the parse, since the operator is a flat name.
        for (const Node& node : body) {
            if (const Symbol* symbol = node.get<Symbol>()) {
                if (!symbol->text.isEmpty())
                    op.name += symbol->text;
                else
                    op.name += QString::fromUcs4(&symbol->codePoint, 1);
            } else if (node.get<Space>()) {
                op.name += QChar(0x2009);
            } else {
                fail(QStringLiteral("Only letters and symbols are allowed in \\operatorname"), position);
                return false;
            }
        }
        // An empty name, as from "{}", counts as a missing argument.
        if (op.name.isEmpty()) {
            missingArgument(name, position);
            return false;
        }
        list.push_back(Node{std::move(op)});
        return true;
    }

    bool parseNot(MathList& list, qsizetype position)
    {
        MathList operand = parseArgument(u"not");
        if (m_error)
            return false;
        // The operand must be exactly one Symbol with a code point, so word symbols, which carry
        // text instead, are refused.
        Symbol* symbol = operand.size() == 1 ? operand.front().get<Symbol>() : nullptr;
        if (!symbol || symbol->codePoint == 0) {
            fail(QStringLiteral("\\not must be followed by a symbol"), position);
            return false;
        }
        // If negationOf knows a precomposed negated character, the code point is replaced.
        // Otherwise the symbol is kept and marked negated.
        if (const char32_t negated = negationOf(symbol->codePoint))
            symbol->codePoint = negated;
        else
            symbol->negated = true;
        list.push_back(std::move(operand.front()));
        return true;
    }

    bool parseMod(MathList& list, QStringView name, int kind)
    {
        static const QString mod = QStringLiteral("mod");
        // Kind 0 is a binary word with 1 mu more on each side and takes no argument. Kinds 1 to 3
        // put 18 mu before, kinds 2 and 3 add parentheses, and kind 3 leaves out the word. Kind 2
        // with argument n gives space, (, mod, 6 mu, {n}, ).
        if (kind == 0) {
            // amsmath's \bmod: a binary "mod" with 1mu more on both sides.
            list.push_back(spaceNode(1));
            list.push_back(wordNode(mod, AtomClass::Bin));
            list.push_back(spaceNode(1));
            return true;
        }
        Group argument;
        argument.body = parseArgument(name);
        if (m_error)
            return false;
        list.push_back(spaceNode(18));
        if (kind >= 2)
            list.push_back(symbolNode('(', AtomClass::Open));
        if (kind != 3) {
            list.push_back(wordNode(mod, AtomClass::Ord));
            list.push_back(spaceNode(6));
        }
        list.push_back(Node{std::move(argument)});
        if (kind >= 2)
            list.push_back(symbolNode(')', AtomClass::Close));
        return true;
    }

    // ---- Raw arguments: colours, lengths, environment names.

    // {text} read as characters, not as math; nested braces are kept.
    bool readRawArgument(QStringView command, QStringView* text, qsizetype* textPosition = nullptr)
    {
        // Returns the trimmed text between the braces, with nested braces counted. A backslash
        // skips the next character, so an escaped brace neither opens nor closes. "{ red }" gives
        // "red", with textPosition at the character after {.
        skipSpace();
        const qsizetype open = m_pos;
        if (peek() != '{') {
            missingArgument(command, open);
            return false;
        }
        ++m_pos;
        int depth = 0;
        while (!atEnd()) {
            const char16_t c = m_source[m_pos].unicode();
            if (c == '{') {
                ++depth;
            } else if (c == '}') {
                if (depth == 0) {
                    *text = m_source.sliced(open + 1, m_pos - open - 1).trimmed();
                    if (textPosition)
                        *textPosition = open + 1;
                    ++m_pos;
                    return true;
                }
                --depth;
            } else if (c == '\\' && m_pos + 1 < m_source.size()) {
                ++m_pos;  // an escaped brace does not count
            }
            ++m_pos;
        }
        // Running off the end of the source reports the missing brace at the opening {.
        fail(QStringLiteral("Missing close brace"), open);
        return false;
    }

    // \color[model]{spec}: named colours (CSS and SVG names), #RRGGBB,
    // [HTML]{RRGGBB}, [rgb]{r,g,b} in 0..1, [RGB]{r,g,b} in 0..255, [gray]{g}.
    bool readColor(QStringView command, QRgb* color)
    {
        skipSpace();
        QStringView model;
        // The model is the trimmed text between [ and the first ] after it. An empty spec model
        // and "named" both read the spec as a colour name.
        if (peek() == '[') {
            const qsizetype open = m_pos;
            const qsizetype close = m_source.indexOf(QLatin1Char(']'), open);
            if (close < 0) {
                fail(QStringLiteral("Missing ] for \\%1").arg(command), open);
                return false;
            }
            model = m_source.sliced(open + 1, close - open - 1).trimmed();
            m_pos = close + 1;
        }
        QStringView spec;
        qsizetype specPosition = 0;
        if (!readRawArgument(command, &spec, &specPosition))
            return false;
        QColor parsed;
        if (model.isEmpty() || model == u"named") {
            // QColor::fromString accepts names and #-prefixed hex forms. An unknown name leaves
            // `parsed` invalid, which is reported below.
            parsed = QColor::fromString(spec);
        } else if (model == u"HTML") {
            bool ok = false;
            // Exactly six hex digits are required, and alpha is forced opaque, so "FF8000" gives
            // opaque orange.
            const uint value = spec.toUInt(&ok, 16);
            if (ok && spec.size() == 6)
                parsed = QColor::fromRgb(QRgb(0xFF000000u | value));
        } else if (model == u"rgb" || model == u"RGB" || model == u"gray") {
            // RGB parts are divided by 255: "[RGB]{255,128,0}" gives 1.0, about 0.502 and 0. Too
            // many or too few parts, a non-number, or a part outside 0..1 leaves `parsed` invalid.
            const bool bytes = model == u"RGB";
            const int count = model == u"gray" ? 1 : 3;
            std::array<double, 3> parts{};
            int found = 0;
            bool ok = true;
            for (QStringView part : spec.tokenize(QLatin1Char(','))) {
                if (found >= count) {
                    ok = false;
                    break;
                }
                bool partOk = false;
                parts[size_t(found++)] = part.trimmed().toDouble(&partOk) / (bytes ? 255.0 : 1.0);
                ok = ok && partOk;
            }
            ok = ok && found == count;
            // For gray the two unused parts stay 0 and pass this check.
            for (double& part : parts)
                ok = ok && part >= 0 && part <= 1;
            if (ok)
                parsed = count == 1 ? QColor::fromRgbF(float(parts[0]), float(parts[0]), float(parts[0]))
                                    : QColor::fromRgbF(float(parts[0]), float(parts[1]), float(parts[2]));
        } else {
            // Any other model fails at the spec's position.
            fail(QStringLiteral("Unknown color model '%1'").arg(model), specPosition);
            return false;
        }
        if (!parsed.isValid()) {
            fail(QStringLiteral("Unknown color '%1'").arg(spec), specPosition);
            return false;
        }
        *color = parsed.rgba();
        return true;
    }

    bool parseHspace(MathList& list, QStringView name)
    {
        // The optional star is accepted and has no effect.
        if (peek() == '*')
            ++m_pos;
        QStringView spec;
        qsizetype position = 0;
        if (!readRawArgument(name, &spec, &position))
            return false;
        // The number is the leading run of digits, dots and signs, and the trimmed rest must be a
        // unit. For "2em" that is 2 × 18 = 36 mu; "-3 mu" gives -3 mu. The result is clamped to
        // ±1000 mu. A space is not an atom, so the function returns false.
        qsizetype numberEnd = 0;
        while (numberEnd < spec.size()
               && (isDigit(spec[numberEnd].unicode()) || spec[numberEnd] == QLatin1Char('.')
                   || spec[numberEnd] == QLatin1Char('-') || spec[numberEnd] == QLatin1Char('+')))
            ++numberEnd;
        bool ok = false;
        const double amount = spec.first(numberEnd).toDouble(&ok);
        if (!ok || !std::isfinite(amount)) {
            fail(QStringLiteral("Missing number in \\%1").arg(name), position);
            return false;
        }
        const QStringView unit = spec.sliced(numberEnd).trimmed();
        struct Unit {
            const char16_t* name;
            double mu;
        };
        static constexpr Unit units[] = {{u"em", 18},  {u"ex", 7.74},  {u"mu", 1},     {u"pt", 1.8},
                                         {u"bp", 1.8}, {u"pc", 21.6}, {u"mm", 5.12}, {u"cm", 51.2},
                                         {u"in", 130.1}};
        for (const Unit& candidate : units) {
            if (unit == QStringView(candidate.name)) {
                list.push_back(spaceNode(float(std::clamp(amount * candidate.mu, -1000.0, 1000.0))));
                return false;
            }
        }
        fail(QStringLiteral("Illegal unit of measure in \\%1").arg(name), position);
        return false;
    }

    // ---- Environments.

    int readHlines()
    {
        // Counts consecutive Hline commands, with space between them allowed. Callers cap the
        // count at 255 when they store it per row boundary.
        int count = 0;
        while (!m_error) {
            skipSpace();
            qsizetype end = 0;
            const CommandInfo* info = peekCommand(&end);
            if (!info || info->kind != CommandKind::Hline)
                break;
            m_pos = end;
            ++count;
        }
        return count;
    }

    // \\[4pt]: the extra row space is ignored; a bracket that does not hold a
    // length belongs to the next row.
    void skipRowSpacing()
    {
        // Looks only at the 24 characters from [ for the ]. The inside must be an optional sign,
        // digits or dots, then exactly two letters: "\\[4pt]" is skipped, but "\\[x]" is kept as
        // the start of the next row's first cell. The cursor moves only when the bracket is
        // accepted.
        qsizetype i = m_pos;
        while (i < m_source.size() && isSpace(m_source[i].unicode()))
            ++i;
        if (i >= m_source.size() || m_source[i] != QLatin1Char('['))
            return;
        // A length is short: looking no further keeps rows of "\\[" linear.
        const qsizetype close = m_source.first(std::min(m_source.size(), i + 24)).indexOf(QLatin1Char(']'), i);
        if (close < 0)
            return;
        const QStringView inside = m_source.sliced(i + 1, close - i - 1).trimmed();
        qsizetype k = 0;
        if (k < inside.size() && (inside[k] == QLatin1Char('-') || inside[k] == QLatin1Char('+')))
            ++k;
        const qsizetype digits = k;
        while (k < inside.size() && (isDigit(inside[k].unicode()) || inside[k] == QLatin1Char('.')))
            ++k;
        // With no digits the bracket is not a length, so it is kept as content.
        if (k == digits)
            return;
        const QStringView unit = inside.sliced(k).trimmed();
        if (unit.size() != 2 || !isAsciiLetter(unit[0].unicode()) || !isAsciiLetter(unit[1].unicode()))
            return;
        m_pos = close + 1;
    }

    bool readColumnSpec(Array& array, QStringView spec, qsizetype position)
    {
        // columnRules has one entry per column boundary: index 0 lies before the first column, and
        // each letter adds the boundary after its column. '|' counts rules at the latest boundary,
        // capped at 255. So "|c|c" gives two Center columns and columnRules [1, 1, 0]. Spaces are
        // ignored.
        array.columnRules.assign(1, 0);
        for (qsizetype i = 0; i < spec.size(); ++i) {
            const char16_t c = spec[i].unicode();
            switch (c) {
            case 'l': array.columns.push_back(ColumnAlign::Left); array.columnRules.push_back(0); break;
            case 'c': array.columns.push_back(ColumnAlign::Center); array.columnRules.push_back(0); break;
            case 'r': array.columns.push_back(ColumnAlign::Right); array.columnRules.push_back(0); break;
            case '|':
                if (array.columnRules.back() < 255)
                    ++array.columnRules.back();
                break;
            default:
                if (isSpace(c))
                    break;
                fail(QStringLiteral("Unknown column alignment '%1' in \\begin{array}").arg(QChar(c)), position + i);
                return false;
            }
        }
        if (array.columns.empty()) {
            fail(QStringLiteral("Missing column alignment in \\begin{array}"), position);
            return false;
        }
        return true;
    }

    bool parseEnvironment(MathList& list, qsizetype beginPosition)
    {
        QStringView name;
        if (!readRawArgument(u"begin", &name))
            return false;
        const EnvironmentInfo* environment = findEnvironment(name);
        if (!environment) {
            fail(QStringLiteral("Unknown environment '%1'").arg(name), beginPosition);
            return false;
        }
        Array array;
        array.kind = environment->kind;
        array.left = environment->left;
        array.right = environment->right;
        array.cellStyle = environment->cellStyle;
        // A limit of 0 means no limit, since the check below only applies when the limit is
        // positive.
        size_t columnLimit = size_t(environment->maxColumns);
        if (environment->hasColumnSpec) {
            QStringView spec;
            qsizetype specPosition = 0;
            if (!readRawArgument(u"begin{array}", &spec, &specPosition))
                return false;
            if (!readColumnSpec(array, spec, specPosition))
                return false;
            columnLimit = array.columns.size();
        }

        // Pushed so missingCloser can name the environment. It is popped after the loop on every
        // path that reaches this push.
        m_environments.append(name);
        std::vector<MathList> row;
        array.rowRules.push_back(quint8(std::min(readHlines(), 255)));
        while (!m_error) {
            // Each cell is opened at the position of \begin, so a missing \end is reported there.
            MathList cell = parseList(Closer::Cell, beginPosition);
            if (m_error)
                break;
            row.push_back(std::move(cell));
            if (m_cellEnd == CellEnd::Ampersand) {
                // With a limit of 2, "a & b & c" fails at the second &, because the row already
                // holds two cells when it ends.
                if (columnLimit > 0 && row.size() >= columnLimit) {
                    fail(QStringLiteral("Extra & in a table of %1 columns").arg(columnLimit), m_cellEndPosition);
                    break;
                }
                continue;
            }
            array.rows.push_back(std::move(row));
            row = {};
            if (m_cellEnd == CellEnd::Newline) {
                skipRowSpacing();
                array.rowRules.push_back(quint8(std::min(readHlines(), 255)));
                continue;
            }
            // parseList consumed \end but left its braced name, which must match the name given to
            // \begin.
            const qsizetype endPosition = m_cellEndPosition;
            QStringView endName;
            if (readRawArgument(u"end", &endName) && endName != name)
                fail(QStringLiteral("\\begin{%1} ended with \\end{%2}").arg(name, endName), endPosition);
            break;
        }
        m_environments.removeLast();
        if (m_error)
            return false;

        // A final \\ leaves an empty last row: drop it, its rules stay below the table.
        if (array.rows.size() > 1 && array.rows.back().size() == 1 && array.rows.back().front().empty())
            array.rows.pop_back();
        else
            array.rowRules.push_back(0);

        // Rows may have different lengths. Columns missing from the spec are added by kind: Cases
        // adds left, Aligned alternates right and left starting with right, and the rest are
        // centred.
        size_t columnCount = array.columns.size();
        for (const auto& cells : array.rows)
            columnCount = std::max(columnCount, cells.size());
        for (size_t i = array.columns.size(); i < columnCount; ++i) {
            switch (array.kind) {
            case ArrayKind::Cases: array.columns.push_back(ColumnAlign::Left); break;
            case ArrayKind::Aligned: array.columns.push_back(i % 2 == 0 ? ColumnAlign::Right : ColumnAlign::Left); break;
            default: array.columns.push_back(ColumnAlign::Center); break;
            }
        }
        // Environments without a spec get all-zero rules, one per column boundary.
        if (array.columnRules.empty())
            array.columnRules.assign(columnCount + 1, 0);
        list.push_back(Node{std::move(array)});
        return true;
    }

    // ---- Text.

    static TextFont withFont(TextFont current, int requested)
    {
        // `requested` is the command's param. Bold and italic combine with the current face, so a
        // bold request inside italic gives BoldItalic.
        if (requested < 0)  // \emph: italic, or upright inside italic
            return current == TextFont::Italic ? TextFont::Upright
                 : current == TextFont::BoldItalic ? TextFont::Bold
                 : current == TextFont::Bold ? TextFont::BoldItalic : TextFont::Italic;
        switch (TextFont(requested)) {
        case TextFont::Upright:
            return current;  // \text, \textrm, \mbox keep the face they are in
        case TextFont::Bold:
            return current == TextFont::Italic || current == TextFont::BoldItalic ? TextFont::BoldItalic : TextFont::Bold;
        case TextFont::Italic:
            return current == TextFont::Bold || current == TextFont::BoldItalic ? TextFont::BoldItalic : TextFont::Italic;
        // Any other face replaces the current one outright.
        default:
            return TextFont(requested);
        }
    }

    bool parseText(MathList& list, QStringView name, int requested)
    {
        // Starts from Upright. The final flush keeps the last run, which nothing else would push.
        Text text;
        text.font = withFont(TextFont::Upright, requested);
        TextBuilder builder(text.content);
        if (!parseTextArgument(builder, text.font, name))
            return false;
        builder.flush();
        list.push_back(Node{std::move(text)});
        return true;
    }

    bool parseTextArgument(TextBuilder& builder, TextFont font, QStringView command)
    {
        // Like parseArgument but in text mode: a braced group, one command with its own argument,
        // or one character.
        skipSpace();
        const qsizetype position = m_pos;
        const char16_t c = peek();
        if (atEnd() || c == '}' || c == '&' || c == '$') {
            missingArgument(command, position);
            return false;
        }
        DepthGuard guard(*this, position);
        if (!guard.ok)
            return false;
        if (c == '{') {
            ++m_pos;
            return parseTextGroup(builder, font, position);
        }
        if (c == '\\')
            return parseTextCommand(builder, font);
        builder.append(readCodePoint(), font);
        return true;
    }

    // The text up to the closing brace of the group opened at `openPosition`.
    bool parseTextGroup(TextBuilder& builder, TextFont font, qsizetype openPosition)
    {
        // Counted as an open brace, so a stray closing token inside the text is blamed correctly.
        // Blanks are kept and collapsed here rather than skipped as in math, and nested braces
        // share the builder and the font, so they add no node.
        ++m_open[size_t(Closer::Brace)];
        bool closed = false;
        while (!m_error) {
            const qsizetype position = m_pos;
            if (atEnd()) {
                missingCloser(Closer::Brace, openPosition);
                break;
            }
            const char16_t c = peek();
            if (c == '}') {
                ++m_pos;
                closed = true;
                break;
            }
            switch (c) {
            case '{': {
                ++m_pos;
                DepthGuard guard(*this, position);
                if (guard.ok)
                    parseTextGroup(builder, font, position);
                break;
            }
            case '$': {
                // $...$ is parsed as math with the Normal variant and placed between runs as a
                // Group. The variant is restored afterwards.
                ++m_pos;
                const FontVariant saved = m_variant;
                m_variant = FontVariant::Normal;
                Group math;
                math.body = parseList(Closer::Dollar, position);
                m_variant = saved;
                builder.appendNode(Node{std::move(math)});
                break;
            }
            case '\\':
                parseTextCommand(builder, font);
                break;
            case '%':
                skipComment();
                break;
            // If a table cell encloses this text, the & blames this brace group as unclosed at its
            // {. Otherwise it is reported as a misplaced &.
            case '&':
                unexpectedClosing(Closing::Ampersand, position, Closer::Brace, openPosition);
                break;
            case '~':
                ++m_pos;
                builder.append(0x00A0, font);
                break;
            default:
                if (isSpace(c)) {
                    ++m_pos;
                    builder.appendSpace(font);
                } else {
                    builder.append(readCodePoint(), font);
                }
                break;
            }
        }
        --m_open[size_t(Closer::Brace)];
        // False when the source ended first or an error was recorded, even if the brace closed.
        return closed && !m_error;
    }

    bool parseTextCommand(TextBuilder& builder, TextFont font)
    {
        // Only text commands, spaces, text symbols, dots, text escapes and the \ldots symbol are
        // allowed. Any other known command fails as math-only.
        const qsizetype position = m_pos;
        const QStringView name = readCommandName();
        if (m_error)
            return false;
        if (isAsciiLetter(name.front().unicode()))  // TeX skips the blanks after a command word
            while (!atEnd() && isSpace(peek()))
                ++m_pos;
        const CommandInfo* info = findCommand(name);
        if (!info) {
            fail(QStringLiteral("Unknown command \\%1").arg(name), position);
            return false;
        }
        switch (info->kind) {
        case CommandKind::Text:
            return parseTextArgument(builder, withFont(font, info->param), name);
        case CommandKind::Space:
            // A control space adds one literal blank without setting lastWasSpace, so a source
            // blank after it adds another. Other space commands become Space nodes in mu between
            // runs.
            if (isSpace(name.front().unicode()))  // "\ ": one blank
                builder.appendUnit(QLatin1Char(' '), font);
            else
                builder.appendNode(spaceNode(info->param));
            return true;
        case CommandKind::TextSymbol:
            builder.append(info->codePoint, font);
            return true;
        case CommandKind::Dots:
            builder.append(0x2026, font);
            return true;
        case CommandKind::Symbol:
            if (info->flags & IsTextEscape) {
                builder.append(info->codePoint, font);
                return true;
            }
            if (info->codePoint == 0x2026) {  // \ldots
                builder.append(0x2026, font);
                return true;
            }
            break;
        case CommandKind::Ignored:
            return true;
        // A line break inside text is reported through unexpectedClosing as a misplaced \\, or as
        // an unclosed brace if a table cell encloses it.
        case CommandKind::Newline:
            unexpectedClosing(Closing::Newline, position, Closer::Brace, position);
            return false;
        default:
            break;
        }
        fail(QStringLiteral("\\%1 is only allowed in math").arg(name), position);
        return false;
    }

    // Viewed, not owned: it must stay alive while the parse runs, and m_environments holds views
    // into it.
    QStringView m_source;
    qsizetype m_pos = 0;
    int m_depth = -1;  // the formula itself is level 0
    // The alphabet applied to letters and digits. Lists, font arguments and math inside text
    // restore it when they end.
    FontVariant m_variant = FontVariant::Normal;
    // One counter per Closer for the lists open at the cursor, read when deciding which list a
    // stray token closes.
    std::array<int, size_t(Closer::Count)> m_open{};
    CellEnd m_cellEnd = CellEnd::End;
    qsizetype m_cellEndPosition = 0;
    // Names of the open environments, innermost last.
    QVarLengthArray<QStringView, 8> m_environments;
    std::optional<ParseError> m_error;
};

} // namespace

// A fresh Parser for each call, so no state is shared between calls.
ParseResult parse(QStringView source) { return Parser(source).run(); }

} // namespace Tex
