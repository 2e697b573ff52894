/*
 * Checks how FigureLabel reads a label's JSON object and turns it into a colour, an alignment
 * shift, a font size, a placement, visibility and a style, and how it writes a new label back out.
 * Each table-driven slot pairs a _data table with a test that fetches one row and compares one
 * FigureLabel result. Labels come from JSON text parsed by Json::parseObject, so each row shows
 * what a missing, mistyped or odd value becomes. Placement combines two calls: anchorIn maps x and
 * y into a box, then placedRect shifts a 60 by 20 label by its alignment.
 */
#include "domain/records/figure_label.h"

#include <QTest>

namespace {

// A label from its JSON text.
FigureLabel label(const char* json) { return FigureLabel(Json::parseObject(json).value()); }

} // namespace

class TestFigureLabel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parseHexColor_data();
    void parseHexColor();
    void alignmentShift_data();
    void alignmentShift();
    void sizeFollowsBoxWidth_data();
    void sizeFollowsBoxWidth();
    void placementAtTheBoxEdges_data();
    void placementAtTheBoxEdges();
    void visibility_data();
    void visibility();
    void styleAndMissingValues();
    void newLabelHasExactlyTheKeys();
};

// Six hex digits get an opaque alpha added, while any other accepted length is taken as the number
// itself. So "#FFF" comes out fully transparent and "#1234567" keeps alpha 01. Every "#" is
// dropped wherever it stands, then only hex digits may remain: words, "0x", signs, blanks or
// nothing give opaque black. Ten digits keep their low 32 bits, while eighteen fall back to black.
void TestFigureLabel::parseHexColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("argb");
    QTest::newRow("six digits with #") << "#6366F1" << 0xFF6366F1u;
    QTest::newRow("six digits without #") << "6366F1" << 0xFF6366F1u;
    QTest::newRow("lower case") << "#6366f1" << 0xFF6366F1u;
    QTest::newRow("eight digits with #") << "#806366F1" << 0x806366F1u;
    QTest::newRow("eight digits without #") << "806366F1" << 0x806366F1u;
    QTest::newRow("several #") << "##FF#FFFF" << 0xFFFFFFFFu;
    QTest::newRow("three digits: transparent") << "#FFF" << 0x00000FFFu;
    QTest::newRow("seven digits") << "#1234567" << 0x01234567u;
    QTest::newRow("word") << "red" << 0xFF000000u;
    QTest::newRow("empty") << "" << 0xFF000000u;
    QTest::newRow("only #") << "#" << 0xFF000000u;
    QTest::newRow("prefix 0x") << "0x6366F1" << 0xFF000000u;
    QTest::newRow("sign") << "-6366F1" << 0xFF000000u;
    QTest::newRow("white space") << " 6366F1" << 0xFF000000u;
    QTest::newRow("ten digits keep the low bits") << "AB806366F1" << 0x806366F1u;
    QTest::newRow("far too long") << "#FFFFFFFFFFFFFFFFFF" << 0xFF000000u;
}

void TestFigureLabel::parseHexColor()
{
    QFETCH(QString, text);
    QFETCH(quint32, argb);
    QCOMPARE(FigureLabel::parseHexColor(text).rgba(), argb);
}

// The shift is a fraction of the label's width and height. Left keeps the anchor at the left edge
// and right moves back the whole width. Any other value centres, including a differently cased
// "Left", so the match is case-sensitive. Vertically the label is centred on its anchor in every
// row.
void TestFigureLabel::alignmentShift_data()
{
    QTest::addColumn<QString>("alignment");
    QTest::addColumn<QPointF>("shift");
    QTest::newRow("left") << "left" << QPointF(0, -0.5);
    QTest::newRow("right") << "right" << QPointF(-1, -0.5);
    QTest::newRow("center") << "center" << QPointF(-0.5, -0.5);
    QTest::newRow("capitalised acts as center") << "Left" << QPointF(-0.5, -0.5);
    QTest::newRow("other") << "top" << QPointF(-0.5, -0.5);
    QTest::newRow("empty") << "" << QPointF(-0.5, -0.5);
}

void TestFigureLabel::alignmentShift()
{
    QFETCH(QString, alignment);
    QFETCH(QPointF, shift);
    QCOMPARE(FigureLabel::getAlignmentOffset(alignment), shift);
}

// The size scales with the box width against 400: 14 at 240 gives 14 × 240 / 400 = 8.4, and 32 at
// 800 gives 64. A missing or non-numeric size counts as 14, but a number written as text is read.
void TestFigureLabel::sizeFollowsBoxWidth_data()
{
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("size");
    const QByteArray fourteen = R"({"fontSize":14})";
    QTest::newRow("14 at 240") << fourteen << 240.0 << 8.4;
    QTest::newRow("14 at 400") << fourteen << 400.0 << 14.0;
    QTest::newRow("32 at 800") << QByteArray(R"({"fontSize":32})") << 800.0 << 64.0;
    QTest::newRow("missing at 240") << QByteArray(R"({})") << 240.0 << 8.4;
    QTest::newRow("as text") << QByteArray(R"({"fontSize":"20"})") << 400.0 << 20.0;
    QTest::newRow("not a number") << QByteArray(R"({"fontSize":"big"})") << 400.0 << 14.0;
}

void TestFigureLabel::sizeFollowsBoxWidth()
{
    QFETCH(QByteArray, label);
    const FigureLabel read(Json::parseObject(label).value());
    QFETCH(qreal, width);
    QFETCH(qreal, size);
    // qFuzzyCompare is relative, which works only because no expected size is zero; styleAt must
    // report the same size as fontSizeAt.
    QVERIFY(qFuzzyCompare(read.fontSizeAt(width), size));
    QVERIFY(qFuzzyCompare(*read.styleAt(width, "#000000").fontSize, size));
}

// x and y are percentages of the box, and the anchor they give is then shifted by the alignment.
// For the right edge aligned right, the anchor (240, 90) minus all of 60 and half of 20 gives
// (180, 80). For one decimal, 37.5 % of 400 is 150 and 12.5 % of 300 is 37.5, minus 10 gives 27.5.
void TestFigureLabel::placementAtTheBoxEdges_data()
{
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<QRectF>("rect");   // of a label 60 x 20
    QTest::newRow("top-left, left") << QByteArray(R"({"x":0,"y":0,"alignment":"left"})") << QSizeF(240, 180)
                                    << QRectF(0, -10, 60, 20);
    QTest::newRow("right edge, right") << QByteArray(R"({"x":100,"y":50,"alignment":"right"})") << QSizeF(240, 180)
                                       << QRectF(180, 80, 60, 20);
    QTest::newRow("right edge, center") << QByteArray(R"({"x":100,"y":50,"alignment":"center"})") << QSizeF(240, 180)
                                        << QRectF(210, 80, 60, 20);
    QTest::newRow("bottom edge, missing alignment") << QByteArray(R"({"x":50,"y":100})") << QSizeF(400, 300)
                                                    << QRectF(170, 290, 60, 20);
    QTest::newRow("missing x and y") << QByteArray(R"({"alignment":"left"})") << QSizeF(400, 300) << QRectF(0, -10, 60, 20);
    QTest::newRow("one decimal") << QByteArray(R"({"x":37.5,"y":12.5,"alignment":"left"})") << QSizeF(400, 300)
                                 << QRectF(150, 27.5, 60, 20);
}

void TestFigureLabel::placementAtTheBoxEdges()
{
    QFETCH(QByteArray, label);
    const FigureLabel read(Json::parseObject(label).value());
    QFETCH(QSizeF, box);
    QFETCH(QRectF, rect);
    const QPointF anchor = read.anchorIn(box);
    QCOMPARE(FigureLabel::placedRect(anchor, {60, 20}, read.alignment()), rect);
}

// A missing or null flag leaves the label visible, and the text "false" hides it just as the
// boolean does.
void TestFigureLabel::visibility_data()
{
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<bool>("visible");
    QTest::newRow("true") << QByteArray(R"({"isVisible":true})") << true;
    QTest::newRow("false") << QByteArray(R"({"isVisible":false})") << false;
    QTest::newRow("missing") << QByteArray(R"({})") << true;
    QTest::newRow("null") << QByteArray(R"({"isVisible":null})") << true;
    QTest::newRow("text false") << QByteArray(R"({"isVisible":"false"})") << false;
}

void TestFigureLabel::visibility()
{
    QFETCH(QByteArray, label);
    const FigureLabel read(Json::parseObject(label).value());
    QFETCH(bool, visible);
    QCOMPARE(read.isVisible(), visible);
}

// With no colour, the label takes the fallback passed to styleAt, and a set colour wins over that
// fallback. Weight is 400 unless the value is exactly "bold", which gives 700. A label with no
// text reads as an empty string.
void TestFigureLabel::styleAndMissingValues()
{
    const FigureLabel bare = label(R"({"text":"$x$"})");
    QCOMPARE(bare.styleAt(400, "#000000").color->rgba(), 0xFF000000u);
    QCOMPARE(bare.styleAt(400, "#FFFFFF").color->rgba(), 0xFFFFFFFFu);
    QCOMPARE(*bare.styleAt(400, "#000000").weight, 400);
    QCOMPARE(*label(R"({"fontWeight":"bold"})").styleAt(400, "#000000").weight, 700);
    QCOMPARE(*label(R"({"fontWeight":"Bold"})").styleAt(400, "#000000").weight, 400);
    QCOMPARE(label(R"({"color":"#10B981"})").styleAt(400, "#FFFFFF").color->rgba(), 0xFF10B981u);
    QCOMPARE(label("{}").labelText(), QString());
}

// The bytes are compared whole, so all of these must match: the key order, the id made of lbl_
// plus the stamp, and y written as 50.0.
void TestFigureLabel::newLabelHasExactlyTheKeys()
{
    QCOMPARE(FigureLabel::create(33.2, 50.0, 1700000000123).toJson(), (QByteArray(R"({"id":"lbl_1700000000123","text":"Label Text","x":33.2,"y":50.0,"color":"#FFFFFF","fontSize":14,"fontWeight":"normal","alignment":"center","isVisible":true})")));
}

QTEST_MAIN(TestFigureLabel)
#include "tst_figure_label.moc"
