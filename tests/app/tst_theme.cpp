#include "core/app_scope.h"
#include "platform/environment.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/theme_context_extension.h"
#include "platform/host_window_channel.h"
#include "providers/theme_provider.h"
#include "support/test_app.h"

#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

class ThemeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void themesHoldTheirColours_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QRgb>("background");
        QTest::addColumn<QRgb>("card");
        QTest::addColumn<QRgb>("onPrimary");
        QTest::addColumn<QRgb>("onSurface");
        QTest::addColumn<QRgb>("inputBorder");
        QTest::newRow("light") << false << 0xFFF1F5F9u << 0xFFFFFFFFu << 0xFFFFFFFFu << 0xFF000000u << 0x1A000000u;
        QTest::newRow("dark") << true << 0xFF0F172Au << 0xFF1E293Bu << 0xFF000000u << 0xFFFFFFFFu << 0x1AFFFFFFu;
    }

    void themesHoldTheirColours()
    {
        QFETCH(bool, dark);
        QFETCH(QRgb, background);
        QFETCH(QRgb, card);
        QFETCH(QRgb, onPrimary);
        QFETCH(QRgb, onSurface);
        QFETCH(QRgb, inputBorder);
        const ThemeData theme = dark ? AppTheme::darkTheme() : AppTheme::lightTheme();
        QCOMPARE(theme.isDark(), dark);
        QCOMPARE(theme.primary.rgba(), 0xFF6366F1u);
        QCOMPARE(theme.scaffoldBackground.rgba(), background);
        QCOMPARE(theme.card.rgba(), card);
        QCOMPARE(theme.colorScheme.onPrimary.rgba(), onPrimary);
        QCOMPARE(theme.colorScheme.onSurface.rgba(), onSurface);
        QCOMPARE(theme.colorScheme.error.rgba(), 0xFFFF5252u);
        QCOMPARE(theme.inputDecoration.border.rgba(), inputBorder);
        QCOMPARE(theme.inputDecoration.focusedBorder.rgba(), 0xFF818CF8u);
        QCOMPARE(theme.inputDecoration.borderRadius, 12);
        QCOMPARE(theme.palette().color(QPalette::Window).rgba(), background);
    }

    void colourGettersFollowTheThemeInEffectAtTheWidget()
    {
        AppTheme::applyToApplication(AppTheme::lightTheme());
        QWidget page;
        auto* darkPanel = new QWidget(&page);
        auto* insideDarkPanel = new QLineEdit(darkPanel);
        AppTheme::applyTo(darkPanel, AppTheme::darkTheme());

        const ThemeContextExtension light(&page);
        QVERIFY(!light.isDark());
        QCOMPARE(light.textColor().rgba(), 0xFF0F172Au);
        QCOMPARE(light.textColor54().rgba(), 0xFF94A3B8u);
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
        QSignalSpy messages(&Environment::instance().hostWindow(), &HostWindowChannel::methodInvoked);
        ThemeProvider provider;
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0][0].toString(), QStringLiteral("updateTheme"));
        QCOMPARE(messages[0][1].toMap(), (QVariantMap{{QStringLiteral("isDark"), false}}));

        QSignalSpy notifications(&provider, &ChangeNotifier::changed);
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
        AppFonts::load();
        QTest::newRow("Outfit") << AppFonts::outfit(14) << QStringLiteral("Outfit") << int(QFont::Normal);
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
    }

    void typefacesComeFromTheProgram()
    {
        // The faces compiled into the program are the ones drawn, not a
        // system font standing in for them.
        QFETCH(QFont, font);
        QFETCH(QString, family);
        QFETCH(int, weight);
        QCOMPARE(font.family(), family);
        const QFontInfo drawn(font);
        QCOMPARE(drawn.family(), family);
        QVERIFY(drawn.exactMatch());
        QCOMPARE(drawn.weight() >= QFont::Bold, weight >= QFont::Bold);
    }

    void applicationSwitchesThemeAndKeepsWhatItShows()
    {
        TestApp app(TestApp::Backend::unreachable);
        QVERIFY(app.openWindow());
        QWidget& window = app.window();
        QCOMPARE(QApplication::palette().color(QPalette::Window).rgba(), 0xFFF1F5F9u);

        auto* probe = new QLineEdit(&window);
        probe->setText(QStringLiteral("typed"));

        AppScope::read<ThemeProvider>(&window).toggleTheme(true);
        QCOMPARE(QApplication::palette().color(QPalette::Window).rgba(), 0xFF0F172Au);
        QVERIFY(ThemeContextExtension(probe).isDark());
        QCOMPARE(probe->text(), QStringLiteral("typed"));

        AppScope::read<ThemeProvider>(&window).toggleTheme(false);
        QVERIFY(!ThemeContextExtension(probe).isDark());
    }
};

QTEST_MAIN(ThemeTest)
#include "tst_theme.moc"
