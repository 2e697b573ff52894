/*
 * Holds the compile-time tables a TeX math reader looks things up in: command names, characters
 * typed directly, ASCII punctuation in math mode, negated relations, environments, and the mapping
 * of letters into Unicode math alphabets. One constexpr array of name/CommandInfo pairs is the
 * single source. An open-addressed FNV-1a hash over it serves findCommand, and a code-point-sorted
 * index over a subset of the same entries serves commandForCharacter, so both return pointers into
 * that one array. Both indexes are built by constexpr functions, and static_asserts turn a
 * repeated name, an overfull hash or an unsorted negation list into build errors. The other
 * lookups stand alone: a 128-entry ASCII table, a binary search over negation pairs, a linear scan
 * over environments, and mathAlphabet's offset arithmetic with per-alphabet exceptions.
 */
#include "platform/tex/tex_symbols.h"

#include <array>

namespace Tex {
namespace {

using K = CommandKind;
using A = AtomClass;

// Pairs a command name, written without its backslash as in alpha, with the CommandInfo that
// findCommand and commandForCharacter return a pointer to. The name views a string literal, so it
// and the entry live for the whole program.
struct CommandEntry {
    std::u16string_view name;
    CommandInfo info;
};

constexpr CommandEntry symbol(std::u16string_view name, char32_t codePoint, AtomClass atomClass, quint8 flags = 0)
{
    // CommandInfo is filled positionally: kind, atom class, param, flags, code point, text.
    // Symbols keep param at 0 and carry their options in the fourth field.
    return {name, {K::Symbol, atomClass, 0, flags, codePoint, {}}};
}
constexpr CommandEntry ord(std::u16string_view name, char32_t codePoint, quint8 flags = 0)
{
    return symbol(name, codePoint, A::Ord, flags);
}
constexpr CommandEntry bin(std::u16string_view name, char32_t codePoint) { return symbol(name, codePoint, A::Bin); }
constexpr CommandEntry rel(std::u16string_view name, char32_t codePoint, quint8 flags = 0)
{
    return symbol(name, codePoint, A::Rel, flags);
}
// open and close always add IsDelimiter, so every entry built through them is marked as a
// delimiter as well as getting its Open or Close class.
constexpr CommandEntry open(std::u16string_view name, char32_t codePoint)
{
    return symbol(name, codePoint, A::Open, IsDelimiter);
}
constexpr CommandEntry close(std::u16string_view name, char32_t codePoint)
{
    return symbol(name, codePoint, A::Close, IsDelimiter);
}
// param becomes 1 for the italic var-capitals. indexedByCharacter uses that to keep them out of
// the character index, so a typed capital Greek letter resolves to the upright entry that shares
// its code point.
constexpr CommandEntry letter(std::u16string_view name, char32_t codePoint, bool italic = false)
{
    return {name, {K::Letter, A::Ord, qint8(italic ? 1 : 0), 0, codePoint, {}}};
}
// The LimitsMode is stored in param; the D, L and N shorthands below supply it for each operator.
constexpr CommandEntry bigOperator(std::u16string_view name, char32_t codePoint, LimitsMode limits)
{
    return {name, {K::BigOperator, A::Op, qint8(limits), 0, codePoint, {}}};
}
// Function names have code point 0 and carry their display text instead. An empty text falls back
// to the name, so sin shows as sin, while liminf and limsup get a thin space (U+2009) between
// their two words.
constexpr CommandEntry function(std::u16string_view name, LimitsMode limits, std::u16string_view text = {})
{
    return {name, {K::FunctionName, A::Op, qint8(limits), 0, 0, text.empty() ? name : text}};
}
// Unlike symbols, accents keep AccentStretchy and AccentUnder in param and leave the flags field
// 0. The code point is the combining mark to draw.
constexpr CommandEntry accent(std::u16string_view name, char32_t mark, quint8 flags = 0)
{
    return {name, {K::Accent, A::Ord, qint8(flags), 0, mark, {}}};
}
// Generic builder for structural commands; what param means depends on the kind. For example, it
// holds fraction flags, a space width in mu, a delimiter size from 1 to 4, or an enum cast to int.
// The value is narrowed to qint8, so it must fit -128..127; the widest used here is qquad at 36.
constexpr CommandEntry command(std::u16string_view name, CommandKind kind, int param = 0, AtomClass atomClass = A::Ord,
                               char32_t codePoint = 0)
{
    return {name, {kind, atomClass, qint8(param), 0, codePoint, {}}};
}

// Shorthands for the LimitsMode argument of bigOperator, function and the limits commands.
constexpr auto D = LimitsMode::Default;
constexpr auto L = LimitsMode::Limits;
constexpr auto N = LimitsMode::NoLimits;

// Table order matters in two ways. Among entries sharing a code point, the earlier one is what
// commandForCharacter returns: U+2264 gives le rather than leq, and U+2205 gives emptyset rather
// than varnothing. So put a new alias after the preferred name. A name listed twice fails the
// build through commandSlots.
constexpr CommandEntry commands[] = {
    // Lowercase Greek (italic by default), then the capitals (upright by default).
    letter(u"alpha", 0x03B1), letter(u"beta", 0x03B2), letter(u"gamma", 0x03B3), letter(u"delta", 0x03B4),
    letter(u"epsilon", 0x03F5), letter(u"varepsilon", 0x03B5), letter(u"zeta", 0x03B6), letter(u"eta", 0x03B7),
    letter(u"theta", 0x03B8), letter(u"vartheta", 0x03D1), letter(u"iota", 0x03B9), letter(u"kappa", 0x03BA),
    letter(u"varkappa", 0x03F0), letter(u"lambda", 0x03BB), letter(u"mu", 0x03BC), letter(u"nu", 0x03BD),
    letter(u"xi", 0x03BE), letter(u"omicron", 0x03BF), letter(u"pi", 0x03C0), letter(u"varpi", 0x03D6),
    letter(u"rho", 0x03C1), letter(u"varrho", 0x03F1), letter(u"sigma", 0x03C3), letter(u"varsigma", 0x03C2),
    letter(u"tau", 0x03C4), letter(u"upsilon", 0x03C5), letter(u"phi", 0x03D5), letter(u"varphi", 0x03C6),
    letter(u"chi", 0x03C7), letter(u"psi", 0x03C8), letter(u"omega", 0x03C9),
    letter(u"Alpha", 0x0391), letter(u"Beta", 0x0392), letter(u"Gamma", 0x0393), letter(u"Delta", 0x0394),
    letter(u"Epsilon", 0x0395), letter(u"Zeta", 0x0396), letter(u"Eta", 0x0397), letter(u"Theta", 0x0398),
    letter(u"Iota", 0x0399), letter(u"Kappa", 0x039A), letter(u"Lambda", 0x039B), letter(u"Mu", 0x039C),
    letter(u"Nu", 0x039D), letter(u"Xi", 0x039E), letter(u"Omicron", 0x039F), letter(u"Pi", 0x03A0),
    letter(u"Rho", 0x03A1), letter(u"Sigma", 0x03A3), letter(u"Tau", 0x03A4), letter(u"Upsilon", 0x03A5),
    letter(u"Phi", 0x03A6), letter(u"Chi", 0x03A7), letter(u"Psi", 0x03A8), letter(u"Omega", 0x03A9),
    letter(u"varGamma", 0x0393, true), letter(u"varDelta", 0x0394, true), letter(u"varTheta", 0x0398, true),
    letter(u"varLambda", 0x039B, true), letter(u"varXi", 0x039E, true), letter(u"varPi", 0x03A0, true),
    letter(u"varSigma", 0x03A3, true), letter(u"varUpsilon", 0x03A5, true), letter(u"varPhi", 0x03A6, true),
    letter(u"varPsi", 0x03A8, true), letter(u"varOmega", 0x03A9, true),
    letter(u"imath", 0x0131), letter(u"jmath", 0x0237),

    // Ordinary symbols.
    ord(u"infty", 0x221E), ord(u"partial", 0x1D715), ord(u"nabla", 0x2207), ord(u"forall", 0x2200),
    ord(u"exists", 0x2203), ord(u"nexists", 0x2204), ord(u"neg", 0x00AC), ord(u"lnot", 0x00AC),
    ord(u"emptyset", 0x2205), ord(u"varnothing", 0x2205), ord(u"angle", 0x2220), ord(u"measuredangle", 0x2221),
    ord(u"sphericalangle", 0x2222), ord(u"triangle", 0x25B3), ord(u"vartriangle", 0x25B3),
    ord(u"triangledown", 0x25BD), ord(u"blacktriangle", 0x25B2), ord(u"blacktriangledown", 0x25BC),
    ord(u"square", 0x25A1), ord(u"Box", 0x25A1), ord(u"blacksquare", 0x25A0), ord(u"lozenge", 0x25CA),
    ord(u"prime", 0x2032), ord(u"backprime", 0x2035),
    ord(u"ell", 0x2113), ord(u"hbar", 0x210F), ord(u"hslash", 0x210F), ord(u"Re", 0x211C), ord(u"Im", 0x2111),
    ord(u"aleph", 0x2135), ord(u"beth", 0x2136), ord(u"gimel", 0x2137), ord(u"wp", 0x2118), ord(u"top", 0x22A4),
    ord(u"bot", 0x22A5), ord(u"clubsuit", 0x2663), ord(u"diamondsuit", 0x2662), ord(u"heartsuit", 0x2661),
    ord(u"spadesuit", 0x2660), ord(u"flat", 0x266D), ord(u"natural", 0x266E), ord(u"sharp", 0x266F),
    ord(u"checkmark", 0x2713), ord(u"S", 0x00A7), ord(u"P", 0x00B6), ord(u"mho", 0x2127), ord(u"eth", 0x00F0),
    ord(u"complement", 0x2201), ord(u"surd", 0x221A),
    ord(u"%", 0x0025, IsTextEscape), ord(u"$", 0x0024, IsTextEscape), ord(u"#", 0x0023, IsTextEscape),
    ord(u"&", 0x0026, IsTextEscape), ord(u"_", 0x005F, IsTextEscape),

    // Delimiters (also ordinary symbols or relations outside \left and \right).
    ord(u"|", 0x2016, IsDelimiter), ord(u"vert", 0x007C, IsDelimiter), ord(u"Vert", 0x2016, IsDelimiter),
    ord(u"backslash", 0x005C, IsDelimiter),
    symbol(u"{", 0x007B, A::Open, IsDelimiter | IsTextEscape), symbol(u"}", 0x007D, A::Close, IsDelimiter | IsTextEscape),
    open(u"lbrace", 0x007B), close(u"rbrace", 0x007D), open(u"lbrack", 0x005B), close(u"rbrack", 0x005D),
    open(u"langle", 0x27E8), close(u"rangle", 0x27E9), open(u"lfloor", 0x230A), close(u"rfloor", 0x230B),
    open(u"lceil", 0x2308), close(u"rceil", 0x2309), open(u"lvert", 0x007C), close(u"rvert", 0x007C),
    open(u"lVert", 0x2016), close(u"rVert", 0x2016), open(u"lgroup", 0x27EE), close(u"rgroup", 0x27EF),
    open(u"llbracket", 0x27E6), close(u"rrbracket", 0x27E7),
    open(u"ulcorner", 0x231C), close(u"urcorner", 0x231D), open(u"llcorner", 0x231E), close(u"lrcorner", 0x231F),
    rel(u"uparrow", 0x2191, IsDelimiter), rel(u"downarrow", 0x2193, IsDelimiter),
    rel(u"updownarrow", 0x2195, IsDelimiter), rel(u"Uparrow", 0x21D1, IsDelimiter),
    rel(u"Downarrow", 0x21D3, IsDelimiter), rel(u"Updownarrow", 0x21D5, IsDelimiter),

    // Binary operators.
    bin(u"pm", 0x00B1), bin(u"mp", 0x2213), bin(u"times", 0x00D7), bin(u"div", 0x00F7), bin(u"cdot", 0x22C5),
    bin(u"ast", 0x2217), bin(u"star", 0x22C6), bin(u"circ", 0x2218), bin(u"bullet", 0x2219), bin(u"oplus", 0x2295),
    bin(u"ominus", 0x2296), bin(u"otimes", 0x2297), bin(u"oslash", 0x2298), bin(u"odot", 0x2299),
    bin(u"cup", 0x222A), bin(u"cap", 0x2229), bin(u"sqcup", 0x2294), bin(u"sqcap", 0x2293), bin(u"uplus", 0x228E),
    bin(u"setminus", 0x2216), bin(u"smallsetminus", 0x2216), bin(u"wedge", 0x2227), bin(u"land", 0x2227),
    bin(u"vee", 0x2228), bin(u"lor", 0x2228), bin(u"dagger", 0x2020), bin(u"ddagger", 0x2021),
    bin(u"amalg", 0x2A3F), bin(u"wr", 0x2240), bin(u"diamond", 0x22C4), bin(u"bigtriangleup", 0x25B3),
    bin(u"bigtriangledown", 0x25BD), bin(u"triangleleft", 0x25C1), bin(u"triangleright", 0x25B7),
    bin(u"lhd", 0x22B2), bin(u"rhd", 0x22B3), bin(u"unlhd", 0x22B4), bin(u"unrhd", 0x22B5),
    bin(u"ltimes", 0x22C9), bin(u"rtimes", 0x22CA), bin(u"divideontimes", 0x22C7), bin(u"boxplus", 0x229E),
    bin(u"boxminus", 0x229F), bin(u"boxtimes", 0x22A0), bin(u"boxdot", 0x22A1), bin(u"circledast", 0x229B),
    bin(u"circledcirc", 0x229A), bin(u"dotplus", 0x2214), bin(u"intercal", 0x22BA), bin(u"centerdot", 0x22C5),

    // Relations.
    rel(u"ne", 0x2260), rel(u"neq", 0x2260), rel(u"le", 0x2264), rel(u"leq", 0x2264), rel(u"ge", 0x2265),
    rel(u"geq", 0x2265), rel(u"leqslant", 0x2A7D), rel(u"geqslant", 0x2A7E), rel(u"leqq", 0x2266),
    rel(u"geqq", 0x2267), rel(u"lt", 0x003C), rel(u"gt", 0x003E), rel(u"ll", 0x226A), rel(u"gg", 0x226B),
    rel(u"lll", 0x22D8), rel(u"ggg", 0x22D9), rel(u"approx", 0x2248), rel(u"approxeq", 0x224A),
    rel(u"thickapprox", 0x2248), rel(u"equiv", 0x2261), rel(u"sim", 0x223C), rel(u"thicksim", 0x223C),
    rel(u"backsim", 0x223D), rel(u"simeq", 0x2243), rel(u"eqsim", 0x2242), rel(u"cong", 0x2245),
    rel(u"ncong", 0x2247), rel(u"nsim", 0x2241), rel(u"propto", 0x221D), rel(u"varpropto", 0x221D),
    rel(u"parallel", 0x2225), rel(u"nparallel", 0x2226), rel(u"shortparallel", 0x2225), rel(u"perp", 0x27C2),
    rel(u"mid", 0x2223), rel(u"nmid", 0x2224), rel(u"shortmid", 0x2223), rel(u"nshortmid", 0x2224),
    rel(u"in", 0x2208), rel(u"notin", 0x2209), rel(u"ni", 0x220B), rel(u"owns", 0x220B), rel(u"notni", 0x220C),
    rel(u"subset", 0x2282), rel(u"supset", 0x2283), rel(u"subseteq", 0x2286), rel(u"supseteq", 0x2287),
    rel(u"subsetneq", 0x228A), rel(u"supsetneq", 0x228B), rel(u"nsubseteq", 0x2288), rel(u"nsupseteq", 0x2289),
    rel(u"Subset", 0x22D0), rel(u"Supset", 0x22D1), rel(u"sqsubset", 0x228F), rel(u"sqsupset", 0x2290),
    rel(u"sqsubseteq", 0x2291), rel(u"sqsupseteq", 0x2292), rel(u"prec", 0x227A), rel(u"succ", 0x227B),
    rel(u"preceq", 0x2AAF), rel(u"succeq", 0x2AB0), rel(u"asymp", 0x224D), rel(u"doteq", 0x2250),
    rel(u"doteqdot", 0x2251), rel(u"triangleq", 0x225C), rel(u"eqcirc", 0x2256), rel(u"circeq", 0x2257),
    rel(u"bumpeq", 0x224F), rel(u"Bumpeq", 0x224E), rel(u"risingdotseq", 0x2253), rel(u"fallingdotseq", 0x2252),
    rel(u"models", 0x22A8), rel(u"vDash", 0x22A8), rel(u"vdash", 0x22A2), rel(u"dashv", 0x22A3),
    rel(u"Vdash", 0x22A9), rel(u"nvdash", 0x22AC), rel(u"nvDash", 0x22AD), rel(u"bowtie", 0x22C8),
    rel(u"smile", 0x2323), rel(u"frown", 0x2322), rel(u"lesssim", 0x2272), rel(u"gtrsim", 0x2273),
    rel(u"lessgtr", 0x2276), rel(u"gtrless", 0x2277), rel(u"lessdot", 0x22D6), rel(u"gtrdot", 0x22D7),
    rel(u"nless", 0x226E), rel(u"ngtr", 0x226F), rel(u"nleq", 0x2270), rel(u"ngeq", 0x2271),
    rel(u"lneq", 0x2A87), rel(u"gneq", 0x2A88), rel(u"lneqq", 0x2268), rel(u"gneqq", 0x2269),
    rel(u"coloneqq", 0x2254), rel(u"eqqcolon", 0x2255), ord(u"therefore", 0x2234), ord(u"because", 0x2235),
    rel(u"between", 0x226C), rel(u"backepsilon", 0x220D),
    rel(u"to", 0x2192), rel(u"rightarrow", 0x2192), rel(u"gets", 0x2190), rel(u"leftarrow", 0x2190),
    rel(u"leftrightarrow", 0x2194), rel(u"Rightarrow", 0x21D2), rel(u"Leftarrow", 0x21D0),
    rel(u"Leftrightarrow", 0x21D4), rel(u"longrightarrow", 0x27F6), rel(u"longleftarrow", 0x27F5),
    rel(u"longleftrightarrow", 0x27F7), rel(u"Longrightarrow", 0x27F9), rel(u"Longleftarrow", 0x27F8),
    rel(u"Longleftrightarrow", 0x27FA), rel(u"mapsto", 0x21A6), rel(u"longmapsto", 0x27FC),
    rel(u"hookrightarrow", 0x21AA), rel(u"hookleftarrow", 0x21A9), rel(u"nearrow", 0x2197),
    rel(u"searrow", 0x2198), rel(u"swarrow", 0x2199), rel(u"nwarrow", 0x2196), rel(u"rightleftharpoons", 0x21CC),
    rel(u"leftrightharpoons", 0x21CB), rel(u"rightharpoonup", 0x21C0), rel(u"rightharpoondown", 0x21C1),
    rel(u"leftharpoonup", 0x21BC), rel(u"leftharpoondown", 0x21BD), rel(u"rightleftarrows", 0x21C4),
    rel(u"leftrightarrows", 0x21C6), rel(u"rightrightarrows", 0x21C9), rel(u"leftleftarrows", 0x21C7),
    rel(u"upuparrows", 0x21C8), rel(u"downdownarrows", 0x21CA), rel(u"nrightarrow", 0x219B),
    rel(u"nleftarrow", 0x219A), rel(u"nleftrightarrow", 0x21AE), rel(u"nRightarrow", 0x21CF),
    rel(u"nLeftarrow", 0x21CD), rel(u"nLeftrightarrow", 0x21CE), rel(u"leadsto", 0x21DD),
    rel(u"rightsquigarrow", 0x21DD), rel(u"twoheadrightarrow", 0x21A0), rel(u"twoheadleftarrow", 0x219E),
    rel(u"circlearrowleft", 0x21BA), rel(u"circlearrowright", 0x21BB), rel(u"curvearrowleft", 0x21B6),
    rel(u"curvearrowright", 0x21B7),
    command(u"implies", K::SpacedRelation, 0, A::Rel, 0x27F9), command(u"impliedby", K::SpacedRelation, 0, A::Rel, 0x27F8),
    command(u"iff", K::SpacedRelation, 0, A::Rel, 0x27FA),

    // Punctuation and dots.
    symbol(u"cdotp", 0x22C5, A::Punct), symbol(u"ldotp", 0x002E, A::Punct), symbol(u"colon", 0x003A, A::Punct),
    symbol(u"ldots", 0x2026, A::Inner), symbol(u"cdots", 0x22EF, A::Inner), rel(u"vdots", 0x22EE),
    rel(u"ddots", 0x22F1), rel(u"iddots", 0x22F0), command(u"dots", K::Dots, 0), command(u"dotsb", K::Dots, 1),
    command(u"dotsm", K::Dots, 1), command(u"dotsi", K::Dots, 1), command(u"dotsc", K::Dots, 2),
    command(u"dotso", K::Dots, 2),

    // Big operators.
    bigOperator(u"sum", 0x2211, D), bigOperator(u"prod", 0x220F, D), bigOperator(u"coprod", 0x2210, D),
    bigOperator(u"int", 0x222B, N), bigOperator(u"iint", 0x222C, N), bigOperator(u"iiint", 0x222D, N),
    bigOperator(u"iiiint", 0x2A0C, N), bigOperator(u"oint", 0x222E, N), bigOperator(u"oiint", 0x222F, N),
    bigOperator(u"oiiint", 0x2230, N), bigOperator(u"intop", 0x222B, D), bigOperator(u"bigcup", 0x22C3, D),
    bigOperator(u"bigcap", 0x22C2, D), bigOperator(u"bigvee", 0x22C1, D), bigOperator(u"bigwedge", 0x22C0, D),
    bigOperator(u"bigoplus", 0x2A01, D), bigOperator(u"bigotimes", 0x2A02, D), bigOperator(u"bigodot", 0x2A00, D),
    bigOperator(u"biguplus", 0x2A04, D), bigOperator(u"bigsqcup", 0x2A06, D),

    // Function names.
    function(u"arccos", N), function(u"arcsin", N), function(u"arctan", N), function(u"arg", N),
    function(u"cos", N), function(u"cosh", N), function(u"cot", N), function(u"coth", N), function(u"csc", N),
    function(u"deg", N), function(u"det", D), function(u"dim", N), function(u"exp", N), function(u"gcd", D),
    function(u"hom", N), function(u"inf", D), function(u"ker", N), function(u"lg", N), function(u"lim", D),
    function(u"liminf", D, u"lim\u2009inf"), function(u"limsup", D, u"lim\u2009sup"), function(u"ln", N),
    function(u"log", N), function(u"max", D), function(u"min", D), function(u"Pr", D), function(u"sec", N),
    function(u"sin", N), function(u"sinh", N), function(u"sup", D), function(u"tan", N), function(u"tanh", N),
    function(u"tg", N), function(u"ctg", N), function(u"arctg", N), function(u"arcctg", N),

    // Accents.
    accent(u"hat", 0x0302), accent(u"widehat", 0x0302, AccentStretchy), accent(u"check", 0x030C),
    accent(u"widecheck", 0x030C, AccentStretchy), accent(u"tilde", 0x0303),
    accent(u"widetilde", 0x0303, AccentStretchy), accent(u"acute", 0x0301), accent(u"grave", 0x0300),
    accent(u"dot", 0x0307), accent(u"ddot", 0x0308), accent(u"dddot", 0x20DB), accent(u"ddddot", 0x20DC),
    accent(u"breve", 0x0306), accent(u"bar", 0x0304), accent(u"vec", 0x20D7), accent(u"mathring", 0x030A),
    accent(u"overrightarrow", 0x20D7, AccentStretchy), accent(u"overleftarrow", 0x20D6, AccentStretchy),
    accent(u"overleftrightarrow", 0x20E1, AccentStretchy),
    accent(u"underrightarrow", 0x20EF, AccentStretchy | AccentUnder),
    accent(u"underleftarrow", 0x20EE, AccentStretchy | AccentUnder),
    accent(u"underleftrightarrow", 0x034D, AccentStretchy | AccentUnder),
    accent(u"utilde", 0x0330, AccentStretchy | AccentUnder),

    // Structure.
    command(u"frac", K::Fraction, 0), command(u"dfrac", K::Fraction, FractionDisplay),
    command(u"tfrac", K::Fraction, FractionText), command(u"cfrac", K::Fraction, FractionDisplay),
    command(u"binom", K::Fraction, FractionBinom), command(u"dbinom", K::Fraction, FractionBinom | FractionDisplay),
    command(u"tbinom", K::Fraction, FractionBinom | FractionText),
    command(u"over", K::Infix, 0), command(u"atop", K::Infix, 1), command(u"choose", K::Infix, 2),
    command(u"sqrt", K::Sqrt), command(u"left", K::Left), command(u"right", K::Right), command(u"middle", K::Middle),
    command(u"big", K::BigDelimiter, 1), command(u"Big", K::BigDelimiter, 2), command(u"bigg", K::BigDelimiter, 3),
    command(u"Bigg", K::BigDelimiter, 4), command(u"bigl", K::BigDelimiter, 1, A::Open),
    command(u"Bigl", K::BigDelimiter, 2, A::Open), command(u"biggl", K::BigDelimiter, 3, A::Open),
    command(u"Biggl", K::BigDelimiter, 4, A::Open), command(u"bigr", K::BigDelimiter, 1, A::Close),
    command(u"Bigr", K::BigDelimiter, 2, A::Close), command(u"biggr", K::BigDelimiter, 3, A::Close),
    command(u"Biggr", K::BigDelimiter, 4, A::Close), command(u"bigm", K::BigDelimiter, 1, A::Rel),
    command(u"Bigm", K::BigDelimiter, 2, A::Rel), command(u"biggm", K::BigDelimiter, 3, A::Rel),
    command(u"Biggm", K::BigDelimiter, 4, A::Rel),
    command(u"overline", K::Line, 0), command(u"underline", K::Line, 1),
    command(u"overbrace", K::Brace, 0), command(u"underbrace", K::Brace, 1),
    command(u"overset", K::Stack, 0), command(u"underset", K::Stack, 1), command(u"stackrel", K::Stack, 2),
    command(u"boxed", K::Boxed), command(u"cancel", K::Cancel, int(CancelKind::Up)),
    command(u"bcancel", K::Cancel, int(CancelKind::Down)), command(u"xcancel", K::Cancel, int(CancelKind::Cross)),
    command(u"phantom", K::Phantom, 0), command(u"hphantom", K::Phantom, 1), command(u"vphantom", K::Phantom, 2),
    command(u"text", K::Text, int(TextFont::Upright)), command(u"textrm", K::Text, int(TextFont::Upright)),
    command(u"textnormal", K::Text, int(TextFont::Upright)), command(u"textup", K::Text, int(TextFont::Upright)),
    command(u"mbox", K::Text, int(TextFont::Upright)), command(u"textbf", K::Text, int(TextFont::Bold)),
    command(u"textit", K::Text, int(TextFont::Italic)), command(u"textsf", K::Text, int(TextFont::SansSerif)),
    command(u"texttt", K::Text, int(TextFont::Monospace)), command(u"emph", K::Text, -1),
    command(u"mathrm", K::MathFont, int(FontVariant::Upright)), command(u"mathup", K::MathFont, int(FontVariant::Upright)),
    command(u"mathnormal", K::MathFont, int(FontVariant::Normal)),
    command(u"mathit", K::MathFont, int(FontVariant::Italic)), command(u"mathbf", K::MathFont, int(FontVariant::Bold)),
    command(u"boldsymbol", K::MathFont, int(FontVariant::BoldItalic)),
    command(u"bm", K::MathFont, int(FontVariant::BoldItalic)),
    command(u"mathbb", K::MathFont, int(FontVariant::DoubleStruck)),
    command(u"mathcal", K::MathFont, int(FontVariant::Calligraphic)),
    command(u"mathscr", K::MathFont, int(FontVariant::Calligraphic)),
    command(u"mathfrak", K::MathFont, int(FontVariant::Fraktur)),
    command(u"mathsf", K::MathFont, int(FontVariant::SansSerif)),
    command(u"mathtt", K::MathFont, int(FontVariant::Monospace)),
    command(u"rm", K::FontSwitch, int(FontVariant::Upright)), command(u"it", K::FontSwitch, int(FontVariant::Italic)),
    command(u"bf", K::FontSwitch, int(FontVariant::Bold)), command(u"cal", K::FontSwitch, int(FontVariant::Calligraphic)),
    command(u"Bbb", K::MathFont, int(FontVariant::DoubleStruck)),
    command(u"sf", K::FontSwitch, int(FontVariant::SansSerif)), command(u"tt", K::FontSwitch, int(FontVariant::Monospace)),
    command(u"operatorname", K::OperatorName),
    command(u"mathord", K::ClassGroup, 0, A::Ord), command(u"mathop", K::ClassGroup, 0, A::Op),
    command(u"mathbin", K::ClassGroup, 0, A::Bin), command(u"mathrel", K::ClassGroup, 0, A::Rel),
    command(u"mathopen", K::ClassGroup, 0, A::Open), command(u"mathclose", K::ClassGroup, 0, A::Close),
    command(u"mathpunct", K::ClassGroup, 0, A::Punct), command(u"mathinner", K::ClassGroup, 0, A::Inner),
    command(u"color", K::Color), command(u"textcolor", K::TextColor), command(u"hspace", K::Hspace),
    command(u"displaystyle", K::Style, int(MathStyle::Display)), command(u"textstyle", K::Style, int(MathStyle::Text)),
    command(u"scriptstyle", K::Style, int(MathStyle::Script)),
    command(u"scriptscriptstyle", K::Style, int(MathStyle::ScriptScript)),
    command(u"limits", K::LimitsControl, int(L)), command(u"nolimits", K::LimitsControl, int(N)),
    command(u"displaylimits", K::LimitsControl, int(D)),
    command(u"not", K::Not), command(u"begin", K::Begin), command(u"end", K::End), command(u"\\", K::Newline),
    command(u"hline", K::Hline), command(u"degree", K::Degree),
    command(u"bmod", K::Mod, 0), command(u"mod", K::Mod, 1), command(u"pmod", K::Mod, 2), command(u"pod", K::Mod, 3),

    // Spaces, in mu.
    command(u",", K::Space, 3), command(u":", K::Space, 4), command(u">", K::Space, 4), command(u";", K::Space, 5),
    command(u"!", K::Space, -3), command(u" ", K::Space, 6), command(u"\t", K::Space, 6),
    command(u"\n", K::Space, 6), command(u"\r", K::Space, 6), command(u"quad", K::Space, 18),
    command(u"qquad", K::Space, 36), command(u"enspace", K::Space, 9), command(u"thinspace", K::Space, 3),
    command(u"medspace", K::Space, 4), command(u"thickspace", K::Space, 5), command(u"negthinspace", K::Space, -3),
    command(u"negmedspace", K::Space, -4), command(u"negthickspace", K::Space, -5),

    // Only in text.
    command(u"textbackslash", K::TextSymbol, 0, A::Ord, 0x005C), command(u"textdegree", K::TextSymbol, 0, A::Ord, 0x00B0),
    command(u"textasciitilde", K::TextSymbol, 0, A::Ord, 0x007E),
    command(u"textasciicircum", K::TextSymbol, 0, A::Ord, 0x005E),
    command(u"textendash", K::TextSymbol, 0, A::Ord, 0x2013), command(u"textemdash", K::TextSymbol, 0, A::Ord, 0x2014),
    command(u"textellipsis", K::TextSymbol, 0, A::Ord, 0x2026),

    command(u"relax", K::Ignored), command(u"nonumber", K::Ignored), command(u"notag", K::Ignored),
    command(u"allowbreak", K::Ignored), command(u"nobreak", K::Ignored), command(u"/", K::Ignored),
};

// The number of entries bounds both indexes built below.
constexpr size_t commandCount = std::size(commands);
// Keeps every table position representable in the qint16 hash slots, alongside the -1 empty
// marker.
static_assert(commandCount < 0x7FFF);

// ---- The command hash: open addressing, FNV-1a, built at compile time.

constexpr size_t slotCount = 2048;
// At least half the slots stay empty, so every probe in buildSlots and findCommand reaches an
// empty slot and stops. slotCount must stay a power of two, because positions are reduced with &
// (slotCount - 1).
static_assert(slotCount >= 2 * commandCount);

// 32-bit FNV-1a over UTF-16 code units, using the standard offset basis and prime. The same
// function runs at compile time on the table names and at run time in findCommand, so both agree
// on the starting slot.
constexpr quint32 hashName(const char16_t* data, size_t size)
{
    quint32 hash = 2166136261u;
    for (size_t i = 0; i < size; ++i) {
        // XOR-then-multiply is the FNV-1a order; swapping the two steps would give different
        // hashes, but consistently, since both sides call this one function.
        hash ^= quint32(data[i]);
        hash *= 16777619u;
    }
    return hash;
}

// The hash table plus a compile-time check flag. index holds a position in commands, or -1 for an
// empty slot; duplicate is set when buildSlots finds the same name twice.
struct CommandSlots {
    std::array<qint16, slotCount> index{};
    bool duplicate = false;
};

// Linear probing: each entry starts at its masked hash and steps forward, wrapping from 2047 to 0,
// until it finds an empty slot. Identical names share a start slot and nothing is ever removed, so
// a second copy of a name must step past the first one, and that is how duplicate gets set.
constexpr CommandSlots buildSlots()
{
    CommandSlots table;
    // A value-initialised array is all zeros, which would read as position 0 (alpha), so every
    // slot is marked empty with -1 first.
    for (auto& slot : table.index)
        slot = -1;
    for (size_t i = 0; i < commandCount; ++i) {
        const std::u16string_view name = commands[i].name;
        size_t at = hashName(name.data(), name.size()) & (slotCount - 1);
        while (table.index[at] >= 0) {
            if (commands[size_t(table.index[at])].name == name)
                table.duplicate = true;
            at = (at + 1) & (slotCount - 1);
        }
        // i fits in qint16 because of the commandCount static_assert above.
        table.index[at] = qint16(i);
    }
    return table;
}

// Built during compilation; the lookup at run time only reads it.
constexpr CommandSlots commandSlots = buildSlots();
static_assert(!commandSlots.duplicate, "a command is listed twice");

// ---- Characters typed directly: the symbol, letter and operator entries by code point.

constexpr bool indexedByCharacter(const CommandEntry& entry)
{
    // Only non-ASCII code points are indexed, because ASCII goes through asciiTable. The italic
    // var-capitals are left out so a typed capital Greek letter finds the upright entry. Function
    // names, accents and structural commands never enter the index, even those with a code point,
    // such as implies.
    return (entry.info.kind == K::Symbol || entry.info.kind == K::Letter || entry.info.kind == K::BigOperator)
        && entry.info.codePoint >= 0x80 && !(entry.info.kind == K::Letter && entry.info.param == 1);
}

// Applies the same predicate so the index array can be sized exactly at compile time.
constexpr size_t characterCount()
{
    size_t count = 0;
    for (const CommandEntry& entry : commands)
        count += indexedByCharacter(entry) ? 1 : 0;
    return count;
}

// Sorted by code point; among equal code points the first entry of the table comes first.
constexpr auto buildCharacterIndex()
{
    // Insertion sort: a new entry moves left only past strictly greater code points, so it stops
    // behind equal ones. Table order is therefore kept among equals; for example, emptyset stays
    // ahead of varnothing at U+2205.
    std::array<qint16, characterCount()> order{};
    size_t size = 0;
    for (size_t i = 0; i < commandCount; ++i) {
        if (!indexedByCharacter(commands[i]))
            continue;
        size_t at = size++;
        while (at > 0 && commands[size_t(order[at - 1])].info.codePoint > commands[i].info.codePoint) {
            order[at] = order[at - 1];
            --at;
        }
        order[at] = qint16(i);
    }
    return order;
}

constexpr auto characterIndex = buildCharacterIndex();

// ---- ASCII in math mode.

constexpr CommandInfo asciiInfo(char32_t codePoint, AtomClass atomClass, quint8 flags = 0)
{
    // Same layout as symbol(), without a name, since ASCII entries are looked up by character.
    return {K::Symbol, atomClass, 0, flags, codePoint, {}};
}

// Characters left unset keep kind Ignored, which asciiMathCharacter reads as no entry. Letters,
// digits, space, backslash, braces, ^ and _ are among them. Some characters map to a different
// code point: '-' becomes U+2212 and '*' becomes U+2217. '!' and '?' are given the Close class.
constexpr std::array<CommandInfo, 128> buildAsciiTable()
{
    std::array<CommandInfo, 128> table{};
    for (auto& info : table)
        info.kind = K::Ignored;  // "no entry"
    // Indexes by the char value; every character set here is ASCII, so it stays within the 128
    // entries.
    auto set = [&](char c, CommandInfo info) { table[size_t(c)] = info; };
    set('+', asciiInfo(0x002B, A::Bin));
    set('-', asciiInfo(0x2212, A::Bin));
    set('*', asciiInfo(0x2217, A::Bin));
    set('/', asciiInfo(0x002F, A::Ord, IsDelimiter));
    set('=', asciiInfo(0x003D, A::Rel));
    set('<', asciiInfo(0x003C, A::Rel));
    set('>', asciiInfo(0x003E, A::Rel));
    set(':', asciiInfo(0x003A, A::Rel));
    set(',', asciiInfo(0x002C, A::Punct));
    set(';', asciiInfo(0x003B, A::Punct));
    set('.', asciiInfo(0x002E, A::Ord));
    set('!', asciiInfo(0x0021, A::Close));
    set('?', asciiInfo(0x003F, A::Close));
    set('(', asciiInfo(0x0028, A::Open, IsDelimiter));
    set('[', asciiInfo(0x005B, A::Open, IsDelimiter));
    set(')', asciiInfo(0x0029, A::Close, IsDelimiter));
    set(']', asciiInfo(0x005D, A::Close, IsDelimiter));
    set('|', asciiInfo(0x007C, A::Ord, IsDelimiter));
    set('@', asciiInfo(0x0040, A::Ord));
    set('"', asciiInfo(0x0022, A::Ord));
    set('`', asciiInfo(0x2018, A::Ord));
    return table;
}

constexpr auto asciiTable = buildAsciiTable();

// ---- Negated relations.

struct Negation {
    // Code point of a relation that has a slashed form.
    char32_t relation;
    // Code point of that slashed form.
    char32_t negated;
};

// Sorted by relation.
constexpr Negation negations[] = {
    {0x003C, 0x226E}, {0x003D, 0x2260}, {0x003E, 0x226F}, {0x2190, 0x219A}, {0x2192, 0x219B},
    {0x2194, 0x21AE}, {0x21D0, 0x21CD}, {0x21D2, 0x21CF}, {0x21D4, 0x21CE}, {0x2203, 0x2204},
    {0x2208, 0x2209}, {0x220B, 0x220C}, {0x2223, 0x2224}, {0x2225, 0x2226}, {0x223C, 0x2241},
    {0x2243, 0x2244}, {0x2245, 0x2247}, {0x2248, 0x2249}, {0x224D, 0x226D}, {0x2261, 0x2262},
    {0x2264, 0x2270}, {0x2265, 0x2271}, {0x2272, 0x2274}, {0x2273, 0x2275}, {0x2276, 0x2278},
    {0x2277, 0x2279}, {0x227A, 0x2280}, {0x227B, 0x2281}, {0x2282, 0x2284}, {0x2283, 0x2285},
    {0x2286, 0x2288}, {0x2287, 0x2289}, {0x2291, 0x22E2}, {0x2292, 0x22E3}, {0x22A2, 0x22AC},
    {0x22A8, 0x22AD}, {0x22A9, 0x22AE}, {0x22B2, 0x22EA}, {0x22B3, 0x22EB}, {0x22B4, 0x22EC},
    {0x22B5, 0x22ED},
};

// The strict comparison rejects both out-of-order pairs and a relation listed twice; negationOf's
// binary search depends on both.
constexpr bool negationsSorted()
{
    for (size_t i = 1; i < std::size(negations); ++i)
        if (negations[i - 1].relation >= negations[i].relation)
            return false;
    return true;
}
static_assert(negationsSorted());

// ---- Environments.

constexpr EnvironmentInfo environments[] = {
    {u"matrix", ArrayKind::Matrix, 0, 0, MathStyle::Text, false, 0},
    {u"pmatrix", ArrayKind::Matrix, '(', ')', MathStyle::Text, false, 0},
    {u"bmatrix", ArrayKind::Matrix, '[', ']', MathStyle::Text, false, 0},
    {u"Bmatrix", ArrayKind::Matrix, '{', '}', MathStyle::Text, false, 0},
    {u"vmatrix", ArrayKind::Matrix, '|', '|', MathStyle::Text, false, 0},
    {u"Vmatrix", ArrayKind::Matrix, 0x2016, 0x2016, MathStyle::Text, false, 0},
    {u"smallmatrix", ArrayKind::Matrix, 0, 0, MathStyle::Script, false, 0},
    {u"cases", ArrayKind::Cases, '{', 0, MathStyle::Text, false, 2},
    {u"dcases", ArrayKind::Cases, '{', 0, MathStyle::Display, false, 2},
    {u"rcases", ArrayKind::Cases, 0, '}', MathStyle::Text, false, 2},
    {u"array", ArrayKind::Array, 0, 0, MathStyle::Text, true, 0},
    {u"aligned", ArrayKind::Aligned, 0, 0, MathStyle::Display, false, 0},
    {u"align", ArrayKind::Aligned, 0, 0, MathStyle::Display, false, 0},
    {u"align*", ArrayKind::Aligned, 0, 0, MathStyle::Display, false, 0},
    {u"split", ArrayKind::Aligned, 0, 0, MathStyle::Display, false, 0},
    {u"gathered", ArrayKind::Gathered, 0, 0, MathStyle::Display, false, 1},
    {u"gather", ArrayKind::Gathered, 0, 0, MathStyle::Display, false, 1},
    {u"gather*", ArrayKind::Gathered, 0, 0, MathStyle::Display, false, 1},
};

// ---- Math alphabets (Unicode's Mathematical Alphanumeric Symbols and their older homes).

struct Exception {
    // An ASCII letter whose styled form is not at base plus offset in the alphabet's contiguous
    // run.
    char16_t letter;
    char32_t codePoint;
};

// Letters whose styled form sits outside the contiguous run. Their slot in the run is not used,
// and the code point listed here is returned instead, e.g. italic small h gives U+210E.
constexpr Exception italicSmall[] = {{'h', 0x210E}};
constexpr Exception doubleStruckCapital[] = {{'C', 0x2102}, {'H', 0x210D}, {'N', 0x2115}, {'P', 0x2119},
                                             {'Q', 0x211A}, {'R', 0x211D}, {'Z', 0x2124}};
constexpr Exception scriptCapital[] = {{'B', 0x212C}, {'E', 0x2130}, {'F', 0x2131}, {'H', 0x210B},
                                       {'I', 0x2110}, {'L', 0x2112}, {'M', 0x2133}, {'R', 0x211B}};
constexpr Exception frakturCapital[] = {{'C', 0x212D}, {'H', 0x210C}, {'I', 0x2111}, {'R', 0x211C}, {'Z', 0x2128}};

// Checks the exceptions first, then falls back to the offset. With doubleStruckCapital, 'R'
// returns U+211D from the list, while 'S' returns 0x1D538 + 18 = 0x1D54A.
template <size_t Count>
char32_t fromAlphabet(char32_t base, char32_t c, char32_t first, const Exception (&exceptions)[Count])
{
    for (const Exception& exception : exceptions)
        if (exception.letter == c)
            return exception.codePoint;
    return base + (c - first);
}

// Plain offset form for alphabets without exceptions. The caller must have checked that c lies in
// the same A-Z, a-z or 0-9 run as first.
char32_t fromAlphabet(char32_t base, char32_t c, char32_t first) { return base + (c - first); }

// Position of a Greek letter in the mathematical Greek alphabets (0 to 57
// from the bold capital alpha), or -1.
int greekOffset(char32_t c)
{
    // Capitals 0x0391..0x03A9 give 0..24, skipping the unassigned 0x03A2, whose offset 17 goes to
    // 0x03F4. Small letters 0x03B1..0x03C9 give 26..50, so alpha gives 26. nabla, partial and the
    // variant forms fill 25 and 51..57.
    if (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2)
        return int(c - 0x0391);
    if (c >= 0x03B1 && c <= 0x03C9)
        return int(c - 0x03B1) + 26;
    switch (c) {
    case 0x03F4: return 17;  // capital theta symbol
    case 0x2207: return 25;  // nabla
    case 0x2202: return 51;  // partial
    // These six are the code points of epsilon, vartheta, varkappa, phi, varrho and varpi in the
    // commands table.
    case 0x03F5: return 52;
    case 0x03D1: return 53;
    case 0x03F0: return 54;
    case 0x03D5: return 55;
    case 0x03F1: return 56;
    case 0x03D6: return 57;
    default: return -1;
    }
}

} // namespace

// Probes exactly as buildSlots placed the names, so an empty slot proves the name is absent. The
// match is case-sensitive: Gamma and gamma are separate entries. The result points into the static
// table, or is nullptr.
const CommandInfo* findCommand(QStringView name)
{
    // An empty name is rejected before hashing; no entry has an empty name.
    if (name.isEmpty())
        return nullptr;
    // The view's UTF-16 data is read as char16_t so it compares directly with the u"" names in the
    // table.
    const auto* data = reinterpret_cast<const char16_t*>(name.utf16());
    const size_t size = size_t(name.size());
    size_t at = hashName(data, size) & (slotCount - 1);
    while (true) {
        const qint16 index = commandSlots.index[at];
        if (index < 0)
            return nullptr;
        const CommandEntry& entry = commands[size_t(index)];
        // An occupied slot may belong to a different name that collided, so the full name is
        // compared before returning.
        if (entry.name == std::u16string_view(data, size))
            return &entry.info;
        at = (at + 1) & (slotCount - 1);
    }
}

// Returns every name in table order, including aliases and the one-character and whitespace names.
// The views point into static literals, so they stay valid after the call.
QList<QStringView> commandNames()
{
    QList<QStringView> names;
    names.reserve(qsizetype(commandCount));
    for (const CommandEntry& entry : commands)
        names.append(QStringView(entry.name.data(), qsizetype(entry.name.size())));
    return names;
}

// Lower-bound binary search over characterIndex: it finds the first position whose code point is
// not below c. For a code point that several entries share, this is the earliest table entry, e.g.
// U+2264 gives le. ASCII code points and the italic var-capitals are not indexed and give nullptr.
const CommandInfo* commandForCharacter(char32_t c)
{
    size_t low = 0;
    size_t high = characterIndex.size();
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (commands[size_t(characterIndex[middle])].info.codePoint < c)
            low = middle + 1;
        else
            high = middle;
    }
    // low equals the index size when c is above every indexed code point, so it is checked before
    // reading.
    if (low < characterIndex.size() && commands[size_t(characterIndex[low])].info.codePoint == c)
        return &commands[size_t(characterIndex[low])].info;
    return nullptr;
}

// The c >= 128 test comes first, so asciiTable is only read within its 128 entries.
const CommandInfo* asciiMathCharacter(char16_t c)
{
    if (c >= 128 || asciiTable[c].kind == K::Ignored)
        return nullptr;
    return &asciiTable[c];
}

// *delimiter is written only when the result is true, so the pointer must be valid whenever c is
// one of these characters. '<' and '>' become the same angle brackets as langle and rangle in the
// commands table. '.' is accepted but yields 0.
bool delimiterForCharacter(char16_t c, char32_t* delimiter)
{
    switch (c) {
    case '(': case ')': case '[': case ']': case '|': case '/':
        *delimiter = c;
        return true;
    case '\\':
        *delimiter = 0x005C;
        return true;
    case '<':
        *delimiter = 0x27E8;
        return true;
    case '>':
        *delimiter = 0x27E9;
        return true;
    case '.':
        *delimiter = 0;
        return true;
    default:
        return false;
    }
}

// Returns c unchanged when the alphabet has no run for it. applied, when not null, reports the
// variant that actually took effect, or Upright if nothing changed. Trace: ('x', Normal) becomes
// Italic, giving 0x1D44E + 23 = 0x1D465 with applied Italic; ('2', Normal) stays '2' with applied
// Upright.
char32_t mathAlphabet(char32_t c, FontVariant variant, FontVariant* applied)
{
    const bool capital = c >= 'A' && c <= 'Z';
    const bool small = c >= 'a' && c <= 'z';
    const bool digit = c >= '0' && c <= '9';
    const int greek = greekOffset(c);
    char32_t result = c;

    // Latin letters, dotless i and j, and small or variant Greek become Italic. Capital Greek,
    // digits, nabla and partial (offset 51) stay Upright.
    if (variant == FontVariant::Normal)
        variant = (capital || small || c == 0x0131 || c == 0x0237 || (greek >= 26 && c != 0x2202))
            ? FontVariant::Italic : FontVariant::Upright;

    switch (variant) {
    // Normal was already replaced above, so for both cases c passes through unchanged.
    case FontVariant::Normal:
    case FontVariant::Upright:
        break;
    case FontVariant::Italic:
        // Greek uses the offset from greekOffset, e.g. alpha gives 0x1D6E2 + 26 = 0x1D6FC; italic
        // small h comes from italicSmall.
        if (capital) result = fromAlphabet(0x1D434, c, 'A');
        else if (small) result = fromAlphabet(0x1D44E, c, 'a', italicSmall);
        else if (c == 0x0131) result = 0x1D6A4;
        else if (c == 0x0237) result = 0x1D6A5;
        else if (greek >= 0) result = 0x1D6E2 + char32_t(greek);
        break;
    case FontVariant::Bold:
        if (capital) result = fromAlphabet(0x1D400, c, 'A');
        else if (small) result = fromAlphabet(0x1D41A, c, 'a');
        else if (digit) result = fromAlphabet(0x1D7CE, c, '0');
        else if (greek >= 0) result = 0x1D6A8 + char32_t(greek);
        break;
    case FontVariant::BoldItalic:
        if (capital) result = fromAlphabet(0x1D468, c, 'A');
        else if (small) result = fromAlphabet(0x1D482, c, 'a');
        else if (digit) result = fromAlphabet(0x1D7CE, c, '0');
        else if (greek >= 0) result = 0x1D71C + char32_t(greek);
        break;
    // There is no Greek run here, so Greek letters come back unchanged and applied reports
    // Upright.
    case FontVariant::DoubleStruck:
        if (capital) result = fromAlphabet(0x1D538, c, 'A', doubleStruckCapital);
        else if (small) result = fromAlphabet(0x1D552, c, 'a');
        else if (digit) result = fromAlphabet(0x1D7D8, c, '0');
        break;
    case FontVariant::Calligraphic:  // the math font has script capitals only: small letters stay italic
        if (capital) result = fromAlphabet(0x1D49C, c, 'A', scriptCapital);
        else if (small) return mathAlphabet(c, FontVariant::Italic, applied);
        break;
    case FontVariant::Fraktur:
        if (capital) result = fromAlphabet(0x1D504, c, 'A', frakturCapital);
        else if (small) result = fromAlphabet(0x1D51E, c, 'a');
        break;
    case FontVariant::SansSerif:
        if (capital) result = fromAlphabet(0x1D5A0, c, 'A');
        else if (small) result = fromAlphabet(0x1D5BA, c, 'a');
        else if (digit) result = fromAlphabet(0x1D7E2, c, '0');
        break;
    case FontVariant::Monospace:
        if (capital) result = fromAlphabet(0x1D670, c, 'A');
        else if (small) result = fromAlphabet(0x1D68A, c, 'a');
        else if (digit) result = fromAlphabet(0x1D7F6, c, '0');
        break;
    }
    // applied may be null when the caller does not need it.
    if (applied)
        *applied = result != c ? variant : FontVariant::Upright;
    return result;
}

// Lower-bound binary search over negations; 0 means the relation has no slashed form. For example,
// '=' gives U+2260, the same code point as ne in the commands table.
char32_t negationOf(char32_t relation)
{
    size_t low = 0;
    size_t high = std::size(negations);
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (negations[middle].relation < relation)
            low = middle + 1;
        else
            high = middle;
    }
    // low may equal the array size when relation is above every entry, so it is checked before
    // reading.
    return low < std::size(negations) && negations[low].relation == relation ? negations[low].negated : 0;
}

// Exact, case-sensitive linear scan; the starred forms such as align* are separate entries. The
// result points into the static environments array, or is nullptr.
const EnvironmentInfo* findEnvironment(QStringView name)
{
    for (const EnvironmentInfo& environment : environments)
        if (name == QStringView(environment.name.data(), qsizetype(environment.name.size())))
            return &environment;
    return nullptr;
}

} // namespace Tex
