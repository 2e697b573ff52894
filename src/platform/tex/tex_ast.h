#pragma once

#include <QRgb>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

// The tree of a TeX math formula, as the parser builds it and the layout
// reads it. A formula is a math list: a sequence of nodes. Nodes that hold
// sub-formulas (a fraction's numerator, a script, a group) hold math lists
// of their own.
//
// Characters are resolved by the parser: a Symbol's code point is the one to
// draw from an OpenType MATH font, already in its math alphabet (an x in the
// default style is U+1D465 MATHEMATICAL ITALIC SMALL X, h is U+210E, a digit
// stays U+0030..U+0039, \mathbb{R} is U+211D). The layout never maps letters.
namespace Tex {

// TeX's atom classes; they decide the spacing between neighbouring atoms.
enum class AtomClass : quint8 { Ord, Op, Bin, Rel, Open, Close, Punct, Inner };

// TeX's four styles (the cramped variants are the layout's business).
enum class MathStyle : quint8 { Display, Text, Script, ScriptScript };

// Which math alphabet a character was set in. The code point already carries
// it; the field says which alphabet that is (Italic and BoldItalic glyphs are
// the slanted ones that take an italic correction).
enum class FontVariant : quint8 {
    Normal,        // the parser's default state, never in a tree: Latin and lowercase Greek
                   // letters come out Italic, digits, Greek capitals and symbols Upright
    Upright,       // \mathrm, \operatorname, \rm
    Italic,        // \mathit, \it, \varGamma ...
    Bold,          // \mathbf, \bf
    BoldItalic,    // \boldsymbol, \bm
    DoubleStruck,  // \mathbb, \Bbb
    Calligraphic,  // \mathcal, \mathscr, \cal (the math font's script capitals; small letters stay italic)
    Fraktur,       // \mathfrak
    SansSerif,     // \mathsf, \sf
    Monospace,     // \mathtt, \tt
};

// The face of text inside \text and its relatives (set in a text face, not the math font).
enum class TextFont : quint8 { Upright, Bold, Italic, BoldItalic, SansSerif, Monospace };

struct Node;
using MathList = std::vector<Node>;

// One character, or a short upright word such as \bmod's "mod".
struct Symbol {
    char32_t codePoint = 0;  // what to draw; 0 when `text` is set
    QString text;            // a run of upright letters drawn with the math font; empty for a single code point
    AtomClass atomClass = AtomClass::Ord;
    FontVariant variant = FontVariant::Normal;
    // \not before a relation that has no precomposed negation: draw the
    // relation with a long solidus (U+0338) over it. \not= and \not\in come
    // here already as U+2260 and U+2209 with negated false.
    bool negated = false;
};

// {...} and \mathrel{...} and the like: a sub-formula set as one atom.
struct Group {
    MathList body;
    AtomClass atomClass = AtomClass::Ord;
};

// \frac, \dfrac, \tfrac, \cfrac, \binom (no bar, parentheses), \over, \atop, \choose.
struct Fraction {
    MathList numerator;
    MathList denominator;
    bool hasBar = true;
    char32_t left = 0;   // enclosing delimiters sized to the fraction, 0 for none: '(' and ')' for \binom
    char32_t right = 0;
    // \dfrac: Display, \tfrac: Text; none: numerator and denominator one style down as TeX does.
    std::optional<MathStyle> style;
};

// \sqrt{radicand} and \sqrt[index]{radicand}.
struct Radical {
    MathList radicand;
    std::optional<MathList> index;
};

// A nucleus with a subscript, a superscript or both. The nucleus holds at
// most one node (none for a script at the start of a list, as in ^2). Primes
// (x', x'') are the first nodes of the superscript: one U+2032 Ord symbol per
// prime, followed by the explicit superscript when there is one (x'^2).
struct Scripts {
    MathList nucleus;
    std::optional<MathList> sub;
    std::optional<MathList> sup;
};

// Where a big operator's scripts go.
//   Default: above and below in display style, beside it otherwise (\sum, \lim, \max, \bigcup).
//   Limits: always above and below (\limits).
//   NoLimits: always beside (\int, \oint, \sin, \log, \nolimits).
enum class LimitsMode : quint8 { Default, Limits, NoLimits };

// A big operator or a function name. Its scripts, if any, are those of the
// Scripts node whose nucleus it is. Symbols (\sum, \int) grow to their
// display variant in display style; names (\lim, \sin) are upright text in
// the math font and never grow.
struct Operator {
    char32_t codePoint = 0;  // \sum: U+2211; 0 for a name
    QString name;            // \lim: "lim"; empty for a symbol
    LimitsMode limits = LimitsMode::Default;
};

// \left( ... \middle| ... \right): delimiters that grow to the height of
// the body. 0 stands for the null delimiter "." (nothing drawn, no width
// beyond TeX's \nulldelimiterspace).
struct Delimited {
    char32_t left = 0;
    char32_t right = 0;
    MathList body;  // may contain MiddleDelimiter nodes, which grow with the whole body
};

// \middle|, only inside a Delimited body. TeX sets it like a closing
// delimiter of what precedes and an opening one of what follows: no atom
// spacing on either side.
struct MiddleDelimiter {
    char32_t delimiter = 0;
};

// \big( \Big[ \bigg\{ \Bigg| and their l, r and m forms: a delimiter of a
// fixed size. Sizes 1 to 4 are TeX's 0.85, 1.15, 1.45 and 1.75 em of total
// height. \big is Ord, \bigl Open, \bigr Close, \bigm Rel.
struct FixedDelimiter {
    char32_t delimiter = 0;
    quint8 size = 1;
    AtomClass atomClass = AtomClass::Ord;
};

// \hat \widehat \bar \vec \overrightarrow \overleftrightarrow \tilde \dot
// \ddot and relatives. `mark` is the combining character whose glyph (or,
// when stretchy, whose horizontal variants and assembly in the MATH table)
// is drawn: \hat U+0302, \widehat U+0302 stretchy, \vec U+20D7,
// \overrightarrow U+20D7 stretchy, \overleftrightarrow U+20E1 stretchy,
// \underrightarrow U+20EF under and stretchy.
struct Accent {
    char32_t mark = 0;
    bool stretchy = false;  // grows to the width of the base
    bool under = false;     // below the base
    MathList base;
};

// \overline and \underline: a rule (MATH constants OverbarRuleThickness,
// OverbarVerticalGap ... ), not a glyph.
struct Line {
    bool under = false;
    MathList base;
};

// \overbrace{base}^{label} and \underbrace{base}_{label}: a horizontal brace
// (U+23DE above, U+23DF below) grown to the base, with the label beyond it
// in script style. A further script after the label is a Scripts node around this one.
struct Brace {
    bool under = false;
    char32_t brace = 0x23DE;
    MathList base;
    std::optional<MathList> label;
};

// \overset{annotation}{base}, \underset{annotation}{base},
// \stackrel{annotation}{base}: the annotation in script style above or
// below the base, centred. The atom's class is Rel for \stackrel and
// otherwise that of the base when it is a single Bin or Rel symbol, else Ord.
struct Stack {
    MathList base;
    MathList annotation;
    bool under = false;
    AtomClass atomClass = AtomClass::Ord;
};

// \boxed{...}: the body in a frame (padding and rule thickness are the layout's).
struct Boxed {
    MathList body;
};

// \cancel (a stroke from bottom left to top right), \bcancel (top left to
// bottom right), \xcancel (both).
enum class CancelKind : quint8 { Up, Down, Cross };
struct Cancel {
    CancelKind kind = CancelKind::Up;
    MathList body;
};

// \phantom (width and height kept, nothing drawn), \hphantom (width only:
// height and depth zero), \vphantom (height and depth only: width zero).
struct Phantom {
    bool keepWidth = true;
    bool keepHeight = true;
    MathList body;
};

// \text, \textrm, \textbf, \textit, \textsf, \texttt, \mbox, \emph: text set
// in a text face. `content` holds TextRun and Space nodes, and a Group for
// each $...$ inside the text (a formula set in text style, or in the
// surrounding style when that is smaller).
struct Text {
    TextFont font = TextFont::Upright;
    MathList content;
};

// A run of text in one face, only inside Text::content. Spaces are kept
// (runs of white space come as one blank, as TeX reads them); ~ is U+00A0.
struct TextRun {
    QString text;
    TextFont font = TextFont::Upright;
};

// \textcolor{c}{body}: the body in colour c, set as one Ord atom like a group.
struct Color {
    QRgb color = 0xFF000000;
    MathList body;
};

// \color{c}: everything after it up to the end of the enclosing list (a
// group, an argument, a table cell, the formula) is in colour c. Not an
// atom: it takes no space and is skipped when atoms' spacing is decided.
struct ColorChange {
    QRgb color = 0xFF000000;
};

// Explicit space, in math units (18 mu = 1 em of the current size):
// \, 3   \: and \> 4   \; 5   \! -3   \quad 18   \qquad 36   ~ and "\ " 6 (an interword space)
// \enspace 9   \hspace{...} converted (1em = 18 mu, 1ex = 7.74 mu, 1pt = 1.8 mu).
// Not an atom. In text (Text::content) the same widths apply, in ems of the text.
struct Space {
    float mu = 0;
};

// \displaystyle \textstyle \scriptstyle \scriptscriptstyle: the rest of
// the enclosing list is in that style. Not an atom.
struct StyleChange {
    MathStyle style = MathStyle::Display;
};

enum class ColumnAlign : quint8 { Left, Center, Right };

// What kind of table an environment makes; it decides the spacing between
// columns (TeX's, as amsmath sets them):
//   Matrix: matrix pmatrix bmatrix Bmatrix vmatrix Vmatrix smallmatrix; cells
//     centred, 2 \arraycolsep (1em in total: 0.5em each side) between columns,
//     none outside the first and last.
//   Cases: cases rcases dcases; two left-aligned columns a \quad apart,
//     rows 1.2 times \baselineskip apart.
//   Array: array{spec}; \arraycolsep (0.5em) on both sides of every column,
//     vertical rules from the column template, \hline rules between rows.
//   Aligned: aligned align align* split; columns alternate right and left
//     aligned, no space inside a right-left pair, 2em between pairs.
//   Gathered: gathered gather gather*; one centred column.
enum class ArrayKind : quint8 { Matrix, Cases, Array, Aligned, Gathered };

struct Array {
    ArrayKind kind = ArrayKind::Matrix;
    char32_t left = 0;   // enclosing delimiters that grow with the table, 0 for none
    char32_t right = 0;  // pmatrix ( ), bmatrix [ ], Bmatrix { }, vmatrix | |, Vmatrix U+2016, cases { and 0
    MathStyle cellStyle = MathStyle::Text;  // Display for aligned, gathered and dcases; Script for smallmatrix
    std::vector<ColumnAlign> columns;      // one per column; every row has at most this many cells
    std::vector<quint8> columnRules;       // columns.size() + 1 entries: vertical rules before column i, the last after all
    std::vector<quint8> rowRules;          // rows.size() + 1 entries: \hline rules before row i, the last after all
    std::vector<std::vector<MathList>> rows;  // rows of cells; a short row leaves the rest of its cells empty
};

// Which alternative a node holds, in the order of Node::Value.
enum class NodeKind : quint8 {
    Symbol, Group, Fraction, Radical, Scripts, Operator, Delimited, MiddleDelimiter, FixedDelimiter,
    Accent, Line, Brace, Stack, Boxed, Cancel, Phantom, Text, TextRun, Color, ColorChange, Space,
    StyleChange, Array,
};

struct Node {
    using Value = std::variant<Tex::Symbol, Tex::Group, Tex::Fraction, Tex::Radical, Tex::Scripts, Tex::Operator,
                               Tex::Delimited, Tex::MiddleDelimiter, Tex::FixedDelimiter, Tex::Accent, Tex::Line,
                               Tex::Brace, Tex::Stack, Tex::Boxed, Tex::Cancel, Tex::Phantom, Tex::Text,
                               Tex::TextRun, Tex::Color, Tex::ColorChange, Tex::Space, Tex::StyleChange,
                               Tex::Array>;
    Value value;

    NodeKind kind() const { return NodeKind(value.index()); }
    template <class T> const T* get() const { return std::get_if<T>(&value); }
    template <class T> T* get() { return std::get_if<T>(&value); }
};

static_assert(std::variant_size_v<Node::Value> == size_t(NodeKind::Array) + 1);

} // namespace Tex
