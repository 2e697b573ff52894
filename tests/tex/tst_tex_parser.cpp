/*
 * Unit tests for the TeX math parser, built on Qt Test. Private helpers turn a parsed MathList
 * into a compact one-line string through dumpList and dumpNode, which call each other, so a whole
 * tree can be checked with one string comparison. The TexParserTest slots check trees, error
 * messages and their positions, the nesting limit, a corpus file, random and truncated inputs, and
 * whether every code point the symbol tables yield has a glyph in the math font. Each data-driven
 * slot has a matching `_data` slot that Qt Test runs first to build the rows that QFETCH reads.
 */
#include "platform/tex/tex_parser.h"
#include "platform/tex/tex_symbols.h"

#include <QColor>
#include <QFile>
#include <QRandomGenerator>
#include <QRawFont>
#include <QSet>
#include <QTest>

namespace Tex {
namespace {

// A compact, one-line description of a tree, which the cases below compare:
// "sup(𝑥; 2) +/bin 1", "frac(1; 2)", "left( 𝑎 middle| 𝑏 right)" ...

const char* className(AtomClass atomClass)
{
    // Maps each atom class to the suffix printed after a non-default node. The "?" fallback is
    // reached only by a value outside the listed enumerators.
    switch (atomClass) {
    case AtomClass::Ord: return "ord";
    case AtomClass::Op: return "op";
    case AtomClass::Bin: return "bin";
    case AtomClass::Rel: return "rel";
    case AtomClass::Open: return "open";
    case AtomClass::Close: return "close";
    case AtomClass::Punct: return "punct";
    case AtomClass::Inner: return "inner";
    }
    return "?";
}

// Gives the names printed for fraction styles, array cell styles and style changes, such as
// "frac[display]" or "style=script".
const char* styleName(MathStyle style)
{
    switch (style) {
    case MathStyle::Display: return "display";
    case MathStyle::Text: return "text";
    case MathStyle::Script: return "script";
    case MathStyle::ScriptScript: return "scriptscript";
    }
    return "?";
}

const char* textFontName(TextFont font)
{
    // Upright maps to an empty name. Both callers print a face only when it differs from Upright,
    // so the empty string never shows up in a dump.
    switch (font) {
    case TextFont::Upright: return "";
    case TextFont::Bold: return "bf";
    case TextFont::Italic: return "it";
    case TextFont::BoldItalic: return "bfit";
    case TextFont::SansSerif: return "sf";
    case TextFont::Monospace: return "tt";
    }
    return "?";
}

// Code point 0 prints as ".". This gives the null delimiter of "\left." its "left." form and gives
// a plain matrix "matrix[.. c]".
QString character(char32_t c) { return c == 0 ? QStringLiteral(".") : QString::fromUcs4(&c, 1); }

// Prints uppercase hex with no prefix or padding, so accent mark 0x302 appears as "accent[302]".
QString hex(char32_t c) { return QString::number(uint(c), 16).toUpper(); }

// HexRgb drops alpha and Qt prints lowercase, so red prints as "#ff0000".
QString colorName(QRgb color) { return QColor::fromRgba(color).name(QColor::HexRgb); }

// Declared ahead of dumpNode because the two functions recurse into each other. inText defaults to
// false, so any nested list reached through the `list` lambda is dumped in math mode again.
void dumpList(QString& out, const MathList& list, bool inText = false);

// Adds "/class" only when the class differs from the expected one, Ord by default. An ordinary
// letter prints bare as "𝑎", while "+" prints as "+/bin".
void dumpClass(QString& out, AtomClass atomClass, AtomClass usual = AtomClass::Ord)
{
    if (atomClass != usual)
        out += QLatin1Char('/') + QLatin1String(className(atomClass));
}

void dumpNode(QString& out, const Node& node, bool inText)
{
    // Child lists always go back to math mode. Only the Text case calls dumpList with inText set.
    auto list = [&out](const MathList& l) { dumpList(out, l); };
    switch (node.kind()) {
    case NodeKind::Symbol: {
        const Symbol& s = *node.get<Symbol>();
        // A \not that cannot be folded into a single negated character keeps the flag, which
        // prints as "not ⟂/rel" for \not{\perp}.
        if (s.negated)
            out += QLatin1String("not ");
        // A symbol that carries text, such as the "mod" of \bmod, prints quoted. Any other symbol
        // prints its single code point.
        out += s.text.isEmpty() ? character(s.codePoint) : QLatin1Char('"') + s.text + QLatin1Char('"');
        dumpClass(out, s.atomClass);
        break;
    }
    case NodeKind::Group: {
        const Group& g = *node.get<Group>();
        // Inside text content a group stands for inline math, so it prints as $…$, as in "text(\"
        // is \" $sup(𝑥; 2)$ \" \")". In math a group prints in braces.
        out += QLatin1Char(inText ? '$' : '{');
        list(g.body);
        out += QLatin1Char(inText ? '$' : '}');
        dumpClass(out, g.atomClass);
        break;
    }
    case NodeKind::Fraction: {
        const Fraction& f = *node.get<Fraction>();
        out += QLatin1String("frac");
        // Options are gathered first so the brackets appear only when at least one is set. \tbinom
        // gives "frac[nobar () text](𝑛; 𝑘)", while \frac12 gives plain "frac(1; 2)".
        QStringList options;
        if (!f.hasBar)
            options << QStringLiteral("nobar");
        // Both delimiters print as a pair if either one is set. A missing side prints as ".".
        if (f.left || f.right)
            options << character(f.left) + character(f.right);
        // An unset style means the fraction follows the surrounding style, and nothing is printed
        // for it.
        if (f.style)
            options << QLatin1String(styleName(*f.style));
        if (!options.isEmpty())
            out += QLatin1Char('[') + options.join(QLatin1Char(' ')) + QLatin1Char(']');
        out += QLatin1Char('(');
        list(f.numerator);
        out += QLatin1String("; ");
        list(f.denominator);
        out += QLatin1Char(')');
        break;
    }
    case NodeKind::Radical: {
        const Radical& r = *node.get<Radical>();
        // With an index the output is root(index; radicand). Without one it is sqrt(radicand).
        if (r.index) {
            out += QLatin1String("root(");
            list(*r.index);
            out += QLatin1String("; ");
        } else {
            out += QLatin1String("sqrt(");
        }
        list(r.radicand);
        out += QLatin1Char(')');
        break;
    }
    case NodeKind::Scripts: {
        const Scripts& s = *node.get<Scripts>();
        // The prefix tells which scripts follow, and the subscript is always written before the
        // superscript. So "a_i^2" and "a^2_i" both print "subsup(𝑎; 𝑖; 2)". An empty nucleus
        // leaves "sup(; 2)".
        out += QLatin1String(s.sub && s.sup ? "subsup(" : s.sub ? "sub(" : "sup(");
        list(s.nucleus);
        if (s.sub) {
            out += QLatin1String("; ");
            list(*s.sub);
        }
        if (s.sup) {
            out += QLatin1String("; ");
            list(*s.sup);
        }
        out += QLatin1Char(')');
        break;
    }
    case NodeKind::Operator: {
        const Operator& o = *node.get<Operator>();
        // A named operator prints its name, otherwise its code point. The default limits mode
        // prints nothing, so only \limits and \nolimits, or a name that defaults to nolimits, are
        // visible.
        out += QLatin1String("op(") + (o.name.isEmpty() ? character(o.codePoint) : o.name);
        if (o.limits == LimitsMode::Limits)
            out += QLatin1String(" limits");
        else if (o.limits == LimitsMode::NoLimits)
            out += QLatin1String(" nolimits");
        out += QLatin1Char(')');
        break;
    }
    case NodeKind::Delimited: {
        const Delimited& d = *node.get<Delimited>();
        out += QLatin1String("left") + character(d.left) + QLatin1Char(' ');
        list(d.body);
        // An empty body would leave two spaces, so "right" then takes no leading space:
        // "\left(\right)" prints "left( right)". A body gives "left( 𝑥 right)".
        out += QLatin1String(d.body.empty() ? "right" : " right") + character(d.right);
        break;
    }
    case NodeKind::MiddleDelimiter:
        out += QLatin1String("middle") + character(node.get<MiddleDelimiter>()->delimiter);
        break;
    case NodeKind::FixedDelimiter: {
        const FixedDelimiter& d = *node.get<FixedDelimiter>();
        // Prints the size level, the delimiter in brackets and any class, for example
        // "big1[(]/open" for \bigl(.
        out += QLatin1String("big") + QString::number(d.size) + QLatin1Char('[') + character(d.delimiter)
            + QLatin1Char(']');
        dumpClass(out, d.atomClass);
        break;
    }
    case NodeKind::Accent: {
        const Accent& a = *node.get<Accent>();
        // The mark prints in hex, followed by flags for stretchy ("wide") and below-base ("under")
        // accents.
        out += QLatin1String("accent[") + hex(a.mark);
        if (a.stretchy)
            out += QLatin1String(" wide");
        if (a.under)
            out += QLatin1String(" under");
        out += QLatin1String("](");
        list(a.base);
        out += QLatin1Char(')');
        break;
    }
    case NodeKind::Line: {
        const Line& l = *node.get<Line>();
        out += QLatin1String(l.under ? "underline(" : "overline(");
        list(l.base);
        out += QLatin1Char(')');
        break;
    }
    case NodeKind::Brace: {
        const Brace& b = *node.get<Brace>();
        out += QLatin1String(b.under ? "underbrace(" : "overbrace(");
        list(b.base);
        if (b.label) {
            out += QLatin1String("; ");
            list(*b.label);
        }
        out += QLatin1Char(')');
        break;
    }
    case NodeKind::Stack: {
        const Stack& s = *node.get<Stack>();
        out += QLatin1String(s.under ? "underset(" : "overset(");
        list(s.annotation);
        out += QLatin1String("; ");
        list(s.base);
        out += QLatin1Char(')');
        dumpClass(out, s.atomClass);
        break;
    }
    case NodeKind::Boxed:
        out += QLatin1String("boxed(");
        list(node.get<Boxed>()->body);
        out += QLatin1Char(')');
        break;
    case NodeKind::Cancel: {
        const Cancel& c = *node.get<Cancel>();
        // Only Up and Down are tested by name. Every other kind prints as xcancel.
        out += QLatin1String(c.kind == CancelKind::Up ? "cancel(" : c.kind == CancelKind::Down ? "bcancel(" : "xcancel(");
        list(c.body);
        out += QLatin1Char(')');
        break;
    }
    case NodeKind::Phantom: {
        const Phantom& p = *node.get<Phantom>();
        // Without height kept it prints hphantom. Otherwise, without width kept it prints
        // vphantom. With both kept it prints phantom.
        out += QLatin1String(!p.keepHeight ? "hphantom(" : !p.keepWidth ? "vphantom(" : "phantom(");
        list(p.body);
        out += QLatin1Char(')');
        break;
    }
    case NodeKind::Text: {
        const Text& t = *node.get<Text>();
        out += QLatin1String("text");
        // The face prints only when it is not upright. The content is dumped with inText set, so
        // math groups inside it appear as $…$.
        if (t.font != TextFont::Upright)
            out += QLatin1Char('[') + QLatin1String(textFontName(t.font)) + QLatin1Char(']');
        out += QLatin1Char('(');
        dumpList(out, t.content, true);
        out += QLatin1Char(')');
        break;
    }
    case NodeKind::TextRun: {
        const TextRun& r = *node.get<TextRun>();
        // A run prints quoted, with ":face" added when not upright. For example,
        // \textit{\textbf{d}} gives "\"d\":bfit".
        out += QLatin1Char('"') + r.text + QLatin1Char('"');
        if (r.font != TextFont::Upright)
            out += QLatin1Char(':') + QLatin1String(textFontName(r.font));
        break;
    }
    case NodeKind::Color: {
        const Color& c = *node.get<Color>();
        // Color wraps a scoped body. ColorChange, below, stands alone in its list and prints as
        // "color=#rrggbb".
        out += QLatin1String("color[") + colorName(c.color) + QLatin1String("](");
        list(c.body);
        out += QLatin1Char(')');
        break;
    }
    case NodeKind::ColorChange:
        out += QLatin1String("color=") + colorName(node.get<ColorChange>()->color);
        break;
    case NodeKind::Space:
        // Space is measured in mu and printed in QString::number's shortest form, such as
        // "space(18)" or "space(-3.6)".
        out += QLatin1String("space(") + QString::number(double(node.get<Space>()->mu)) + QLatin1Char(')');
        break;
    case NodeKind::StyleChange:
        out += QLatin1String("style=") + QLatin1String(styleName(node.get<StyleChange>()->style));
        break;
    case NodeKind::Array: {
        const Array& a = *node.get<Array>();
        // The table is indexed by the enum's integer value, so its order must follow the array
        // kinds' declaration order.
        static const char* const kinds[] = {"matrix", "cases", "array", "aligned", "gathered"};
        // Delimiters come first, then the column spec, as in "matrix[() cc]".
        out += QLatin1String(kinds[int(a.kind)]) + QLatin1Char('[') + character(a.left) + character(a.right)
            + QLatin1Char(' ');
        // columnRules holds the count of vertical rules before each column, and back() holds the
        // count after the last one. For "|c|r|" the counts 1, 1, 1 print "|c|r|".
        for (size_t i = 0; i < a.columns.size(); ++i) {
            out += QString(a.columnRules[i], QLatin1Char('|'));
            out += QLatin1Char(a.columns[i] == ColumnAlign::Left ? 'l' : a.columns[i] == ColumnAlign::Right ? 'r' : 'c');
        }
        out += QString(a.columnRules.back(), QLatin1Char('|'));
        // The cell style prints only when it is not Text. smallmatrix shows "script" and aligned
        // shows "display".
        if (a.cellStyle != MathStyle::Text)
            out += QLatin1Char(' ') + QLatin1String(styleName(a.cellStyle));
        out += QLatin1String("](");
        for (size_t r = 0; r < a.rows.size(); ++r) {
            if (r > 0)
                out += QLatin1String(" \\\\ ");
            for (int k = 0; k < a.rowRules[r]; ++k)
                out += QLatin1String("\\hline ");
            for (size_t c = 0; c < a.rows[r].size(); ++c) {
                if (c > 0)
                    out += QLatin1String(" & ");
                list(a.rows[r][c]);
            }
        }
        for (int k = 0; k < a.rowRules.back(); ++k)
            out += QLatin1String(" \\hline");
        out += QLatin1Char(')');
        break;
    }
    }
}

void dumpList(QString& out, const MathList& list, bool inText)
{
    // Nodes are joined by single spaces, and an empty list dumps as an empty string.
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(' ');
        dumpNode(out, list[i], inText);
    }
}

// This entry point starts in math mode with an empty buffer.
QString dump(const MathList& list)
{
    QString out;
    dumpList(out, list);
    return out;
}

} // namespace
} // namespace Tex

using namespace Tex;

namespace {

// Formulas that must parse; their every prefix is fed to the parser too.
const char* const validFormulas[] = {
    "x^2+1",
    "f'(x) = \\lim_{h \\to 0} \\frac{f(x+h) - f(x)}{h}",
    "\\sqrt[3]{\\frac{a}{b}} \\cdot \\binom{n}{k}",
    "\\left( \\sum_{i=1}^{n} i \\right)^2 = \\left\\{ x \\middle| x > 0 \\right\\}",
    "\\int\\limits_0^{\\pi} \\sin x \\, dx = 2",
    "\\begin{pmatrix} 1 & 2 \\\\ 3 & 4 \\end{pmatrix} \\begin{cases} x & x \\ge 0 \\\\ -x & \\text{else} \\end{cases}",
    "\\begin{array}{|c|l|} \\hline a & b \\\\ \\hline \\end{array}",
    "\\text{if $x \\ne 0$ then } \\textcolor{red}{\\frac1x} \\color{blue} y",
    "\\overbrace{a + b}^{n} \\underbrace{c}_{m} \\overset{!}{=} \\not\\in \\boxed{\\cancel{5}}",
    "\\mathbb{R} \\mathcal{L} \\operatorname*{argmax}_x \\hat{a} \\widehat{AB} \\overrightarrow{PQ} 90\\degree",
};

// Decodes the test literals as UTF-8, because the expected trees contain characters such as "𝑎"
// and "ℎ".
QString utf8(const char* text) { return QString::fromUtf8(text); }

// The code points the tables can produce for one command.
QList<char32_t> codePointsOf(const CommandInfo& info)
{
    // Collects every code point a table entry can send to layout, so each can be checked against
    // the font. Kinds not listed yield nothing.
    switch (info.kind) {
    case CommandKind::Symbol:
    case CommandKind::BigOperator:
    case CommandKind::Accent:
    case CommandKind::SpacedRelation:
    case CommandKind::TextSymbol:
        // Each of these kinds stores exactly one code point.
        return {info.codePoint};
    case CommandKind::Letter: {
        QList<char32_t> all;
        // A letter can be drawn in any of these five variants, so each mapped form is collected.
        for (FontVariant variant : {FontVariant::Normal, FontVariant::Upright, FontVariant::Italic, FontVariant::Bold,
                                    FontVariant::BoldItalic})
            all.append(mathAlphabet(info.codePoint, variant));
        return all;
    }
    case CommandKind::FunctionName: {
        QList<char32_t> all;
        // Each UTF-16 unit of the name is taken as a code point.
        for (char16_t c : info.text)
            all.append(c);
        return all;
    }
    default:
        return {};
    }
}

} // namespace

// QObject subclass whose private slots Qt Test runs as test functions. The moc include at the end
// of the file is needed because Q_OBJECT is declared in a .cpp file.
class TexParserTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row holds a name, a TeX source and the expected dump. The trees slot parses every
    // source and compares the dump with the expected string.
    void trees_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("tree");
        // Turns both literals into QString via utf8, so the non-ASCII expected strings compare
        // correctly.
        auto row = [](const char* name, const char* source, const char* tree) {
            QTest::newRow(name) << utf8(source) << utf8(tree);
        };
        // Characters: Latin letters italic (h is U+210E), digits upright, '-' a minus sign, TeX's classes.
        row("letters and classes", "ax+h-1=2", "𝑎 𝑥 +/bin ℎ −/bin 1 =/rel 2");
        row("punctuation", "a*b/c, d;e:f!", "𝑎 ∗/bin 𝑏 / 𝑐 ,/punct 𝑑 ;/punct 𝑒 :/rel 𝑓 !/close");
        row("greek", "\\alpha\\epsilon\\varepsilon\\phi\\varphi\\Gamma\\varGamma\\pi", "𝛼 𝜖 𝜀 𝜙 𝜑 Γ 𝛤 𝜋");
        row("typed unicode", "≤ π ∑ → 5°", "≤/rel 𝜋 op(∑) →/rel 5 °");
        row("comment", "x % comment\n + 1", "𝑥 +/bin 1");
        row("escapes", "\\% \\$ \\# \\& \\{ \\} \\_ \\|", "% $ # & {/open }/close text(\"_\") ‖");
        row("relations", "\\lt \\gt \\leqslant \\geqslant \\le \\ge \\ne \\approx \\equiv \\sim \\simeq \\cong \\propto "
                          "\\parallel \\perp \\mid \\nmid",
            "</rel >/rel ⩽/rel ⩾/rel ≤/rel ≥/rel ≠/rel ≈/rel ≡/rel ∼/rel ≃/rel ≅/rel ∝/rel ∥/rel ⟂/rel ∣/rel ∤/rel");
        row("ordinary symbols", "\\square \\triangle \\angle \\measuredangle \\emptyset \\varnothing \\infty \\partial "
                                "\\nabla \\forall \\exists \\neg \\therefore \\because",
            "□ △ ∠ ∡ ∅ ∅ ∞ 𝜕 ∇ ∀ ∃ ¬ ∴ ∵");
        row("paired delimiters", "\\lvert x \\rvert \\langle a \\rangle \\lfloor x \\rfloor",
            "|/open 𝑥 |/close ⟨/open 𝑎 ⟩/close ⌊/open 𝑥 ⌋/close");
        row("dots", "a+\\dots+b, \\dots, \\cdots \\vdots \\cdotp",
            "𝑎 +/bin ⋯/inner +/bin 𝑏 ,/punct …/inner ,/punct ⋯/inner ⋮/rel ⋅/punct");
        row("spaced arrows", "a \\implies b \\iff c", "𝑎 space(5) ⟹/rel space(5) 𝑏 space(5) ⟺/rel space(5) 𝑐");

        // Scripts.
        row("sub and sup in either order", "a_i^2 a^2_i", "subsup(𝑎; 𝑖; 2) subsup(𝑎; 𝑖; 2)");
        row("primes", "f''(x) f'^2 f''''' y^{\\prime\\prime}",
            "sup(𝑓; ″) (/open 𝑥 )/close sup(𝑓; ′ 2) sup(𝑓; ⁗ ′) sup(𝑦; ′ ′)");
        // "{}^{14}_6" keeps an empty group as the nucleus, and "1 4" shows that a braced script
        // holds one atom per digit.
        row("script without nucleus", "^2 {}^{14}_6 C", "sup(; 2) subsup({}; 6; 1 4) 𝐶");
        row("degree", "30\\degree + 5^\\circ", "3 sup(0; ∘/bin) +/bin sup(5; ∘/bin)");
        // An unbraced script argument takes one token only, so in "x^12" just the 1 is raised and
        // the 2 follows as an ordinary atom.
        row("script argument is one token", "x^12 x_\\alpha", "sup(𝑥; 1) 2 sub(𝑥; 𝛼)");
        // A script attaches to the closing parenthesis alone, not to the whole parenthesized
        // expression.
        row("script of a group", "(a+b)^2", "(/open 𝑎 +/bin 𝑏 sup()/close; 2)");

        // Fractions, radicals, operators.
        row("fractions", "\\frac12 \\dfrac{a}{b} \\tfrac ab", "frac(1; 2) frac[display](𝑎; 𝑏) frac[text](𝑎; 𝑏)");
        row("binomials", "\\binom nk \\tbinom{n}{k}", "frac[nobar ()](𝑛; 𝑘) frac[nobar () text](𝑛; 𝑘)");
        row("infix fractions", "{a+1 \\over b} {n \\choose k} {a \\atop b}",
            "{frac(𝑎 +/bin 1; 𝑏)} {frac[nobar ()](𝑛; 𝑘)} {frac[nobar](𝑎; 𝑏)}");
        row("radicals", "\\sqrt{x} \\sqrt[n]{x+1} \\sqrt\\frac12", "sqrt(𝑥) root(𝑛; 𝑥 +/bin 1) sqrt(frac(1; 2))");
        row("big operators", "\\sum_{k=1}^{n} \\int_0^1 \\int\\limits_0^1 \\sum\\nolimits_k \\bigcup_i",
            "subsup(op(∑); 𝑘 =/rel 1; 𝑛) subsup(op(∫ nolimits); 0; 1) subsup(op(∫ limits); 0; 1) "
            "sub(op(∑ nolimits); 𝑘) sub(op(⋃); 𝑖)");
        row("function names", "\\lim_{x \\to \\infty} \\sin x \\log_2 8 \\max_i \\tg x",
            "sub(op(lim); 𝑥 →/rel ∞) op(sin nolimits) 𝑥 sub(op(log nolimits); 2) 8 sub(op(max); 𝑖) "
            "op(tg nolimits) 𝑥");
        row("operatorname", "\\operatorname{sgn}(x) \\operatorname*{arg\\,max}_x",
            "op(sgn nolimits) (/open 𝑥 )/close sub(op(arg\u2009max); 𝑥)");
        // \bmod is a binary "mod" with thin spacing on both sides. \pmod adds a large space,
        // parentheses and a 6 mu gap before its braced argument.
        row("mod", "a \\bmod b \\pmod{3}", "𝑎 space(1) \"mod\"/bin space(1) 𝑏 space(18) (/open \"mod\" space(6) {3} )/close");

        // Delimiters.
        row("left right middle", "\\left( x \\right) \\left. \\frac{a}{b} \\right|_0^1 \\left\\{ x \\middle| x>0 \\right\\}",
            "left( 𝑥 right) subsup(left. frac(𝑎; 𝑏) right|; 0; 1) left{ 𝑥 middle| 𝑥 >/rel 0 right}");
        row("left with angle brackets", "\\left< x \\right>", "left⟨ 𝑥 right⟩");
        row("big delimiters", "\\bigl( x \\bigr) \\Big| \\bigg\\langle \\Biggm\\vert",
            "big1[(]/open 𝑥 big1[)]/close big2[|] big3[⟨] big4[|]/rel");

        // Decorations.
        row("accents", "\\hat a \\widehat{AB} \\vec v \\overrightarrow{AB} \\overleftrightarrow{CD} \\bar x \\tilde y "
                       "\\dot x \\ddot x \\underrightarrow{PQ}",
            "accent[302](𝑎) accent[302 wide](𝐴 𝐵) accent[20D7](𝑣) accent[20D7 wide](𝐴 𝐵) accent[20E1 wide](𝐶 𝐷) "
            "accent[304](𝑥) accent[303](𝑦) accent[307](𝑥) accent[308](𝑥) accent[20EF wide under](𝑃 𝑄)");
        row("lines", "\\overline{AB} \\underline{x}", "overline(𝐴 𝐵) underline(𝑥)");
        row("braces with labels", "\\overbrace{1+\\dots+1}^{n}\\underbrace{a}_{b}^{c} \\overbrace{x}",
            "overbrace(1 +/bin ⋯/inner +/bin 1; 𝑛) sup(underbrace(𝑎; 𝑏); 𝑐) overbrace(𝑥)");
        row("stacks take the base's class", "\\overset{!}{=} \\underset{n}{\\max} \\stackrel{def}{=} \\overset{a}{+}",
            "overset(!/close; =/rel)/rel underset(𝑛; op(max)) overset(𝑑 𝑒 𝑓; =/rel)/rel overset(𝑎; +/bin)/bin");
        row("boxes", "\\boxed{x=1} \\cancel{5} \\bcancel{a} \\xcancel{b} \\phantom{x} \\hphantom{y} \\vphantom{z}",
            "boxed(𝑥 =/rel 1) cancel(5) bcancel(𝑎) xcancel(𝑏) phantom(𝑥) hphantom(𝑦) vphantom(𝑧)");
        row("negations", "\\not= \\not< \\not\\le \\not\\in \\not\\subset \\not\\equiv \\not\\parallel \\not{\\perp}",
            "≠/rel ≮/rel ≰/rel ∉/rel ⊄/rel ≢/rel ∦/rel not ⟂/rel");

        // Text, colour, space, style.
        row("text keeps spaces", "\\text{if  x} \\text{ of }", "text(\"if x\") text(\" of \")");
        row("text faces", "\\textbf{B} \\text{a \\textit{b} c} \\textit{\\textbf{d}} \\emph{e}",
            "text[bf](\"B\":bf) text(\"a \" \"b\":it \" c\") text[it](\"d\":bfit) text[it](\"e\":it)");
        row("text escapes", "\\text{100\\% \\$5 a\\_b \\{x\\} ~\\ldots}", "text(\"100% $5 a_b {x} \u00a0…\")");
        row("math in text", "\\text{ is $x^2$ }", "text(\" is \" $sup(𝑥; 2)$ \" \")");
        row("colours", "\\textcolor{red}{x} \\color{#00ff00} y \\color[rgb]{0,0,1} z \\color[HTML]{FF8000} w",
            "color[#ff0000](𝑥) color=#00ff00 𝑦 color=#0000ff 𝑧 color=#ff8000 𝑤");
        row("colour ends with its group", "{\\color{red} a} b", "{color=#ff0000 𝑎} 𝑏");
        // Spaces come out in mu. \hspace{1em} gives 18, and -2pt gives -3.6, so one point counts
        // as 1.8 mu here.
        row("spaces", "\\,\\:\\;\\!\\quad\\qquad~\\ x\\hspace{1em}\\hspace{-2pt}",
            "space(3) space(4) space(5) space(-3) space(18) space(36) space(6) space(6) 𝑥 space(18) space(-3.6)");
        row("styles", "\\displaystyle x \\textstyle y \\scriptstyle z",
            "style=display 𝑥 style=text 𝑦 style=script 𝑧");

        // Alphabets.
        row("double-struck", "\\mathbb{CHNPQRZ} \\mathbb{1}", "{ℂ ℍ ℕ ℙ ℚ ℝ ℤ} 𝟙");
        row("calligraphic", "\\mathcal{BEFHILMR} \\mathcal{A}", "{ℬ ℰ ℱ ℋ ℐ ℒ ℳ ℛ} 𝒜");
        row("bold italic upright", "\\mathbf{x1}\\mathbf{\\alpha}\\mathit{\\Gamma}\\mathrm{d}x \\boldsymbol{\\mu}",
            "{𝐱 𝟏} 𝛂 𝛤 d 𝑥 𝝁");
        row("other alphabets", "\\mathfrak{R} \\mathsf{A} \\mathtt{a}", "ℜ 𝖠 𝚊");
        row("font switch lasts to the group's end", "{\\rm d}x \\mathrm{ab}", "{d} 𝑥 {a b}");
        row("class groups", "\\mathrel{R} \\mathop{x} \\mathbin{\\#}", "{𝑅}/rel {𝑥}/op {#}/bin");

        // Environments.
        row("pmatrix", "\\begin{pmatrix}1&2\\\\3&4\\end{pmatrix}", "matrix[() cc](1 & 2 \\\\ 3 & 4)");
        row("short rows and a final newline", "\\begin{bmatrix} 1 \\\\ 2 & 3 \\\\ \\end{bmatrix}",
            "matrix[[] cc](1 \\\\ 2 & 3)");
        row("vmatrix, Vmatrix, Bmatrix, empty", "\\begin{vmatrix}a\\end{vmatrix}\\begin{Vmatrix}b\\end{Vmatrix}"
                                                 "\\begin{Bmatrix}\\end{Bmatrix}",
            "matrix[|| c](𝑎) matrix[‖‖ c](𝑏) matrix[{} c]()");
        row("smallmatrix", "\\begin{smallmatrix} a \\end{smallmatrix}", "matrix[.. c script](𝑎)");
        row("cases", "\\begin{cases} 1 & x>0 \\\\ 0 \\end{cases}", "cases[{. ll](1 & 𝑥 >/rel 0 \\\\ 0)");
        row("array with rules", "\\begin{array}{|c|r|}\\hline a & b \\\\ \\hline c & d \\\\ \\hline\\end{array}",
            "array[.. |c|r|](\\hline 𝑎 & 𝑏 \\\\ \\hline 𝑐 & 𝑑 \\hline)");
        row("aligned", "\\begin{aligned} a &= b & c &= d \\\\ &= e \\end{aligned}",
            "aligned[.. rlrl display](𝑎 & =/rel 𝑏 & 𝑐 & =/rel 𝑑 \\\\  & =/rel 𝑒)");
        row("row spacing versus a bracket", "\\begin{pmatrix} 1 \\\\[2pt] 2 \\\\ [3] \\end{pmatrix}",
            "matrix[() c](1 \\\\ 2 \\\\ [/open 3 ]/close)");
        row("nested environments", "\\begin{pmatrix} \\begin{matrix} a \\end{matrix} & b \\end{pmatrix}",
            "matrix[() cc](matrix[.. c](𝑎) & 𝑏)");
        row("color in a cell", "\\begin{matrix} \\color{red} a & b \\end{matrix}",
            "matrix[.. cc](color=#ff0000 𝑎 & 𝑏)");
    }

    // Parses the row's source. On an error it fails with the parser's own message; otherwise the
    // dump must equal the expected string exactly.
    void trees()
    {
        QFETCH(QString, source);
        QFETCH(QString, tree);
        const ParseResult result = parse(source);
        QVERIFY2(result.ok(), qPrintable(result.error->message));
        QCOMPARE(dump(result.list), tree);
    }

    void errors_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("position");
        // The source doubles as the row name. Expected positions are QString indices, such as 4
        // for the backslash of "\foo" in "x + \foo".
        auto row = [](const char* source, const char* message, int position) {
            QTest::newRow(source) << utf8(source) << utf8(message) << position;
        };
        row("x + \\foo", "Unknown command \\foo", 4);
        row("\\text{\\bar}", "\\bar is only allowed in math", 6);
        row("\\", "Missing command name after \\", 0);
        row("\\begin{foo} x \\end{foo}", "Unknown environment 'foo'", 0);
        row("{x", "Missing close brace", 0);
        row("a{b{c}", "Missing close brace", 1);
        row("x}", "Extra close brace or missing open brace", 1);
        row("\\text{a", "Missing close brace", 5);
        // A missing argument is reported at the end of the input, 8 here, which equals the source
        // length.
        row("\\frac{1}", "Missing argument for \\frac", 8);
        row("\\frac{1}}", "Missing argument for \\frac", 8);
        row("\\sqrt", "Missing argument for \\sqrt", 5);
        row("\\sqrt[3", "Missing ] for \\sqrt", 5);
        row("x^", "Missing superscript or subscript argument", 2);
        row("x_}", "Missing superscript or subscript argument", 2);
        row("\\not", "Missing argument for \\not", 4);
        row("\\left( x", "Extra \\left or missing \\right", 0);
        row("x \\right)", "Extra \\right or missing \\left", 2);
        row("{\\left( }\\right)", "Extra \\left or missing \\right", 1);
        row("a \\middle| b", "Extra \\middle or missing \\left", 2);
        row("\\left x \\right)", "Missing or unrecognized delimiter for \\left", 6);
        row("\\big", "Missing or unrecognized delimiter for \\big", 4);
        row("\\end{matrix}", "Extra \\end{matrix}", 0);
        row("\\begin{matrix} a", "Missing \\end{matrix}", 0);
        row("\\begin{matrix} a \\end{pmatrix}", "\\begin{matrix} ended with \\end{pmatrix}", 17);
        row("{\\begin{matrix} a } \\end{matrix}", "Missing \\end{matrix}", 1);
        row("x^2^3", "Double superscript", 3);
        row("x^2'", "Double superscript", 3);
        row("x'_1'", "Double superscript", 4);
        row("x_1_2", "Double subscript", 3);
        row("a & b", "Misplaced &", 2);
        row("a \\\\ b", "Misplaced \\\\", 2);
        row("\\text{a & b}", "Misplaced &", 8);
        row("\\begin{matrix} {a & b} \\end{matrix}", "Missing close brace", 15);
        row("\\hline", "Misplaced \\hline", 0);
        row("\\begin{array}{cc}1&2&3\\end{array}", "Extra & in a table of 2 columns", 20);
        row("\\begin{cases}a&b&c\\end{cases}", "Extra & in a table of 2 columns", 16);
        row("\\begin{array}{cx}1\\end{array}", "Unknown column alignment 'x' in \\begin{array}", 15);
        row("\\begin{array}1\\end{array}", "Missing argument for \\begin{array}", 13);
        row("a \\over b \\over c", "Ambiguous use of \\over", 10);
        row("x \\limits", "Limit controls must follow a math operator", 2);
        row("\\not\\frac12", "\\not must be followed by a symbol", 0);
        row("\\operatorname{\\frac12}", "Only letters and symbols are allowed in \\operatorname", 0);
        row("\\color{nocolor} x", "Unknown color 'nocolor'", 7);
        row("\\color[cmyk]{0,0,0,1} x", "Unknown color model 'cmyk'", 13);
        row("\\hspace{3qq}", "Illegal unit of measure in \\hspace", 8);
        row("\\text{$x}", "Missing closing $", 6);
        row("a $ b", "Misplaced $", 2);
        row("#1", "Misplaced #", 0);
    }

    // The slot expects failure. If a parse succeeds by mistake, its dump is shown to help diagnose
    // the row.
    void errors()
    {
        QFETCH(QString, source);
        QFETCH(QString, message);
        QFETCH(int, position);
        const ParseResult result = parse(source);
        QVERIFY2(!result.ok(), qPrintable(dump(result.list)));
        QCOMPARE(result.error->message, message);
        QCOMPARE(result.error->position, position);
        // A failed parse must not return a partial tree.
        QVERIFY(result.list.empty());
    }

    // Every opener, nested past the limit, fails cleanly instead of
    // overflowing the stack; up to the limit it parses.
    void nestingDepth_data()
    {
        // Each row gives an opening piece and its matching closing piece, and these are wrapped
        // around " x" many times over.
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("close");
        QTest::newRow("braces") << "{" << "}";
        QTest::newRow("arguments") << "\\frac{" << "}1";
        // These openers take a bare argument, so nesting them needs no closing text.
        QTest::newRow("bare arguments") << "\\sqrt" << "";
        QTest::newRow("scripts") << "x^{" << "}";
        QTest::newRow("left right") << "\\left(" << "\\right)";
        QTest::newRow("text and math") << "\\text{$" << "$}";
        QTest::newRow("text faces") << "\\textbf" << "";
        QTest::newRow("environments") << "\\begin{matrix}" << "\\end{matrix}";
        QTest::newRow("negations") << "\\not" << "";
    }

    void nestingDepth()
    {
        QFETCH(QString, open);
        QFETCH(QString, close);
        // \text{$ opens two lists at a time.
        const int perOpen = open == QLatin1String("\\text{$") ? 2 : 1;
        // With the 64-level limit stated in the message, a brace nests 64 times but "\text{$" only
        // 32, because each copy opens two lists.
        const int fits = maxNestingDepth / perOpen;
        const ParseResult atLimit = parse(open.repeated(fits) + QStringLiteral(" x") + close.repeated(fits));
        QVERIFY2(atLimit.ok(), qPrintable(atLimit.error->message));

        // One level past the limit and a very deep input must both fail with the same message. The
        // deep case shows that the limit is checked before recursion can exhaust the stack.
        for (int depth : {fits + 1, 100000}) {
            const QString source = open.repeated(depth) + QStringLiteral(" x") + close.repeated(depth);
            const ParseResult result = parse(source);
            QVERIFY(!result.ok());
            QCOMPARE(result.error->message, QStringLiteral("Formula nested too deeply (more than 64 levels)"));
        }
    }

    // The school corpus of the benchmark parses without an error.
    void corpusParses()
    {
        // The corpus path is built from a build-time source directory macro. The test is skipped,
        // not failed, when the file is absent.
        QFile file(QStringLiteral(KORVANI_SOURCE_DIR "/bench/tex/corpus.txt"));
        if (!file.open(QIODevice::ReadOnly))
            QSKIP("no corpus");
        int count = 0;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            // Blank lines and lines starting with '#' are not formulas and are not counted.
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const ParseResult result = parse(line);
            QVERIFY2(result.ok(), qPrintable(line + QStringLiteral(": ") + result.error->message));
            ++count;
        }
        // Requiring at least 300 parsed lines makes a truncated or emptied corpus fail, instead of
        // passing on too few formulas.
        QVERIFY(count >= 300);
    }

    // Random strings rich in TeX's special characters and command names, and
    // every truncation of valid formulas: the parser returns, and an error
    // always carries a message and a position inside the source.
    void fuzz()
    {
        // Each valid formula must parse in full. Its prefixes, from length 0 up to one less than
        // the full length, are then added as inputs, so the empty string is included.
        QStringList inputs;
        for (const char* formula : validFormulas) {
            const QString source = utf8(formula);
            QVERIFY2(parse(source).ok(), formula);
            for (qsizetype i = 0; i < source.size(); ++i)
                inputs << source.first(i);
        }
        const QStringList pieces = {
            "\\", "{", "}", "^", "_", "&", "$", "\\\\", "x", "1", " ", "'", "%", "~", "#", "[", "]", "(", ")", "|",
            ".", "\\frac", "\\sqrt", "\\left", "\\right", "\\middle", "\\begin{matrix}", "\\end{matrix}",
            "\\begin{array}{c|l}", "\\end{array}", "\\begin{cases}", "\\end{cases}", "\\begin", "\\end", "\\text{",
            "\\textbf", "\\color{red}", "\\textcolor{blue}", "\\not", "\\over", "\\overbrace", "\\sum", "\\limits",
            "\\int", "\\operatorname", "\\mathbb", "\\rm", "\\hline", "\\degree", "\\alpha", "\\big", "\\hspace{",
            "em}", "\\boxed", "\\overset", "\\binom", "\\dots", "\\pmod", "\\displaystyle", "\\,", "\\ ", "\\{", "é",
            "\U0001F600", "\\hat", "\\unknown",
        };
        // A fixed seed makes the random inputs the same on every run, so a failure can be
        // reproduced.
        QRandomGenerator random(20240607);
        for (int i = 0; i < 20000; ++i) {
            QString source;
            // bounded(1, 30) yields 1 to 29 pieces per input.
            const int count = random.bounded(1, 30);
            for (int k = 0; k < count; ++k)
                source += pieces[random.bounded(int(pieces.size()))];
            // About one input in eight gets an unpaired high surrogate at a random index, which
            // may be the end of the string.
            if (random.bounded(8) == 0)  // a lone surrogate
                source.insert(random.bounded(int(source.size()) + 1), QChar(0xD83D));
            inputs << source;
        }
        // Long inputs that a quadratic scan would turn into a hang.
        inputs << QStringLiteral("\\begin{matrix}") + QStringLiteral("a \\\\[").repeated(50000)
               << QStringLiteral("\\text{") + QStringLiteral("a  ").repeated(100000) + QStringLiteral("}")
               << QStringLiteral("\\left(") + QStringLiteral("x+").repeated(100000)
               << QStringLiteral("\\alpha\\dots").repeated(50000) << QStringLiteral("\\") + QString(200000, QLatin1Char('a'))
               << QStringLiteral("\\color[") + QString(200000, QLatin1Char('x'))
               << QStringLiteral("x") + QString(200000, QLatin1Char('\'')) << QString(200000, QLatin1Char('}'));
        for (const QString& source : std::as_const(inputs)) {
            const ParseResult result = parse(source);
            // Success needs no further check. Only failures must carry a message and a position.
            if (result.ok())
                continue;
            QVERIFY2(!result.error->message.isEmpty(), qPrintable(source));
            // The position may equal the source length, for errors found at the end of the input.
            QVERIFY2(result.error->position >= 0 && result.error->position <= source.size(), qPrintable(source));
        }
    }

    // Every code point the tables hand to the layout exists in Latin Modern
    // Math, and every command of the table can be found by its name.
    void symbolsInMathFont()
    {
        // Tries the font from the Qt resource first, then falls back to a file system path.
        QFile file(QStringLiteral(":/fonts/math/latinmodern-math.otf"));
        if (!file.open(QIODevice::ReadOnly))
            file.setFileName(QStringLiteral("/usr/share/texmf/fonts/opentype/public/lm-math/latinmodern-math.otf"));
        // isOpen is true when the resource opened, so the fallback is opened only after the first
        // attempt failed. If both fail, the test is skipped.
        if (!file.isOpen() && !file.open(QIODevice::ReadOnly))
            QSKIP("Latin Modern Math is not installed");
        // The pixel size only serves the QRawFont constructor; character coverage does not depend
        // on it.
        const QRawFont font(file.readAll(), 16);
        QVERIFY(font.isValid());

        QSet<char32_t> missing;
        // Zero is skipped, so a lookup that yields 0 is not reported. Missing code points go into
        // a set, so each one is listed once.
        auto check = [&](char32_t c) {
            if (c != 0 && !font.supportsCharacter(c))
                missing.insert(c);
        };
        const QList<QStringView> names = commandNames();
        // A lower bound on the command count catches an empty or truncated table, which would
        // otherwise pass with nothing checked.
        QVERIFY(names.size() > 400);
        for (QStringView name : names) {
            const CommandInfo* info = findCommand(name);
            QVERIFY2(info, qPrintable(name.toString()));
            // Both the plain code point and its negated form are checked, because \not can produce
            // either one.
            for (char32_t c : codePointsOf(*info)) {
                check(c);
                check(negationOf(c));
            }
        }
        // "fra" is a prefix of "frac", so lookups must match whole names, not prefixes.
        QVERIFY(!findCommand(u"foo"));
        QVERIFY(!findCommand(u"fra"));

        // Every alphabet variant is checked for upper- and lowercase Latin letters and for digits.
        for (FontVariant variant : {FontVariant::Normal, FontVariant::Upright, FontVariant::Italic, FontVariant::Bold,
                                    FontVariant::BoldItalic, FontVariant::DoubleStruck, FontVariant::Calligraphic,
                                    FontVariant::Fraktur, FontVariant::SansSerif, FontVariant::Monospace}) {
            for (char c = 'A'; c <= 'Z'; ++c)
                check(mathAlphabet(char32_t(c), variant));
            for (char c = 'a'; c <= 'z'; ++c)
                check(mathAlphabet(char32_t(c), variant));
            for (char c = '0'; c <= '9'; ++c)
                check(mathAlphabet(char32_t(c), variant));
        }
        // Covers the printable ASCII range. Characters without a table entry return null and are
        // skipped.
        for (char16_t c = 0x20; c < 0x7F; ++c)
            if (const CommandInfo* info = asciiMathCharacter(c))
                check(info->codePoint);
        // These code points are checked directly, in addition to those reached through the tables.
        for (char32_t c : {char32_t(0x2032), char32_t(0x2218), char32_t(0x23DE), char32_t(0x23DF), char32_t(0x2016),
                           char32_t(0x0338)})
            check(c);

        // Missing code points are printed as sorted "U+" names, zero-padded to at least four hex
        // digits and upper-cased, in the failure message.
        QStringList list;
        for (char32_t c : std::as_const(missing))
            list << QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
        list.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(list.join(QLatin1Char(' '))));
    }
};

// Generates the main function that runs every private slot of TexParserTest.
QTEST_MAIN(TexParserTest)
#include "tst_tex_parser.moc"
