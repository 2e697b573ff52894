/*
 * Converts between the formula tree and TeX. Writer walks the rows and puts out TeX, calling an
 * optional TexDecoration before each atom and for each empty row; the layout uses this for its
 * colour marks. Reader turns the math list from Tex::parse into rows and accepts only what the
 * keyboard can build. It counts nesting depth against maxNesting and pairs plain parentheses after
 * each list. fromTex chains the parser and Reader and carries the first error message out, while
 * nestingDepth measures how deeply a row nests structure rows.
 */
#include "platform/math_keyboard/math_tex.h"

#include "platform/tex/tex_parser.h"
#include "platform/tex/tex_symbols.h"

#include <QHash>

namespace MathKeyboard {

namespace {

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Whether `token` ends in a command name (a backslash and letters), after
// which a letter needs a blank to stay apart (and a digit gets one to read well).
bool endsInCommandName(QStringView token)
{
    // "\pi" strips "pi" back to i = 1, where a backslash stands, so the result is true. "x" has no
    // backslash before its letters, and "\{" ends in a non-letter, so both are false.
    qsizetype i = token.size();
    while (i > 0 && isAsciiLetter(token[i - 1]))
        --i;
    return i > 0 && i < token.size() && token[i - 1] == u'\\';
}

// Builds one TeX string token by token. m_afterCommandName carries across tokens so that a letter
// or digit after a command gets a blank: \pi then x writes "\pi x", not "\pix".
class Writer {
public:
    explicit Writer(const TexDecoration* decoration) : m_decoration(decoration) {}

    QString write(const Row& row)
    {
        RowPath path;
        writeRow(row, path);
        return m_out;
    }

private:
    void put(QStringView token)
    {
        // An empty token changes nothing, not even m_afterCommandName, so a decoration that
        // returns nothing keeps the blank rule intact.
        if (token.isEmpty())
            return;
        if (m_afterCommandName && (isAsciiLetter(token.front()) || isAsciiDigit(token.front())))
            m_out += u' ';
        m_out += token;
        m_afterCommandName = endsInCommandName(token);
    }

    // path holds the child's step only while that row is written, so callbacks see the row they
    // decorate.
    void writeChild(const Atom& atom, int index, int row, RowPath& path)
    {
        path.push_back({index, row});
        writeRow(atom.rows[size_t(row)], path);
        path.pop_back();
    }

    void writeRow(const Row& row, RowPath& path)
    {
        // Without a decoration an empty row writes nothing, so an empty fraction becomes
        // \frac{}{}; with one, emptyRow supplies the placeholder.
        if (row.empty()) {
            if (m_decoration && m_decoration->emptyRow)
                put(m_decoration->emptyRow(path));
            return;
        }
        // Scripts need a base; a base carries at most one subscript and then
        // one superscript, in that order, so that reading gives them back.
        bool hasBase = false;
        bool hasSubscript = false;
        bool hasSuperscript = false;
        for (int i = 0; i < int(row.size()); ++i) {
            const Atom& atom = row[size_t(i)];
            if (atom.kind == AtomKind::Power || atom.kind == AtomKind::Subscript) {
                const bool power = atom.kind == AtomKind::Power;
                // x, Power, Subscript writes x^{a}{}_{b}: a subscript after a superscript needs a
                // new empty base. A leading Power writes {}^{a}, and two Powers write x^{a}{}^{b}.
                if (!hasBase || hasSuperscript || (!power && hasSubscript)) {
                    put(u"{}");
                    hasBase = true;
                    hasSubscript = hasSuperscript = false;
                }
                put(power ? u"^{" : u"_{");
                writeChild(atom, i, 0, path);
                put(u"}");
                (power ? hasSuperscript : hasSubscript) = true;
                continue;
            }
            // Power and Subscript never reach here, so beforeAtom is called for every other atom,
            // a Slot included, though a Slot writes nothing.
            if (m_decoration && m_decoration->beforeAtom)
                put(m_decoration->beforeAtom(path, i));
            switch (atom.kind) {
            case AtomKind::Symbol: put(atom.text); break;
            case AtomKind::Fraction:
                put(u"\\frac{");
                writeChild(atom, i, 0, path);
                put(u"}{");
                writeChild(atom, i, 1, path);
                put(u"}");
                break;
            case AtomKind::SquareRoot:
                put(u"\\sqrt{");
                writeChild(atom, i, 0, path);
                put(u"}");
                break;
            case AtomKind::Parentheses:
                put(u"\\left(");
                writeChild(atom, i, 0, path);
                put(u"\\right)");
                break;
            case AtomKind::Power:
            case AtomKind::Subscript:
            case AtomKind::Slot: break;
            }
            // Any atom written here, a structure included, is the base of the scripts that follow
            // it.
            hasBase = true;
            hasSubscript = hasSuperscript = false;
        }
    }

    const TexDecoration* m_decoration;
    QString m_out;
    bool m_afterCommandName = false;
};

// What each character of the parsed tree stands for in the formula.
const QHash<char32_t, QString>& symbolTexts()
{
    // Keyed by the code point the parser yields. Letters are keyed under their normal-variant
    // Tex::mathAlphabet code point; digits and the listed punctuation are keyed as themselves.
    static const QHash<char32_t, QString> table = [] {
        QHash<char32_t, QString> t;
        for (char16_t c = u'a'; c <= u'z'; ++c) {
            t.insert(Tex::mathAlphabet(c, Tex::FontVariant::Normal), QString(QChar(c)));
            const char16_t capital = c - u'a' + u'A';
            t.insert(Tex::mathAlphabet(capital, Tex::FontVariant::Normal), QString(QChar(capital)));
        }
        for (char16_t c = u'0'; c <= u'9'; ++c)
            t.insert(c, QString(QChar(c)));
        for (char16_t c : {u'.', u'+', u'=', u'<', u'>', u',', u'/'})
            t.insert(c, QString(QChar(c)));
        // Several code points share one text, so reading normalises them: 0x2217 and 0x22C5 both
        // come back as \cdot.
        t.insert(0x2212, QStringLiteral("-"));
        t.insert(0x2217, QStringLiteral("\\cdot"));  // a typed "*"
        t.insert(0x22C5, QStringLiteral("\\cdot"));
        t.insert(0x00D7, QStringLiteral("\\times"));
        t.insert(0x00F7, QStringLiteral("\\div"));
        t.insert(Tex::mathAlphabet(0x03C0, Tex::FontVariant::Normal), QStringLiteral("\\pi"));
        return t;
    }();
    return table;
}

// Plain "(" and ")" are read as these marks and paired once their list is read.
const QString openMark = QStringLiteral("(");
// No table entry yields "(" or ")", so a Symbol with either text can only be one of these marks.
const QString closeMark = QStringLiteral(")");

// Reads nodes into a flat row per list and tracks depth in m_depth. error keeps only the first
// failure, since fail writes it only while it is empty.
class Reader {
public:
    std::optional<Row> read(const Tex::MathList& list)
    {
        Row row;
        if (!readList(list, row))
            return std::nullopt;
        return row;
    }

    QString error;

private:
    bool fail(const QString& message)
    {
        if (error.isEmpty())
            error = message;
        return false;
    }

    bool readList(const Tex::MathList& list, Row& out)
    {
        // Each plain "(" raised m_depth for the rest of the list, so deep nesting inside it fails
        // early. Restoring the saved depth undoes that when the list ends, whether or not it was
        // balanced.
        const int depth = m_depth;
        Row flat;
        for (const Tex::Node& node : list) {
            if (!readNode(node, flat))
                return false;
        }
        m_depth = depth;   // parentheses left open fail below
        return pairParentheses(flat, out);
    }

    // Steps into a structure (or parentheses): fails as soon as the formula
    // would nest deeper than it may, before anything deeper is read.
    bool enter()
    {
        // The top row is depth 0, so the n-th nested row brings the depth to n, and reading fails
        // once n exceeds maxNesting.
        if (++m_depth > maxNesting)
            return fail(QStringLiteral("Formula nested too deeply"));
        return true;
    }

    bool pairParentheses(Row& flat, Row& out)
    {
        // open is a stack of rows. Index 0 is the list itself, and each "(" pushes a row that its
        // ")" wraps into a Parentheses atom on the row below. Example: a ( b ( c ) ) gives [a, (b,
        // (c))].
        std::vector<Row> open(1);
        for (Atom& atom : flat) {
            const bool mark = atom.kind == AtomKind::Symbol && (atom.text == openMark || atom.text == closeMark);
            if (mark && atom.text == openMark) {
                open.emplace_back();
            } else if (mark) {
                if (open.size() == 1)
                    return fail(QStringLiteral("A \")\" without its \"(\""));
                Row body = std::move(open.back());
                open.pop_back();
                open.back().push_back(Atom::parentheses(std::move(body)));
            } else {
                open.back().push_back(std::move(atom));
            }
        }
        if (open.size() != 1)
            return fail(QStringLiteral("A \"(\" without its \")\""));
        for (Atom& atom : open.front())
            out.push_back(std::move(atom));
        return true;
    }

    // The row of a structure, one level deeper.
    bool readRow(const Tex::MathList& list, Row& row)
    {
        // Enters one level for the whole list and leaves it after reading, so sibling rows such as
        // a numerator and a denominator start from the same depth.
        row.clear();
        if (!enter())
            return false;
        const bool read = readList(list, row);
        --m_depth;
        return read;
    }

    bool readNode(const Tex::Node& node, Row& out)
    {
        if (const auto* symbol = node.get<Tex::Symbol>()) {
            // Only a plain symbol passes; one carrying text, or negated, falls through to the
            // failure below.
            if (symbol->text.isEmpty() && !symbol->negated) {
                if (symbol->codePoint == u'(') {
                    out.push_back(Atom::symbol(openMark));
                    // A plain "(" counts as a level at once, so what follows it is held to
                    // maxNesting like a \left( body.
                    return enter();
                }
                if (symbol->codePoint == u')') {
                    out.push_back(Atom::symbol(closeMark));
                    --m_depth;   // a ")" without its "(" fails once the list is paired
                    return true;
                }
                const auto known = symbolTexts().constFind(symbol->codePoint);
                if (known != symbolTexts().constEnd()) {
                    out.push_back(Atom::symbol(*known));
                    return true;
                }
            }
            return fail(QStringLiteral("A symbol the math keyboard does not have"));
        }
        // A group's contents join the current row: {a+b} reads as a, +, b.
        if (const auto* group = node.get<Tex::Group>()) {
            for (const Tex::Node& inner : group->body) {
                if (!readNode(inner, out))
                    return false;
            }
            return true;
        }
        if (const auto* fraction = node.get<Tex::Fraction>()) {
            // Only a fraction with a bar and no delimiters of its own is kept.
            if (!fraction->hasBar || fraction->left || fraction->right)
                return fail(QStringLiteral("A stack without a fraction bar"));
            Row numerator, denominator;
            if (!readRow(fraction->numerator, numerator) || !readRow(fraction->denominator, denominator))
                return false;
            out.push_back(Atom::fraction(std::move(numerator), std::move(denominator)));
            return true;
        }
        if (const auto* radical = node.get<Tex::Radical>()) {
            if (radical->index)
                return fail(QStringLiteral("A root other than the square root"));
            Row radicand;
            if (!readRow(radical->radicand, radicand))
                return false;
            out.push_back(Atom::squareRoot(std::move(radicand)));
            return true;
        }
        if (const auto* delimited = node.get<Tex::Delimited>()) {
            if (delimited->left != u'(' || delimited->right != u')')
                return fail(QStringLiteral("Brackets other than parentheses"));
            Row body;
            if (!readRow(delimited->body, body))
                return false;
            out.push_back(Atom::parentheses(std::move(body)));
            return true;
        }
        if (const auto* scripts = node.get<Tex::Scripts>())
            return readScripts(*scripts, out);
        // Spaces are dropped; written TeX gets blanks back only where put needs them.
        if (node.get<Tex::Space>())
            return true;
        return fail(QStringLiteral("A construction the math keyboard does not have"));
    }

    bool readScripts(const Tex::Scripts& scripts, Row& out)
    {
        if (!scripts.nucleus.empty()) {
            // A base that reads as several atoms ({ab}^2) would change its
            // meaning once written out again.
            Row base;
            for (const Tex::Node& node : scripts.nucleus) {
                if (!readNode(node, base))
                    return false;
            }
            // {ab}^2 fails here. x^2 passes, and so does {}^2, whose empty base adds no atom, just
            // like a Power at the start of a row.
            if (base.size() > 1)
                return fail(QStringLiteral("A group carrying a script"));
            for (Atom& atom : base)
                out.push_back(std::move(atom));
        }
        // The subscript goes in before the power, in the order writeRow writes them: x_{1}^{2}
        // reads as x, Subscript, Power.
        if (scripts.sub) {
            Row script;
            if (!readRow(*scripts.sub, script))
                return false;
            out.push_back(Atom::subscript(std::move(script)));
        }
        if (scripts.sup) {
            Row script;
            if (!readRow(*scripts.sup, script))
                return false;
            out.push_back(Atom::power(std::move(script)));
        }
        return true;
    }

    // Structures and parentheses around what is being read.
    int m_depth = 0;
};

} // namespace

// Plain TeX; the layout passes a decoration through the overload below.
QString toTex(const Row& row) { return Writer(nullptr).write(row); }

QString toTex(const Row& row, const TexDecoration& decoration) { return Writer(&decoration).write(row); }

// A parse error carries the parser's message, and a read error carries the first message Reader
// recorded. A success carries an empty message.
TexReadResult fromTex(QStringView tex)
{
    const Tex::ParseResult parsed = Tex::parse(tex);
    if (!parsed.ok())
        return {std::nullopt, parsed.error->message};
    Reader reader;
    std::optional<Row> row = reader.read(parsed.list);
    if (!row)
        return {std::nullopt, reader.error};
    return {std::move(row), {}};
}

// The longest chain of structure rows: x is 0, \frac{1}{2} is 1, and \frac{\sqrt{x}}{2} is 2.
int nestingDepth(const Row& row)
{
    int depth = 0;
    for (const Atom& atom : row) {
        for (const Row& child : atom.rows)
            depth = std::max(depth, 1 + nestingDepth(child));
    }
    return depth;
}

} // namespace MathKeyboard
