#include "platform/tex/tex_layout.h"

#include "platform/tex/math_font.h"

#include <QRawFont>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Tex {
namespace {

using C = MathConstant;

// A style with its cramped flag (TeX's D, D', T, T' ...).
struct Style {
    MathStyle style = MathStyle::Display;
    bool cramped = false;

    int level() const { return style <= MathStyle::Text ? 0 : style == MathStyle::Script ? 1 : 2; }
    bool isDisplay() const { return style == MathStyle::Display; }
    bool isScript() const { return style >= MathStyle::Script; }
};

MathStyle smaller(MathStyle s)
{
    return s <= MathStyle::Text ? MathStyle::Script : MathStyle::ScriptScript;
}
Style superscriptStyle(Style s) { return {smaller(s.style), s.cramped}; }
Style subscriptStyle(Style s) { return {smaller(s.style), true}; }
Style numeratorStyle(Style s)
{
    const MathStyle next = s.style == MathStyle::Display ? MathStyle::Text : smaller(s.style);
    return {next, s.cramped};
}
Style denominatorStyle(Style s) { return {numeratorStyle(s).style, true}; }
Style cramped(Style s) { return {s.style, true}; }

// TeX's inter-atom spacing (TeXbook chapter 18): 1 thin, 2 medium, 3 thick;
// negative values apply only outside script styles.
constexpr qint8 spacingTable[8][8] = {
    //  Ord Op  Bin Rel Open Close Punct Inner
    {0, 1, -2, -3, 0, 0, 0, -1},      // Ord
    {1, 1, 0, -3, 0, 0, 0, -1},       // Op
    {-2, -2, 0, 0, -2, 0, 0, -2},     // Bin
    {-3, -3, 0, 0, -3, 0, 0, -3},     // Rel
    {0, 0, 0, 0, 0, 0, 0, 0},         // Open
    {0, 1, -2, -3, 0, 0, 0, -1},      // Close
    {-1, -1, 0, -1, -1, -1, -1, -1},  // Punct
    {-1, 1, -2, -3, -1, 0, -1, -1},   // Inner
};
constexpr qreal spacingMu[4] = {0, 3, 4, 5};

qreal spaceBetween(AtomClass left, AtomClass right, bool scriptStyle)
{
    const int entry = spacingTable[int(left)][int(right)];
    if (entry == 0 || (entry < 0 && scriptStyle))
        return 0;
    return spacingMu[std::abs(entry)];
}

// TeX's \delimiterfactor and \delimitershortfall, and LaTeX's lengths, in ems
// of the formula's font (10pt): the same in every style.
constexpr qreal delimiterFactor = 0.901;
constexpr qreal delimiterShortfallEm = 0.5;
constexpr qreal nullDelimiterEm = 0.12;  // \nulldelimiterspace: 1.2pt whatever the style
constexpr qreal thinRuleEm = 0.04;  // \fboxrule, \arrayrulewidth: 0.4pt of 10pt
constexpr qreal frameSepEm = 0.3;   // \fboxsep: 3pt


// The italic letters (Latin and Greek, light and bold, and the italic
// partial sign): the only glyphs whose italic correction LuaTeX applies.
bool isItalicLetter(char32_t c)
{
    return (c >= 0x1D434 && c <= 0x1D49B) || (c >= 0x1D6E2 && c <= 0x1D755) || c == 0x210E || c == 0x1D6A4
        || c == 0x1D6A5;
}

// Recomputes a list box's ascent and descent from its children.
void fitVertically(FormulaBox& box)
{
    qreal ascent = 0;
    qreal descent = 0;
    for (const FormulaBox& child : box.children) {
        ascent = std::max(ascent, child.ascent - child.y);
        descent = std::max(descent, child.descent + child.y);
    }
    box.ascent = ascent;
    box.descent = descent;
}

FormulaBox ruleBox(qreal x, qreal top, qreal width, qreal height, QRgb color, BoxRole role)
{
    FormulaBox rule;
    rule.kind = BoxKind::Rule;
    rule.role = role;
    rule.color = color;
    rule.x = x;
    rule.y = top + height;
    rule.width = std::max<qreal>(0, width);
    rule.ascent = std::max<qreal>(0, height);
    return rule;
}

FormulaBox emptyBox(qreal width = 0)
{
    FormulaBox box;
    box.width = width;
    return box;
}

// One item of a math list being laid out.
struct Atom {
    FormulaBox box;
    AtomClass left = AtomClass::Ord;   // the class the atom shows to what precedes it
    AtomClass right = AtomClass::Ord;  // and to what follows it
    qreal italic = 0;                  // italic correction of a single glyph
    qreal uprightItalic = 0;           // the italic correction an upright glyph other than a letter has in the font (the digit 7)
    qreal spaceBefore = 0;             // explicit space before it, pixels
    quint8 level = 0;                  // the style level the atom was set in
    bool scriptStyle = false;
    bool isChar = false;               // a single glyph (scripts attach to it directly)
    bool charNucleus = false;          // its nucleus is one character: a letter before it keeps its italic correction
    quint32 glyph = 0;                 // that glyph
    bool largeOp = false;              // a big operator glyph

    void setClass(AtomClass c) { left = right = c; }
};

class Layouter {
public:
    explicit Layouter(qreal pixelSize)
    {
        m_fonts[0] = MathFont(pixelSize);
        const qreal scriptScale = std::clamp<qreal>(m_fonts[0].constant(C::ScriptPercentScaleDown), 10, 100) / 100;
        const qreal scriptScriptScale
            = std::clamp<qreal>(m_fonts[0].constant(C::ScriptScriptPercentScaleDown), 10, 100) / 100;
        // Scripts take the font's script forms, as LuaTeX's script fonts do.
        m_fonts[1] = m_fonts[0].withPixelSize(pixelSize * (scriptScale > 0.1 ? scriptScale : 0.7), 1);
        m_fonts[2] = m_fonts[0].withPixelSize(pixelSize * (scriptScriptScale > 0.1 ? scriptScriptScale : 0.5), 2);
    }

    FormulaBox list(const MathList& list, Style style, QRgb color, qreal middleSize = -1, bool leadingOrd = false);

private:
    const MathFont& font(Style s) const { return m_fonts[s.level()]; }
    qreal em(Style s) const { return m_fonts[s.level()].pixelSize(); }
    qreal c(Style s, MathConstant k) const { return m_fonts[s.level()].constant(k); }

    Atom atom(const Node& node, Style style, QRgb color, qreal middleSize);
    FormulaBox glyphBox(const MathFont& font, quint32 glyph, QRgb color) const;
    FormulaBox stretchedBox(const MathFont& font, const MathStretchedGlyph& glyph, QRgb color, qreal dy) const;
    FormulaBox delimiter(char32_t delimiter, qreal target, Style style, QRgb color);
    MathStretchedGlyph wideMark(const MathFont& font, quint32 glyph, qreal width) const;
    qreal delimiterTarget(qreal ascent, qreal descent, Style style) const;
    FormulaBox uprightWord(const QString& text, Style style, QRgb color);
    Atom symbol(const Symbol& symbol, Style style, QRgb color);
    Atom bigOperator(const Operator& op, Style style, QRgb color);
    Atom scripts(const Scripts& scripts, Style style, QRgb color);
    Atom limits(Atom op, const Scripts& scripts, Style style, QRgb color);
    FormulaBox stackLimits(FormulaBox nucleus, std::optional<FormulaBox> upper, std::optional<FormulaBox> lower,
                           qreal delta, Style style) const;
    FormulaBox fraction(const Fraction& fraction, Style style, QRgb color);
    FormulaBox radical(const Radical& radical, Style style, QRgb color);
    FormulaBox delimited(const Delimited& delimited, Style style, QRgb color);
    FormulaBox accent(const Accent& accent, Style style, QRgb color);
    FormulaBox line(const Line& line, Style style, QRgb color);
    FormulaBox brace(const Brace& brace, Style style, QRgb color);
    FormulaBox stack(const Stack& stack, Style style, QRgb color);
    FormulaBox boxed(const Boxed& boxed, Style style, QRgb color);
    FormulaBox cancel(const Cancel& cancel, Style style, QRgb color);
    FormulaBox text(const Text& text, Style style, QRgb color);
    void textRun(const TextRun& run, Style style, QRgb color, FormulaBox& out, qreal& x);
    FormulaBox array(const Array& array, Style style, QRgb color);
    FormulaBox wrapInDelimiters(FormulaBox body, char32_t left, char32_t right, Style style, QRgb color,
                                qreal fixedTarget = -1);
    const QRawFont& textUnitFont(bool bold);

    MathFont m_fonts[3]{MathFont(0), MathFont(0), MathFont(0)};
    QRawFont m_textFonts[2];
    bool m_textFontReady[2] = {};
};

FormulaBox Layouter::glyphBox(const MathFont& font, quint32 glyph, QRgb color) const
{
    FormulaBox box;
    box.kind = BoxKind::Glyph;
    box.glyph = glyph;
    box.color = color;
    box.pixelSize = font.pixelSize();
    box.width = font.advance(glyph);
    box.ink = font.boundingRect(glyph);
    box.ascent = std::max<qreal>(0, -box.ink.top());
    box.descent = std::max<qreal>(0, box.ink.bottom());
    return box;
}

// A stretched glyph as a box, moved down by `dy`.
FormulaBox Layouter::stretchedBox(const MathFont& font, const MathStretchedGlyph& glyph, QRgb color, qreal dy) const
{
    if (glyph.pieces.size() == 1 && glyph.pieces.front().origin.isNull()) {
        FormulaBox box = glyphBox(font, glyph.pieces.front().glyph, color);
        FormulaBox holder;
        box.y = dy;
        holder.width = box.width;
        holder.children.push_back(std::move(box));
        fitVertically(holder);
        return holder;
    }
    FormulaBox box;
    box.width = glyph.advance;
    box.joined = glyph.pieces.size() > 1;
    box.children.reserve(glyph.pieces.size());
    for (const MathGlyphPiece& piece : glyph.pieces) {
        FormulaBox part = glyphBox(font, piece.glyph, color);
        part.x = piece.origin.x();
        part.y = piece.origin.y() + dy;
        box.children.push_back(std::move(part));
    }
    if (glyph.pieces.isEmpty())
        box.width = 0;
    fitVertically(box);
    return box;
}

const QRawFont& Layouter::textUnitFont(bool bold)
{
    if (!m_textFontReady[bold]) {
        m_textFonts[bold] = MathFont::textRawFont(0, bold);
        m_textFontReady[bold] = true;
    }
    return m_textFonts[bold];
}

// TeX's rule for \left and \right: cover the content symmetrically about
// the axis, to within \delimiterfactor and \delimitershortfall.
qreal Layouter::delimiterTarget(qreal ascent, qreal descent, Style style) const
{
    const qreal axis = c(style, C::AxisHeight);
    const qreal half = std::max(ascent - axis, descent + axis);
    return std::max(2 * half * delimiterFactor, 2 * half - delimiterShortfallEm * m_fonts[0].pixelSize());
}

// A wide accent or brace over `width`: the widest size no wider than it; an
// arrow, whose sizes all fall short, assembled to the whole width.
MathStretchedGlyph Layouter::wideMark(const MathFont& font, quint32 glyph, qreal width) const
{
    const MathGlyphConstruction* sizes = font.table().construction(glyph, Qt::Horizontal);
    if (sizes && !sizes->assembly.parts.isEmpty()
        && (sizes->variants.isEmpty() || sizes->variants.constLast().advance * font.scale() < width))
        return font.stretched(glyph, Qt::Horizontal, width);
    return font.largestVariantWithin(glyph, Qt::Horizontal, width);
}

FormulaBox Layouter::delimiter(char32_t delimiter, qreal target, Style style, QRgb color)
{
    if (delimiter == 0) {
        FormulaBox null = emptyBox(nullDelimiterEm * m_fonts[0].pixelSize());
        null.role = BoxRole::Delimiter;
        return null;
    }
    const MathFont& f = font(style);
    const quint32 glyph = f.glyphIndex(delimiter);
    const MathStretchedGlyph stretched = f.stretched(glyph, Qt::Vertical, target);
    const qreal axis = f.constant(C::AxisHeight);
    // Centre the ink on the axis.
    const qreal dy = -axis - stretched.bounds.center().y();
    FormulaBox box = stretchedBox(f, stretched, color, dy);
    box.role = BoxRole::Delimiter;
    return box;
}

FormulaBox Layouter::uprightWord(const QString& text, Style style, QRgb color)
{
    const MathFont& f = font(style);
    FormulaBox box;
    box.children.reserve(text.size());
    qreal x = 0;
    for (int i = 0; i < text.size(); ++i) {
        char32_t cp = text.at(i).unicode();
        if (QChar::isHighSurrogate(cp) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (cp == ' ' || cp == 0x2009) {  // "lim sup": a thin space
            x += 3 * em(style) / 18;
            continue;
        }
        FormulaBox g = glyphBox(f, f.glyphIndex(cp), color);
        g.x = x;
        x += g.width;
        box.children.push_back(std::move(g));
    }
    box.width = x;
    fitVertically(box);
    return box;
}

Atom Layouter::symbol(const Symbol& symbol, Style style, QRgb color)
{
    Atom a;
    a.setClass(symbol.atomClass);
    if (!symbol.text.isEmpty()) {
        a.box = uprightWord(symbol.text, style, color);
        return a;
    }
    const MathFont& f = font(style);
    const quint32 glyph = f.glyphIndex(symbol.codePoint);
    a.box = glyphBox(f, glyph, color);
    a.isChar = true;
    a.charNucleus = true;
    a.glyph = glyph;
    a.italic = isItalicLetter(symbol.codePoint) ? f.italicsCorrection(glyph) : 0;
    // Upright glyphs that are not letters (LuaTeX gives upright letters none).
    a.uprightItalic = !isItalicLetter(symbol.codePoint) && !QChar::isLetter(symbol.codePoint) ? f.italicsCorrection(glyph) : 0;
    if (symbol.negated) {
        FormulaBox slash = glyphBox(f, f.glyphIndex(0x0338), color);
        FormulaBox holder;
        holder.width = a.box.width;
        // The combining solidus has no advance: centre its ink on the relation.
        slash.x = a.box.width / 2 - slash.ink.center().x();
        holder.children.push_back(std::move(a.box));
        holder.children.push_back(std::move(slash));
        fitVertically(holder);
        a.box = std::move(holder);
        a.isChar = false;
        a.charNucleus = false;
    }
    return a;
}

Atom Layouter::bigOperator(const Operator& op, Style style, QRgb color)
{
    Atom a;
    a.setClass(AtomClass::Op);
    if (!op.name.isEmpty()) {
        a.box = uprightWord(op.name, style, color);
        return a;
    }
    const MathFont& f = font(style);
    const quint32 glyph = f.glyphIndex(op.codePoint);
    MathStretchedGlyph grown;
    if (style.isDisplay())
        grown = f.stretched(glyph, Qt::Vertical, f.constant(C::DisplayOperatorMinHeight));
    else
        grown = f.stretched(glyph, Qt::Vertical, 0);
    const qreal axis = f.constant(C::AxisHeight);
    const qreal dy = -axis - grown.bounds.center().y();
    a.box = stretchedBox(f, grown, color, dy);
    a.box.role = BoxRole::Operator;
    a.italic = grown.isAssembly || grown.pieces.size() != 1 ? grown.italicsCorrection
                                                            : f.italicsCorrection(grown.pieces.front().glyph);
    a.largeOp = true;
    a.charNucleus = true;
    return a;
}

Atom Layouter::limits(Atom op, const Scripts& scripts, Style style, QRgb color)
{
    std::optional<FormulaBox> upper;
    std::optional<FormulaBox> lower;
    if (scripts.sup)
        upper = list(*scripts.sup, superscriptStyle(style), color);
    if (scripts.sub)
        lower = list(*scripts.sub, subscriptStyle(style), color);
    Atom a;
    a.setClass(op.left);
    a.box = stackLimits(std::move(op.box), std::move(upper), std::move(lower), op.italic, style);
    return a;
}

// TeX's rule 13a as LuaTeX applies it: limits centred over and under their
// nucleus (the upper one moved right by half the italic correction `delta`,
// the lower one left), each clear of it by the font's gap and its baseline
// at least the font's rise or drop from it, with no room beyond them.
FormulaBox Layouter::stackLimits(FormulaBox nucleus, std::optional<FormulaBox> upper, std::optional<FormulaBox> lower,
                                 qreal delta, Style style) const
{
    const qreal width = std::max({nucleus.width, upper ? upper->width + delta : 0, lower ? lower->width + delta : 0});
    FormulaBox box;
    box.width = width;
    box.children.reserve(3);
    nucleus.x = (width - nucleus.width) / 2;
    nucleus.y = 0;
    const qreal nucleusAscent = nucleus.ascent;
    const qreal nucleusDescent = nucleus.descent;
    box.children.push_back(std::move(nucleus));
    if (upper) {
        upper->role = BoxRole::UpperLimit;
        upper->x = (width - upper->width) / 2 + delta / 2;
        upper->y = -(nucleusAscent
                     + std::max(c(style, C::UpperLimitBaselineRiseMin), c(style, C::UpperLimitGapMin) + upper->descent));
        box.children.push_back(std::move(*upper));
    }
    if (lower) {
        lower->role = BoxRole::LowerLimit;
        lower->x = (width - lower->width) / 2 - delta / 2;
        lower->y = nucleusDescent
            + std::max(c(style, C::LowerLimitBaselineDropMin), c(style, C::LowerLimitGapMin) + lower->ascent);
        box.children.push_back(std::move(*lower));
    }
    fitVertically(box);
    return box;
}

Atom Layouter::scripts(const Scripts& scripts, Style style, QRgb color)
{
    Atom base;
    if (scripts.nucleus.size() == 1)
        base = atom(scripts.nucleus.front(), style, color, -1);
    else if (!scripts.nucleus.empty())
        base.box = list(scripts.nucleus, style, color);

    if (const Operator* op = scripts.nucleus.size() == 1 ? scripts.nucleus.front().get<Operator>() : nullptr) {
        const bool above = op->limits == LimitsMode::Limits || (op->limits == LimitsMode::Default && style.isDisplay());
        if (above)
            return limits(std::move(base), scripts, style, color);
    }

    // Primes are superscripts like any other.
    const bool hasSup = scripts.sup && !scripts.sup->empty();
    const bool hasSub = scripts.sub.has_value();
    FormulaBox sup;
    FormulaBox sub;
    if (hasSup)
        sup = list(*scripts.sup, superscriptStyle(style), color);
    if (hasSub)
        sub = list(*scripts.sub, subscriptStyle(style), color);
    sup.role = BoxRole::Superscript;
    sub.role = BoxRole::Subscript;

    // TeX's rule 18 with the MATH table's values in every style, as LuaTeX
    // sets it. A box (not a single glyph; a big operator counts as a box)
    // lets its scripts hang from its top and bottom by the font's drops.
    const FormulaBox& nucleus = base.box;
    qreal u = 0;
    qreal v = 0;
    if (!base.isChar || base.largeOp) {
        u = nucleus.ascent - c(style, C::SuperscriptBaselineDropMax);
        v = nucleus.descent + c(style, C::SubscriptBaselineDropMin);
    }
    if (hasSup) {
        const qreal shiftUp = c(style, style.cramped ? C::SuperscriptShiftUpCramped : C::SuperscriptShiftUp);
        u = std::max({u, shiftUp, sup.descent + c(style, C::SuperscriptBottomMin)});
    }
    if (hasSub && !hasSup) {
        v = std::max({v, c(style, C::SubscriptShiftDown), sub.ascent - c(style, C::SubscriptTopMax)});
    } else if (hasSub) {
        v = std::max(v, c(style, C::SubscriptShiftDown));
        const qreal gap = (u - sup.descent) - (sub.ascent - v);
        const qreal gapMin = c(style, C::SubSuperscriptGapMin);
        if (gap < gapMin) {
            v += gapMin - gap;
            const qreal psi = c(style, C::SuperscriptBottomMaxWithSubscript) - (u - sup.descent);
            if (psi > 0) {
                u += psi;
                v -= psi;
            }
        }
    }

    // The italic correction moves a superscript right of a slanted letter;
    // a big operator's (an integral's) moves the subscript left by as much,
    // so that it clears the operator's foot.
    qreal supX = nucleus.width;
    qreal subX = nucleus.width;
    if (base.largeOp)
        subX -= base.italic;
    else
        supX += base.italic;
    // The font's math kerns let scripts cut into a letter's corners (V_1, P^2).
    if (base.isChar && base.glyph) {
        const MathFont& f = font(style);
        if (hasSup)
            supX += f.kern(base.glyph, MathKernCorner::TopRight, u - sup.descent);
        if (hasSub)
            subX += f.kern(base.glyph, MathKernCorner::BottomRight, sub.ascent - v);
    }
    // A script at the start of a list (^2) has no nucleus to sit on.
    const qreal scriptsEnd = std::max(hasSup ? supX + sup.width : 0, hasSub ? subX + sub.width : 0);
    const qreal width = scriptsEnd + (hasSup || hasSub ? c(style, C::SpaceAfterScript) : 0);

    Atom a;
    a.left = base.left;
    a.right = base.right;
    a.charNucleus = base.charNucleus;
    if (scripts.nucleus.empty())
        a.setClass(AtomClass::Ord);
    FormulaBox box;
    box.width = std::max(width, nucleus.width);
    box.children.reserve(4);
    if (!scripts.nucleus.empty()) {
        base.box.role = base.box.role == BoxRole::None ? BoxRole::Nucleus : base.box.role;
        box.children.push_back(std::move(base.box));
    }
    if (hasSup) {
        sup.x = supX;
        sup.y = -u;
        box.children.push_back(std::move(sup));
    }
    if (hasSub) {
        sub.x = subX;
        sub.y = v;
        box.children.push_back(std::move(sub));
    }
    fitVertically(box);
    a.box = std::move(box);
    return a;
}

FormulaBox Layouter::fraction(const Fraction& fraction, Style outer, QRgb color)
{
    const Style style = fraction.style ? Style{*fraction.style, outer.cramped} : outer;
    FormulaBox num = list(fraction.numerator, numeratorStyle(style), color);
    FormulaBox den = list(fraction.denominator, denominatorStyle(style), color);
    num.role = BoxRole::Numerator;
    den.role = BoxRole::Denominator;
    const bool display = style.isDisplay();
    const qreal axis = c(style, C::AxisHeight);
    qreal u = 0;
    qreal v = 0;
    qreal t = 0;
    if (fraction.hasBar) {
        t = c(style, C::FractionRuleThickness);
        u = display ? c(style, C::FractionNumeratorDisplayStyleShiftUp) : c(style, C::FractionNumeratorShiftUp);
        v = display ? c(style, C::FractionDenominatorDisplayStyleShiftDown) : c(style, C::FractionDenominatorShiftDown);
        const qreal gapNum = display ? c(style, C::FractionNumDisplayStyleGapMin) : c(style, C::FractionNumeratorGapMin);
        const qreal gapDen = display ? c(style, C::FractionDenomDisplayStyleGapMin) : c(style, C::FractionDenominatorGapMin);
        u = std::max(u, gapNum + t / 2 + axis + num.descent);
        v = std::max(v, gapDen + t / 2 - axis + den.ascent);
    } else {
        u = display ? c(style, C::StackTopDisplayStyleShiftUp) : c(style, C::StackTopShiftUp);
        v = display ? c(style, C::StackBottomDisplayStyleShiftDown) : c(style, C::StackBottomShiftDown);
        const qreal gapMin = display ? c(style, C::StackDisplayStyleGapMin) : c(style, C::StackGapMin);
        const qreal gap = (u - num.descent) - (den.ascent - v);
        if (gap < gapMin) {
            u += (gapMin - gap) / 2;
            v += (gapMin - gap) / 2;
        }
    }
    const bool delimited = fraction.left || fraction.right;
    const qreal pad = delimited ? 0 : nullDelimiterEm * m_fonts[0].pixelSize();
    const qreal inner = std::max(num.width, den.width);
    FormulaBox box;
    box.width = inner + 2 * pad;
    num.x = pad + (inner - num.width) / 2;
    num.y = -u;
    den.x = pad + (inner - den.width) / 2;
    den.y = v;
    box.children.reserve(3);
    box.children.push_back(std::move(num));
    box.children.push_back(std::move(den));
    if (fraction.hasBar)
        box.children.push_back(ruleBox(pad, -axis - t / 2, inner, t, color, BoxRole::FractionBar));
    fitVertically(box);
    if (!delimited)
        return box;
    // \binom: delimiters of one size whatever the content, LuaTeX's
    // \Umathfractiondelsize: 2.4em in display style, 1.01em otherwise.
    const qreal size = (display ? 2.4 : 1.01) * em(style);
    return wrapInDelimiters(std::move(box), fraction.left, fraction.right, style, color, size);
}

FormulaBox Layouter::wrapInDelimiters(FormulaBox body, char32_t left, char32_t right, Style style, QRgb color,
                                      qreal fixedTarget)
{
    const qreal target = fixedTarget >= 0 ? fixedTarget
                                          : delimiterTarget(body.ascent, body.descent, style);
    FormulaBox box;
    box.children.reserve(3);
    FormulaBox l = delimiter(left, target, style, color);
    FormulaBox r = delimiter(right, target, style, color);
    body.x = l.width;
    r.x = body.x + body.width;
    box.width = r.x + r.width;
    box.children.push_back(std::move(l));
    box.children.push_back(std::move(body));
    box.children.push_back(std::move(r));
    fitVertically(box);
    return box;
}

FormulaBox Layouter::radical(const Radical& radical, Style style, QRgb color)
{
    FormulaBox radicand = list(radical.radicand, cramped(style), color);
    radicand.role = BoxRole::Radicand;
    const MathFont& f = font(style);
    const qreal t = f.constant(C::RadicalRuleThickness);
    const qreal gap = style.isDisplay() ? f.constant(C::RadicalDisplayStyleVerticalGap)
                                        : f.constant(C::RadicalVerticalGap);
    const qreal target = radicand.ascent + radicand.descent + gap + t;
    // The font measures variants by their advance along the axis, which may
    // exceed their ink: ask for more until the ink covers the target.
    const quint32 surdGlyph = f.glyphIndex(0x221A);
    MathStretchedGlyph surd = f.stretched(surdGlyph, Qt::Vertical, target);
    for (int i = 0; i < 3 && surd.bounds.height() < target; ++i)
        surd = f.stretched(surdGlyph, Qt::Vertical, target + (target - surd.bounds.height()) + 0.01 * i);
    const qreal surdHeight = surd.bounds.height();
    const qreal extraGap = std::max<qreal>(0, (surdHeight - target) / 2);
    const qreal top = -(radicand.ascent + gap + extraGap + t);
    FormulaBox sign = stretchedBox(f, surd, color, top - surd.bounds.top());
    sign.role = BoxRole::RadicalSign;

    FormulaBox box;
    box.children.reserve(4);
    qreal x = 0;
    if (radical.index) {
        FormulaBox index = list(*radical.index, Style{MathStyle::ScriptScript, false}, color);
        index.role = BoxRole::RadicalIndex;
        const qreal before = f.constant(C::RadicalKernBeforeDegree);
        const qreal after = f.constant(C::RadicalKernAfterDegree);
        const qreal raise = f.constant(C::RadicalDegreeBottomRaisePercent) / 100 * surdHeight;
        const qreal bottom = top + surdHeight;
        index.x = before;
        index.y = bottom - raise - index.descent;
        x = std::max<qreal>(0, before + index.width + after);
        if (before + index.width + after < 0)
            index.x -= before + index.width + after;
        box.children.push_back(std::move(index));
    }
    sign.x = x;
    x += sign.width;
    radicand.x = x;
    const qreal radicandWidth = radicand.width;
    box.children.push_back(ruleBox(x, top, radicandWidth, t, color, BoxRole::RadicalRule));
    box.children.push_back(std::move(sign));
    box.children.push_back(std::move(radicand));
    box.width = x + radicandWidth;
    fitVertically(box);
    box.ascent = std::max(box.ascent, -top + f.constant(C::RadicalExtraAscender));
    return box;
}

// Whether the last atom of `body` is punctuation: TeX puts a thin space between it and the \right
// delimiter, a Close atom of the same list (outside script styles).
bool endsInPunctuation(const MathList& body)
{
    for (auto node = body.rbegin(); node != body.rend(); ++node) {
        if (node->kind() == NodeKind::ColorChange || node->kind() == NodeKind::StyleChange)
            continue;
        const Symbol* symbol = node->kind() == NodeKind::Symbol ? node->get<Symbol>() : nullptr;
        return symbol && symbol->atomClass == AtomClass::Punct;
    }
    return false;
}

// The letter under an accent that ends `body`, or null: \right closes the same list, so the accented
// letter is not the list's last atom and keeps its letter's italic correction before the delimiter (an
// accent keeps it before whatever follows it). A plain letter there keeps none: its correction stands
// before a character only.
const Symbol* endsInAccentedLetter(const MathList& body)
{
    for (auto node = body.rbegin(); node != body.rend(); ++node) {
        if (node->kind() == NodeKind::ColorChange || node->kind() == NodeKind::StyleChange)
            continue;
        const Accent* accent = node->kind() == NodeKind::Accent ? node->get<Accent>() : nullptr;
        if (!accent || accent->under || accent->base.size() != 1)
            return nullptr;
        const Symbol* single = accent->base.front().get<Symbol>();
        return single && single->text.isEmpty() && !single->negated ? single : nullptr;
    }
    return nullptr;
}

FormulaBox Layouter::delimited(const Delimited& delimited, Style style, QRgb color)
{
    FormulaBox body = list(delimited.body, style, color, 0);
    qreal beforeRight =
        endsInPunctuation(delimited.body) ? spaceBetween(AtomClass::Punct, AtomClass::Close, style.isScript()) * em(style) / 18 : 0;
    if (const Symbol* accented = endsInAccentedLetter(delimited.body); accented && isItalicLetter(accented->codePoint)) {
        const MathFont& f = font(style);
        beforeRight += f.italicsCorrection(f.glyphIndex(accented->codePoint));
    }
    body.width += beforeRight;
    const bool hasMiddle = std::any_of(delimited.body.begin(), delimited.body.end(),
                                       [](const Node& n) { return n.kind() == NodeKind::MiddleDelimiter; });
    if (!hasMiddle)
        return wrapInDelimiters(std::move(body), delimited.left, delimited.right, style, color);
    // Every delimiter of the group takes the size the body without them asks for.
    const qreal target = delimiterTarget(body.ascent, body.descent, style);
    body = list(delimited.body, style, color, target);
    body.width += beforeRight;
    return wrapInDelimiters(std::move(body), delimited.left, delimited.right, style, color, target);
}

FormulaBox Layouter::accent(const Accent& accent, Style style, QRgb color)
{
    const MathFont& f = font(style);
    FormulaBox base;
    qreal attach = 0;
    const Symbol* single = accent.base.size() == 1 ? accent.base.front().get<Symbol>() : nullptr;
    if (single && single->text.isEmpty() && !single->negated) {
        const quint32 glyph = f.glyphIndex(single->codePoint);
        base = glyphBox(f, glyph, color);
        attach = f.topAccentAttachment(glyph);
    } else {
        base = list(accent.base, cramped(style), color);
        attach = base.width / 2;
    }
    // A stretchy mark takes the base's width (wideMark); every mark then
    // sits as LuaTeX sets accents.
    const quint32 markGlyph = f.glyphIndex(accent.mark);
    const MathStretchedGlyph mark = accent.stretchy ? wideMark(f, markGlyph, base.width)
                                                    : f.largestVariantWithin(markGlyph, Qt::Horizontal, 0);
    qreal markAttach = mark.bounds.center().x();
    if (!mark.isAssembly && mark.pieces.size() == 1 && f.advance(mark.pieces.front().glyph) > 0)
        markAttach = f.topAccentAttachment(mark.pieces.front().glyph);

    // Over the base: the mark comes down by the accent base height (the
    // font draws it over an x-height letter). Under it: the mark's own
    // baseline sits at the base's bottom (the font draws it below its
    // baseline).
    qreal dy = 0;
    if (!accent.under) {
        const qreal delta = std::min(base.ascent, f.constant(C::AccentBaseHeight));
        dy = -(base.ascent - delta);
    } else {
        dy = base.descent;
    }
    FormulaBox markBox = stretchedBox(f, mark, color, dy);
    markBox.role = BoxRole::AccentMark;
    markBox.x = (accent.under ? base.width / 2 : attach) - markAttach;
    FormulaBox box;
    box.width = base.width;
    box.children.reserve(2);
    box.children.push_back(std::move(base));
    box.children.push_back(std::move(markBox));
    fitVertically(box);
    return box;
}

FormulaBox Layouter::line(const Line& line, Style style, QRgb color)
{
    FormulaBox base = list(line.base, line.under ? style : cramped(style), color);
    FormulaBox box;
    box.width = base.width;
    const qreal width = base.width;
    if (!line.under) {
        const qreal t = c(style, C::OverbarRuleThickness);
        const qreal top = -(base.ascent + c(style, C::OverbarVerticalGap) + t);
        box.children.push_back(std::move(base));
        box.children.push_back(ruleBox(0, top, width, t, color, BoxRole::OverRule));
        fitVertically(box);
        box.ascent = std::max(box.ascent, -top + c(style, C::OverbarExtraAscender));
    } else {
        const qreal t = c(style, C::UnderbarRuleThickness);
        const qreal top = base.descent + c(style, C::UnderbarVerticalGap);
        box.children.push_back(std::move(base));
        box.children.push_back(ruleBox(0, top, width, t, color, BoxRole::UnderRule));
        fitVertically(box);
        box.descent = std::max(box.descent, top + t + c(style, C::UnderbarExtraDescender));
    }
    return box;
}

// \overbrace and \underbrace as unicode-math makes them: a wide accent
// (over the base like any accent, or with its own baseline at the base's
// bottom), in an operator whose label is its limit.
FormulaBox Layouter::brace(const Brace& brace, Style style, QRgb color)
{
    const MathFont& f = font(style);
    FormulaBox base = list(brace.base, brace.under ? style : cramped(style), color);
    const MathStretchedGlyph grown = wideMark(f, f.glyphIndex(brace.brace), base.width);
    const qreal dy = brace.under ? base.descent : -(base.ascent - std::min(base.ascent, f.constant(C::AccentBaseHeight)));
    FormulaBox glyph = stretchedBox(f, grown, color, dy);
    glyph.role = BoxRole::HorizontalBrace;
    glyph.x = (base.width - grown.advance) / 2;
    FormulaBox accented;
    accented.width = base.width;
    accented.children.reserve(2);
    accented.children.push_back(std::move(base));
    accented.children.push_back(std::move(glyph));
    fitVertically(accented);
    if (!brace.label)
        return accented;
    FormulaBox label = list(*brace.label, brace.under ? subscriptStyle(style) : superscriptStyle(style), color);
    std::optional<FormulaBox> upper;
    std::optional<FormulaBox> lower;
    (brace.under ? lower : upper) = std::move(label);
    FormulaBox box = stackLimits(std::move(accented), std::move(upper), std::move(lower), 0, style);
    for (FormulaBox& child : box.children) {
        if (child.role == BoxRole::UpperLimit || child.role == BoxRole::LowerLimit)
            child.role = BoxRole::BraceLabel;
    }
    return box;
}

// \overset{note}{base} and \stackrel are \mathop{base}\limits^{note}, and
// \underset its \limits_{note}: the annotation is placed as a limit.
FormulaBox Layouter::stack(const Stack& stack, Style style, QRgb color)
{
    FormulaBox base = list(stack.base, style, color);
    FormulaBox note = list(stack.annotation, stack.under ? subscriptStyle(style) : superscriptStyle(style), color);
    std::optional<FormulaBox> upper;
    std::optional<FormulaBox> lower;
    (stack.under ? lower : upper) = std::move(note);
    FormulaBox box = stackLimits(std::move(base), std::move(upper), std::move(lower), 0, style);
    for (FormulaBox& child : box.children) {
        if (child.role == BoxRole::UpperLimit || child.role == BoxRole::LowerLimit)
            child.role = BoxRole::Annotation;
    }
    return box;
}

FormulaBox Layouter::boxed(const Boxed& boxed, Style style, QRgb color)
{
    FormulaBox body = list(boxed.body, style, color);
    const qreal rule = thinRuleEm * m_fonts[0].pixelSize();
    const qreal sep = frameSepEm * m_fonts[0].pixelSize();
    const qreal top = -(body.ascent + sep + rule);
    const qreal bottom = body.descent + sep + rule;
    const qreal width = body.width + 2 * (sep + rule);
    body.x = sep + rule;
    FormulaBox box;
    box.width = width;
    box.children.reserve(5);
    box.children.push_back(std::move(body));
    box.children.push_back(ruleBox(0, top, width, rule, color, BoxRole::Frame));
    box.children.push_back(ruleBox(0, bottom - rule, width, rule, color, BoxRole::Frame));
    box.children.push_back(ruleBox(0, top, rule, bottom - top, color, BoxRole::Frame));
    box.children.push_back(ruleBox(width - rule, top, rule, bottom - top, color, BoxRole::Frame));
    fitVertically(box);
    return box;
}

// The cancel package's stroke: a picture-mode line of one of its few
// slopes (1:6 up to 1:1), 2pt longer than the body is wide (at least 8pt
// wide) when the body is wide, as tall as it (at least 8pt) plus 2pt when
// it is tall, centred on the body's box. The box keeps the body's width and
// depth; its height is the line's top (it may be less than the body's, and
// the line may reach below the box), lowered when a short body sits low:
// the package stacks the line over the body centred on the axis.
FormulaBox Layouter::cancel(const Cancel& cancel, Style style, QRgb color)
{
    FormulaBox body = list(cancel.body, style, color);
    const qreal pt = m_fonts[0].pixelSize() / 10;
    const qreal axis = m_fonts[0].constant(C::AxisHeight);
    const qreal width = std::max(body.width, 2 * pt);
    const qreal height = std::max(body.ascent + body.descent, 6 * pt);
    qreal dx = 0;
    qreal dy = 0;
    if (height < width) {
        const qreal span = std::max(width, 8 * pt);
        static constexpr qreal slopes[] = {1.0 / 6, 1.0 / 4, 1.0 / 2, 3.0 / 4, 1};
        const int step = std::min(4, int(std::floor(5 * height / span + 1e-9)));
        dx = span + 2 * pt;
        dy = dx * slopes[step];
    } else {
        const qreal span = std::max(height, 8 * pt) + 2 * pt;
        static constexpr qreal widths[] = {0.16, 0.25, 0.5, 0.75, 1};
        static constexpr qreal slopes[] = {6, 4, 2, 4.0 / 3, 1};
        const int step = std::min(4, int(std::floor(5 * width / span + 1e-9)));
        dx = widths[step] * span;
        dy = dx * slopes[step];
    }
    const QPointF centre(body.width / 2, (body.descent - body.ascent) / 2);
    const qreal ascent = (body.ascent - body.descent) / 2 + dy / 2;
    const qreal descent = std::max(body.descent, axis - (body.ascent - body.descent) / 2);
    FormulaBox box;
    box.width = body.width;
    box.children.reserve(3);
    box.children.push_back(std::move(body));
    auto stroke = [&](QPointF from, QPointF to) {
        FormulaBox s;
        s.kind = BoxKind::Stroke;
        s.role = BoxRole::CancelStroke;
        s.color = color;
        s.thickness = thinRuleEm * m_fonts[0].pixelSize();
        s.ink = QRectF(from, to);
        box.children.push_back(s);
    };
    // Up: from the bottom left to the top right; down: from the top left.
    if (cancel.kind != CancelKind::Down)
        stroke(centre + QPointF(-dx / 2, dy / 2), centre + QPointF(dx / 2, -dy / 2));
    if (cancel.kind != CancelKind::Up)
        stroke(centre + QPointF(-dx / 2, -dy / 2), centre + QPointF(dx / 2, dy / 2));
    box.ascent = ascent;
    box.descent = descent;
    return box;
}

void Layouter::textRun(const TextRun& run, Style style, QRgb color, FormulaBox& out, qreal& x)
{
    const bool bold = run.font == TextFont::Bold || run.font == TextFont::BoldItalic;
    const bool italic = run.font == TextFont::Italic || run.font == TextFont::BoldItalic;
    const GlyphFace face = italic ? (bold ? GlyphFace::TextBoldItalic : GlyphFace::TextItalic)
                                  : (bold ? GlyphFace::TextBold : GlyphFace::Text);
    // Metrics come from the face at its units per em, exact where a sized
    // face would round its ink boxes to whole pixels.
    const QRawFont& f = textUnitFont(bold);
    if (!f.isValid() || !(f.pixelSize() > 0) || run.text.isEmpty())
        return;
    const qreal pixelSize = em(style);
    const qreal scale = pixelSize / f.pixelSize();
    QVarLengthArray<quint32, 64> glyphs(run.text.size());
    int count = int(glyphs.size());
    if (!f.glyphIndexesForChars(run.text.constData(), int(run.text.size()), glyphs.data(), &count))
        return;
    glyphs.resize(count);
    QVarLengthArray<QPointF, 64> advances(count);
    f.advancesForGlyphIndexes(glyphs.constData(), advances.data(), count,
                              QRawFont::KernedAdvances | QRawFont::UseDesignMetrics);
    for (int i = 0; i < count; ++i) {
        FormulaBox g;
        g.kind = BoxKind::Glyph;
        g.face = face;
        g.glyph = glyphs[i];
        g.color = color;
        g.pixelSize = pixelSize;
        g.x = x;
        g.width = advances[i].x() * scale;
        const QRectF ink = f.boundingRect(glyphs[i]);
        g.ink = QRectF(ink.topLeft() * scale, ink.size() * scale);
        if (italic)  // the slant moves ink above the baseline right, below it left
            g.ink.adjust(-textSlant * std::max<qreal>(0, g.ink.bottom()), 0,
                         textSlant * std::max<qreal>(0, -g.ink.top()), 0);
        g.ascent = std::max<qreal>(0, -g.ink.top());
        g.descent = std::max<qreal>(0, g.ink.bottom());
        x += g.width;
        out.children.push_back(std::move(g));
    }
}

FormulaBox Layouter::text(const Text& text, Style style, QRgb color)
{
    FormulaBox box;
    box.role = BoxRole::Text;
    qreal x = 0;
    const Style inner{style.isDisplay() ? MathStyle::Text : style.style, style.cramped};
    for (const Node& node : text.content) {
        if (const TextRun* run = node.get<TextRun>()) {
            textRun(*run, style, color, box, x);
        } else if (const Space* space = node.get<Space>()) {
            x += space->mu * em(style) / 18;
        } else if (const Group* group = node.get<Group>()) {
            FormulaBox math = list(group->body, inner, color);
            math.x = x;
            x += math.width;
            box.children.push_back(std::move(math));
        } else if (const Text* nested = node.get<Text>()) {
            FormulaBox sub = this->text(*nested, style, color);
            sub.x = x;
            x += sub.width;
            box.children.push_back(std::move(sub));
        } else if (const Color* colored = node.get<Color>()) {
            Text part{text.font, colored->body};
            FormulaBox sub = this->text(part, style, colored->color);
            sub.x = x;
            x += sub.width;
            box.children.push_back(std::move(sub));
        } else if (const ColorChange* change = node.get<ColorChange>()) {
            color = change->color;
        }
    }
    box.width = x;
    fitVertically(box);
    return box;
}

FormulaBox Layouter::array(const Array& array, Style outer, QRgb color)
{
    const Style cellStyle{std::max(array.cellStyle, outer.style), false};
    const qreal unit = em(outer);
    size_t columns = array.columns.size();
    for (const auto& row : array.rows)
        columns = std::max(columns, row.size());
    // amsmath's cases is an array of two columns a quad apart, even when
    // only the first is used.
    if (array.kind == ArrayKind::Cases)
        columns = std::max<size_t>(columns, 2);
    const size_t rows = array.rows.size();
    const bool aligned = array.kind == ArrayKind::Aligned;

    std::vector<FormulaBox> cells;
    cells.reserve(rows * columns);
    std::vector<qreal> columnWidth(columns, 0);
    std::vector<qreal> rowAscent(rows, 0);
    std::vector<qreal> rowDescent(rows, 0);
    // Every row holds a strut of \arraystretch times 0.7 and 0.3 of the
    // baseline skip (1.2em); cases stretch it by 1.2. Tables and cases stack
    // their rows without further space; aligned and gathered rows are a
    // baseline skip opened up by \jot (3pt) apart, or, where their contents
    // come closer than \jot, \lineskip plus \jot (4pt) apart.
    const qreal stretch = array.kind == ArrayKind::Cases ? 1.2 : 1.0;
    const qreal baselineSkip = 1.2 * unit;
    const qreal strutAscent = 0.7 * baselineSkip * stretch;
    const qreal strutDescent = 0.3 * baselineSkip * stretch;
    const bool openedUp = aligned || array.kind == ArrayKind::Gathered;
    const qreal jot = 0.3 * unit;
    const qreal lineSkip = 0.1 * unit;
    for (size_t r = 0; r < rows; ++r) {
        rowAscent[r] = strutAscent;
        rowDescent[r] = strutDescent;
        for (size_t col = 0; col < columns; ++col) {
            FormulaBox cell;
            if (col < array.rows[r].size())
                cell = list(array.rows[r][col], cellStyle, color, -1, aligned && col % 2 == 1);
            cell.role = BoxRole::Cell;
            cell.row = quint16(std::min<size_t>(r, 65535));
            cell.column = quint16(std::min<size_t>(col, 65535));
            columnWidth[col] = std::max(columnWidth[col], cell.width);
            rowAscent[r] = std::max(rowAscent[r], cell.ascent);
            rowDescent[r] = std::max(rowDescent[r], cell.descent);
            cells.push_back(std::move(cell));
        }
    }

    auto alignment = [&](size_t col) {
        if (col < array.columns.size())
            return array.columns[col];
        if (aligned)
            return col % 2 == 0 ? ColumnAlign::Right : ColumnAlign::Left;
        return ColumnAlign::Center;
    };
    auto padBefore = [&](size_t col) -> qreal {
        switch (array.kind) {
        case ArrayKind::Array: return 0.5 * unit;
        case ArrayKind::Matrix:
        case ArrayKind::Cases: return col > 0 ? 0.5 * unit : 0;
        case ArrayKind::Aligned: return col > 0 && col % 2 == 0 ? 1.0 * unit : 0;
        case ArrayKind::Gathered: return 0;
        }
        return 0;
    };
    auto padAfter = [&](size_t col) -> qreal {
        switch (array.kind) {
        case ArrayKind::Array: return 0.5 * unit;
        case ArrayKind::Matrix:
        case ArrayKind::Cases: return col + 1 < columns ? 0.5 * unit : 0;
        case ArrayKind::Aligned: return col % 2 == 1 && col + 1 < columns ? 1.0 * unit : 0;
        case ArrayKind::Gathered: return 0;
        }
        return 0;
    };

    const qreal rule = thinRuleEm * unit;
    const qreal doubleRuleSep = 0.2 * unit;
    FormulaBox table;
    table.role = BoxRole::Table;
    table.children.reserve(cells.size() + 4);
    std::vector<qreal> columnX(columns, 0);
    std::vector<qreal> verticalRules;
    qreal x = 0;
    // LaTeX's rules take no width: each is centred on its column's edge,
    // and a second one comes \doublerulesep further on.
    for (size_t col = 0; col <= columns; ++col) {
        const int count = col < array.columnRules.size() ? array.columnRules[col] : 0;
        for (int k = 0; k < count; ++k) {
            if (k > 0)
                x += doubleRuleSep;
            verticalRules.push_back(x - rule / 2);
        }
        if (col == columns)
            break;
        x += padBefore(col);
        columnX[col] = x;
        x += columnWidth[col] + padAfter(col);
    }
    const qreal width = x;

    std::vector<qreal> baseline(rows, 0);
    std::vector<qreal> horizontalRules;
    qreal y = 0;
    for (size_t r = 0; r <= rows; ++r) {
        const int count = r < array.rowRules.size() ? array.rowRules[r] : 0;
        for (int k = 0; k < count; ++k) {
            if (k > 0)
                y += doubleRuleSep;
            horizontalRules.push_back(y);
            y += rule;
        }
        if (r == rows)
            break;
        if (openedUp && r > 0) {
            const qreal glue = baselineSkip + jot - rowDescent[r - 1] - rowAscent[r];
            y += glue > jot - 0.001 * unit ? glue : lineSkip + jot;  // allowing for rounding
        }
        y += rowAscent[r];
        baseline[r] = y;
        y += rowDescent[r];
    }
    const qreal height = y;
    const qreal shift = -height / 2 - c(outer, C::AxisHeight);  // centre the table on the axis

    for (FormulaBox& cell : cells) {
        const size_t col = cell.column;
        const qreal free = columnWidth[col] - cell.width;
        const ColumnAlign align = alignment(col);
        cell.x = columnX[col] + (align == ColumnAlign::Left ? 0 : align == ColumnAlign::Right ? free : free / 2);
        cell.y = baseline[cell.row] + shift;
        table.children.push_back(std::move(cell));
    }
    for (qreal rx : verticalRules)
        table.children.push_back(ruleBox(rx, shift, rule, height, color, BoxRole::TableRule));
    for (qreal ry : horizontalRules)
        table.children.push_back(ruleBox(0, ry + shift, width, rule, color, BoxRole::TableRule));
    table.width = width;
    fitVertically(table);
    table.ascent = std::max(table.ascent, -shift);
    table.descent = std::max(table.descent, height + shift);
    if (!array.left && !array.right)
        return table;
    return wrapInDelimiters(std::move(table), array.left, array.right, outer, color);
}

Atom Layouter::atom(const Node& node, Style style, QRgb color, qreal middleSize)
{
    Atom a;
    switch (node.kind()) {
    case NodeKind::Symbol:
        a = symbol(*node.get<Symbol>(), style, color);
        break;
    case NodeKind::Group: {
        const Group& group = *node.get<Group>();
        // TeX reads {x} as the character x itself.
        const Symbol* single = group.body.size() == 1 ? group.body.front().get<Symbol>() : nullptr;
        if (single && group.atomClass == AtomClass::Ord && single->atomClass == AtomClass::Ord)
            return atom(group.body.front(), style, color, middleSize);
        a.box = list(group.body, style, color);
        a.setClass(group.atomClass);
        break;
    }
    case NodeKind::Fraction:
        // \frac and its relatives wrap the fraction in a group: an ordinary atom.
        a.box = fraction(*node.get<Fraction>(), style, color);
        break;
    case NodeKind::Radical:
        a.box = radical(*node.get<Radical>(), style, color);
        break;
    case NodeKind::Scripts:
        a = scripts(*node.get<Scripts>(), style, color);
        break;
    case NodeKind::Operator:
        // The MATH font's operators have their whole ink inside the advance;
        // the italic correction only moves a subscript left.
        a = bigOperator(*node.get<Operator>(), style, color);
        break;
    case NodeKind::Delimited:
        a.box = delimited(*node.get<Delimited>(), style, color);
        a.setClass(AtomClass::Inner);
        break;
    case NodeKind::MiddleDelimiter:
        if (middleSize > 0)
            a.box = delimiter(node.get<MiddleDelimiter>()->delimiter, middleSize, style, color);
        a.left = AtomClass::Close;
        a.right = AtomClass::Open;
        break;
    case NodeKind::FixedDelimiter: {
        // amsmath's \big ... \Bigg: \left around an empty \vcenter 1, 1.5, 2
        // and 2.5 times 1.2 parentheses tall, the \vcenter kept in the box.
        const FixedDelimiter& fixed = *node.get<FixedDelimiter>();
        static constexpr qreal factors[4] = {1, 1.5, 2, 2.5};
        const QRectF paren = m_fonts[0].boundingRect(m_fonts[0].glyphIndex(u'('));
        const qreal height = factors[std::clamp<int>(fixed.size, 1, 4) - 1] * 1.2 * paren.height();
        const qreal axis = c(style, C::AxisHeight);
        a.box = delimiter(fixed.delimiter, delimiterTarget(height / 2 + axis, height / 2 - axis, style), style, color);
        a.box.ascent = std::max(a.box.ascent, height / 2 + axis);
        a.box.descent = std::max(a.box.descent, height / 2 - axis);
        a.setClass(fixed.atomClass);
        break;
    }
    case NodeKind::Accent: {
        const Accent& accented = *node.get<Accent>();
        a.box = accent(accented, style, color);
        // Over a single letter the accent keeps the letter's italic
        // correction and its scripts sit as on the letter itself (TeX moves
        // them inside the accent).
        const Symbol* single = accented.base.size() == 1 ? accented.base.front().get<Symbol>() : nullptr;
        if (single && single->text.isEmpty() && !single->negated && !accented.under) {
            const MathFont& f = font(style);
            a.isChar = true;
            a.glyph = f.glyphIndex(single->codePoint);
            a.italic = isItalicLetter(single->codePoint) ? f.italicsCorrection(a.glyph) : 0;
        }
        break;
    }
    case NodeKind::Line:
        a.box = line(*node.get<Line>(), style, color);
        break;
    case NodeKind::Brace:
        a.box = brace(*node.get<Brace>(), style, color);
        a.setClass(AtomClass::Op);
        break;
    case NodeKind::Stack: {
        const Stack& s = *node.get<Stack>();
        a.box = stack(s, style, color);
        a.setClass(s.atomClass);
        break;
    }
    case NodeKind::Boxed:
        a.box = boxed(*node.get<Boxed>(), style, color);
        break;
    case NodeKind::Cancel:
        a.box = cancel(*node.get<Cancel>(), style, color);
        break;
    case NodeKind::Phantom: {
        const Phantom& phantom = *node.get<Phantom>();
        const FormulaBox body = list(phantom.body, style, color);
        a.box.width = phantom.keepWidth ? body.width : 0;
        a.box.ascent = phantom.keepHeight ? body.ascent : 0;
        a.box.descent = phantom.keepHeight ? body.descent : 0;
        break;
    }
    case NodeKind::Text:
        a.box = text(*node.get<Text>(), style, color);
        break;
    case NodeKind::TextRun: {
        qreal x = 0;
        textRun(*node.get<TextRun>(), style, color, a.box, x);
        a.box.width = x;
        fitVertically(a.box);
        break;
    }
    case NodeKind::Color: {
        const Color& colored = *node.get<Color>();
        a.box = list(colored.body, style, colored.color);
        break;
    }
    case NodeKind::Array: {
        const Array& table = *node.get<Array>();
        a.box = array(table, style, color);
        a.setClass(table.left || table.right ? AtomClass::Inner : AtomClass::Ord);
        break;
    }
    case NodeKind::ColorChange:
    case NodeKind::Space:
    case NodeKind::StyleChange:
        break;  // handled by list()
    }
    a.level = quint8(style.level());
    a.scriptStyle = style.isScript();
    return a;
}

FormulaBox Layouter::list(const MathList& nodes, Style style, QRgb color, qreal middleSize, bool leadingOrd)
{
    std::vector<Atom> atoms;
    atoms.reserve(nodes.size());
    qreal pendingSpace = 0;
    for (const Node& node : nodes) {
        switch (node.kind()) {
        case NodeKind::ColorChange:
            color = node.get<ColorChange>()->color;
            continue;
        case NodeKind::StyleChange:
            style = Style{node.get<StyleChange>()->style, style.cramped};
            continue;
        case NodeKind::Space:
            pendingSpace += node.get<Space>()->mu * em(style) / 18;
            continue;
        default:
            break;
        }
        Atom a = atom(node, style, color, middleSize);
        a.spaceBefore = pendingSpace;
        pendingSpace = 0;
        atoms.push_back(std::move(a));
    }

    // TeX's rules 5 and 6: a Bin with nothing to operate on is an Ord.
    for (size_t i = 0; i < atoms.size(); ++i) {
        Atom& a = atoms[i];
        const Atom* prev = i > 0 ? &atoms[i - 1] : nullptr;
        if (a.left == AtomClass::Bin) {
            const bool unary = prev ? (prev->right == AtomClass::Bin || prev->right == AtomClass::Op
                                       || prev->right == AtomClass::Rel || prev->right == AtomClass::Open
                                       || prev->right == AtomClass::Punct)
                                    : !leadingOrd;
            if (unary)
                a.setClass(AtomClass::Ord);
        }
        if (prev && (a.left == AtomClass::Rel || a.left == AtomClass::Close || a.left == AtomClass::Punct)
            && prev->right == AtomClass::Bin)
            atoms[i - 1].setClass(AtomClass::Ord);
    }
    if (!atoms.empty() && atoms.back().right == AtomClass::Bin)
        atoms.back().setClass(AtomClass::Ord);

    if (atoms.size() == 1 && pendingSpace == 0 && atoms.front().spaceBefore == 0 && !leadingOrd) {
        FormulaBox box = std::move(atoms.front().box);
        box.x = 0;
        box.y = 0;
        return box;
    }

    // A letter's italic correction stands between it and a character right
    // after it (as LuaTeX adds it), not before a space, a fraction or a
    // delimited group, nor at the end of a list.
    // An upright glyph other than a letter that has an italic correction in the font (the digit 7) gets it
    // before any atom that follows it directly (an explicit space in between, as in \bmod, keeps it off).
    for (size_t i = 0; i + 1 < atoms.size(); ++i) {
        if (!atoms[i].isChar || atoms[i + 1].spaceBefore != 0)
            continue;
        if (atoms[i + 1].charNucleus)
            atoms[i].box.width += atoms[i].italic;
        atoms[i].box.width += atoms[i].uprightItalic;
    }

    FormulaBox box;
    box.children.reserve(atoms.size());
    qreal x = 0;
    for (size_t i = 0; i < atoms.size(); ++i) {
        Atom& a = atoms[i];
        x += a.spaceBefore;
        if (i > 0 || leadingOrd) {
            const AtomClass prev = i > 0 ? atoms[i - 1].right : AtomClass::Ord;
            x += spaceBetween(prev, a.left, a.scriptStyle) * m_fonts[a.level].pixelSize() / 18;
        }
        a.box.x += x;
        x += a.box.width;
        box.children.push_back(std::move(a.box));
    }
    box.width = x + pendingSpace;
    fitVertically(box);
    return box;
}

void inkBounds(const FormulaBox& box, QPointF origin, QRectF& ink)
{
    const QPointF at = origin + QPointF(box.x, box.y);
    switch (box.kind) {
    case BoxKind::Glyph:
        if (!box.ink.isEmpty())
            ink |= box.ink.translated(at);
        break;
    case BoxKind::Rule:
        if (box.width > 0 && box.ascent + box.descent > 0)
            ink |= QRectF(at.x(), at.y() - box.ascent, box.width, box.ascent + box.descent);
        break;
    case BoxKind::Stroke: {
        const qreal half = box.thickness / 2;
        ink |= box.ink.normalized().translated(at).adjusted(-half, -half, half, half);
        break;
    }
    case BoxKind::List:
        break;
    }
    for (const FormulaBox& child : box.children)
        inkBounds(child, at, ink);
}

void visitBoxes(const FormulaBox& box, QPointF origin, const std::function<void(const FormulaBox&, QPointF)>& visit)
{
    const QPointF at = origin + QPointF(box.x, box.y);
    visit(box, at);
    for (const FormulaBox& child : box.children)
        visitBoxes(child, at, visit);
}

} // namespace

FormulaBox layoutFormula(const MathList& list, qreal pixelSize, QRgb color, MathStyle style, qreal inkOutset)
{
    if (!(pixelSize > 0) || !std::isfinite(pixelSize))
        return {};
    Layouter layouter(pixelSize);
    FormulaBox content = layouter.list(list, Style{style, false}, color);
    content.x = 0;
    content.y = 0;
    QRectF ink;
    inkBounds(content, QPointF(), ink);
    if (!ink.isNull())
        ink.adjust(-inkOutset, -inkOutset, inkOutset, inkOutset);
    const qreal shift = ink.isNull() ? 0 : std::max<qreal>(0, -ink.left());
    FormulaBox root;
    root.width = std::max<qreal>(0, content.width + shift);
    root.ascent = content.ascent;
    root.descent = content.descent;
    if (!ink.isNull()) {
        root.width = std::max(root.width, ink.right() + shift);
        root.ascent = std::max(root.ascent, -ink.top());
        root.descent = std::max(root.descent, ink.bottom());
    }
    content.x = shift;
    root.children.push_back(std::move(content));
    return root;
}

void forEachBox(const FormulaBox& root, const std::function<void(const FormulaBox&, QPointF)>& visit)
{
    visitBoxes(root, QPointF(), visit);
}

std::vector<PlacedBox> findBoxes(const FormulaBox& root, BoxRole role)
{
    std::vector<PlacedBox> found;
    forEachBox(root, [&](const FormulaBox& box, QPointF origin) {
        if (box.role == role)
            found.push_back({&box, origin});
    });
    return found;
}

} // namespace Tex
