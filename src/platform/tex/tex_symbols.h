#pragma once

#include "platform/tex/tex_ast.h"

#include <QList>
#include <QStringView>

#include <string_view>

// The tables of TeX math: every command the parser knows (symbols with their
// Unicode code point in the math font and their atom class, big operators
// with their limits, function names, accents, delimiters and the structural
// commands), the characters typed directly, the math alphabets and the
// environments. Lookups are by a static hash; nothing here allocates.
namespace Tex {

// What a command does; the parser dispatches on it.
enum class CommandKind : quint8 {
    Symbol,          // one atom: codePoint, atomClass
    Letter,          // a Greek letter that follows the math alphabets: codePoint (upright); param 1: italic by default (\varGamma)
    BigOperator,     // codePoint, param: LimitsMode
    FunctionName,    // \sin \lim: text is the name, param: LimitsMode
    Accent,          // codePoint: the combining mark; param: AccentFlags
    SpacedRelation,  // \implies \iff \impliedby: a Rel symbol with \; on both sides
    Dots,            // \dots (param 0: chosen by what follows), \dotsb \dotsm \dotsi (1: centred), \dotsc \dotso (2: low)
    Space,           // param: the width in mu (negative for \!)
    Fraction,        // param: FractionFlags
    Infix,           // \over \atop \choose: param 0, 1, 2
    Sqrt,
    Left,
    Right,
    Middle,
    BigDelimiter,    // param: size 1 to 4; atomClass
    Line,            // \overline \underline: param 1 for under
    Brace,           // \overbrace \underbrace: param 1 for under
    Stack,           // \overset \underset \stackrel: param 0, 1, 2
    Boxed,
    Cancel,          // param: CancelKind
    Phantom,         // \phantom \hphantom \vphantom: param 0, 1, 2
    Text,            // param: TextFont; \emph: param -1 (italic, or upright inside italic)
    MathFont,        // \mathrm{...}: param: FontVariant
    FontSwitch,      // \rm \bf ...: param: FontVariant, for the rest of the group
    OperatorName,    // \operatorname and \operatorname*
    ClassGroup,      // \mathrel{...} and the like: atomClass
    Color,           // \color{c}
    TextColor,       // \textcolor{c}{...}
    Hspace,          // \hspace{length}
    Style,           // param: MathStyle
    LimitsControl,   // \limits \nolimits \displaylimits: param: LimitsMode
    Not,
    Begin,
    End,
    Newline,         // \\ (rows of an environment)
    Hline,
    Degree,          // \degree: the same as ^{\circ}
    Mod,             // \bmod \mod \pmod \pod: param 0, 1, 2, 3
    TextSymbol,      // only in text: codePoint (\textbackslash, \textdegree ...)
    Ignored,         // \relax \nonumber \notag \allowbreak \nobreak \/
};

enum AccentFlags : quint8 { AccentStretchy = 1, AccentUnder = 2 };
// Fraction param: low two bits the style (0 none, 1 display, 2 text), FractionBinom for \binom's forms.
enum FractionFlags : quint8 { FractionDisplay = 1, FractionText = 2, FractionBinom = 4 };
// CommandInfo::flags
enum CommandFlags : quint8 {
    IsDelimiter = 1,   // may follow \left, \right, \middle and \big
    IsTextEscape = 2,  // \% \$ \& \# \_ \{ \}: the character itself in text too
};

struct CommandInfo {
    CommandKind kind = CommandKind::Symbol;
    AtomClass atomClass = AtomClass::Ord;
    qint8 param = 0;
    quint8 flags = 0;
    char32_t codePoint = 0;
    std::u16string_view text;  // FunctionName: the name as drawn ("lim sup" with a thin space)
};

// The command named `name` (without the backslash: u"frac", u","), or null.
const CommandInfo* findCommand(QStringView name);

// Every command name the table knows, in the table's order (for tools and tests).
QList<QStringView> commandNames();

// The command a character typed directly in math mode behaves as (U+2264 as
// \le, U+222B as \int, U+03B1 as \alpha), or null. ASCII is not covered:
// see asciiMathCharacter.
const CommandInfo* commandForCharacter(char32_t c);

// An ASCII character typed in math mode other than a letter or a digit:
// '-' is U+2212 Bin, '*' U+2217 Bin, ':' Rel, ',' Punct, '(' Open and so on.
// Null for the characters with a meaning of their own ({ } ^ _ & $ # % ~ \ ').
const CommandInfo* asciiMathCharacter(char16_t c);

// The delimiter a character names after \left, \right, \middle or \big:
// ( ) [ ] | / \ and < > (as U+27E8 U+27E9); '.' is the null delimiter (0).
// Returns false for any other character.
bool delimiterForCharacter(char16_t c, char32_t* delimiter);

// The character c (an ASCII letter or digit, a Greek letter, or ı ȷ) in the
// math alphabet `variant`: ('x', Normal) is U+1D465, ('h', Normal) U+210E,
// ('R', DoubleStruck) U+211D, ('\u03b1', Normal) U+1D6FC. `applied` receives
// the alphabet actually used (Normal resolves to Italic or Upright; an
// alphabet without the character leaves it Upright and unchanged).
char32_t mathAlphabet(char32_t c, FontVariant variant, FontVariant* applied = nullptr);

// The precomposed negation of a relation (U+2260 for '=', U+2209 for U+2208),
// or 0 when Unicode has none.
char32_t negationOf(char32_t relation);

// The math environments.
struct EnvironmentInfo {
    std::u16string_view name;
    ArrayKind kind = ArrayKind::Matrix;
    char32_t left = 0;
    char32_t right = 0;
    MathStyle cellStyle = MathStyle::Text;
    bool hasColumnSpec = false;  // array: \begin{array}{cc|l}
    int maxColumns = 0;          // 0: any number
};
const EnvironmentInfo* findEnvironment(QStringView name);

} // namespace Tex
