// The shared number badge and chip: a badge holds its text at its share of
// its size in whole pixels (11/26 of 26 pixels is 11, not 10) or in a font of
// its own, on a disc or a rounded square; the filled chip measures its text as
// a label does and draws it in a tone of the theme in effect.
#include "widgets/info_chip.h"
#include "widgets/number_badge.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/colors.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

QImage pictureOf(QWidget& widget)
{
    QImage canvas(widget.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    widget.render(&canvas, {}, {}, QWidget::DrawChildren);
    return canvas;
}

} // namespace

class TestBadges : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { AppFonts::load(); }

    void aBadgeHoldsItsTextAtItsShare_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<qreal>("share");   // 0: the badge's own
        QTest::addColumn<int>("pixels");
        QTest::newRow("half of 28") << 28 << 0.0 << 14;
        QTest::newRow("half of 26") << 26 << 0.0 << 13;
        QTest::newRow("11/26 of 26 lands on 11") << 26 << 11.0 / 26 << 11;
        QTest::newRow("11/26 of 24 rounds down") << 24 << 11.0 / 26 << 10;
        QTest::newRow("never below 9") << 12 << 0.0 << 9;
    }

    void aBadgeHoldsItsTextAtItsShare()
    {
        QFETCH(int, size);
        QFETCH(qreal, share);
        QFETCH(int, pixels);
        NumberBadge badge(QStringLiteral("7"), AppColors::primary, size);
        if (share > 0)
            badge.setTextShare(share);
        QCOMPARE(badge.size(), QSize(size, size));
        QCOMPARE(badge.textFont().pixelSize(), pixels);
        QCOMPARE(badge.textFont().weight(), QFont::Bold);

        badge.setTextFont(FontTokens::badgeText);
        QCOMPARE(badge.textFont().pixelSize(), FontTokens::badgeText.pixelSize);
    }

    // The question's number sits in a rounded square: a point near a corner
    // that a disc leaves bare is filled; the text is white over the fill.
    void aBadgeIsADiscOrARoundedSquare()
    {
        NumberBadge disc(3, AppColors::primary, 36);
        NumberBadge square(3, AppColors::primary, 36);
        square.setShape(NumberBadge::Shape::roundedSquare);
        QCOMPARE(square.text(), QStringLiteral("3"));
        const QImage round = pictureOf(disc);
        const QImage rounded = pictureOf(square);
        QCOMPARE(qAlpha(round.pixel(6, 1)), 0);
        QCOMPARE(qAlpha(rounded.pixel(6, 1)), 255);
        QCOMPARE(round.pixel(18, 4), AppColors::primary.rgba());
        int white = 0;
        for (int y = 0; y < 36; ++y) {
            for (int x = 0; x < 36; ++x)
                white += rounded.pixel(x, y) == AppColors::onAccent.rgba();
        }
        QVERIFY(white > 5);

        square.setNumber(12);
        QCOMPARE(square.text(), QStringLiteral("12"));
    }

    // The AI's type of a variation: as large as a label of the same text and
    // padding, so the card keeps its layout, the tab and scripts included.
    void aFilledChipMeasuresItsTextAsALabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("latin") << QStringLiteral("MCQ");
        QTest::newRow("with spaces") << QStringLiteral("Fill in the blanks");
        QTest::newRow("a tab") << QStringLiteral("TRUE\tFALSE");
        QTest::newRow("cyrillic") << QStringLiteral("Выбор ответа");
    }

    void aFilledChipMeasuresItsTextAsALabel()
    {
        QFETCH(QString, text);
        const InfoChip chip(text, AppColors::primary, TextTone::primary, FontTokens::tinyLabel);
        QLabel label(text);
        label.setFont(AppFonts::font(FontTokens::tinyLabel));
        label.setContentsMargins(10, 3, 10, 3);
        QCOMPARE(chip.style(), InfoChip::Style::filled);
        QCOMPARE(chip.sizeHint(), label.sizeHint());
        QVERIFY(InfoChip(QString(), AppColors::primary, TextTone::primary, FontTokens::tinyLabel).isHidden());
    }

    void aFilledChipDrawsItsTextInAToneOfTheTheme_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("text");
        QTest::newRow("light: indigo") << false << AppColors::primary;
        QTest::newRow("dark: light indigo") << true << AppColors::secondary;
    }

    void aFilledChipDrawsItsTextInAToneOfTheTheme()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, text);
        AppTheme::applyToApplication(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        InfoChip chip(QStringLiteral("MATCHING"), AppColors::primary, TextTone::primary, FontTokens::tinyLabel);
        chip.resize(chip.sizeHint());
        const QImage picture = pictureOf(chip);
        AppTheme::applyToApplication(AppTheme::lightTheme());
        // The fill is translucent: only the text's solid pixels are opaque.
        int solid = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                if (qAlpha(pixel) < 255)
                    continue;
                ++solid;
                QCOMPARE(QColor(pixel), text);
            }
        }
        QVERIFY(solid > 10);
        QVERIFY(qAbs(qAlpha(picture.pixel(2, picture.height() / 2)) - qRound(0.16 * 255)) <= 1);
    }
};

QTEST_MAIN(TestBadges)
#include "tst_badges.moc"
