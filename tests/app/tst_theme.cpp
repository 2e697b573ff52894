/*
 * Checks the theme layer: the light and dark ThemeData, colours read through ThemeContextExtension
 * from the theme in effect at a widget, ThemeProvider's messages to the host window, the fonts
 * AppFonts hands out, and buttons styled by Look. Several tests change the application-wide theme
 * through AppTheme::applyToApplication, so those that paint or read colours set the theme they
 * need first. Painting checks grab a widget into an image and compare single pixel colours.
 * Data-driven tests pair a _data slot that fills rows with the test slot that fetches them by
 * column name.
 */
#include "core/app_scope.h"
#include "platform/environment.h"
#include "widgets/dropdown_field.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/theme_context_extension.h"
#include "platform/host_window_channel.h"
#include "providers/theme_provider.h"
#include "support/test_app.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

// QtTest runs the private slots below in the order they are declared.
class ThemeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void themesPaintWithTheirOwnBackground()
    {
        // Each theme's palette, the one widgets paint with, carries the
        // theme's brightness and its page background.
        for (const bool dark : {false, true}) {
            const ThemeData theme = dark ? AppTheme::darkTheme() : AppTheme::lightTheme();
            QCOMPARE(theme.isDark(), dark);
            // The palette's Window role must equal scaffoldBackground, so a widget that fills its
            // background paints the theme's page colour.
            QCOMPARE(theme.palette().color(QPalette::Window), theme.scaffoldBackground);
        }
    }

    void colourGettersFollowTheThemeInEffectAtTheWidget()
    {
        // The application is light, and the dark theme is applied only to darkPanel, so the line
        // edit inside it sees dark while the page around it stays light.
        AppTheme::applyToApplication(AppTheme::lightTheme());
        QWidget page;
        auto* darkPanel = new QWidget(&page);
        auto* insideDarkPanel = new QLineEdit(darkPanel);
        AppTheme::applyTo(darkPanel, AppTheme::darkTheme());

        // Built on page, it reads the application's light theme, since nothing nearer overrides
        // it.
        const ThemeContextExtension light(&page);
        QVERIFY(!light.isDark());
        QCOMPARE(light.textColor().rgba(), 0xFF0F172Au);
        QCOMPARE(light.textColor54().rgba(), 0xFF94A3B8u);
        // Colours are compared as exact values, so any change to the theme's constants shows here.
        QCOMPARE(light.glassBg(), QColor(0, 0, 0, 8));

        const ThemeContextExtension dark(insideDarkPanel);
        QVERIFY(dark.isDark());
        QCOMPARE(dark.textColor54().rgba(), 0x8AFFFFFFu);
        QCOMPARE(dark.textColor70().rgba(), 0xB3FFFFFFu);
        QCOMPARE(dark.glassBorder(), QColor(255, 255, 255, 26));
    }

    void providerTellsTheHostWindowOnCreationAndEveryToggle()
    {
        TestEnvironment environment;
        // The spy is attached before the provider exists, so the message sent on construction is
        // caught.
        QSignalSpy messages(&Environment::instance().hostWindow(), &HostWindowChannel::methodInvoked);
        ThemeProvider provider;
        QCOMPARE(messages.size(), 1);
        // Each recorded signal holds its arguments: index 0 is the method name and index 1 the
        // argument map.
        QCOMPARE(messages[0][0].toString(), QStringLiteral("updateTheme"));
        QCOMPARE(messages[0][1].toMap(), (QVariantMap{{QStringLiteral("isDark"), false}}));

        QSignalSpy notifications(&provider, &ChangeNotifier::changed);
        // Toggling to dark twice still notifies each time: two change signals, and two more host
        // messages for three in all.
        provider.toggleTheme(true);
        provider.toggleTheme(true);
        QCOMPARE(notifications.size(), 2);
        QCOMPARE(messages.size(), 3);
        QCOMPARE(messages[2][1].toMap(), (QVariantMap{{QStringLiteral("isDark"), true}}));
        QVERIFY(provider.isDarkMode());
    }

    void typefacesComeFromTheProgram_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("weight");
        // Fonts are loaded before the rows are built, since each row makes its QFont right away.
        AppFonts::load();
        QTest::newRow("Outfit") << AppFonts::outfit(14) << QStringLiteral("Outfit") << int(QFont::Normal);
        // In these rows a weight with a face of its own comes back as that face's family at Normal
        // weight, while Bold stays a weight on the base family.
        QTest::newRow("Outfit medium") << AppFonts::outfit(14, QFont::Medium) << QStringLiteral("Outfit Medium")
                                       << int(QFont::Normal);
        QTest::newRow("Outfit bold") << AppFonts::outfit(14, QFont::Bold) << QStringLiteral("Outfit") << int(QFont::Bold);
        QTest::newRow("Space Grotesk semibold") << AppFonts::spaceGrotesk(16, QFont::DemiBold)
                                                << QStringLiteral("Space Grotesk SemiBold") << int(QFont::Normal);
        QTest::newRow("Space Grotesk bold") << AppFonts::spaceGrotesk(32, QFont::Bold)
                                            << QStringLiteral("Space Grotesk") << int(QFont::Bold);
        // Black is not among the weights: the nearest one stands in.
        QTest::newRow("Outfit black") << AppFonts::outfit(14, QFont::Black) << QStringLiteral("Outfit ExtraBold")
                                      << int(QFont::Normal);
        // The text roles and tokens resolve to the faces of their weights.
        QTest::newRow("display role") << AppFonts::font(TextRole::display) << QStringLiteral("Space Grotesk")
                                      << int(QFont::Bold);
        QTest::newRow("label role") << AppFonts::font(TextRole::label) << QStringLiteral("Outfit SemiBold")
                                    << int(QFont::Normal);
        QTest::newRow("body role") << AppFonts::font(TextRole::body) << QStringLiteral("Outfit") << int(QFont::Normal);
        QTest::newRow("secondary action token") << AppFonts::font(FontTokens::secondaryAction)
                                                << QStringLiteral("Space Grotesk SemiBold") << int(QFont::Normal);
    }

    void typefacesComeFromTheProgram()
    {
        // The faces compiled into the program are the ones drawn, not a
        // system font standing in for them.
        QFETCH(QFont, font);
        QFETCH(QString, family);
        QFETCH(int, weight);
        QCOMPARE(font.family(), family);
        // QFontInfo describes the font actually matched, so a substituted system face would show
        // as another family or as exactMatch false.
        const QFontInfo drawn(font);
        QCOMPARE(drawn.family(), family);
        QVERIFY(drawn.exactMatch());
        // Only whether the drawn face is bold is compared, not the exact weight number.
        QCOMPARE(drawn.weight() >= QFont::Bold, weight >= QFont::Bold);
    }

    void rolesAndTokensKeepTheirSizes()
    {
        // Fonts are kept once made: asking again gives the same font, at the role's size.
        AppFonts::load();
        for (const TextRole role : {TextRole::display, TextRole::title, TextRole::heading, TextRole::body,
                                    TextRole::bodyLarge, TextRole::label, TextRole::caption, TextRole::button,
                                    TextRole::mono}) {
            const QFont font = AppFonts::font(role);
            QCOMPARE(font.pixelSize(), fontStyleOf(role).pixelSize);
            // QFont equality compares attributes, so a second call must give the same family, size
            // and weight.
            QCOMPARE(AppFonts::font(role), font);
        }
        // Kept by face, size and weight: one size in two weights is two fonts.
        QVERIFY(AppFonts::font(FontTokens::detail) != AppFonts::font(FontTokens::detailMedium));
    }

    void buttonsTakeTheLookOfTheirVariant_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("accent");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QColor>("fill");
        const QColor lightPage = AppTheme::lightTheme().scaffoldBackground;
        const QColor darkPage = AppTheme::darkTheme().scaffoldBackground;
        // Blends top onto bottom by top's alpha, giving the opaque colour a translucent fill shows
        // on the page. At alpha 0.6 each channel is 0.6 times top plus 0.4 times bottom.
        const auto over = [](QColor top, const QColor& bottom) {
            const qreal a = top.alphaF();
            return QColor::fromRgbF(top.redF() * a + bottom.redF() * (1 - a), top.greenF() * a + bottom.greenF() * (1 - a),
                                    top.blueF() * a + bottom.blueF() * (1 - a));
        };
        using V = ButtonVariant;
        QTest::newRow("filled") << false << int(V::filled) << int(Accent::primary) << true << AppColors::primary;
        QTest::newRow("filled, dark theme") << true << int(V::filled) << int(Accent::primary) << true << AppColors::primary;
        QTest::newRow("filled in green") << false << int(V::filled) << int(Accent::success) << true << AppColors::success;
        QTest::newRow("filled in red accent, dark theme") << true << int(V::filled) << int(Accent::error) << true << AppColors::error;
        QTest::newRow("filled, disabled") << false << int(V::filled) << int(Accent::primary) << false
                                          << over(withOpacity(AppColors::primary, 0.6), lightPage);
        // A disabled neutral filled button draws darkGrey, not a faded accent.
        QTest::newRow("not yet") << false << int(V::filled) << int(Accent::neutral) << false << AppColors::darkGrey;
        QTest::newRow("tonal") << true << int(V::tonal) << int(Accent::primary) << true
                               << over(withOpacity(AppColors::primary, 0.1), darkPage);
        // Outlined and text buttons have no fill of their own, so the sampled pixel is the page
        // behind them.
        QTest::newRow("outlined") << false << int(V::outlined) << int(Accent::primary) << true << lightPage;
        QTest::newRow("text") << true << int(V::text) << int(Accent::danger) << true << darkPage;
    }

    void buttonsTakeTheLookOfTheirVariant()
    {
        // The theme's one rule per variant and accent fills the button; no
        // button carries a style sheet of its own.
        QFETCH(bool, dark);
        QFETCH(int, variant);
        QFETCH(int, accent);
        QFETCH(bool, enabled);
        QFETCH(QColor, fill);
        AppTheme::applyToApplication(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
        QWidget page;
        // Filling the page's background paints the theme's Window colour, which shows through
        // variants without a fill.
        page.setAutoFillBackground(true);
        page.resize(240, 80);
        auto* button = new QPushButton(QString(), &page);
        Look::setButton(button, ButtonVariant(variant), ButtonShape::form, Accent(accent));
        button->setEnabled(enabled);
        button->setGeometry(20, 20, 200, 40);
        QVERIFY(button->styleSheet().isEmpty());
        // Inside the frame and clear of the corners.
        const QColor drawn = page.grab().toImage().pixelColor(120, 24);
        // Each channel may differ by one to absorb rounding in the blend.
        QVERIFY2(qAbs(drawn.red() - fill.red()) <= 1 && qAbs(drawn.green() - fill.green()) <= 1
                     && qAbs(drawn.blue() - fill.blue()) <= 1,
                 qPrintable(drawn.name() + QStringLiteral(" drawn, ") + fill.name() + QStringLiteral(" expected")));
    }

    void aLookChangedOnAShownButtonTakesEffect()
    {
        // The exam's submit button turns from grey to green once allowed.
        AppTheme::applyToApplication(AppTheme::lightTheme());
        QWidget page;
        page.resize(240, 80);
        auto* button = new QPushButton(QStringLiteral("Submit"), &page);
        button->setGeometry(20, 20, 200, 40);
        Look::setButton(button, ButtonVariant::filled, ButtonShape::examSubmit, Accent::neutral);
        // The page is shown and exposed first, so the second setButton acts on a visible button.
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(page.grab().toImage().pixelColor(120, 24), AppColors::darkGrey);
        // Only the accent changes, on the same shown button, and the next grab must already show
        // the new fill.
        Look::setButton(button, ButtonVariant::filled, ButtonShape::examSubmit, Accent::emerald);
        QCOMPARE(page.grab().toImage().pixelColor(120, 24), AppColors::emerald);
    }

    // A drop-down list opens tall enough for its entries: none cut, no scroll bar while they fit.
    void dropDownListsShowEveryEntryThatFits()
    {
        AppTheme::applyToApplication(AppTheme::lightTheme());
        QWidget page;
        page.resize(400, 600);
        auto* combo = new DropdownField(QStringLiteral("Grade"), &page);
        combo->setGeometry(20, 20, 300, 48);
        // Six entries, so the last one has row index 5.
        for (int i = 1; i <= 6; ++i)
            combo->addItem(QStringLiteral("Grade %1").arg(i));
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        // A vertical scroll bar maximum of 0 means every row fits with nothing to scroll.
        QTRY_COMPARE(list->verticalScrollBar()->maximum(), 0);
        // The last row's rectangle must end within the viewport, so it is not cut off.
        const QRect last = list->visualRect(combo->model()->index(5, 0));
        QVERIFY2(last.bottom() <= list->viewport()->rect().bottom(),
                 qPrintable(QDebug::toString(last) + QStringLiteral(" in ") + QDebug::toString(list->viewport()->rect())));
        // No scroll arrow shows: the popup's scrollers stay hidden.
        for (QWidget* part : list->parentWidget()->findChildren<QWidget*>()) {
            // Scroller widgets are matched by class name among the popup's children.
            if (QByteArray(part->metaObject()->className()).contains("Scroller"))
                QVERIFY2(!part->isVisible(), part->metaObject()->className());
        }
        // The popup is closed before page goes out of scope.
        combo->hidePopup();
    }

    void applicationSwitchesThemeAndKeepsWhatItShows()
    {
        TestApp app(TestApp::Backend::unreachable);
        QVERIFY(app.openWindow());
        QWidget& window = app.window();
        // The application-wide palette is read directly, since the toggle restyles the whole
        // application.
        QCOMPARE(QApplication::palette().color(QPalette::Window).rgba(), 0xFFF1F5F9u);

        auto* probe = new QLineEdit(&window);
        probe->setText(QStringLiteral("typed"));

        // The provider is looked up through AppScope from the window, the same one the application
        // uses.
        AppScope::read<ThemeProvider>(&window).toggleTheme(true);
        QCOMPARE(QApplication::palette().color(QPalette::Window).rgba(), 0xFF0F172Au);
        QVERIFY(ThemeContextExtension(probe).isDark());
        // The text typed into probe survives both switches, so widgets are restyled in place
        // rather than rebuilt.
        QCOMPARE(probe->text(), QStringLiteral("typed"));

        AppScope::read<ThemeProvider>(&window).toggleTheme(false);
        QVERIFY(!ThemeContextExtension(probe).isDark());
    }
};

// QTEST_MAIN creates the application and runs each private slot; the .moc include supplies
// meta-object code for the class declared in this .cpp file.
QTEST_MAIN(ThemeTest)
#include "tst_theme.moc"
