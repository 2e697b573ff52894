// The icon set: every listed icon is compiled in, read and drawn in the colour
// asked for, at the device pixel ratio asked for; and the icon button's colour
// follows its state; a tinted badge holds its icon at the share of its width
// asked for, in its colour or a tone of the theme.
#include "widgets/theme/app_theme.h"
#include "widgets/theme/colors.h"
#include "widgets/icon_button.h"
#include "widgets/icons.h"
#include "widgets/tinted_icon.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>

#include <utility>

namespace {

struct Coverage {
    int drawn = 0;         // pixels with any coverage
    int wrongColour = 0;   // drawn pixels whose colour is not the one asked for
    int maxAlpha = 0;
};

Coverage coverageOf(const QImage& picture, const QColor& colour)
{
    Coverage coverage;
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            ++coverage.drawn;
            coverage.maxAlpha = qMax(coverage.maxAlpha, qAlpha(pixel));
            // Compared premultiplied, so that faint edge pixels count as exactly as solid ones.
            const auto off = [&pixel](int premultiplied, int channel) {
                return qAbs(premultiplied - qRound(channel * qAlpha(pixel) / 255.0)) > 2;
            };
            if (off(qRed(pixel), colour.red()) || off(qGreen(pixel), colour.green()) || off(qBlue(pixel), colour.blue()))
                ++coverage.wrongColour;
        }
    }
    return coverage;
}

} // namespace

class TestIcons : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onlyTheListedIconsAreCompiledIn()
    {
        QStringList listed;
        for (AppIcon icon : Icons::all()) {
            QVERIFY2(QFile::exists(Icons::resourcePath(icon)), qPrintable(Icons::resourcePath(icon)));
            listed.append(QFileInfo(Icons::resourcePath(icon)).fileName());
        }
        QStringList compiled = QDir(QStringLiteral(":/icons")).entryList(QDir::Files);
        listed.sort();
        compiled.sort();
        QCOMPARE(compiled, listed);
    }

    void everyIconIsDrawnInTheColourAskedFor_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("indigo") << AppColors::primary << 1.0;
        QTest::newRow("red accent, twice the pixels") << AppColors::error << 2.0;
        QTest::newRow("white at 60 %") << withOpacity(AppColors::white, 0.6) << 1.5;
    }

    void everyIconIsDrawnInTheColourAskedFor()
    {
        QFETCH(QColor, colour);
        QFETCH(qreal, ratio);
        for (AppIcon icon : Icons::all()) {
            const QString name = Icons::resourcePath(icon);
            const QPixmap picture = Icons::pixmap(icon, 24, colour, ratio);
            QVERIFY2(!picture.isNull(), qPrintable(name));
            QCOMPARE(picture.devicePixelRatio(), ratio);
            QCOMPARE(picture.size(), QSize(qRound(24 * ratio), qRound(24 * ratio)));
            const Coverage coverage = coverageOf(picture.toImage(), colour);
            const int area = picture.width() * picture.height();
            // A shape, not an empty or a filled square.
            QVERIFY2(coverage.drawn > area / 20 && coverage.drawn < area * 9 / 10, qPrintable(name));
            QVERIFY2(coverage.wrongColour == 0, qPrintable(name));
            QVERIFY2(qAbs(coverage.maxAlpha - colour.alpha()) <= 1, qPrintable(name));
        }
    }

    // Painted into a box, the icon fills the square centred in it and nothing
    // else, sharp at the device's pixel ratio and the painter's scale.
    void paintFillsTheCentredSquareAtTheDeviceResolution()
    {
        QImage canvas(QSize(120, 80) * 2, QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(2);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        painter.scale(2, 2);   // 1 logical unit is 4 device pixels
        Icons::paint(painter, AppIcon::lock, QRectF(5, 0, 20, 10), AppColors::primary);
        painter.end();

        // The 10-unit square centred in the box: device pixels 40 to 80 across, 0 to 40 down.
        const QRect square(40, 0, 40, 40);
        int inside = 0;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                if (qAlpha(canvas.pixel(x, y)) == 0)
                    continue;
                QVERIFY2(square.contains(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                ++inside;
            }
        }
        QVERIFY(inside > 100);
        // Drawn from a picture of the square's own device size: fully opaque inside the shape.
        QCOMPARE(coverageOf(canvas.copy(square), AppColors::primary).maxAlpha, 255);
    }

    // The icon covers the centred square of its share of the badge (11/20
    // unless told otherwise), in whole pixels, and grows with the share; the
    // tinted disc around it is faint.
    void aTintedBadgeHoldsItsIconAtItsShare()
    {
        const auto iconIn = [](TintedIcon::Tint tint, qreal share) {
            TintedIcon badge(AppIcon::lock, AppColors::primary, 80, TintedIcon::Shape::circle, tint);
            if (share > 0)
                badge.setIconShare(share);
            QImage canvas(80, 80, QImage::Format_ARGB32_Premultiplied);
            canvas.fill(Qt::transparent);
            badge.render(&canvas, {}, {}, QWidget::DrawChildren);
            QRect icon;
            for (int y = 0; y < canvas.height(); ++y) {
                for (int x = 0; x < canvas.width(); ++x) {
                    if (qAlpha(canvas.pixel(x, y)) > 128)
                        icon |= QRect(x, y, 1, 1);
                }
            }
            const int disc = qAlpha(canvas.pixel(3, 40));
            return std::pair(icon, disc);
        };
        const auto [usual, usualDisc] = iconIn(TintedIcon::Tint::light, -1);
        const auto [half, halfDisc] = iconIn(TintedIcon::Tint::light, 0.5);
        const auto [strongHalf, strongDisc] = iconIn(TintedIcon::Tint::strong, 0.5);
        QVERIFY(QRect(18, 18, 44, 44).contains(usual));
        QVERIFY(QRect(20, 20, 40, 40).contains(half));
        QVERIFY(QRect(20, 20, 40, 40).contains(strongHalf));
        // The same icon at 40 pixels rather than 44: a tenth smaller, give or take a pixel.
        QVERIFY2(qAbs(half.height() * 44 - usual.height() * 40) <= 44,
                 qPrintable(QStringLiteral("%1 against %2").arg(half.height()).arg(usual.height())));
        QVERIFY(half.height() < usual.height());
        for (const int disc : {usualDisc, halfDisc, strongDisc})
            QVERIFY(disc > 0 && disc < 128);
    }

    // A badge whose icon takes a tone of the theme (the administration's:
    // indigo, lighter on the dark theme) reads it from the theme in effect
    // when it paints, over the deep tint of its own colour.
    void aBadgeIconInAToneFollowsTheTheme_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("icon");
        QTest::newRow("light: indigo") << false << AppColors::primary;
        QTest::newRow("dark: light indigo") << true << AppColors::secondary;
    }

    void aBadgeIconInAToneFollowsTheTheme()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, icon);
        TintedIcon badge(AppIcon::adminPanel, AppColors::primary, 44, TintedIcon::Shape::circle, TintedIcon::Tint::deep);
        badge.setIconShare(0.5);
        badge.setIconTone(TextTone::primary);
        AppTheme::applyToApplication(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        QImage canvas(44, 44, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        badge.render(&canvas, {}, {}, QWidget::DrawChildren);
        AppTheme::applyToApplication(AppTheme::lightTheme());
        // Over the translucent disc only the icon's solid pixels are opaque,
        // all within the middle half.
        int solid = 0;
        for (int y = 0; y < 44; ++y) {
            for (int x = 0; x < 44; ++x) {
                const QRgb pixel = canvas.pixel(x, y);
                if (qAlpha(pixel) < 255)
                    continue;
                ++solid;
                QVERIFY(QRect(11, 11, 22, 22).contains(x, y));
                QCOMPARE(QColor(pixel), icon);
            }
        }
        QVERIFY(solid > 20);
        QVERIFY(qAbs(qAlpha(canvas.pixel(3, 22)) - qRound(0.2 * 255)) <= 1);
    }

    void iconButtonColourFollowsItsState()
    {
        AppTheme::applyToApplication(AppTheme::darkTheme());
        IconButton regular(AppIcon::eye);
        IconButton tool(AppIcon::pencil, IconButton::toolbar);
        QCOMPARE(regular.iconColor(), withOpacity(AppColors::white, 0x99 / 255.0));   // text at 60 %
        QCOMPARE(tool.iconColor(), AppColors::white);                                // text
        QCOMPARE(tool.size(), QSize(34, 34));

        tool.setIconColor(AppColors::danger);
        QCOMPARE(tool.iconColor(), AppColors::danger);
        tool.setSelected(true);
        QCOMPARE(tool.iconColor(), AppColors::primary);
        tool.setEnabled(false);
        QCOMPARE(tool.iconColor(), withOpacity(AppColors::neutral, 0.3));
        tool.setEnabled(true);
        tool.setSelected(false);
        tool.setIconColor(std::nullopt);
        AppTheme::applyToApplication(AppTheme::lightTheme());
        QCOMPARE(tool.iconColor(), AppColors::slate900);
    }
};

QTEST_MAIN(TestIcons)
#include "tst_icons.moc"
