/*
 * Tests the math font layer against the bundled font: MATH table constants, glyph lookup and
 * metrics, italic corrections and accent attachments, size variants and part assemblies for
 * stretchy glyphs, math kerns, script forms from GSUB, and the text face. MathFont scales the
 * font-unit values that MathTable parses by pixel size over units per em. Most tests therefore
 * check both the raw unit value and the scaled pixel value. Parsing is tested by cutting, patching
 * and randomly damaging the real table and a small hand-built one, expecting either a wholly empty
 * table or data that stays bounded when used. main also serves as the entry point of a child
 * process that typesets once and exits without tearing down its application.
 */
#include "platform/tex/math_font.h"
#include "platform/tex/script_glyphs.h"
#include "platform/tex/tex_typesetter.h"

#include <QFontMetricsF>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <cstdlib>

using namespace Tex;

// Expected numbers are those Latin Modern Math (fonts-lmodern 2.004) holds:
// 1000 units per em, 4802 glyphs, a MATH table of 25280 bytes.
namespace {

// Glyph ids in the bundled font; several are confirmed through glyphIndex in the tests below.
constexpr quint32 ParenLeft = 9;
constexpr quint32 ParenBottom = 2503;    // U+239D
constexpr quint32 ParenExtender = 2504;  // U+239C
constexpr quint32 ParenTop = 2505;       // U+239B
constexpr quint32 Integral = 3049;
constexpr quint32 IntegralDisplay = 3063;
constexpr quint32 Circumflex = 2270;     // U+0302
constexpr quint32 Overbrace = 2359;      // U+23DE

// Takes the raw MATH table bytes from a font at an arbitrary size; fontTable returns the file's
// table, not anything scaled.
QByteArray mathTableBytes() { return MathFont(16).rawFont().fontTable("MATH"); }

// Reads a big-endian 16-bit value, the byte order font tables use; there is no bounds check, so
// the offset must lie inside the bytes.
quint16 u16At(const QByteArray& bytes, int offset)
{
    return qFromBigEndian<quint16>(bytes.constData() + offset);
}

// Overwrites two bytes in place, big-endian; the offset must lie inside the array.
void setU16(QByteArray& bytes, int offset, quint16 value)
{
    qToBigEndian<quint16>(value, bytes.data() + offset);
}

// Big-endian bytes of a hand-made table.
struct Bytes {
    QByteArray data;
    // Appends the low 16 bits big-endian, so negatives wrap, e.g. -7 is written as 0xFFF9;
    // mathKerns expects -7 back, so the parser reads such values as signed.
    Bytes& operator<<(int value)
    {
        char be[2];
        qToBigEndian<quint16>(quint16(value), be);
        data.append(be, 2);
        return *this;
    }
};

// A MATH table with nothing but math kerns for glyph 5: top right from a
// list of heights, bottom left from a single value.
QByteArray kernTable(int firstHeight = 100, int secondHeight = 300)
{
    // As mathKerns uses it, the kern is 10 up to the first height, 20 up to the second, and 30
    // above; passing the heights in falling order makes parse reject the table.
    Bytes b;
    b << 1 << 0 << 0 << 10 << 0;            // header: version 1.0, MathGlyphInfo at 10
    b << 0 << 0 << 0 << 8;                  // MathGlyphInfo: MathKernInfo at +8
    b << 12 << 1 << 22 << 0 << 0 << 44;     // MathKernInfo: coverage, one record
    b << 2 << 1 << 5 << 5 << 0;             // coverage format 2: glyph 5
    b << 2 << firstHeight << 0 << secondHeight << 0 << 10 << 0 << 20 << 0 << 30 << 0;
    b << 0 << -7 << 0;
    return b.data;
}

void expectEmpty(const MathTable& table)
{
    // A rejected table is all or nothing: it is invalid, has an error message, every constant is
    // zero, and there is no overlap, construction, italic correction or accent even for glyphs the
    // real table covers. QVERIFY here returns only from this helper, so loops that call it check
    // QTest::currentTestFailed.
    QVERIFY(!table.isValid());
    QVERIFY(!table.error().isEmpty());
    for (int value : table.constants())
        QCOMPARE(value, 0);
    QCOMPARE(table.minConnectorOverlap(), 0);
    QVERIFY(!table.construction(ParenLeft, Qt::Vertical));
    QCOMPARE(table.italicsCorrection(1301), 0);
    QVERIFY(!table.topAccentAttachment(1296));
}

// Run as a child of the test: sets a formula with the math and the text
// face, then ends the program without destroying its application object.
constexpr char exitWithoutTeardown[] = "--exit-without-teardown";

// The application is created with new and never deleted, and std::exit runs static destructors
// while it still exists, giving the shutdown order the first test checks. Exit code 3 marks a
// failed typeset, which is distinct from a crash.
[[noreturn]] void setAFormulaAndExit(int argc, char** argv)
{
    new QGuiApplication(argc, argv);
    FormulaStyle style;
    style.color = Qt::black;
    const TypesetResult result = typeset(u"\\frac{1}{2} + \\sqrt{x} + \\text{if}", style);
    QImage image(200, 60, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    if (result.ok())
        result.formula->paint(painter, QPointF(4, 40));
    // std::exit does not unwind the stack, so without this call the painter's destructor would
    // never run.
    painter.end();
    std::exit(result.ok() ? 0 : 3);
}

} // namespace

class MathFontTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The font lives until the application object goes; a program that ends
    // without destroying it must not crash releasing the font at exit.
    void programEndingWithoutItsApplicationExitsCleanly()
    {
        // Runs this same test binary with the special argument, so that main takes the child path.
        QProcess child;
        // The child's error output appears in this test's log, so any crash message stays visible.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(exitWithoutTeardown)});
        // A hang fails the 30-second wait; a crash at exit shows as CrashExit or as a non-zero
        // code.
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }

    void loadsTheCompiledInFont()
    {
        const MathFont font(16);
        QVERIFY(font.isValid());
        // The table must parse for the real font, and its error text is shown if it does not.
        QVERIFY2(font.table().isValid(), qPrintable(font.table().error()));
        QCOMPARE(font.unitsPerEm(), 1000);
        QCOMPARE(mathTableBytes().size(), 25280);
    }

    void constants_data()
    {
        // Expected values are the table's own font units; the Percent constants are plain
        // percentages.
        QTest::addColumn<MathConstant>("constant");
        QTest::addColumn<int>("expected");
        QTest::newRow("ScriptPercentScaleDown") << MathConstant::ScriptPercentScaleDown << 70;
        QTest::newRow("ScriptScriptPercentScaleDown") << MathConstant::ScriptScriptPercentScaleDown << 50;
        QTest::newRow("DelimitedSubFormulaMinHeight") << MathConstant::DelimitedSubFormulaMinHeight << 1300;
        QTest::newRow("DisplayOperatorMinHeight") << MathConstant::DisplayOperatorMinHeight << 1300;
        QTest::newRow("MathLeading") << MathConstant::MathLeading << 154;
        QTest::newRow("AxisHeight") << MathConstant::AxisHeight << 250;
        QTest::newRow("AccentBaseHeight") << MathConstant::AccentBaseHeight << 450;
        QTest::newRow("FlattenedAccentBaseHeight") << MathConstant::FlattenedAccentBaseHeight << 664;
        QTest::newRow("SubscriptShiftDown") << MathConstant::SubscriptShiftDown << 247;
        QTest::newRow("SubscriptTopMax") << MathConstant::SubscriptTopMax << 344;
        QTest::newRow("SuperscriptShiftUp") << MathConstant::SuperscriptShiftUp << 363;
        QTest::newRow("SuperscriptShiftUpCramped") << MathConstant::SuperscriptShiftUpCramped << 289;
        QTest::newRow("SuperscriptBottomMin") << MathConstant::SuperscriptBottomMin << 108;
        QTest::newRow("SubSuperscriptGapMin") << MathConstant::SubSuperscriptGapMin << 160;
        QTest::newRow("SpaceAfterScript") << MathConstant::SpaceAfterScript << 56;
        QTest::newRow("UpperLimitBaselineRiseMin") << MathConstant::UpperLimitBaselineRiseMin << 111;
        QTest::newRow("LowerLimitBaselineDropMin") << MathConstant::LowerLimitBaselineDropMin << 600;
        QTest::newRow("StackTopShiftUp") << MathConstant::StackTopShiftUp << 444;
        QTest::newRow("StackBottomShiftDown") << MathConstant::StackBottomShiftDown << 345;
        QTest::newRow("StackDisplayStyleGapMin") << MathConstant::StackDisplayStyleGapMin << 280;
        QTest::newRow("FractionNumeratorShiftUp") << MathConstant::FractionNumeratorShiftUp << 394;
        QTest::newRow("FractionNumeratorDisplayStyleShiftUp")
            << MathConstant::FractionNumeratorDisplayStyleShiftUp << 677;
        QTest::newRow("FractionDenominatorDisplayStyleShiftDown")
            << MathConstant::FractionDenominatorDisplayStyleShiftDown << 686;
        QTest::newRow("FractionRuleThickness") << MathConstant::FractionRuleThickness << 40;
        QTest::newRow("FractionDenomDisplayStyleGapMin") << MathConstant::FractionDenomDisplayStyleGapMin << 120;
        QTest::newRow("SkewedFractionHorizontalGap") << MathConstant::SkewedFractionHorizontalGap << 350;
        QTest::newRow("SkewedFractionVerticalGap") << MathConstant::SkewedFractionVerticalGap << 96;
        QTest::newRow("OverbarVerticalGap") << MathConstant::OverbarVerticalGap << 120;
        QTest::newRow("RadicalVerticalGap") << MathConstant::RadicalVerticalGap << 50;
        QTest::newRow("RadicalDisplayStyleVerticalGap") << MathConstant::RadicalDisplayStyleVerticalGap << 148;
        QTest::newRow("RadicalKernBeforeDegree") << MathConstant::RadicalKernBeforeDegree << 278;
        QTest::newRow("RadicalKernAfterDegree") << MathConstant::RadicalKernAfterDegree << -556;
        QTest::newRow("RadicalDegreeBottomRaisePercent") << MathConstant::RadicalDegreeBottomRaisePercent << 60;
    }

    void constants()
    {
        QFETCH(MathConstant, constant);
        QFETCH(int, expected);
        const MathFont font(20);
        QCOMPARE(font.table().constant(constant), expected);
        // Lengths scale with the pixel size; percentages do not.
        const qreal scaled = isPercentConstant(constant) ? expected : expected * 20 / 1000.0;
        QCOMPARE(font.constant(constant), scaled);
        QCOMPARE(font.withPixelSize(40).constant(constant), isPercentConstant(constant) ? scaled : 2 * scaled);
    }

    void glyphs_data()
    {
        // Advances are in font units; the check below scales them by 25/1000 = 0.025 for the 25 px
        // font.
        QTest::addColumn<uint>("codePoint");
        QTest::addColumn<uint>("glyph");
        QTest::addColumn<int>("advance");
        QTest::newRow("(") << uint('(') << uint(ParenLeft) << 389;
        QTest::newRow("integral") << 0x222Bu << uint(Integral) << 665;
        // Code points above U+FFFF must map too, so glyphIndex takes a char32_t.
        QTest::newRow("italic a, outside the BMP") << 0x1D44Eu << 1296u << 529;
        QTest::newRow("italic f, outside the BMP") << 0x1D453u << 1301u << 490;
        QTest::newRow("not in the font") << 0x10FFFDu << 0u << 0;
    }

    void glyphs()
    {
        QFETCH(uint, codePoint);
        QFETCH(uint, glyph);
        QFETCH(int, advance);
        const MathFont font(25);
        QCOMPARE(font.glyphIndex(char32_t(codePoint)), glyph);
        // Glyph 0 means the code point has no mapping, so no advance is checked for it.
        if (glyph != 0)
            QCOMPARE(font.advance(glyph), advance * 0.025);
    }

    void glyphBoxAndOutline()
    {
        // "(" spans 101..332 across and -248..748 up in font units.
        const MathFont font(50);
        const QRectF box = font.boundingRect(ParenLeft);
        // At 50 px one unit is 0.05 px: x 101 becomes 5.05 and width 231 becomes 11.55. The y axis
        // points down, so the top is -748*0.05 = -37.4 and the height is (748+248)*0.05 = 49.8.
        QCOMPARE(box, QRectF(101 * 0.05, -748 * 0.05, 231 * 0.05, 996 * 0.05));
        const QRectF outline = font.path(ParenLeft).boundingRect();
        // The outline's edges must lie within 0.05 px, one font unit at this size, of the box.
        QVERIFY2(std::abs(outline.top() - box.top()) < 0.05 && std::abs(outline.bottom() - box.bottom()) < 0.05
                     && std::abs(outline.left() - box.left()) < 0.05 && std::abs(outline.right() - box.right()) < 0.05,
                 "the outline is drawn where the ink box says");
        QCOMPARE(font.rawFont().pixelSize(), 50.0);
        // Glyph ids past the font's 4802 glyphs have no ink and no width.
        QCOMPARE(font.boundingRect(60000), QRectF());
        QCOMPARE(font.advance(60000), 0.0);
    }

    void glyphInfo_data()
    {
        // All values are in font units; a topAccent of -1 means the table lists no attachment for
        // that glyph.
        QTest::addColumn<uint>("glyph");
        QTest::addColumn<int>("italicsCorrection");
        QTest::addColumn<int>("topAccent"); // -1: none in the table
        QTest::addColumn<bool>("extended");
        QTest::newRow("italic f") << 1301u << 90 << 464 << false;
        QTest::newRow("italic V") << 1291u << 214 << 413 << false;
        QTest::newRow("italic X") << 1293u << 51 << 528 << false;
        QTest::newRow("italic p") << 1311u << 15 << 246 << false;
        QTest::newRow("italic a") << 1296u << 0 << 287 << false;
        QTest::newRow("combining circumflex") << uint(Circumflex) << 0 << -264 << false;
        QTest::newRow("integral") << uint(Integral) << 332 << -1 << true;
        QTest::newRow("display integral") << uint(IntegralDisplay) << 591 << -1 << true;
        QTest::newRow("(") << uint(ParenLeft) << 0 << -1 << false;
        QTest::newRow("( third size") << 2389u << 0 << -1 << true;
    }

    void glyphInfo()
    {
        QFETCH(uint, glyph);
        QFETCH(int, italicsCorrection);
        QFETCH(int, topAccent);
        QFETCH(bool, extended);
        const MathFont font(10);
        QCOMPARE(font.table().italicsCorrection(glyph), italicsCorrection);
        // At 10 px one unit is 0.01 px, so the italic f's 90 units become 0.9 px.
        QCOMPARE(font.italicsCorrection(glyph), italicsCorrection / 100.0);
        QCOMPARE(font.table().topAccentAttachment(glyph).value_or(-1), topAccent);
        if (topAccent != -1)
            QCOMPARE(font.topAccentAttachment(glyph), topAccent / 100.0);
        QCOMPARE(font.isExtendedShape(glyph), extended);
    }

    void topAccentFallsBackToTheMiddle()
    {
        // The wider circumflex has no attachment in the table: half its 644 advance.
        const MathFont font(1000);
        QVERIFY(!font.table().topAccentAttachment(2280));
        // At 1000 px one unit is one pixel, so half the 644 advance gives 322.
        QCOMPARE(font.topAccentAttachment(2280), 322.0);
    }

    void parenthesisGrowsVertically()
    {
        const MathTable& table = MathFont(16).table();
        // Neighbouring assembly parts must overlap by at least 20 units.
        QCOMPARE(table.minConnectorOverlap(), 20);
        // The parenthesis grows only vertically.
        QVERIFY(!table.construction(ParenLeft, Qt::Horizontal));
        const MathGlyphConstruction* paren = table.construction(ParenLeft, Qt::Vertical);
        QVERIFY(paren);

        // Each pair is a glyph and its height in font units, in increasing size, with the base
        // glyph first.
        const QList<QPair<int, int>> variants{{9, 997},     {2367, 1095}, {2389, 1195}, {2411, 1445},
                                              {2433, 1793}, {2455, 2093}, {2477, 2393}, {2499, 2991}};
        QCOMPARE(paren->variants.size(), variants.size());
        for (qsizetype i = 0; i < variants.size(); ++i) {
            QCOMPARE(paren->variants[i].glyph, variants[i].first);
            QCOMPARE(paren->variants[i].advance, variants[i].second);
        }

        // The parts run bottom end, extender, top end; stretched places them from the baseline
        // upward in this order.
        const QList<MathGlyphPart>& parts = paren->assembly.parts;
        QCOMPARE(paren->assembly.italicsCorrection, 0);
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts[0].glyph, ParenBottom);
        QCOMPARE(parts[0].startConnector, 0);
        QCOMPARE(parts[0].endConnector, 249);
        QCOMPARE(parts[0].fullAdvance, 1495);
        QVERIFY(!parts[0].extender);
        QCOMPARE(parts[1].glyph, ParenExtender);
        QCOMPARE(parts[1].startConnector, 498);
        QCOMPARE(parts[1].endConnector, 498);
        QCOMPARE(parts[1].fullAdvance, 498);
        QVERIFY(parts[1].extender);
        QCOMPARE(parts[2].glyph, ParenTop);
        QCOMPARE(parts[2].startConnector, 249);
        QCOMPARE(parts[2].endConnector, 0);
        QVERIFY(!parts[2].extender);
    }

    void stretchPicksTheFirstVariantBigEnough_data()
    {
        // Targets are in font units. The first variant whose advance reaches the target wins, so
        // 997 keeps the base and 998 moves to 1095. For 1500, 1445 is too short, so 1793 is
        // chosen.
        QTest::addColumn<qreal>("target"); // font units
        QTest::addColumn<uint>("glyph");
        QTest::newRow("small") << qreal(500) << uint(ParenLeft);
        QTest::newRow("exactly the base") << qreal(997) << uint(ParenLeft);
        QTest::newRow("just above the base") << qreal(998) << 2367u;
        QTest::newRow("middle") << qreal(1500) << 2433u;
        QTest::newRow("largest") << qreal(2991) << 2499u;
    }

    void stretchPicksTheFirstVariantBigEnough()
    {
        QFETCH(qreal, target);
        QFETCH(uint, glyph);
        const MathFont font(32);
        // The target is given in pixels, so it is converted with the font's scale.
        const MathStretchedGlyph result = font.stretched(ParenLeft, Qt::Vertical, target * font.scale());
        QVERIFY(!result.isAssembly);
        QCOMPARE(result.pieces.size(), 1);
        QCOMPARE(result.pieces[0].glyph, glyph);
        // A single variant sits at the origin with its own ink box.
        QCOMPARE(result.pieces[0].origin, QPointF());
        QCOMPARE(result.bounds, font.boundingRect(glyph));
        // The 1e-9 absorbs rounding from the unit-to-pixel scaling.
        QVERIFY(result.size >= target * font.scale() - 1e-9);
    }

    void tallParenthesisIsAssembledToTheExactHeight_data()
    {
        // Every target is beyond the largest variant (2991 units), which forces an assembly. E.g.
        // 123.456 px at 13 px is about 9497 units, and 900 px at 16 px is 56250 units.
        QTest::addColumn<qreal>("pixelSize");
        QTest::addColumn<qreal>("target"); // pixels
        QTest::newRow("just past the variants") << qreal(1000) << qreal(3000);
        QTest::newRow("five units of extender") << qreal(1000) << qreal(5000);
        QTest::newRow("small text, fractional") << qreal(13) << qreal(123.456);
        QTest::newRow("very tall") << qreal(16) << qreal(900);
    }

    void tallParenthesisIsAssembledToTheExactHeight()
    {
        QFETCH(qreal, pixelSize);
        QFETCH(qreal, target);
        const MathFont font(pixelSize);
        const MathStretchedGlyph result = font.stretched(ParenLeft, Qt::Vertical, target);
        QVERIFY(result.isAssembly);
        // An assembly reaches the exact height, unlike a variant, which only has to reach at least
        // the target.
        QVERIFY(qFuzzyCompare(result.size, target));
        // It stands on the baseline and its ink fills the height.
        const qreal unit = font.scale();
        // The y axis points down, so the ink must span from about -target up top to 0 at the
        // baseline, within one font unit.
        QVERIFY2(std::abs(result.bounds.bottom()) <= unit && std::abs(result.bounds.top() + target) <= unit,
                 qPrintable(QStringLiteral("bounds %1..%2 for %3").arg(result.bounds.top()).arg(result.bounds.bottom()).arg(target)));
        QCOMPARE(result.pieces.constFirst().glyph, ParenBottom);
        QCOMPARE(result.pieces.constLast().glyph, ParenTop);
        for (qsizetype i = 1; i + 1 < result.pieces.size(); ++i)
            QCOMPARE(result.pieces[i].glyph, ParenExtender);
        // Each piece is placed higher than the one before it.
        for (qsizetype i = 1; i < result.pieces.size(); ++i)
            QVERIFY(result.pieces[i].origin.y() < result.pieces[i - 1].origin.y());
        QCOMPARE(result.advance, font.advance(ParenBottom));

        // The fewest extenders: one less cannot reach the height even with the least overlap.
        const qsizetype extenders = result.pieces.size() - 2;
        const qreal longestWithOneLess = 2 * 1495 + (extenders - 1) * 498 - 20 * extenders;
        QVERIFY(longestWithOneLess * unit < target);
    }

    void assemblySpreadsTheOverlapEvenly()
    {
        const MathTable& table = MathFont(16).table();
        const MathGlyphAssembly& paren = table.construction(ParenLeft, Qt::Vertical)->assembly;
        // Asks for 5000 units using the font's least overlap of 20.
        const MathAssemblyLayout layout = MathTable::layoutAssembly(paren, table.minConnectorOverlap(), 5000);
        // Five extenders at most overlap 20 reach 5480 - 6 * 20 >= 5000; four do not.
        QCOMPARE(layout.parts.size(), 7);
        // Both ends and five extenders measure 2*1495 + 5*498 = 5480 units; the excess 480 is
        // spread evenly over six joints, 80 each.
        QCOMPARE(layout.overlap, 80.0);
        QCOMPARE(layout.size, 5000.0);
        // Each part starts where the previous one's full advance ends, minus the common overlap.
        for (qsizetype i = 1; i < layout.parts.size(); ++i)
            QCOMPARE(layout.parts[i].offset - layout.parts[i - 1].offset,
                     layout.parts[i - 1].fullAdvance - layout.overlap);

        // A brace repeats both of its extenders the same number of times.
        const quint32 brace = MathFont(16).glyphIndex(U'{');
        const MathAssemblyLayout braceLayout = MathTable::layoutAssembly(
            table.construction(brace, Qt::Vertical)->assembly, table.minConnectorOverlap(), 8000);
        QCOMPARE(braceLayout.size, 8000.0);
        QList<quint16> glyphs;
        for (const MathPlacedPart& part : braceLayout.parts)
            glyphs.append(part.glyph);
        // Only three pieces are not 2518, and 2519 sits at the centre index, so the extenders
        // split evenly on either side of it.
        const qsizetype middle = glyphs.indexOf(2519);
        QCOMPARE(middle, (glyphs.size() - 1) / 2);
        QCOMPARE(glyphs.count(2518), glyphs.size() - 3);
    }

    void assemblyLimits()
    {
        const MathTable& table = MathFont(16).table();
        const MathGlyphAssembly& paren = table.construction(ParenLeft, Qt::Vertical)->assembly;
        // Shorter than its two ends can overlap: the connectors (249) stop it.
        const MathAssemblyLayout shortest = MathTable::layoutAssembly(paren, 20, 100);
        QCOMPARE(shortest.parts.size(), 2);
        // With no extenders the two ends overlap by their full 249-unit connector and can shrink
        // no further: 2*1495 - 249 = 2741 units, far more than the 100 asked.
        QCOMPARE(shortest.overlap, 249.0);
        QCOMPARE(shortest.size, 2 * 1495.0 - 249);
        // Absurd heights stay bounded.
        for (qreal target : {1e12, qInf(), -qInf(), qQNaN(), -5.0}) {
            // Huge, infinite, NaN and negative targets still give at least one part, no more than
            // 1000, and a finite size.
            const MathAssemblyLayout layout = MathTable::layoutAssembly(paren, 20, target);
            QVERIFY(!layout.parts.isEmpty());
            QVERIFY(layout.parts.size() <= 1000);
            QVERIFY(std::isfinite(layout.size));
        }
    }

    void horizontalVariants()
    {
        // At 1000 px one unit is one pixel, so pixel widths below equal font units.
        const MathFont font(1000);
        const MathTable& table = font.table();
        QCOMPARE(font.glyphIndex(0x0302), Circumflex);
        // The accent has only a horizontal construction.
        QVERIFY(!table.construction(Circumflex, Qt::Vertical));
        const MathGlyphConstruction* hat = table.construction(Circumflex, Qt::Horizontal);
        QVERIFY(hat);
        const QList<QPair<int, int>> hats{{2270, 365},  {2280, 645},  {2290, 769},  {2300, 920},
                                          {2310, 1101}, {2320, 1321}, {2330, 1582}, {2340, 1897}};
        QCOMPARE(hat->variants.size(), hats.size());
        for (qsizetype i = 0; i < hats.size(); ++i) {
            QCOMPARE(hat->variants[i].glyph, hats[i].first);
            QCOMPARE(hat->variants[i].advance, hats[i].second);
        }
        // The circumflex has only size variants and no assembly.
        QVERIFY(hat->assembly.parts.isEmpty());
        // A wide accent: the widest variant that still fits over the base.
        QCOMPARE(font.largestVariantWithin(Circumflex, Qt::Horizontal, 800).pieces[0].glyph, 2290u);
        QCOMPARE(font.largestVariantWithin(Circumflex, Qt::Horizontal, 100).pieces[0].glyph, Circumflex);
        QCOMPARE(font.largestVariantWithin(Circumflex, Qt::Horizontal, 1e6).pieces[0].glyph, 2340u);
        // Wider than every variant and no assembly: the largest variant.
        QCOMPARE(font.stretched(Circumflex, Qt::Horizontal, 5000).pieces[0].glyph, 2340u);

        QCOMPARE(font.glyphIndex(0x23DE), Overbrace);
        const MathGlyphConstruction* brace = table.construction(Overbrace, Qt::Horizontal);
        QVERIFY(brace);
        // The overbrace has eight variants, the widest 4007 units, plus an assembly.
        QCOMPARE(brace->variants.size(), 8);
        QCOMPARE(brace->variants.constLast().glyph, 2545);
        QCOMPARE(brace->variants.constLast().advance, 4007);
        QList<quint16> parts;
        QList<bool> extenders;
        for (const MathGlyphPart& part : brace->assembly.parts) {
            parts.append(part.glyph);
            extenders.append(part.extender);
        }
        // Five parts with extenders at the second and fourth places, so both sides of the middle
        // piece can grow.
        QCOMPARE(parts, (QList<quint16>{2547, 2548, 2549, 2548, 2550}));
        QCOMPARE(extenders, (QList<bool>{false, true, false, true, false}));

        // Stretched past its variants it is assembled from the left, to the exact width.
        const MathStretchedGlyph wide = font.stretched(Overbrace, Qt::Horizontal, 6000);
        QVERIFY(wide.isAssembly);
        QCOMPARE(wide.size, 6000.0);
        QCOMPARE(wide.advance, 6000.0);
        QCOMPARE(wide.pieces.constFirst().origin, QPointF(0, 0));
        QCOMPARE(wide.pieces.constLast().glyph, 2550u);
        // The right end is placed so that it finishes at the full width.
        QCOMPARE(wide.pieces.constLast().origin.x(), 6000.0 - 1001);
        QVERIFY(std::abs(wide.bounds.right() - 6000) <= 1 && std::abs(wide.bounds.left()) <= 1);
    }

    void integralHasADisplayVariant()
    {
        const MathFont font(20);
        const MathGlyphConstruction* integral = font.table().construction(Integral, Qt::Vertical);
        QVERIFY(integral);
        QCOMPARE(integral->variants.size(), 2);
        QCOMPARE(integral->variants[0].glyph, Integral);
        // For vertical variants the advance is a height: 1112 and 2223 units.
        QCOMPARE(integral->variants[0].advance, 1112);
        QCOMPARE(integral->variants[1].glyph, IntegralDisplay);
        QCOMPARE(integral->variants[1].advance, 2223);
        QVERIFY(integral->assembly.parts.isEmpty());

        // Display style asks for DisplayOperatorMinHeight.
        const MathStretchedGlyph display =
            font.stretched(Integral, Qt::Vertical, font.constant(MathConstant::DisplayOperatorMinHeight));
        QCOMPARE(display.pieces.size(), 1);
        QCOMPARE(display.pieces[0].glyph, IntegralDisplay);
        QCOMPARE(display.italicsCorrection, 591 * 0.02);
        QCOMPARE(display.size, 2223 * 0.02);
        // The variant keeps its own baseline; the layout centres it on the axis.
        QVERIFY(display.bounds.top() < 0 && display.bounds.bottom() > 0);
    }

    void mathKerns()
    {
        // Parses only the hand-built bytes, so everything absent from them must read as empty.
        const MathTable table = MathTable::parse(kernTable());
        QVERIFY2(table.isValid(), qPrintable(table.error()));
        QVERIFY(table.kern(5, MathKernCorner::TopRight));
        // Heights act as sorted thresholds: up to and including 100 gives 10, even well below it;
        // from 101 through 300 gives 20; above 300 gives 30.
        QCOMPARE(table.kernAt(5, MathKernCorner::TopRight, -50), 10);
        QCOMPARE(table.kernAt(5, MathKernCorner::TopRight, 100), 10);
        QCOMPARE(table.kernAt(5, MathKernCorner::TopRight, 101), 20);
        QCOMPARE(table.kernAt(5, MathKernCorner::TopRight, 300), 20);
        QCOMPARE(table.kernAt(5, MathKernCorner::TopRight, 5000), 30);
        QCOMPARE(table.kernAt(5, MathKernCorner::BottomLeft, 123), -7);
        // Only the corners and the glyph the table lists answer; glyph 4 and the out-of-range
        // 60000 have no kern.
        QVERIFY(!table.kern(5, MathKernCorner::TopLeft));
        QVERIFY(!table.kern(5, MathKernCorner::BottomRight));
        QVERIFY(!table.kern(4, MathKernCorner::TopRight));
        QVERIFY(!table.kern(60000, MathKernCorner::TopRight));
        // No constants and no variants in this table.
        QCOMPARE(table.constant(MathConstant::AxisHeight), 0);
        QVERIFY(!table.construction(5, Qt::Vertical));

        // Heights out of order are a malformed table.
        expectEmpty(MathTable::parse(kernTable(300, 100)));
    }

    void truncatedTableIsEmpty()
    {
        const QByteArray bytes = mathTableBytes();
        QVERIFY(MathTable::parse(bytes).isValid());
        // Tries every length up to 512 bytes, then every 97th; each cut-off table must be rejected
        // as a whole.
        for (qsizetype length = 0; length < bytes.size(); length += length < 512 ? 1 : 97) {
            const MathTable table = MathTable::parse(bytes.left(length));
            expectEmpty(table);
            // expectEmpty's failures do not stop this loop, so it stops at the first failing
            // length and reports it.
            if (QTest::currentTestFailed()) {
                qWarning("at length %lld", qlonglong(length));
                return;
            }
        }
        // Even a single missing byte at the end rejects the table.
        expectEmpty(MathTable::parse(bytes.left(bytes.size() - 1)));
        expectEmpty(MathTable::parse(QByteArray()));
    }

    void corruptedTableIsEmpty_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("glyphCount");
        const QByteArray good = mathTableBytes();
        // Offsets of the glyph info and variants subtables from the header, which sit at bytes 6
        // and 8 in the OpenType MATH layout.
        const int glyphInfo = u16At(good, 6);
        const int variants = u16At(good, 8);
        // Each row patches one 16-bit field in a copy of the intact table.
        auto with = [&](int offset, quint16 value) {
            QByteArray bytes = good;
            setU16(bytes, offset, value);
            return bytes;
        };
        // A glyph count of 65536 admits any glyph id, so in these rows only the patched field can
        // cause the rejection.
        QTest::newRow("version 2") << with(0, 2) << 65536;
        QTest::newRow("constants past the end") << with(4, 0xFFF0) << 65536;
        QTest::newRow("variants past the end") << with(8, 0xFFFF) << 65536;
        // At variants+6 is the vertical construction count, which is raised far beyond the data.
        QTest::newRow("more vertical constructions than fit") << with(variants + 6, 0xFFFF) << 65536;
        // Coverage offsets are relative to the start of the variants subtable.
        const int verticalCoverage = variants + u16At(good, variants + 2);
        // Only coverage formats 1 and 2 are defined, so 3 must be refused.
        QTest::newRow("unknown coverage format") << with(verticalCoverage, 3) << 65536;
        QTest::newRow("coverage longer than its records")
            << with(verticalCoverage + 2, u16At(good, verticalCoverage + 2) + 1) << 65536;
        const int italics = glyphInfo + u16At(good, glyphInfo);
        // The count follows the coverage offset at the start of the italics subtable.
        QTest::newRow("more italics corrections than fit") << with(italics + 2, 0x7FFF) << 65536;
        const int accents = glyphInfo + u16At(good, glyphInfo + 2);
        const int accentCoverage = accents + u16At(good, accents);
        // This confirms the coverage uses ranges, so the next two patches hit the first range's
        // start glyph (+4) and its start index (+8).
        QCOMPARE(u16At(good, accentCoverage), 2); // the range format
        QTest::newRow("coverage range running backwards") << with(accentCoverage + 4, 0xFFFE) << 65536;
        QTest::newRow("coverage range past its records") << with(accentCoverage + 8, 0xFFF0) << 65536;
        // The bytes are intact, but a count of 100 glyphs makes the table refer to ids the font
        // does not have.
        QTest::newRow("glyphs the font does not have") << good << 100;
    }

    void corruptedTableIsEmpty()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, glyphCount);
        expectEmpty(MathTable::parse(bytes, glyphCount));
    }

    void randomDamageNeverCrashes()
    {
        const QByteArray good = mathTableBytes();
        // A fixed seed makes every run damage the same bytes, so a failure can be reproduced.
        QRandomGenerator random(20240611);
        int rejected = 0;
        for (int round = 0; round < 300; ++round) {
            QByteArray bytes = good;
            // Overwrites between one and eight random bytes.
            for (int n = random.bounded(1, 9); n > 0; --n)
                bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
            const MathTable table = MathTable::parse(bytes, 4802);
            // A rejected table must be wholly empty, not partly filled.
            if (!table.isValid()) {
                ++rejected;
                expectEmpty(table);
                continue;
            }
            // Whatever was read is safe to use.
            for (quint32 glyph = 0; glyph < 4802; glyph += 7) {
                for (Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
                    const MathGlyphConstruction* c = table.construction(glyph, orientation);
                    if (!c)
                        continue;
                    const MathAssemblyLayout layout = MathTable::layoutAssembly(
                        c->assembly, table.minConnectorOverlap(), random.bounded(100000.0));
                    QVERIFY(layout.parts.size() <= 1000);
                    QVERIFY(std::isfinite(layout.size));
                }
            }
        }
        // At least one damaged table must have been rejected, so the empty-table branch was
        // exercised.
        QVERIFY(rejected > 0);
    }

    // Scripts take the font's 'ssty' forms: wider than the base glyph, the
    // scriptscript form wider still; glyphs without one stay themselves.
    void scriptFormsFromTheGsubTable()
    {
        const MathFont base(20);
        // The second argument is the script level: 1 for scripts, 2 for scripts of scripts.
        const MathFont script = base.withPixelSize(14, 1);
        const MathFont scriptScript = base.withPixelSize(10, 2);
        const quint32 two = base.glyphIndex(u'2');
        QVERIFY(two != 0);
        QVERIFY(script.glyphIndex(u'2') != two);
        QVERIFY(scriptScript.glyphIndex(u'2') != script.glyphIndex(u'2'));
        // In font units: 0.5em, 0.569em (cmr7's two) and 0.681em (cmr5's).
        QCOMPARE(qRound(base.advance(two) / base.scale()), 500);
        QCOMPARE(qRound(script.advance(script.glyphIndex(u'2')) / script.scale()), 569);
        QCOMPARE(qRound(scriptScript.advance(scriptScript.glyphIndex(u'2')) / scriptScript.scale()), 681);
        // The script forms carry their own MATH data (italic corrections).
        QVERIFY(script.italicsCorrection(script.glyphIndex(u'f')) > 0);

        const QByteArray gsub = base.rawFont().fontTable("GSUB");
        const ScriptGlyphs forms = ScriptGlyphs::parse(gsub, 4802);
        QVERIFY(!forms.isEmpty());
        // Level 0 is the base style and leaves the glyph unchanged.
        QCOMPARE(forms.atLevel(two, 0), two);
        QCOMPARE(forms.atLevel(two, 1), script.glyphIndex(u'2'));
        // Ids beyond the glyph count come back unchanged.
        QCOMPARE(forms.atLevel(99999, 1), quint32(99999));
        QVERIFY(ScriptGlyphs::parse(QByteArray(), 4802).isEmpty());
        // Empty bytes or a zero glyph count give no forms.
        QVERIFY(ScriptGlyphs::parse(gsub, 0).isEmpty());
    }

    // Cut or damaged bytes give fewer forms, never a wrong one.
    void damagedGsubNeverMisleads()
    {
        const QByteArray gsub = MathFont(16).rawFont().fontTable("GSUB");
        const ScriptGlyphs full = ScriptGlyphs::parse(gsub, 4802);
        // A form is acceptable only if it is the glyph itself or the form the intact table gives.
        auto neverWrong = [&](const ScriptGlyphs& forms) {
            for (quint32 glyph = 0; glyph < 4802; glyph += 3) {
                for (int level : {1, 2}) {
                    const quint32 form = forms.atLevel(glyph, level);
                    if (form != glyph && form != full.atLevel(glyph, level))
                        return false;
                }
            }
            return true;
        };
        // About 150 cut lengths spread across the whole table.
        for (qsizetype length = 0; length < gsub.size(); length += 1 + gsub.size() / 150)
            QVERIFY2(neverWrong(ScriptGlyphs::parse(gsub.left(length), 4802)), qPrintable(QString::number(length)));
        QRandomGenerator random(77);
        for (int round = 0; round < 200; ++round) {
            QByteArray bytes = gsub;
            // Overwrites between one and five random bytes; the results may differ from the intact
            // forms but must stay within the glyph count.
            for (int n = random.bounded(1, 6); n > 0; --n)
                bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
            const ScriptGlyphs forms = ScriptGlyphs::parse(bytes, 4802);
            for (quint32 glyph = 0; glyph < 4802; glyph += 7)
                QVERIFY(forms.atLevel(glyph, 1) < 4802 && forms.atLevel(glyph, 2) < 4802);
        }
    }

    void textFace()
    {
        // Latin Modern Roman at its 10-point design, beside the other cuts of
        // the family that fonts-lmodern installs system-wide.
        for (bool bold : {false, true}) {
            // The raw font must report the exact requested size, including a fractional one like
            // 13.5.
            const QRawFont raw = MathFont::textRawFont(13.5, bold);
            QVERIFY(raw.isValid());
            QCOMPARE(raw.pixelSize(), 13.5);
            QCOMPARE(raw.familyName(), QStringLiteral("Latin Modern Roman"));
            QCOMPARE(raw.styleName(), bold ? QStringLiteral("10 Bold") : QStringLiteral("10 Regular"));

            // The QFont path must resolve to the same cut as the raw font, which is checked by
            // family, style name, boldness and the width of "m".
            const QFont font = MathFont::textFont(100, bold);
            const QFontInfo info(font);
            QCOMPARE(info.family(), raw.familyName());
            QCOMPARE(info.styleName(), raw.styleName());
            QCOMPARE(info.bold(), bold);
            // The same cut as the raw font: the same advance for "m".
            const QRawFont raw100 = MathFont::textRawFont(100, bold);
            QPointF advance;
            quint32 glyph = raw100.glyphIndexesForString(QStringLiteral("m")).value(0);
            QVERIFY(raw100.advancesForGlyphIndexes(&glyph, &advance, 1, QRawFont::UseDesignMetrics));
            // Both advances are rounded at 100 px, so sub-pixel hinting differences do not matter.
            QCOMPARE(qRound(QFontMetricsF(font).horizontalAdvance(QLatin1Char('m'))), qRound(advance.x()));
        }
    }
};

int main(int argc, char** argv)
{
    // The child path is chosen before any application exists, because it creates its own and never
    // returns.
    if (argc > 1 && qstrcmp(argv[1], exitWithoutTeardown) == 0)
        setAFormulaAndExit(argc, argv);
    // The application must exist before any font is loaded or any image is painted.
    QGuiApplication app(argc, argv);
    MathFontTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_math_font.moc"
