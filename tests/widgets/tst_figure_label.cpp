#include "widgets/figure_label.h"

#include <QJsonArray>
#include <QTest>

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

void TestFigureLabel::sizeFollowsBoxWidth_data()
{
    QTest::addColumn<QJsonObject>("label");
    QTest::addColumn<qreal>("width");
    QTest::addColumn<qreal>("size");
    const QJsonObject fourteen{{"fontSize", 14}};
    QTest::newRow("14 at 240") << fourteen << 240.0 << 8.4;
    QTest::newRow("14 at 400") << fourteen << 400.0 << 14.0;
    QTest::newRow("32 at 800") << QJsonObject{{"fontSize", 32}} << 800.0 << 64.0;
    QTest::newRow("missing at 240") << QJsonObject{} << 240.0 << 8.4;
    QTest::newRow("as text") << QJsonObject{{"fontSize", "20"}} << 400.0 << 20.0;
    QTest::newRow("not a number") << QJsonObject{{"fontSize", "big"}} << 400.0 << 14.0;
}

void TestFigureLabel::sizeFollowsBoxWidth()
{
    QFETCH(QJsonObject, label);
    QFETCH(qreal, width);
    QFETCH(qreal, size);
    QVERIFY(qFuzzyCompare(FigureLabel::fontSizeAt(label, width), size));
    QVERIFY(qFuzzyCompare(*FigureLabel::styleAt(label, width, "#000000").fontSize, size));
}

void TestFigureLabel::placementAtTheBoxEdges_data()
{
    QTest::addColumn<QJsonObject>("label");
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<QRectF>("rect");   // of a label 60 x 20
    QTest::newRow("top-left, left") << QJsonObject{{"x", 0}, {"y", 0}, {"alignment", "left"}} << QSizeF(240, 180)
                                    << QRectF(0, -10, 60, 20);
    QTest::newRow("right edge, right") << QJsonObject{{"x", 100}, {"y", 50}, {"alignment", "right"}} << QSizeF(240, 180)
                                       << QRectF(180, 80, 60, 20);
    QTest::newRow("right edge, center") << QJsonObject{{"x", 100}, {"y", 50}, {"alignment", "center"}} << QSizeF(240, 180)
                                        << QRectF(210, 80, 60, 20);
    QTest::newRow("bottom edge, missing alignment") << QJsonObject{{"x", 50}, {"y", 100}} << QSizeF(400, 300)
                                                    << QRectF(170, 290, 60, 20);
    QTest::newRow("missing x and y") << QJsonObject{{"alignment", "left"}} << QSizeF(400, 300) << QRectF(0, -10, 60, 20);
    QTest::newRow("one decimal") << QJsonObject{{"x", 37.5}, {"y", 12.5}, {"alignment", "left"}} << QSizeF(400, 300)
                                 << QRectF(150, 27.5, 60, 20);
}

void TestFigureLabel::placementAtTheBoxEdges()
{
    QFETCH(QJsonObject, label);
    QFETCH(QSizeF, box);
    QFETCH(QRectF, rect);
    const QPointF anchor = FigureLabel::anchorIn(label, box);
    QCOMPARE(FigureLabel::placedRect(anchor, {60, 20}, label.value("alignment").toString()), rect);
}

void TestFigureLabel::visibility_data()
{
    QTest::addColumn<QJsonObject>("label");
    QTest::addColumn<bool>("visible");
    QTest::newRow("true") << QJsonObject{{"isVisible", true}} << true;
    QTest::newRow("false") << QJsonObject{{"isVisible", false}} << false;
    QTest::newRow("missing") << QJsonObject{} << true;
    QTest::newRow("null") << QJsonObject{{"isVisible", QJsonValue::Null}} << true;
    QTest::newRow("text false") << QJsonObject{{"isVisible", "false"}} << false;
}

void TestFigureLabel::visibility()
{
    QFETCH(QJsonObject, label);
    QFETCH(bool, visible);
    QCOMPARE(FigureLabel::isVisible(label), visible);
}

void TestFigureLabel::styleAndMissingValues()
{
    const QJsonObject bare{{"text", "$x$"}};
    QCOMPARE(FigureLabel::styleAt(bare, 400, "#000000").color->rgba(), 0xFF000000u);
    QCOMPARE(FigureLabel::styleAt(bare, 400, "#FFFFFF").color->rgba(), 0xFFFFFFFFu);
    QCOMPARE(*FigureLabel::styleAt(bare, 400, "#000000").weight, 400);
    QCOMPARE(*FigureLabel::styleAt(QJsonObject{{"fontWeight", "bold"}}, 400, "#000000").weight, 700);
    QCOMPARE(*FigureLabel::styleAt(QJsonObject{{"fontWeight", "Bold"}}, 400, "#000000").weight, 400);
    QCOMPARE(FigureLabel::styleAt(QJsonObject{{"color", "#10B981"}}, 400, "#FFFFFF").color->rgba(), 0xFF10B981u);
    QCOMPARE(FigureLabel::text(QJsonObject{}), QString());
}

void TestFigureLabel::newLabelHasExactlyTheKeys()
{
    const QJsonObject label = FigureLabel::newLabel(33.2, 50.0, 1700000000123);
    QCOMPARE(label, (QJsonObject{{"id", "lbl_1700000000123"}, {"text", "Label Text"}, {"x", 33.2}, {"y", 50.0},
                                 {"color", "#FFFFFF"}, {"fontSize", 14}, {"fontWeight", "normal"},
                                 {"alignment", "center"}, {"isVisible", true}}));
}

QTEST_MAIN(TestFigureLabel)
#include "tst_figure_label.moc"
