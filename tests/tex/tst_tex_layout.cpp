/*
 * Exercises the Tex typesetter's layout through Qt Test. Most tests typeset LaTeX source at 20 px
 * with set(), then find boxes by role with findBoxes() or one(), or walk the whole box tree with
 * forEachBox(). They check positions against the font's MATH constants or against figures measured
 * from LuaLaTeX. The anonymous-namespace helpers turn a Formula into glyph lists, an ink
 * rectangle, or a painted image with alpha totals; the boxes they return point into the Formula,
 * so it must outlive them. Later tests paint formulas to check that ink stays inside the box and
 * that bold adds ink, and feed the corpus plus random and truncated input to the typesetter to
 * check it never crashes.
 */
#include "platform/tex/math_font.h"
#include "platform/tex/tex_layout.h"
#include "platform/tex/tex_typesetter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace Tex;

namespace {

// Default pixel size for set(); expected figures given in ems are multiplied by it. So 1em is 20
// px, 1 mu (an eighteenth of an em) is about 1.111 px, and a tolerance of 0.01 * Size is 0.2 px.
constexpr qreal Size = 20;

// Typesets source with a black FormulaStyle of the given style, weight and pixel size. On an error
// it logs the source and message and returns a default-constructed Formula instead of stopping, so
// the failure shows up in the caller's later checks.
Formula set(const QString& source, MathStyle style = MathStyle::Display, int weight = 400, qreal size = Size)
{
    FormulaStyle s;
    s.pixelSize = size;
    s.color = Qt::black;
    s.style = style;
    s.weight = weight;
    const TypesetResult result = typeset(source, s);
    if (!result.ok()) {
        qWarning() << source << result.error->message;
        return {};
    }
    return *result.formula;
}

// Deleted so that one() cannot take a temporary Formula: the returned PlacedBox holds a pointer
// into the formula's box tree, which would dangle once the temporary is destroyed.
PlacedBox one(Formula&&, BoxRole) = delete;
// Returns the only box of the role. When findBoxes finds none or several, it warns and returns a
// default PlacedBox, which callers reject by checking its box pointer with QVERIFY.
PlacedBox one(const Formula& f, BoxRole role)
{
    const std::vector<PlacedBox> boxes = findBoxes(f.root(), role);
    if (boxes.size() != 1) {
        qWarning() << "expected one box of role" << int(role) << "found" << boxes.size();
        return {};
    }
    return boxes.front();
}

// The glyph boxes of a formula, left to right as laid out. They point into
// the formula, which must outlive them: no temporaries.
std::vector<PlacedBox> glyphs(Formula&&) = delete;
// Collects a (box, origin) pair for each Glyph box, in the order forEachBox visits them. The
// origins are the ones forEachBox passes, so they share the formula's coordinates: baseline at y =
// 0, negative y above it.
std::vector<PlacedBox> glyphs(const Formula& f)
{
    std::vector<PlacedBox> found;
    forEachBox(f.root(), [&](const FormulaBox& box, QPointF origin) {
        if (box.kind == BoxKind::Glyph)
            found.push_back({&box, origin});
    });
    return found;
}

// The ink's bounding box: every box that draws something.
QRectF inkRect(const Formula& f)
{
    // Starts as a null QRectF. Qt's union with a null rectangle yields the other operand, so the
    // first contributing box sets the rectangle, and a formula with no ink returns a null one.
    QRectF ink;
    // A glyph contributes its own ink rectangle moved to its origin, and glyphs with empty ink are
    // skipped. A rule has no separate ink here, so its whole placed rectangle counts.
    forEachBox(f.root(), [&](const FormulaBox& box, QPointF origin) {
        if (box.kind == BoxKind::Glyph && !box.ink.isEmpty())
            ink |= box.ink.translated(origin);
        else if (box.kind == BoxKind::Rule)
            ink |= PlacedBox{&box, origin}.rect();
    });
    return ink;
}

// Reads the test corpus, one formula per line, from under the directory the build passes in
// KORVANI_SOURCE_DIR. An unreadable file yields an empty list, which everyCorpusFormulaTypesets
// then rejects through its minimum count.
QStringList corpus()
{
    QFile file(QStringLiteral(KORVANI_SOURCE_DIR "/bench/tex/corpus.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList formulas;
    // Splitting on '\n' leaves a '\r' on lines that end in CRLF; trimmed() removes it along with
    // other surrounding whitespace. Blank lines and lines starting with '#' are dropped.
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            formulas << line;
    }
    return formulas;
}

// Result of paintAt: the rendered image plus the alpha totals that the ink tests compare.
struct Painted {
    QImage image;
    QRect box;  // the formula's box in device pixels
    // Sum of the alpha channel over every pixel, each 0 to 255, so it grows with both the painted
    // area and its opacity.
    qint64 ink = 0;
    // The same sum, restricted to pixels outside box; paintingStaysInsideTheBox requires it to be
    // zero.
    qint64 inkOutside = 0;
};

// Paints f into a transparent image with a 6 logical pixel margin on every side, then measures its
// alpha. The image is allocated at logical size times dpr and given that device pixel ratio, so
// the painter works in logical units while pixels are counted in device units.
Painted paintAt(const Formula& f, qreal dpr)
{
    const int margin = 6;
    // Worked example: width 30.4, ascent 14 and descent 5 give ceil(30.4) + 12 = 43 by ceil(19) +
    // 12 = 31 logical pixels, which at dpr 2 is an 86 by 62 image.
    const QSize logical(int(std::ceil(f.width())) + 2 * margin, int(std::ceil(f.ascent() + f.descent())) + 2 * margin);
    Painted p;
    p.image = QImage(logical * dpr, QImage::Format_ARGB32_Premultiplied);
    p.image.setDevicePixelRatio(dpr);
    // A newly constructed QImage holds uninitialised memory, so it is cleared before painting;
    // otherwise the alpha totals would count stale data as ink.
    p.image.fill(Qt::transparent);
    {
        // The painter lives in its own scope, so it is destroyed, ending painting, before the
        // pixels are read.
        QPainter painter(&p.image);
        // The baseline goes at margin + ascent, which puts the formula box's top-left corner at
        // (margin, margin).
        f.paint(painter, QPointF(margin, margin + f.ascent()));
    }
    // One logical pixel of slack for antialiasing.
    const QRectF box(margin - 1, margin - 1, f.width() + 2, f.ascent() + f.descent() + 2);
    // Converted to device pixels by flooring the top-left and ceiling the bottom-right, so
    // rounding only widens the slack. Continuing the example at dpr 2: the logical box from (5, 5)
    // to (37.4, 26) becomes the inclusive device points (10, 10) and (75, 52).
    p.box = QRect(QPoint(int(std::floor(box.left() * dpr)), int(std::floor(box.top() * dpr))),
                  QPoint(int(std::ceil(box.right() * dpr)), int(std::ceil(box.bottom() * dpr))));
    // Scans every pixel. Scanlines of this format are 32-bit QRgb values, so qAlpha reads each
    // pixel's alpha directly.
    for (int y = 0; y < p.image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(p.image.constScanLine(y));
        for (int x = 0; x < p.image.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            p.ink += alpha;
            if (alpha > 0 && !p.box.contains(x, y))
                p.inkOutside += alpha;
        }
    }
    return p;
}

} // namespace

// Qt Test case: QTest::qExec runs the private slots in declaration order and feeds each test the
// rows added by its same-named _data slot. Each slot checks layout against font constants, figures
// measured from LuaLaTeX, or painted pixels.
class TstTexLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scriptsSitAboveAndBelowTheBaseline_data();
    void scriptsSitAboveAndBelowTheBaseline();
    void scriptsShrink();
    void fractionPartsAroundTheBarOnTheAxis_data();
    void fractionPartsAroundTheBarOnTheAxis();
    void delimitersGrowWithTheirContent();
    void delimitersTakeTheFontsSizes_data();
    void delimitersTakeTheFontsSizes();
    void displaySumHasLimitsAboveAndBelow();
    void scriptShifts_data();
    void scriptShifts();
    void fractionsAreOrdinaryAtoms();
    void radicalRuleCoversTheRadicand();
    void radicalTakesTheFirstVariantThatCovers_data();
    void radicalTakesTheFirstVariantThatCovers();
    void matrixCellsAlign();
    void rowSpacing_data();
    void rowSpacing();
    void annotationsSitLikeLimits_data();
    void annotationsSitLikeLimits();
    void cancelDrawsTheCancelPackagesStroke_data();
    void cancelDrawsTheCancelPackagesStroke();
    void atomSpacing_data();
    void atomSpacing();
    void textKeepsItsTrailingSpace();
    void uprightItalicCorrectionAndPunctuationBeforeRight();
    void accentedLetterBeforeRight_data();
    void accentedLetterBeforeRight();
    void accentsSitAboveTheirBase();
    void horizontalAssembliesAreUnbroken_data();
    void horizontalAssembliesAreUnbroken();
    void boxesMatchLuaLaTeX_data();
    void boxesMatchLuaLaTeX();
    void everyCorpusFormulaTypesets();
    void paintingStaysInsideTheBox_data();
    void paintingStaysInsideTheBox();
    void boldPaintsMoreInk();
    void randomAndTruncatedInputNeverCrash();
};

// Rows give the source and which scripts should exist. The later rows put fractions in the
// scripts, or a group or a \left...\right pair in the nucleus.
void TstTexLayout::scriptsSitAboveAndBelowTheBaseline_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("hasSup");
    QTest::addColumn<bool>("hasSub");
    QTest::newRow("sup") << "x^2" << true << false;
    QTest::newRow("sub") << "x_1" << false << true;
    QTest::newRow("both") << "x_1^2" << true << true;
    QTest::newRow("tall sub and sup") << "x_{\\frac{a}{b}}^{\\frac{c}{d}}" << true << true;
    QTest::newRow("group base") << "(a+b)^{n}" << true << false;
    QTest::newRow("delimited base") << "\\left(\\frac{a}{b}\\right)^2_k" << true << true;
}

void TstTexLayout::scriptsSitAboveAndBelowTheBaseline()
{
    QFETCH(QString, source);
    QFETCH(bool, hasSup);
    QFETCH(bool, hasSub);
    const Formula f = set(source);
    QVERIFY(f.width() > 0);
    // Counts are compared with the booleans converted to 0 or 1: exactly one box of each expected
    // role, and none of a role that should be absent.
    const auto sups = findBoxes(f.root(), BoxRole::Superscript);
    const auto subs = findBoxes(f.root(), BoxRole::Subscript);
    QCOMPARE(sups.size(), size_t(hasSup));
    QCOMPARE(subs.size(), size_t(hasSub));
    // Constants are read at Size, the same pixel size set() uses by default, so they compare
    // directly with box positions in pixels.
    const MathFont font(Size);
    if (hasSup) {
        // Negative y is above the baseline, so the superscript's origin must be raised and, below,
        // the subscript's lowered.
        QVERIFY(sups[0].origin.y() < 0);
        // Its bottom clears the baseline by at least SuperscriptBottomMin.
        QVERIFY(sups[0].rect().bottom() <= -font.constant(MathConstant::SuperscriptBottomMin) + 0.01);
    }
    if (hasSub)
        QVERIFY(subs[0].origin.y() > 0);
    if (hasSup && hasSub) {
        const qreal gap = subs[0].rect().top() - sups[0].rect().bottom();
        // Only 70 percent of SubSuperscriptGapMin is required, with 0.01 px of rounding slack; the
        // failure message prints the measured gap.
        QVERIFY2(gap >= font.constant(MathConstant::SubSuperscriptGapMin) * 0.7 - 0.01, qPrintable(QString::number(gap)));
        // The superscript may start to the right of the subscript but not to its left.
        QVERIFY(sups[0].origin.x() >= subs[0].origin.x());
    }
    // The scripts come after their nucleus.
    const auto nucleus = findBoxes(f.root(), BoxRole::Nucleus);
    // Checked only where the layout tags a Nucleus box. The end of the first such box marks where
    // superscripts may begin, with 0.01 px of slack.
    if (!nucleus.empty()) {
        const qreal end = nucleus[0].origin.x() + nucleus[0].box->width;
        for (const auto& s : sups)
            QVERIFY(s.origin.x() >= end - 0.01);
    }
}

void TstTexLayout::scriptsShrink()
{
    const MathFont font(Size);
    // Both constants are percentages; dividing by 100 gives the factors applied to Size at the
    // first and second script levels.
    const qreal scale = font.constant(MathConstant::ScriptPercentScaleDown) / 100;
    const qreal scaleScript = font.constant(MathConstant::ScriptScriptPercentScaleDown) / 100;
    QVERIFY(scale > 0.5 && scale < 1);
    // Three nesting levels: x at Size, y scaled by the script factor, z by the scriptscript
    // factor, with z's origin above y's.
    const Formula f = set("x^{y^{z}}");
    const auto gs = glyphs(f);
    QCOMPARE(gs.size(), size_t(3));
    QCOMPARE(gs[0].box->pixelSize, Size);
    QVERIFY(qFuzzyCompare(gs[1].box->pixelSize, Size * scale));
    QVERIFY(qFuzzyCompare(gs[2].box->pixelSize, Size * scaleScript));
    QVERIFY(gs[2].origin.y() < gs[1].origin.y());
    // A fraction's parts are one style down: text style in display, script in text.
    const Formula display = set("\\frac{a}{b}");
    // The numerator's first glyph keeps Size in display style, and in text style it is scaled by
    // the script factor.
    QCOMPARE(glyphs(display)[0].box->pixelSize, Size);
    const Formula text = set("\\frac{a}{b}", MathStyle::Text);
    QVERIFY(qFuzzyCompare(glyphs(text)[0].box->pixelSize, Size * scale));
}

void TstTexLayout::scriptShifts_data()
{
    // How far the script's baseline sits from the nucleus's, in ems:
    // superscripts up, subscripts down.
    QTest::addColumn<QString>("source");
    // Style and role are carried as ints and cast back to MathStyle and BoxRole in scriptShifts.
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("role");
    QTest::addColumn<qreal>("shift");
    const int sup = int(BoxRole::Superscript);
    const int sub = int(BoxRole::Subscript);
    const int display = int(MathStyle::Display);
    const int text = int(MathStyle::Text);
    // Text style expects the same 0.363em as display style; at Size that is 7.26 px.
    QTest::newRow("superscript in display style") << "x^2" << display << sup << 0.363;
    QTest::newRow("superscript in text style") << "x^2" << text << sup << 0.363;
    QTest::newRow("cramped under a radical") << "\\sqrt{x^2}" << display << sup << 0.289;
    QTest::newRow("subscript alone") << "x_1" << display << sub << 0.247;
    QTest::newRow("subscript beside a superscript") << "x_1^2" << display << sub << 0.2618;
    // A box lets its scripts hang from its top and bottom: 0.748em up and
    // 0.248em down for a parenthesised x, dropped by 0.25em and 0.2em.
    QTest::newRow("superscript of a box") << "\\left(x\\right)^2" << display << sup << 0.748 - 0.25;
    QTest::newRow("subscript of a box") << "\\left(x\\right)_2" << display << sub << 0.248 + 0.2;
    // An integral's subscript is expected 0.861 + 0.2 = 1.061em below the baseline, about 21.2 px.
    QTest::newRow("subscript of an integral") << "\\int_0" << display << sub << 0.861 + 0.2;
}

// The MATH table's shifts and drops in every style, as LuaTeX sets them
// (LuaLaTeX's boxes give these figures).
void TstTexLayout::scriptShifts()
{
    QFETCH(QString, source);
    QFETCH(int, style);
    QFETCH(int, role);
    QFETCH(qreal, shift);
    const Formula f = set(source, MathStyle(style));
    const PlacedBox script = one(f, BoxRole(role));
    QVERIFY(script.box);
    // Only the magnitude of the origin's y is compared, because superscripts sit at negative y and
    // subscripts at positive y. The tolerance is 0.01em (0.2 px), and failures print the measured
    // shift in ems.
    QVERIFY2(std::abs(std::abs(script.origin.y()) - shift * Size) < 0.01 * Size,
             qPrintable(QString::number(script.origin.y() / Size)));
}

// \frac and its relatives are ordinary atoms with TeX's null delimiters
// (0.12em) on both sides: no space between 3 and a fraction, none before a
// comma after one, a binary sign's medium spaces unchanged.
void TstTexLayout::fractionsAreOrdinaryAtoms()
{
    // At Size the null delimiter is 2.4 px, and below, a binary sign's medium space of 4/18em is
    // about 4.444 px.
    const qreal nullDelimiter = 0.12 * Size;
    const MathFont font(Size);
    const qreal three = font.advance(font.glyphIndex(u'3'));

    // With no space between an ordinary 3 and an ordinary fraction, the bar starts right after the
    // 3's advance plus the left null delimiter.
    const Formula mixed = set("3\\tfrac{1}{2}");
    QVERIFY2(std::abs(one(mixed, BoxRole::FractionBar).rect().left() - (three + nullDelimiter)) < 0.01,
             qPrintable(QString::number(one(mixed, BoxRole::FractionBar).rect().left())));

    const Formula comma = set("\\frac{1}{2},x");
    const auto commaGlyphs = glyphs(comma);
    const qreal afterBar = one(comma, BoxRole::FractionBar).rect().right() + nullDelimiter;
    // Four glyphs are expected, and the test takes index 2 as the comma. It must start at the
    // bar's right end plus the right null delimiter, with no space added before punctuation.
    QVERIFY(commaGlyphs.size() == 4);
    QVERIFY2(std::abs(commaGlyphs[2].origin.x() - afterBar) < 0.01, qPrintable(QString::number(commaGlyphs[2].origin.x())));

    const Formula binomial = set("3\\binom{n}{k}");
    const auto delimiters = findBoxes(binomial.root(), BoxRole::Delimiter);
    QCOMPARE(delimiters.size(), size_t(2));
    // The binomial's first delimiter starts exactly where the 3's advance ends, with no space
    // between them.
    QVERIFY(std::abs(delimiters[0].origin.x() - three) < 0.01);

    const Formula sum = set("a+\\frac{1}{2}");
    // plusEnd is the + glyph's origin plus its width. The bar is expected a medium space and a
    // null delimiter later, at plusEnd + 4.444 + 2.4 px at Size.
    const qreal plusEnd = glyphs(sum)[1].origin.x() + glyphs(sum)[1].box->width;
    QVERIFY(std::abs(one(sum, BoxRole::FractionBar).rect().left() - (plusEnd + 4.0 / 18 * Size + nullDelimiter)) < 0.01);
}

void TstTexLayout::fractionPartsAroundTheBarOnTheAxis_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("style");
    QTest::newRow("display") << "\\frac{a}{b}" << int(MathStyle::Display);
    QTest::newRow("text") << "\\frac{a}{b}" << int(MathStyle::Text);
    QTest::newRow("deep numerator") << "\\frac{y_{1}}{x^{2}}" << int(MathStyle::Display);
    QTest::newRow("tfrac") << "\\tfrac{1}{2}" << int(MathStyle::Display);
    QTest::newRow("nested") << "\\frac{\\frac{1}{2}}{\\frac{3}{4}}" << int(MathStyle::Display);
}

void TstTexLayout::fractionPartsAroundTheBarOnTheAxis()
{
    QFETCH(QString, source);
    QFETCH(int, style);
    const Formula f = set(source, MathStyle(style));
    const MathFont font(Size);
    // Counts boxes that own a FractionBar child, so each nested fraction counts on its own, and
    // the final check fails if none was found.
    int fractions = 0;
    // Each fraction's own parts: the numerator, denominator and bar among its children.
    forEachBox(f.root(), [&](const FormulaBox& box, QPointF origin) {
        // Only direct children are examined, so a nested fraction's parts are checked against its
        // own bar, not the outer one.
        const FormulaBox* parts[3] = {};
        for (const FormulaBox& child : box.children) {
            if (child.role == BoxRole::Numerator)
                parts[0] = &child;
            else if (child.role == BoxRole::Denominator)
                parts[1] = &child;
            else if (child.role == BoxRole::FractionBar)
                parts[2] = &child;
        }
        // A box without a bar child is not a fraction, and returning skips it.
        if (!parts[2])
            return;
        ++fractions;
        // A failing QVERIFY inside the lambda returns only from the lambda; the failure is still
        // recorded against the test.
        QVERIFY(parts[0] && parts[1]);
        // A child's x and y are relative to its parent, so each part's placed rectangle adds them
        // to the parent's origin.
        auto rect = [&](const FormulaBox* b) { return PlacedBox{b, origin + QPointF(b->x, b->y)}.rect(); };
        const QRectF bar = rect(parts[2]);
        const QRectF num = rect(parts[0]);
        const QRectF den = rect(parts[1]);
        QVERIFY2(num.bottom() < bar.top(), "numerator above the bar");
        QVERIFY2(den.top() > bar.bottom(), "denominator below the bar");
        // The bar must span each part horizontally, with 0.01 px of slack at either end.
        QVERIFY(bar.left() <= num.left() + 0.01 && bar.right() >= num.right() - 0.01);
        QVERIFY(bar.left() <= den.left() + 0.01 && bar.right() >= den.right() - 0.01);
    });
    QVERIFY(fractions > 0);
    // The last FractionBar that findBoxes returns is taken as the outer one. Its centre must lie
    // AxisHeight above the baseline, at y = -AxisHeight, within 0.01 px.
    const auto outer = findBoxes(f.root(), BoxRole::FractionBar).back();
    QVERIFY2(std::abs(outer.rect().center().y() + font.constant(MathConstant::AxisHeight)) < 0.01,
             qPrintable(QString::number(outer.rect().center().y())));
}

void TstTexLayout::delimitersGrowWithTheirContent()
{
    // Height of each Delimiter box as ascent plus descent, in findBoxes order.
    auto delimiterHeights = [](const Formula& f) {
        std::vector<qreal> heights;
        for (const auto& d : findBoxes(f.root(), BoxRole::Delimiter))
            heights.push_back(d.box->ascent + d.box->descent);
        return heights;
    };
    const Formula small = set("\\left( x \\right)");
    const Formula big = set("\\left( \\frac{\\frac{a}{b}}{c} \\right)");
    const auto smallHeights = delimiterHeights(small);
    const auto bigHeights = delimiterHeights(big);
    QCOMPARE(smallHeights.size(), size_t(2));
    QCOMPARE(bigHeights.size(), size_t(2));
    // The delimiter around the nested fraction must be more than 1.5 times as tall as the one
    // around a single letter, and the \left and \right pair must come out identical.
    QVERIFY(bigHeights[0] > 1.5 * smallHeights[0]);
    QCOMPARE(bigHeights[0], bigHeights[1]);
    // It covers the content (TeX's 90 percent rule) and stays centred on the axis.
    const auto fractions = findBoxes(big.root(), BoxRole::FractionBar);
    const QRectF content = inkRect(big);
    QVERIFY(bigHeights[0] >= 0.9 * content.height() - 0.01);
    const PlacedBox left = findBoxes(big.root(), BoxRole::Delimiter).front();
    const MathFont font(Size);
    // The delimiter's vertical centre: the origin's y puts it on the baseline, and half of descent
    // minus ascent moves it to the midpoint. The result must sit within 0.5 px of -AxisHeight.
    const qreal centre = left.origin.y() + (left.box->descent - left.box->ascent) / 2;
    QVERIFY(std::abs(centre + font.constant(MathConstant::AxisHeight)) < 0.5);
    // \middle grows with the whole body like the outer pair.
    const Formula middle = set("\\left\\{ x \\middle| \\frac{x^2}{\\frac{1}{2}} \\right\\}");
    const auto middleHeights = delimiterHeights(middle);
    QCOMPARE(middleHeights.size(), size_t(3));
    QCOMPARE(middleHeights[0], middleHeights[2]);
    // Glyphs grow in steps of their own, so the bar and the braces differ a little.
    QVERIFY(middleHeights[1] > 0.75 * middleHeights[0]);
    QVERIFY(middleHeights[1] > 1.5 * smallHeights[0]);
    // \big ... \Bigg grow step by step.
    qreal previous = 0;
    // Each size command must produce exactly one delimiter, strictly taller than the previous
    // command's. previous starts at 0, so \big only needs a positive height.
    for (const char* command : {"\\big(", "\\Big(", "\\bigg(", "\\Bigg("}) {
        const auto h = delimiterHeights(set(QString::fromLatin1(command)));
        QCOMPARE(h.size(), size_t(1));
        QVERIFY2(h[0] > previous, command);
        previous = h[0];
    }
}

void TstTexLayout::delimitersTakeTheFontsSizes_data()
{
    // The box's height in ems, as LuaLaTeX sets it: \left and \right take
    // the first of the font's sizes that covers TeX's target (1.0, 1.1, 1.2,
    // 1.45, 1.8, 2.1, 2.4 and 3em for a parenthesis); \binom takes one
    // size whatever its content; \big ... \Bigg keep amsmath's empty
    // \vcenter of 1, 1.5, 2 and 2.5 times 1.2 parentheses.
    QTest::addColumn<QString>("source");
    QTest::addColumn<qreal>("height");
    // Heights are given in ems and checked to 0.005em (0.1 px); for example, \big( expects 1.195 *
    // 20 = 23.9 px.
    QTest::newRow("big") << "\\big(" << 1.195;
    QTest::newRow("Big") << "\\Big[" << 1.8;
    QTest::newRow("bigg") << "\\bigg\\{" << 2.4;
    QTest::newRow("Bigg") << "\\Bigg(" << 2.99;
    QTest::newRow("around a fraction") << "\\left(\\frac{2}{3}\\right)" << 2.092;
    QTest::newRow("around a fraction of letters") << "\\left[\\frac{a}{b}\\right]" << 1.8;
    QTest::newRow("around a letter") << "\\left(x\\right)" << 0.996;
    QTest::newRow("binomial in display style") << "\\binom{n}{k}" << 2.99;
    QTest::newRow("binomial in text style") << "\\tbinom{n}{k}" << 1.094;
    QTest::newRow("binomial of a fraction") << "\\binom{\\frac{a}{b}}{k}" << 2.99;
}

void TstTexLayout::delimitersTakeTheFontsSizes()
{
    QFETCH(QString, source);
    QFETCH(qreal, height);
    const Formula f = set(source);
    const auto delimiters = findBoxes(f.root(), BoxRole::Delimiter);
    QVERIFY(!delimiters.empty());
    // Every delimiter in the formula must have the row's height, so both sides of a pair are
    // checked.
    for (const PlacedBox& d : delimiters)
        QVERIFY2(std::abs(d.rect().height() - height * Size) < 0.005 * Size,
                 qPrintable(QStringLiteral("%1 em").arg(d.rect().height() / Size)));
}

void TstTexLayout::displaySumHasLimitsAboveAndBelow()
{
    const Formula display = set("\\sum_{i=1}^{n} i^2");
    const PlacedBox op = one(display, BoxRole::Operator);
    const PlacedBox upper = one(display, BoxRole::UpperLimit);
    const PlacedBox lower = one(display, BoxRole::LowerLimit);
    QVERIFY(op.box && upper.box && lower.box);
    QVERIFY(upper.rect().bottom() < op.rect().top());
    QVERIFY(lower.rect().top() > op.rect().bottom());
    const qreal centre = op.rect().center().x();
    // Both limits must be centred on the operator to within 1 px.
    QVERIFY(std::abs(upper.rect().center().x() - centre) < 1);
    QVERIFY(std::abs(lower.rect().center().x() - centre) < 1);
    QVERIFY(findBoxes(display.root(), BoxRole::Superscript).size() == 1);  // the i^2 only

    // In text style the limits become scripts and the operator is smaller.
    const Formula text = set("\\sum_{i=1}^{n} i^2", MathStyle::Text);
    QVERIFY(findBoxes(text.root(), BoxRole::UpperLimit).empty());
    // Two superscripts are expected: the sum's upper script plus the one on i.
    QCOMPARE(findBoxes(text.root(), BoxRole::Superscript).size(), size_t(2));
    const PlacedBox textOp = one(text, BoxRole::Operator);
    QVERIFY(textOp.box->ascent + textOp.box->descent < op.box->ascent + op.box->descent);
    const MathFont font(Size);
    QVERIFY(op.box->ascent + op.box->descent >= font.constant(MathConstant::DisplayOperatorMinHeight) - 0.01);

    // \int keeps its scripts beside it even in display style; \lim puts them below.
    QVERIFY(findBoxes(set("\\int_0^1 x\\,dx").root(), BoxRole::LowerLimit).empty());
    QCOMPARE(findBoxes(set("\\lim_{x \\to 0} f(x)").root(), BoxRole::LowerLimit).size(), size_t(1));
}

void TstTexLayout::radicalRuleCoversTheRadicand()
{
    // Three radicands: a sum, a fraction, and a power under an indexed root.
    for (const QString& source : {QStringLiteral("\\sqrt{x+y}"), QStringLiteral("\\sqrt{\\frac{a}{b}}"),
                                  QStringLiteral("\\sqrt[3]{x^2}")}) {
        const Formula f = set(source);
        const PlacedBox rule = one(f, BoxRole::RadicalRule);
        const PlacedBox radicand = one(f, BoxRole::Radicand);
        const PlacedBox sign = one(f, BoxRole::RadicalSign);
        QVERIFY(rule.box && radicand.box && sign.box);
        QVERIFY2(rule.rect().left() <= radicand.rect().left() + 0.01, qPrintable(source));
        QVERIFY2(rule.rect().right() >= radicand.rect().right() - 0.01, qPrintable(source));
        QVERIFY2(rule.rect().bottom() <= radicand.rect().top(), qPrintable(source));
        // The sign reaches from the rule down to at least the radicand's bottom.
        QVERIFY2(sign.rect().bottom() >= radicand.rect().bottom() - 0.5, qPrintable(source));
        QVERIFY2(std::abs(sign.rect().top() - rule.rect().top()) < 0.5, qPrintable(source));
    }
    const Formula indexed = set("\\sqrt[3]{x}");
    const PlacedBox index = one(indexed, BoxRole::RadicalIndex);
    const PlacedBox radicand = one(indexed, BoxRole::Radicand);
    // The index must end before the radicand begins, and its origin must be raised above the
    // baseline.
    QVERIFY(index.rect().right() <= radicand.rect().left());
    QVERIFY(index.origin.y() < 0);
}

void TstTexLayout::radicalTakesTheFirstVariantThatCovers_data()
{
    QTest::addColumn<QString>("radicand");
    QTest::addColumn<int>("style");
    // Each radicand gets a display row and a text row, named by the radicand and the style through
    // addRow's format string.
    for (const char* radicand : {"x", "x^2", "(x_2 - x_1)^2 + (y_2 - y_1)^2", "\\frac{a}{b}",
                                 "\\frac{\\frac{1}{2}}{3}", "\\left(\\frac{\\frac{\\frac{1}{2}}{3}}{4}\\right)"}) {
        QTest::addRow("%s display", radicand) << QString::fromLatin1(radicand) << int(MathStyle::Display);
        QTest::addRow("%s text", radicand) << QString::fromLatin1(radicand) << int(MathStyle::Text);
    }
}

// TeX's rule: the sign is the first size that reaches from the rule down
// past the radicand with the style's clearance between them.
void TstTexLayout::radicalTakesTheFirstVariantThatCovers()
{
    QFETCH(QString, radicand);
    QFETCH(int, style);
    const Formula f = set(QStringLiteral("\\sqrt{%1}").arg(radicand), MathStyle(style));
    const PlacedBox sign = one(f, BoxRole::RadicalSign);
    const PlacedBox content = one(f, BoxRole::Radicand);
    const PlacedBox rule = one(f, BoxRole::RadicalRule);
    QVERIFY(sign.box && content.box && rule.box);
    const MathFont font(Size);
    // The clearance is RadicalDisplayStyleVerticalGap in display style and RadicalVerticalGap
    // otherwise, matching the style the formula was set in.
    const qreal clearance = font.constant(MathStyle(style) == MathStyle::Display ? MathConstant::RadicalDisplayStyleVerticalGap
                                                                                   : MathConstant::RadicalVerticalGap);
    // Target height is the radicand, the clearance and the rule's thickness stacked; the sign's
    // ink must reach it, with 0.01 px of slack.
    const qreal target = content.rect().height() + clearance + rule.rect().height();
    QRectF ink;
    std::vector<quint32> signGlyphs;
    // Gathers the sign's glyph ink and glyph ids. A single glyph is taken below as a size variant.
    forEachBox(*sign.box, [&](const FormulaBox& b, QPointF o) {
        if (b.kind == BoxKind::Glyph) {
            ink |= b.ink.translated(o);
            signGlyphs.push_back(b.glyph);
        }
    });
    QVERIFY2(ink.height() >= target - 0.01, qPrintable(QStringLiteral("%1 < %2").arg(ink.height()).arg(target)));
    QVERIFY(sign.rect().bottom() >= content.rect().bottom() - 0.01);
    // The rule's bottom must leave at least the clearance above the radicand's top.
    QVERIFY(rule.rect().bottom() <= content.rect().top() - clearance + 0.01);
    // A size variant, not an assembly: the one before it would fall short.
    if (signGlyphs.size() == 1) {
        // Reads the font's vertical construction for the glyph the font maps 0x221A to; its
        // variants are walked in table order.
        const MathGlyphConstruction* sizes = font.table().construction(font.glyphIndex(0x221A), Qt::Vertical);
        QVERIFY(sizes);
        qreal previous = 0;
        // Stops at the chosen glyph, leaving previous as the height of the variant just before it.
        // If the chosen glyph is the first variant, previous stays 0 and the check passes.
        for (const MathGlyphVariant& variant : sizes->variants) {
            if (variant.glyph == signGlyphs.front())
                break;
            previous = font.boundingRect(variant.glyph).height();
        }
        QVERIFY2(previous < target, qPrintable(QStringLiteral("a smaller sign of %1 covers %2").arg(previous).arg(target)));
    }
}

void TstTexLayout::matrixCellsAlign()
{
    // A 2 by 2 pmatrix whose cells differ in width and height, so that centring and shared
    // baselines are actually exercised.
    const Formula f = set("\\begin{pmatrix} 1 & 222 \\\\ 33 & \\frac{1}{2} \\end{pmatrix}");
    const auto cells = findBoxes(f.root(), BoxRole::Cell);
    QCOMPARE(cells.size(), size_t(4));
    // Returns the cell at row r, column c, or a default PlacedBox if none matches.
    auto cell = [&](int r, int c) {
        for (const auto& p : cells)
            if (p.box->row == r && p.box->column == c)
                return p;
        return PlacedBox{};
    };
    // Centred columns, shared baselines, rows and columns in order.
    QVERIFY(std::abs(cell(0, 0).rect().center().x() - cell(1, 0).rect().center().x()) < 0.01);
    QVERIFY(std::abs(cell(0, 1).rect().center().x() - cell(1, 1).rect().center().x()) < 0.01);
    // Cells in one row must share their baseline; QCOMPARE on qreal uses Qt's fuzzy float
    // comparison.
    QCOMPARE(cell(0, 0).origin.y(), cell(0, 1).origin.y());
    QCOMPARE(cell(1, 0).origin.y(), cell(1, 1).origin.y());
    QVERIFY(cell(1, 0).rect().top() > cell(0, 0).rect().bottom());
    QVERIFY(cell(0, 1).rect().left() > cell(0, 0).rect().right());
    // The parentheses cover the table.
    const auto delimiters = findBoxes(f.root(), BoxRole::Delimiter);
    QCOMPARE(delimiters.size(), size_t(2));
    const PlacedBox table = one(f, BoxRole::Table);
    QVERIFY(table.box);
    // The delimiter must cover 90 percent of the table's height, and the left one must end at or
    // before the table's left edge.
    QVERIFY(delimiters[0].rect().height() >= 0.9 * table.rect().height());
    QVERIFY(delimiters[0].rect().right() <= table.rect().left() + 0.01);

    // cases: left-aligned columns.
    const Formula cases = set("f(x) = \\begin{cases} 1 & x > 0 \\\\ -100 & \\text{otherwise} \\end{cases}");
    const auto caseCells = findBoxes(cases.root(), BoxRole::Cell);
    QCOMPARE(caseCells.size(), size_t(4));
    // Entries 0 and 2, and entries 1 and 3, are compared as the same column, which holds when
    // findBoxes lists cells row by row. Left alignment makes their origins equal.
    QCOMPARE(caseCells[0].origin.x(), caseCells[2].origin.x());
    QCOMPARE(caseCells[1].origin.x(), caseCells[3].origin.x());
}

void TstTexLayout::rowSpacing_data()
{
    // From the first row's baseline to the second's, in ems.
    QTest::addColumn<QString>("source");
    QTest::addColumn<qreal>("pitch");
    // Tables: struts of 0.7 and 0.3 baseline skips (1.2em), stretched by 1.2 in cases.
    QTest::newRow("matrix") << "\\begin{matrix} a \\\\ b \\end{matrix}" << 1.2;
    QTest::newRow("array") << "\\begin{array}{l} a \\\\ b \\end{array}" << 1.2;
    QTest::newRow("cases") << "\\begin{cases} a & x \\\\ b & y \\end{cases}" << 1.44;
    // Aligned: the baseline skip plus \jot (0.3em); rows that come closer get
    // \lineskip plus \jot (0.4em) between them. \frac{1}{2} reaches 1.343em
    // up and 0.686em down in display style.
    QTest::newRow("aligned") << "\\begin{aligned} a &= b \\\\ c &= d \\end{aligned}" << 1.5;
    // Expected pitch is the first row's depth, plus lineskip and jot, plus the second row's
    // height: 0.686 + 0.4 + 1.343 = 2.429em, about 48.6 px.
    QTest::newRow("aligned, tall rows") << "\\begin{aligned} a &= \\frac{1}{2} \\\\ c &= \\frac{1}{2} \\end{aligned}"
                                        << 0.686 + 0.4 + 1.343;
    // \vdots is the font's glyph, within the strut: its row keeps the pitch.
    QTest::newRow("vdots") << "\\begin{pmatrix} a \\\\ \\vdots \\end{pmatrix}" << 1.2;
}

void TstTexLayout::rowSpacing()
{
    QFETCH(QString, source);
    QFETCH(qreal, pitch);
    const Formula f = set(source);
    qreal first = 0;
    qreal second = 0;
    int found = 0;
    // Only column 0 counts. The row number picks which variable receives the cell's baseline, and
    // found must end at exactly 2.
    for (const PlacedBox& cell : findBoxes(f.root(), BoxRole::Cell)) {
        if (cell.box->column != 0)
            continue;
        (cell.box->row == 0 ? first : second) = cell.origin.y();
        ++found;
    }
    QCOMPARE(found, 2);
    // Pitch is the difference between baselines; a matrix's 1.2em is 24 px, checked to 0.2 px.
    QVERIFY2(std::abs((second - first) - pitch * Size) < 0.01 * Size,
             qPrintable(QStringLiteral("%1 em").arg((second - first) / Size)));
}

void TstTexLayout::annotationsSitLikeLimits_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("under");
    QTest::newRow("overset") << "\\overset{?}{=}" << false;
    QTest::newRow("stackrel") << "\\stackrel{\\text{def}}{=}" << false;
    QTest::newRow("overset with a descender") << "\\overset{y}{\\longrightarrow}" << false;
    QTest::newRow("underset") << "\\underset{x \\to 0}{\\sim}" << true;
}

// \overset and \stackrel set their annotation as an upper limit, \underset
// as a lower one: clear of the base by the limits' gap, its baseline at
// least the limits' rise (drop) from the base, and nothing beyond it.
void TstTexLayout::annotationsSitLikeLimits()
{
    QFETCH(QString, source);
    QFETCH(bool, under);
    const Formula f = set(source);
    const PlacedBox note = one(f, BoxRole::Annotation);
    QVERIFY(note.box);
    // The base is the union of glyph rectangles whose centres fall outside the annotation's
    // rectangle, which leaves the annotated symbol's glyphs.
    QRectF base;
    for (const PlacedBox& g : glyphs(f)) {
        if (!note.rect().contains(g.rect().center()))
            base |= g.rect();
    }
    const MathFont font(Size);
    if (!under) {
        // Rise runs from the annotation's baseline up to the base's top. It must equal the larger
        // of UpperLimitBaselineRiseMin and UpperLimitGapMin plus the annotation's descent, so an
        // annotation with a descender can make the second term win.
        const qreal rise = base.top() - note.origin.y();
        const qreal expected = std::max(font.constant(MathConstant::UpperLimitBaselineRiseMin),
                                        font.constant(MathConstant::UpperLimitGapMin) + note.box->descent);
        QVERIFY2(std::abs(rise - expected) < 0.01, qPrintable(QStringLiteral("%1 against %2").arg(rise).arg(expected)));
        // Nothing may extend above the annotation: the formula's ascent must equal the height of
        // the annotation's top above the baseline.
        QVERIFY(std::abs(f.ascent() + note.rect().top()) < 0.01);
    } else {
        // Mirror of the upper case: the drop runs from the base's bottom to the annotation's
        // baseline, against LowerLimitBaselineDropMin or LowerLimitGapMin plus the annotation's
        // ascent, whichever is larger.
        const qreal drop = note.origin.y() - base.bottom();
        const qreal expected = std::max(font.constant(MathConstant::LowerLimitBaselineDropMin),
                                        font.constant(MathConstant::LowerLimitGapMin) + note.box->ascent);
        QVERIFY2(std::abs(drop - expected) < 0.01, qPrintable(QStringLiteral("%1 against %2").arg(drop).arg(expected)));
        QVERIFY(std::abs(f.descent() - note.rect().bottom()) < 0.01);
    }
}

void TstTexLayout::cancelDrawsTheCancelPackagesStroke_data()
{
    // The box's height and depth in ems, as LuaLaTeX sets them.
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("strokes");
    QTest::addColumn<qreal>("ascent");
    QTest::addColumn<qreal>("descent");
    QTest::newRow("letter") << "\\cancel{x}" << 1 << 0.7155 << 0.0345;
    QTest::newRow("parenthesis") << "\\cancel{(x + 1)}" << 1 << 0.659 << 0.248;
    QTest::newRow("down") << "\\bcancel{ab}" << 1 << 0.7754 << 0.011;
    QTest::newRow("cross over a fraction") << "\\xcancel{\\frac{1}{2}}" << 2 << 1.4425 << 0.6859;
}

// The cancel package's stroke: centred on the body, of one of its slopes,
// 2pt longer than a wide body (at least 8pt); the box keeps the body's
// width and takes the stroke's top for its height, which may be less than
// the body's own.
void TstTexLayout::cancelDrawsTheCancelPackagesStroke()
{
    QFETCH(QString, source);
    QFETCH(int, strokes);
    QFETCH(qreal, ascent);
    QFETCH(qreal, descent);
    const Formula f = set(source);
    const FormulaBox* cancelled = nullptr;
    // Picks a box whose last child is a CancelStroke. Since each match overwrites cancelled, the
    // last such box visited wins; its first child is taken as the body.
    forEachBox(f.root(), [&](const FormulaBox& box, QPointF) {
        if (!box.children.empty() && box.children.back().role == BoxRole::CancelStroke)
            cancelled = &box;
    });
    QVERIFY(cancelled);
    const FormulaBox& body = cancelled->children.front();
    QCOMPARE(cancelled->width, body.width);
    // Height and depth are checked to 0.001em (0.02 px) against the row's figures.
    QVERIFY2(std::abs(cancelled->ascent - ascent * Size) < 0.001 * Size, qPrintable(QString::number(cancelled->ascent / Size)));
    QVERIFY2(std::abs(cancelled->descent - descent * Size) < 0.001 * Size, qPrintable(QString::number(cancelled->descent / Size)));
    // Body centre in the cancelled box's coordinates: halfway across, and halfway between the top
    // at -ascent and the bottom at +descent.
    const QPointF centre(body.width / 2, (body.descent - body.ascent) / 2);
    // Wide or tall as the package judges: at least 6pt tall, 2pt wide.
    const bool wide = std::max(body.ascent + body.descent, 0.6 * Size) < std::max(body.width, 0.2 * Size);
    int found = 0;
    for (const FormulaBox& stroke : cancelled->children) {
        if (stroke.role != BoxRole::CancelStroke)
            continue;
        ++found;
        // The stroke's ink corners serve as its end points. Only their midpoint and the absolute
        // dx and dy are used, so the stroke's direction does not matter.
        const QPointF from = stroke.ink.topLeft();
        const QPointF to = stroke.ink.bottomRight();
        QVERIFY(QLineF((from + to) / 2, centre).length() < 0.01);
        const qreal dx = std::abs(to.x() - from.x());
        const qreal dy = std::abs(to.y() - from.y());
        const qreal slope = dy / dx;
        // The slope dy/dx must match one of these ratios to within 0.001.
        static constexpr qreal slopes[] = {1.0 / 6, 0.25, 0.5, 0.75, 1.0, 4.0 / 3, 2.0, 4.0, 6.0};
        QVERIFY2(std::any_of(std::begin(slopes), std::end(slopes), [&](qreal s) { return std::abs(slope - s) < 0.001; }),
                 qPrintable(QString::number(slope)));
        if (wide)
            QVERIFY(std::abs(dx - (std::max(body.width, 0.8 * Size) + 0.2 * Size)) < 0.01);
        // The box's ascent must be the stroke's top: half the stroke's height above the body
        // centre.
        QVERIFY(std::abs(cancelled->ascent - (-centre.y() + dy / 2)) < 0.01);
    }
    QCOMPARE(found, strokes);
}

// The digit 7 of Latin Modern Math has an italic correction: it counts before any atom right after it, not
// at the end or before an explicit space. Punctuation right before \right takes TeX's thin space.
void TstTexLayout::uprightItalicCorrectionAndPunctuationBeforeRight()
{
    const MathFont font(Size);
    // A positive correction is what lets the width comparisons below tell a corrected layout from
    // an uncorrected one.
    const qreal correction = font.italicsCorrection(font.glyphIndex(U'7'));
    QVERIFY(correction > 0);
    // Alone, 7 takes its plain advance, with no correction at the end.
    QCOMPARE(set("7").width(), font.advance(font.glyphIndex(U'7')));
    // 7 followed by ) must be wider than the two glyphs alone by exactly the correction; with \,
    // between them, the three widths simply add up.
    QVERIFY(std::abs(set("7)").width() - set("7").width() - set(")").width() - correction) < 0.01);
    QVERIFY(std::abs(set("7\\,)").width() - set("7").width() - set("\\,").width() - set(")").width()) < 0.01);
    // The comma before \right is followed by a thin space, as an explicit \, would give.
    QVERIFY(std::abs(set("\\left(a,\\right)").width() - set("\\left(a,\\,\\right)").width()) < 0.01);
    // At Size a thin space is 3 mu, about 3.333 px, so requiring more than 1 px of extra width
    // confirms that a space was actually inserted after the comma.
    QVERIFY(set("\\left(a,\\right)").width() - set("\\left(a\\right)").width() - set(",").width() > 1);
}

// \right closes the list the accented letter stands in, so the letter's italic correction stays between
// the accent and the delimiter; a plain letter there keeps none (it gets it before a character only).
void TstTexLayout::accentedLetterBeforeRight_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<uint>("letter");  // the math italic letter that stands last inside the delimiters
    QTest::addColumn<bool>("corrected");
    // Letters are given as code points; accentedLetterBeforeRight maps them to glyphs through the
    // font.
    QTest::newRow("hat over x") << "\\left( \\hat{x} \\right)" << 0x1D465u << true;
    QTest::newRow("vec over v in brackets") << "\\left[\\vec{v}\\right]" << 0x1D463u << true;
    QTest::newRow("bar over z between bars") << "\\left|\\bar{z}\\right|" << 0x1D467u << true;
    QTest::newRow("hat over f after a sum") << "\\left(a + \\hat{f}\\right)" << 0x1D453u << true;
    QTest::newRow("tilde over V, coloured") << "\\left(\\tilde{V}\\color{red}\\right)" << 0x1D449u << true;
    QTest::newRow("plain f") << "\\left(f\\right)" << 0x1D453u << false;
}

void TstTexLayout::accentedLetterBeforeRight()
{
    QFETCH(QString, source);
    QFETCH(uint, letter);
    QFETCH(bool, corrected);
    const MathFont font(Size);
    const quint32 glyph = font.glyphIndex(char32_t(letter));
    const Formula f = set(source);
    const auto gs = glyphs(f);
    // Locates the first glyph with the letter's id among all glyphs, which also include the
    // delimiters, the accent and any other atoms.
    const auto base = std::find_if(gs.begin(), gs.end(), [&](const PlacedBox& g) { return g.box->glyph == glyph; });
    QVERIFY(base != gs.end());
    // The right delimiter is the last glyph.
    const qreal gap = gs.back().origin.x() - base->origin.x() - font.advance(glyph);
    const qreal expected = corrected ? font.italicsCorrection(glyph) : 0;
    QVERIFY2(std::abs(gap - expected) < 0.01, qPrintable(QStringLiteral("%1 px before the delimiter, expected %2").arg(gap).arg(expected)));
    // The test means something: f and V lean out past their advance.
    QVERIFY(font.italicsCorrection(font.glyphIndex(U'\U0001D453')) > 0.5);
}

void TstTexLayout::atomSpacing_data()
{
    // Between the first and the last glyph: the glyphs' own advances plus
    // this many mu of atom spacing.
    QTest::addColumn<QString>("source");
    QTest::addColumn<qreal>("mu");
    QTest::newRow("binary plus") << "a+b" << 8.0;
    QTest::newRow("relation") << "a=b" << 10.0;
    QTest::newRow("unary plus") << "+b" << 0.0;
    QTest::newRow("unary minus after open") << "(-b" << 0.0;
    QTest::newRow("unary after relation") << "=-b" << 5.0;
    QTest::newRow("punctuation") << "a,b" << 3.0;
    // The + before = is not binary, so it spaces as ordinary: 5 mu on each side of the relation.
    QTest::newRow("bin before relation") << "a+=b" << 5.0 + 5.0;
    QTest::newRow("thin space") << "a\\,b" << 3.0;
    QTest::newRow("quad") << "a\\quad b" << 18.0;
    QTest::newRow("negative space") << "a\\!b" << -3.0;
    // Ellipses are the font's glyphs, inner atoms.
    QTest::newRow("cdots between binary signs") << "a+\\cdots+b" << 4.0 * 4;
    // Three thin spaces of 3 mu each: after the first comma, around \ldots and the second comma,
    // then after that comma.
    QTest::newRow("ldots between commas") << "a,\\ldots,b" << 3.0 * 3;
}

void TstTexLayout::atomSpacing()
{
    QFETCH(QString, source);
    QFETCH(qreal, mu);
    const Formula f = set(source);
    const auto gs = glyphs(f);
    QVERIFY(gs.size() >= 2);
    const MathFont font(Size);
    qreal advances = 0;
    // Sums each glyph's width plus its italic correction for every glyph but the last, so what
    // remains between the first and last origins is pure atom spacing.
    for (size_t i = 0; i + 1 < gs.size(); ++i)
        advances += gs[i].box->width + font.italicsCorrection(gs[i].box->glyph);
    const qreal spacing = gs.back().origin.x() - gs.front().origin.x() - advances;
    // 1 mu is Size / 18; a binary plus's 8 mu is about 8.889 px, checked to 0.01 px.
    QVERIFY2(std::abs(spacing - mu * Size / 18) < 0.01,
             qPrintable(QStringLiteral("%1 px, expected %2").arg(spacing).arg(mu * Size / 18)));

    // No medium or thick spaces in script style.
    const Formula scripted = set("x^{a+b}");
    const auto script = glyphs(scripted);
    QCOMPARE(script.size(), size_t(4));
    // Script glyphs have their own pixel size, so their italic corrections come from a font at
    // that size.
    const MathFont scriptFont(script[1].box->pixelSize);
    // Between the end of a and the origin of b, only the + glyph's width may remain: no spacing in
    // script style.
    const qreal gap = script[3].origin.x() - script[1].origin.x() - script[1].box->width
        - scriptFont.italicsCorrection(script[1].box->glyph) - script[2].box->width;
    QVERIFY(std::abs(gap) < 0.01);
}

void TstTexLayout::textKeepsItsTrailingSpace()
{
    const Formula plain = set("\\text{if}");
    const Formula spaced = set("\\text{if }");
    const Formula then = set("\\text{if }x");
    QVERIFY(plain.width() > 0);
    // The trailing space must add more than 0.2em (4 px) to the width, and x after it must start
    // at least that far past the unspaced text.
    QVERIFY(spaced.width() > plain.width() + 0.2 * Size);
    const auto gs = glyphs(then);
    QVERIFY(gs.back().origin.x() >= plain.width() + 0.2 * Size);
    // Text glyphs come from the text face at the formula's size.
    const auto textGlyphs = glyphs(plain);
    QVERIFY(!textGlyphs.empty());
    // Text glyphs are tagged with the text face and keep Size; \textbf switches to the bold text
    // face.
    QVERIFY(textGlyphs[0].box->face == GlyphFace::Text);
    QCOMPARE(textGlyphs[0].box->pixelSize, Size);
    const Formula bold = set("\\textbf{if}");
    QVERIFY(glyphs(bold)[0].box->face == GlyphFace::TextBold);
}

void TstTexLayout::accentsSitAboveTheirBase()
{
    for (const QString& source : {QStringLiteral("\\hat{x}"), QStringLiteral("\\vec{A}"),
                                  QStringLiteral("\\widehat{ABC}"), QStringLiteral("\\overrightarrow{AB}"),
                                  QStringLiteral("\\bar{x}")}) {
        const Formula f = set(source);
        const PlacedBox mark = one(f, BoxRole::AccentMark);
        QVERIFY2(mark.box, qPrintable(source));
        const auto gs = glyphs(f);
        QRectF baseInk;
        QRectF markInk;
        // forEachBox's origins on the mark's own box are shifted by the mark's placed origin minus
        // its local x and y, which brings them into formula coordinates.
        forEachBox(*mark.box, [&](const FormulaBox& b, QPointF o) {
            if (b.kind == BoxKind::Glyph)
                markInk |= b.ink.translated(o + mark.origin - QPointF(mark.box->x, mark.box->y));
        });
        // Glyphs whose ink centre lies outside the mark's ink are taken as the base.
        for (const auto& g : gs) {
            const QRectF r = g.box->ink.translated(g.origin);
            if (!markInk.contains(r.center()))
                baseInk |= r;
        }
        // The mark may dip into the base by at most 0.1em (2 px).
        QVERIFY2(markInk.bottom() <= baseInk.top() + 0.1 * Size, qPrintable(source));
        // Horizontally over the base.
        QVERIFY2(markInk.center().x() > baseInk.left() && markInk.center().x() < baseInk.right(), qPrintable(source));
    }
    // A stretchy arrow spans its base; a plain vector arrow does not grow.
    auto markWidth = [](const QString& source) {
        const Formula f = set(source);
        const PlacedBox mark = one(f, BoxRole::AccentMark);
        QRectF ink;
        // A missing mark gives the pair (0, 1).
        if (!mark.box)
            return std::pair<qreal, qreal>(0, 1);
        forEachBox(*mark.box, [&](const FormulaBox& b, QPointF o) {
            if (b.kind == BoxKind::Glyph)
                ink |= b.ink.translated(o);
        });
        return std::pair<qreal, qreal>(ink.width(), f.width());
    };
    // A stretchy arrow must span at least 80 percent of the formula's width, and \vec's arrow less
    // than half of it.
    const auto [arrow, arrowBase] = markWidth("\\overrightarrow{ABCD}");
    QVERIFY(arrow >= 0.8 * arrowBase);
    const auto [vec, vecBase] = markWidth("\\vec{ABCD}");
    QVERIFY(vec < 0.5 * vecBase);

    // A stretchy arrow is the vector arrow grown to its base's width and set
    // like any accent: at the height of \vec's arrow over the same base.
    auto markInkOf = [](const Formula& f) {
        const PlacedBox mark = one(f, BoxRole::AccentMark);
        QRectF ink;
        if (mark.box) {
            forEachBox(*mark.box, [&](const FormulaBox& b, QPointF o) {
                if (b.kind == BoxKind::Glyph)
                    ink |= b.ink.translated(o + mark.origin - QPointF(mark.box->x, mark.box->y));
            });
        }
        return ink;
    };
    // For each base, the stretched arrow's top and height must match \vec's within 0.01em, and its
    // width must lie between 90 and 110 percent of the width of the root's first child.
    for (const char* base : {"AB", "ABCDEF", "x_1"}) {
        const Formula stretched = set(QStringLiteral("\\overrightarrow{%1}").arg(QLatin1String(base)));
        const Formula vector = set(QStringLiteral("\\vec{%1}").arg(QLatin1String(base)));
        const QRectF stretchedArrow = markInkOf(stretched);
        const QRectF vectorArrow = markInkOf(vector);
        QVERIFY2(std::abs(stretchedArrow.top() - vectorArrow.top()) < 0.01 * Size, base);
        QVERIFY2(std::abs(stretchedArrow.height() - vectorArrow.height()) < 0.01 * Size, base);
        QVERIFY2(stretchedArrow.width() >= 0.9 * stretched.root().children.front().width, base);
        QVERIFY2(stretchedArrow.width() <= 1.1 * stretched.root().children.front().width, base);
    }
}

void TstTexLayout::horizontalAssembliesAreUnbroken_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("role");
    QTest::newRow("overbrace") << "\\overbrace{1 + 2 + \\cdots + n}^{n}" << int(BoxRole::HorizontalBrace);
    QTest::newRow("underbrace") << "\\underbrace{a + a + a + a + a + a}_{n}" << int(BoxRole::HorizontalBrace);
    QTest::newRow("arrow") << "\\overrightarrow{ABCDEF}" << int(BoxRole::AccentMark);
    QTest::newRow("short arrow") << "\\overrightarrow{AB}" << int(BoxRole::AccentMark);
}

// The pieces of a grown brace or arrow join without a gap: every piece's ink
// meets or overlaps the next one's.
void TstTexLayout::horizontalAssembliesAreUnbroken()
{
    QFETCH(QString, source);
    QFETCH(int, role);
    // Each case runs at three pixel sizes, so the pieces are placed and rounded at more than one
    // scale.
    for (const qreal size : {Size, qreal(22), qreal(13)}) {
        const Formula f = set(source, MathStyle::Display, 400, size);
        const PlacedBox mark = one(f, BoxRole(role));
        QVERIFY(mark.box);
        std::vector<QRectF> pieces;
        forEachBox(*mark.box, [&](const FormulaBox& b, QPointF o) {
            if (b.kind == BoxKind::Glyph)
                pieces.push_back(b.ink.translated(o + mark.origin - QPointF(mark.box->x, mark.box->y)));
        });
        QVERIFY(!pieces.empty());
        // Sorting by left edge and tracking the furthest right edge so far lets an earlier wide
        // piece cover for a later one. Each piece must start at or before that reach, plus 0.01
        // px.
        std::sort(pieces.begin(), pieces.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
        qreal reach = pieces.front().right();
        for (size_t i = 1; i < pieces.size(); ++i) {
            QVERIFY2(pieces[i].left() <= reach + 0.01,
                     qPrintable(QStringLiteral("%1 at %2 px: gap of %3 px before piece %4")
                                    .arg(source).arg(size).arg(pieces[i].left() - reach).arg(i)));
            reach = std::max(reach, pieces[i].right());
        }

        // Painted, the joins show no seam: across the straight stretches
        // every pixel column of the mark holds about as much ink as the others.
        QRectF markInk;
        for (const QRectF& r : pieces)
            markInk |= r;
        // An opaque white background lets darkness be read as 1 - gray / 255; there is a 2 px
        // margin and the baseline sits at 2 + ascent.
        QImage image(int(std::ceil(f.width())) + 4, int(std::ceil(f.ascent() + f.descent())) + 4, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            f.paint(painter, QPointF(2, 2 + f.ascent()));
        }
        // The mark's ink is moved into image coordinates with the same offset used for painting,
        // rounded outward to whole pixels, and clipped to the image.
        const QRect rows = markInk.translated(2, 2 + f.ascent()).toAlignedRect() & image.rect();
        // Total darkness of one pixel column across the mark's rows; each fully black pixel adds
        // 1.
        const auto columnInk = [&](int x) {
            qreal ink = 0;
            for (int y = rows.top(); y <= rows.bottom(); ++y)
                ink += 1 - qGray(image.pixel(x, y)) / 255.0;
            return ink;
        };
        std::vector<qreal> columns;
        // Samples the columns between 15 and 40 percent and between 60 and 80 percent of the
        // mark's width, leaving out both ends and the middle.
        for (const auto& [from, to] : {std::pair(0.15, 0.4), std::pair(0.6, 0.8)}) {
            for (int x = int(rows.left() + from * rows.width()); x <= int(rows.left() + to * rows.width()); ++x)
                columns.push_back(columnInk(x));
        }
        std::vector<qreal> sorted = columns;
        std::sort(sorted.begin(), sorted.end());
        // The median column sets the norm. For example, a median of 1.2 requires every sampled
        // column to hold at least 1.02, and the median itself must exceed 0.3 so that a visible
        // stroke exists.
        const qreal typical = sorted[sorted.size() / 2];
        QVERIFY(typical > 0.3);
        QVERIFY2(sorted.front() >= 0.85 * typical,
                 qPrintable(QStringLiteral("%1 at %2 px: a column holds %3 of the usual ink")
                                .arg(source).arg(size).arg(sorted.front() / typical)));
    }
}

void TstTexLayout::boxesMatchLuaLaTeX_data()
{
    // Width, height and depth in ems as LuaLaTeX sets the formula in display
    // style (unicode-math with Latin Modern Math at 10pt; bench/tex's
    // latex_boxes.py measures them), one row for each of its rules.
    QTest::addColumn<QString>("source");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("height");
    QTest::addColumn<qreal>("depth");
    QTest::newRow("script forms and shifts") << "x^2" << 1.0263 << 0.8278 << 0.0110;
    QTest::newRow("scripts of a sum in the script style") << "x_{n+1}" << 2.0651 << 0.4420 << 0.3051;
    QTest::newRow("index of a root") << "\\sqrt[3]{x}" << 1.4675 << 0.8495 << 0.1905;
    QTest::newRow("italic letter at the end") << "f" << 0.4900 << 0.7050 << 0.2050;
    QTest::newRow("italic correction between letters") << "ff" << 1.0700 << 0.7050 << 0.2050;
    QTest::newRow("italic correction before a letter") << "f x" << 1.1520 << 0.7050 << 0.2050;
    QTest::newRow("no italic correction for upright letters") << "\\mathbf{a}x + \\mathrm{n}^2" << 3.3637 << 0.8278 << 0.0830;
    QTest::newRow("italic partial sign") << "\\partial x" << 1.1660 << 0.7160 << 0.0220;
    QTest::newRow("array rules take no width") << "\\begin{array}{|c|c|} a & b \\end{array}" << 2.9580 << 0.8500 << 0.3500;
    QTest::newRow("accent over a letter keeps its italic correction") << "\\vec{F} = m\\vec{a}" << 3.5175 << 0.9410 << 0.0110;
    QTest::newRow("accent's superscript sits on the letter") << "\\vec{F}^2" << 1.2313 << 0.9410 << 0.0000;
    QTest::newRow("integral's scripts") << "\\int_0^1 x\\,dx" << 3.4746 << 1.5758 << 1.0750;
    QTest::newRow("limits without room beyond") << "\\sum_{i=1}^{n} i" << 1.9556 << 1.4657 << 1.0888;
    QTest::newRow("limits of lim and a fraction") << "\\lim_{x \\to 0} \\frac{\\sin x}{x}" << 3.9252 << 1.3339 << 0.6969;
    QTest::newRow("first parenthesis size that covers") << "\\left(\\frac{2}{3}\\right)^2" << 2.5203 << 1.5578 << 0.7960;
    QTest::newRow("binomial of one size") << "\\binom{n}{k}" << 2.3500 << 1.7450 << 1.2450;
    QTest::newRow("big keeps its vcenter") << "\\big( x \\big)" << 1.4160 << 0.8476 << 0.3476;
    QTest::newRow("stretchy arrow as an accent") << "\\overrightarrow{AB}" << 1.5090 << 0.9770 << 0.0000;
    QTest::newRow("underbrace as a wide accent and a limit") << "\\underbrace{a + b}_{n}" << 2.1804 << 0.6940 << 1.0839;
    QTest::newRow("overbrace as a wide accent and a limit") << "\\overbrace{a+b}^{m}" << 2.1804 << 1.5847 << 0.0830;
    QTest::newRow("cancel package's box") << "\\cancel{(x + 1)}" << 3.0724 << 0.6590 << 0.2480;
    QTest::newRow("cases has two columns") << "\\begin{cases} x + y = 5 \\\\ x - y = 1 \\end{cases}" << 6.1679 << 1.7500 << 1.2500;
    QTest::newRow("ellipses are glyphs") << "a_1, \\ldots, a_n \\cdots" << 4.8981 << 0.4420 << 0.2540;
    QTest::newRow("primes are superscripts") << "f''(x) + y'" << 4.5202 << 0.7480 << 0.2480;
    QTest::newRow("bmod") << "17 \\bmod 5" << 3.9445 << 0.6940 << 0.0220;
    QTest::newRow("text underscore") << "3 + \\_\\_\\_ = 7" << 5.8059 << 0.6760 << 0.1380;
    QTest::newRow("text glyph boxes unrounded") << "\\text{Area} = \\pi r^2" << 4.9328 << 0.8278 << 0.0110;
    QTest::newRow("null delimiters keep their size") << "\\scriptstyle\\frac{m}{n}" << 0.8540 << 0.4968 << 0.2470;
    QTest::newRow("overset without room") << "\\overset{?}{=}" << 0.7780 << 1.0598 << 0.0000;
    QTest::newRow("bottom accent below the base") << "\\underrightarrow{y}" << 0.4900 << 0.4420 << 0.4860;
}

// The formula's box as TeX measures it: not grown to ink past it.
void TstTexLayout::boxesMatchLuaLaTeX()
{
    QFETCH(QString, source);
    QFETCH(qreal, width);
    QFETCH(qreal, height);
    QFETCH(qreal, depth);
    const Formula f = set(source);
    QVERIFY(!f.root().children.empty());
    // Compares the root's first child rather than the root, to 0.002em (0.04 px); the message
    // prints the measured width, height and depth in ems.
    const FormulaBox& box = f.root().children.front();
    const QString measured = QStringLiteral("%1 x %2 + %3 em").arg(box.width / Size).arg(box.ascent / Size).arg(box.descent / Size);
    QVERIFY2(std::abs(box.width - width * Size) < 0.002 * Size, qPrintable(measured));
    QVERIFY2(std::abs(box.ascent - height * Size) < 0.002 * Size, qPrintable(measured));
    QVERIFY2(std::abs(box.descent - depth * Size) < 0.002 * Size, qPrintable(measured));
}

void TstTexLayout::everyCorpusFormulaTypesets()
{
    const QStringList formulas = corpus();
    // At least 300 formulas must be read, so a missing or truncated corpus fails here instead of
    // passing with nothing tested.
    QVERIFY(formulas.size() >= 300);
    for (const QString& source : formulas) {
        FormulaStyle style;
        style.pixelSize = Size;
        const TypesetResult result = typeset(source, style);
        // The message appends the typesetter's error text when there is one.
        QVERIFY2(result.ok(), qPrintable(source + QStringLiteral(": ") + (result.error ? result.error->message : QString())));
        const Formula& f = *result.formula;
        QVERIFY2(std::isfinite(f.width()) && f.width() > 0, qPrintable(source));
        QVERIFY2(std::isfinite(f.ascent()) && std::isfinite(f.descent()), qPrintable(source));
        QVERIFY2(f.ascent() + f.descent() > 0, qPrintable(source));
        // Bounds on the result: finite, positive, and under 100em wide (2000 px) and 50em tall.
        QVERIFY2(f.width() < 100 * Size && f.ascent() + f.descent() < 50 * Size, qPrintable(source));
        // Every character has a glyph (0 is the font's "missing" box).
        for (const PlacedBox& g : glyphs(f))
            QVERIFY2(g.box->glyph != 0, qPrintable(source));
    }
    // For the record, not asserted: parse and layout time per formula.
    QElapsedTimer timer;
    FormulaStyle style;
    style.pixelSize = Size;
    int rounds = 0;
    timer.start();
    // Repeats whole passes over the corpus until at least 500 ms have passed, and the do-while
    // runs at least one pass. For example, 600 ms over 4 rounds of 300 formulas reports 600000 us
    // / 1200 = 500 us.
    do {
        for (const QString& source : formulas)
            typeset(source, style);
        ++rounds;
    } while (timer.elapsed() < 500);
    qInfo("parse + layout: %.1f us per formula (%d formulas, %d rounds)",
          timer.nsecsElapsed() / 1000.0 / (rounds * formulas.size()), int(formulas.size()), rounds);
}

void TstTexLayout::paintingStaysInsideTheBox_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<qreal>("dpr");
    QTest::addColumn<int>("weight");
    // Eight sources, each painted at two device pixel ratios and two weights, make 32 rows.
    const char* sources[] = {
        "f(x) = \\int_0^1 x^2\\,dx",
        "\\left( \\frac{\\frac{a}{b}}{c} \\right)",
        "\\sqrt[3]{x^2 + y^2}",
        "\\boxed{\\cancel{x}+\\overline{AB}}",
        "\\overbrace{a+b}^{n} \\underbrace{c+d}_{m}",
        "\\begin{bmatrix} 1 & 0 \\\\ 0 & 1 \\end{bmatrix}",
        "\\text{if } x > 0",
        "\\textit{fly} + \\textbf{\\textit{jig}}",
    };
    for (const char* source : sources) {
        for (qreal dpr : {1.0, 2.0}) {
            for (int weight : {400, 700})
                QTest::addRow("%s @%g w%d", source, dpr, weight) << QString::fromLatin1(source) << dpr << weight;
        }
    }
}

void TstTexLayout::paintingStaysInsideTheBox()
{
    QFETCH(QString, source);
    QFETCH(qreal, dpr);
    QFETCH(int, weight);
    // The weight goes to set(), so the 700 rows paint in bold.
    const Formula f = set(source, MathStyle::Display, weight);
    QVERIFY(f.width() > 0);
    const Painted p = paintAt(f, dpr);
    QVERIFY(p.ink > 0);
    // Any alpha at all outside the box, which already includes one logical pixel of slack, fails
    // the row; the total is printed.
    QVERIFY2(p.inkOutside == 0, qPrintable(QStringLiteral("%1 alpha outside").arg(p.inkOutside)));
}

void TstTexLayout::boldPaintsMoreInk()
{
    for (const QString& source : {QStringLiteral("x^2 + \\frac{1}{2}"), QStringLiteral("\\sum_{i=1}^n i")}) {
        for (qreal dpr : {1.0, 2.0}) {
            // Compares the total alpha of regular and bold paintings of the same source at the
            // same ratio. Bold must exceed regular by more than 10 percent, for example 110001
            // against 100000.
            const qint64 regular = paintAt(set(source, MathStyle::Display, 400), dpr).ink;
            const qint64 bold = paintAt(set(source, MathStyle::Display, 700), dpr).ink;
            QVERIFY2(bold > regular * 1.1, qPrintable(QStringLiteral("%1: %2 vs %3").arg(source).arg(bold).arg(regular)));
        }
    }
}

void TstTexLayout::randomAndTruncatedInputNeverCrash()
{
    const QStringList formulas = corpus();
    // One small image serves every painting; the lambda opens and closes a painter on it for each
    // formula that typesets.
    QImage image(64, 32, QImage::Format_ARGB32_Premultiplied);
    auto exercise = [&](const QString& source) {
        FormulaStyle style;
        style.pixelSize = 12;
        // At 12 px, a formula that typesets must have a finite width and paint without crashing,
        // and one that fails must carry an error.
        const TypesetResult result = typeset(source, style);
        if (result.ok()) {
            QVERIFY(std::isfinite(result.formula->width()));
            QPainter painter(&image);
            result.formula->paint(painter, QPointF(2, 20));
        } else {
            QVERIFY(result.error.has_value());
        }
    };
    // Each corpus formula is also cut to prefixes of length 1, 4, 7 and so on, below its full
    // length, which leaves unbalanced braces and partial commands.
    for (const QString& source : formulas) {
        for (int cut = 1; cut < source.size(); cut += 3)
            exercise(source.left(cut));
    }
    const QStringList tokens = {
        "x", "1", "+", "=", "^", "_", "{", "}", "\\frac", "\\sqrt", "[", "]", "\\left(", "\\right)", "\\middle|",
        "\\sum", "\\int", "\\lim", "\\hat", "\\overrightarrow", "\\text{a }", "\\\\", "&", "\\begin{pmatrix}",
        "\\end{pmatrix}", "\\begin{cases}", "\\end{cases}", "\\color{red}", "\\displaystyle", "\\,", "\\!",
        "\\overbrace", "\\underbrace", "\\boxed", "\\cancel", "\\phantom", "\\big(", "\\not", "'", "\\binom",
        "\\overset", "\\mathbb", "R", "\\alpha", "\\cdot", "-", "(", ")", "|", "\\{", "\\}",
    };
    // A fixed seed makes the 3000 random sources the same on every run, so a failure can be
    // reproduced.
    QRandomGenerator random(4242);
    for (int i = 0; i < 3000; ++i) {
        QString source;
        // bounded(1, 24) excludes its upper bound, giving 1 to 23 tokens, each drawn from the
        // list.
        const int length = random.bounded(1, 24);
        for (int k = 0; k < length; ++k)
            source += tokens[random.bounded(int(tokens.size()))];
        exercise(source);
    }
    // Deep nesting stays bounded.
    exercise(QString("x^{").repeated(200) + QString("}").repeated(200));
    // After the 200 nested superscripts just above, 60 nested radicals and 60 nested fractions,
    // all closed, must typeset or fail cleanly.
    exercise(QString("\\sqrt{").repeated(60) + "x" + QString("}").repeated(60));
    exercise(QString("\\frac{1}{").repeated(60) + "x" + QString("}").repeated(60));
}

int main(int argc, char** argv)
{
    // A QGuiApplication must exist before anything paints text with fonts on a QImage; qExec then
    // runs the slots with the command-line arguments.
    QGuiApplication app(argc, argv);
    TstTexLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tex_layout.moc"
