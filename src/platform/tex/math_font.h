#pragma once

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

// The math font of the TeX typesetter: Latin Modern Math, compiled into the
// program, with its OpenType MATH table read by hand (Qt has no API over it),
// and Latin Modern Roman as the text face for \text{}.
//
// Two levels:
// - MathTable: the parsed MATH table, in font units. Immutable once parsed;
//   MathTable::parse() reads raw bytes and never trusts them.
// - MathFont: a cheap view of the process-wide font at one pixel size; every
//   length it returns is in pixels. The font and its table are loaded and
//   parsed once, on first use.
//
// Coordinates follow Qt: y grows downwards and a glyph's origin is the left
// end of its baseline, so ink above the baseline has negative y.

namespace Tex {

// Every value of the MathConstants table, in the table's order. The three
// *Percent* values are percentages; the rest are lengths.
enum class MathConstant {
    ScriptPercentScaleDown,
    ScriptScriptPercentScaleDown,
    DelimitedSubFormulaMinHeight,
    DisplayOperatorMinHeight,
    MathLeading,
    AxisHeight,
    AccentBaseHeight,
    FlattenedAccentBaseHeight,
    SubscriptShiftDown,
    SubscriptTopMax,
    SubscriptBaselineDropMin,
    SuperscriptShiftUp,
    SuperscriptShiftUpCramped,
    SuperscriptBottomMin,
    SuperscriptBaselineDropMax,
    SubSuperscriptGapMin,
    SuperscriptBottomMaxWithSubscript,
    SpaceAfterScript,
    UpperLimitGapMin,
    UpperLimitBaselineRiseMin,
    LowerLimitGapMin,
    LowerLimitBaselineDropMin,
    StackTopShiftUp,
    StackTopDisplayStyleShiftUp,
    StackBottomShiftDown,
    StackBottomDisplayStyleShiftDown,
    StackGapMin,
    StackDisplayStyleGapMin,
    StretchStackTopShiftUp,
    StretchStackBottomShiftDown,
    StretchStackGapAboveMin,
    StretchStackGapBelowMin,
    FractionNumeratorShiftUp,
    FractionNumeratorDisplayStyleShiftUp,
    FractionDenominatorShiftDown,
    FractionDenominatorDisplayStyleShiftDown,
    FractionNumeratorGapMin,
    FractionNumDisplayStyleGapMin,
    FractionRuleThickness,
    FractionDenominatorGapMin,
    FractionDenomDisplayStyleGapMin,
    SkewedFractionHorizontalGap,
    SkewedFractionVerticalGap,
    OverbarVerticalGap,
    OverbarRuleThickness,
    OverbarExtraAscender,
    UnderbarVerticalGap,
    UnderbarRuleThickness,
    UnderbarExtraDescender,
    RadicalVerticalGap,
    RadicalDisplayStyleVerticalGap,
    RadicalRuleThickness,
    RadicalExtraAscender,
    RadicalKernBeforeDegree,
    RadicalKernAfterDegree,
    RadicalDegreeBottomRaisePercent,
};
inline constexpr int MathConstantCount = int(MathConstant::RadicalDegreeBottomRaisePercent) + 1;

// True for the three constants that are percentages rather than lengths.
bool isPercentConstant(MathConstant constant);

// The corners of a glyph that may carry a math kern.
enum class MathKernCorner { TopRight, TopLeft, BottomRight, BottomLeft };

// A kern that depends on height: kernValues[i] applies up to
// correctionHeights[i], the last value above the last height. Font units.
struct MathKern {
    QList<qint16> correctionHeights;
    QList<qint16> kernValues; // one more than correctionHeights

    // The kern at `height` (font units above the baseline).
    int valueAt(qreal height) const;
};

// A size variant of a stretchy glyph and its size along the stretch axis.
struct MathGlyphVariant {
    quint16 glyph = 0;
    quint16 advance = 0;
};

// One part of a glyph assembly, listed from the bottom (vertical) or the
// left (horizontal). Font units.
struct MathGlyphPart {
    quint16 glyph = 0;
    quint16 startConnector = 0;
    quint16 endConnector = 0;
    quint16 fullAdvance = 0;
    bool extender = false;
};

struct MathGlyphAssembly {
    qint16 italicsCorrection = 0;
    QList<MathGlyphPart> parts; // empty: the glyph has no assembly
};

// The ways a glyph grows in one direction: its size variants, smallest
// first, and possibly an assembly of parts.
struct MathGlyphConstruction {
    QList<MathGlyphVariant> variants;
    MathGlyphAssembly assembly;
};

// A part placed by MathTable::layoutAssembly(): `offset` runs from the start
// of the assembly (its bottom, or its left edge) to the start of the part.
struct MathPlacedPart {
    quint16 glyph = 0;
    qreal offset = 0;
    qreal fullAdvance = 0;
};

struct MathAssemblyLayout {
    QList<MathPlacedPart> parts;
    qreal size = 0;    // the assembly's length along its axis
    qreal overlap = 0; // between every two neighbouring parts
};

// The OpenType MATH table, parsed. Lengths are in font units; device
// tables (hinting adjustments per pixel size) are not read.
class MathTable {
public:
    // An empty table: no constants (all zero), no glyph data.
    MathTable();

    // Reads a MATH table from its bytes. Every offset, count and coverage
    // range is checked against the data; a table that is truncated or
    // malformed anywhere (or names a glyph id >= glyphCount) yields an empty
    // table whose error() says what was wrong.
    static MathTable parse(const QByteArray& bytes, int glyphCount = 65536);

    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }

    int constant(MathConstant constant) const { return m_constants[size_t(constant)]; }
    const std::array<int, MathConstantCount>& constants() const { return m_constants; }

    // MathGlyphInfo.
    int italicsCorrection(quint32 glyph) const; // 0 when the table gives none
    std::optional<int> topAccentAttachment(quint32 glyph) const;
    bool isExtendedShape(quint32 glyph) const;
    const MathKern* kern(quint32 glyph, MathKernCorner corner) const; // nullptr when none
    int kernAt(quint32 glyph, MathKernCorner corner, qreal height) const; // 0 when none

    // MathVariants.
    int minConnectorOverlap() const { return m_minConnectorOverlap; }
    // nullptr when the glyph does not grow in that direction.
    const MathGlyphConstruction* construction(quint32 glyph, Qt::Orientation orientation) const;

    // Lays an assembly out to `target` (font units) by the OpenType rules:
    // extenders are repeated the fewest times that let the assembly reach the
    // target with the minimum overlap, then one overlap, the same between
    // all neighbours and kept between `minConnectorOverlap` and the shorter
    // of the two connectors of every joint, brings it to the target exactly.
    // When the connectors are too short for that, the result is longer than
    // the target; when the target needs more than `maxParts` parts, shorter.
    static MathAssemblyLayout layoutAssembly(const MathGlyphAssembly& assembly, int minConnectorOverlap,
                                             qreal target, int maxParts = 1000);

private:
    struct Kerns {
        std::array<MathKern, 4> corners;
        std::array<bool, 4> present{};
    };

    friend class MathTableReader;

    bool m_valid = false;
    QString m_error;
    std::array<int, MathConstantCount> m_constants{};
    int m_minConnectorOverlap = 0;
    // Per glyph id; glyphs past the end of a vector have no entry.
    std::vector<qint16> m_italicsCorrection;
    std::vector<qint32> m_topAccent; // NoTopAccent when absent
    std::vector<bool> m_extendedShape;
    std::vector<qint32> m_kernIndex; // into m_kerns, -1 when absent
    std::vector<Kerns> m_kerns;
    std::vector<qint32> m_verticalIndex; // into m_constructions, -1 when absent
    std::vector<qint32> m_horizontalIndex;
    std::vector<MathGlyphConstruction> m_constructions;
};

// One glyph of a stretched glyph, with the position of its origin.
struct MathGlyphPiece {
    quint32 glyph = 0;
    QPointF origin;
};

// A glyph grown to a size: one size variant or an assembly of pieces, in
// pixels, in the coordinates of a single glyph whose origin is at (0, 0).
// A size variant is that glyph where the font puts it; a vertical assembly
// stands on the baseline (its bottom at y = 0); a horizontal one starts at
// x = 0 on the baseline. Paint every piece's glyph at its origin; place the
// whole by its bounds (a delimiter is centred on the math axis by them).
struct MathStretchedGlyph {
    QList<MathGlyphPiece> pieces;
    QRectF bounds;   // the ink of all pieces
    qreal advance = 0;
    qreal size = 0;  // length along the stretch axis the font gives it
    qreal italicsCorrection = 0;
    bool isAssembly = false;
};

// Latin Modern Math at one pixel size (pixels per em). Copying is cheap: all
// sizes share one font and one parsed table. Lookups cost nanoseconds:
// advances come from the font's hmtx table and ink boxes are measured once
// per glyph and kept. The parsed table never changes after loading; glyph
// boxes and outlines go through one font engine, so use the fonts from one
// thread at a time.
class MathFont {
public:
    // Loads the font on first use (needs a QGuiApplication). When the font
    // or its MATH table cannot be read, isValid() is false, a warning is
    // logged once, and the missing values are 0.
    explicit MathFont(qreal pixelSize);

    // The same font at another size (script sizes), without the lock the
    // constructor takes. At `scriptLevel` 1 (script style) or 2
    // (scriptscript style) glyphIndex() answers with the font's script forms.
    MathFont withPixelSize(qreal pixelSize, int scriptLevel = 0) const;

    bool isValid() const;
    qreal pixelSize() const { return m_pixelSize; }
    qreal scale() const { return m_scale; } // pixels per font unit
    int unitsPerEm() const;
    const MathTable& table() const;

    // The font at this size, for QPainter::drawGlyphRun. Each call sets up a
    // sized font engine: keep it for a paint pass.
    QRawFont rawFont() const;

    // Glyphs: the id for a code point (0 when the font has none), its
    // advance, its ink box (baseline at y = 0, whole font units) and its
    // outline. path() builds the outline on every call: keep it, or paint
    // with rawFont().
    quint32 glyphIndex(char32_t codePoint) const;
    qreal advance(quint32 glyph) const;
    QRectF boundingRect(quint32 glyph) const;
    QPainterPath path(quint32 glyph) const;

    // MathConstants: lengths in pixels; the *Percent* constants as the
    // percentage the table holds.
    qreal constant(MathConstant constant) const;

    // MathGlyphInfo, in pixels. topAccentAttachment() falls back to half
    // the advance, or the middle of the ink for a glyph without advance
    // (a combining accent). kern() takes a height in pixels.
    qreal italicsCorrection(quint32 glyph) const;
    qreal topAccentAttachment(quint32 glyph) const;
    bool isExtendedShape(quint32 glyph) const;
    qreal kern(quint32 glyph, MathKernCorner corner, qreal height) const;

    qreal minConnectorOverlap() const;

    // The glyph grown to at least `target` pixels along the axis: the first
    // size variant that is big enough, else the assembly laid out to the
    // target, else the largest variant. A glyph that does not grow comes
    // back alone.
    MathStretchedGlyph stretched(quint32 glyph, Qt::Orientation orientation, qreal target) const;

    // The largest size variant no bigger than `maxSize` pixels (the base
    // glyph when none fits): how wide accents are chosen.
    MathStretchedGlyph largestVariantWithin(quint32 glyph, Qt::Orientation orientation, qreal maxSize) const;

    // The text face beside the math: Latin Modern Roman 10, regular or bold.
    // textFont() is for shaping (QTextLayout) at a whole pixel size;
    // textRawFont() keeps a fractional size, and at 0 gives the face at its
    // units per em (metrics in font units, ink boxes unrounded).
    static QFont textFont(qreal pixelSize, bool bold = false);
    static QRawFont textRawFont(qreal pixelSize, bool bold = false);

private:
    struct Data;

    MathFont(std::shared_ptr<const Data> data, qreal pixelSize);
    MathStretchedGlyph single(quint32 glyph, Qt::Orientation orientation, qreal size) const;
    MathStretchedGlyph assembled(const MathGlyphAssembly& assembly, Qt::Orientation orientation,
                                 qreal target) const;

    static std::shared_ptr<const Data> shared();
    static std::shared_ptr<const Data>& sharedSlot();
    static void releaseShared();

    std::shared_ptr<const Data> m_data;
    qreal m_pixelSize = 0;
    qreal m_scale = 0;
    int m_scriptLevel = 0;
};

} // namespace Tex
