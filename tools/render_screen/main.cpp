// render-screen: draws one screen of the application, offscreen, into a PNG.
//
//     render-screen --screen login --size 1280x800 --theme dark --out login-dark.png [--scale 2] [--wait 400]
//     render-screen --list
//
// The window is the real one, built over a throw-away key-value store and
// secrets kept in memory, so the user's data and keychain are never touched.
// Requests go to an address that refuses them unless --api-base-url is given.

#include "app/learning_platform_app.h"
#include "app/root_scope.h"
#include "core/app_scope.h"
#include "providers/theme_provider.h"
#include "screen_catalog.h"
#include "screen_driver.h"
#include "support/test_environment.h"
#include "widgets/theme/app_fonts.h"

#include <QApplication>

#include <unistd.h>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

// Default for --wait, also shown in its help text.
constexpr int defaultWaitMs = 400;
// Set only after the command line is parsed, so messages before that are filtered as if --verbose
// were absent.
bool verbose = false;

// The value that follows `option` on the command line (as "--option value"
// or "--option=value"), read before the application object exists.
QByteArray earlyOption(int argc, char* argv[], const char* option)
{
    // First match wins: "--scale 2" and "--scale=2" both give "2", while "--scalex=2" does not
    // match because the character after the name must be '='. An absent option, or one with
    // nothing after it, gives an empty array.
    const size_t length = std::strlen(option);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0 && i + 1 < argc)
            return argv[i + 1];
        if (std::strncmp(argv[i], option, length) == 0 && argv[i][length] == '=')
            return argv[i] + length + 1;
    }
    return {};
}

// Exact matches only, used to spot Qt's own -platform argument.
bool hasArgument(int argc, char* argv[], const char* argument)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], argument) == 0)
            return true;
    }
    return false;
}

// Offscreen, on one screen large enough that a dialog centred over the
// window is never pushed back inside the screen's edges.
void useOffscreenPlatform(const QTemporaryDir& folder)
{
    // The config sits in the temporary folder, which main keeps until it returns, so Qt can read
    // it when QApplication starts; if the file cannot be written, plain offscreen is used without
    // the large screen.
    const QString config = folder.filePath(QStringLiteral("offscreen.json"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(R"({"screens": [{"name": "render", "x": 0, "y": 0, "width": 8000, "height": 8000,)"
                   R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

// Notes a headless run always prints.
bool isHeadlessNote(const QString& message)
{
    // Matched by text: a prefix for the runtime-folder note and the whole message for the
    // size-hints one.
    return message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))
           || message == QLatin1String("This plugin does not support propagateSizeHints()");
}

// Debug messages, info messages and the headless notes are dropped unless --verbose is set;
// warnings and worse always reach stderr, formatted by Qt's log format.
void quietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Failed requests are expected here; other warnings are not.
    const bool quiet = type == QtDebugMsg || type == QtInfoMsg || isHeadlessNote(message);
    if (quiet && !verbose)
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// Exit code 2 for every error, apart from the 0 of success.
int fail(const QString& message)
{
    std::fprintf(stderr, "render-screen: %s\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    // Declared first, so it is destroyed last, after the application and window have finished with
    // the offscreen config inside it.
    QTemporaryDir folder;
    if (!folder.isValid())
        return fail(QStringLiteral("cannot create a temporary folder"));

    // Offscreen unless another platform is asked for (a plain "offscreen" gets the large screen too).
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // An explicit -platform argument, or any other QT_QPA_PLATFORM value, is left alone.
    if ((platform.isEmpty() || platform == "offscreen") && !hasArgument(argc, argv, "-platform"))
        useOffscreenPlatform(folder);
    // Silences Qt's platform-plugin categories unless the user has set logging rules.
    if (!qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    // QT_SCALE_FACTOR takes effect only if it is set before QApplication exists, so --scale is
    // read from argv here; the parser registers it later only so that process() accepts it. Zero,
    // negatives, values above 4 and non-numbers fail.
    const QByteArray scale = earlyOption(argc, argv, "--scale");
    if (!scale.isEmpty()) {
        bool ok = false;
        const double factor = scale.toDouble(&ok);
        if (!ok || factor <= 0 || factor > 4)
            return fail(QStringLiteral("--scale takes a factor from 1 to 4"));
        qputenv("QT_SCALE_FACTOR", scale);
    }
    // Installed before QApplication, so its start-up messages are filtered too.
    qInstallMessageHandler(quietMessages);

    // The video page's web player: without Chromium's sandbox, which cannot
    // start as root (where CI renders).
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvani math learning"));
    QApplication::setOrganizationName(QStringLiteral("Korvani"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws one screen of the application into a PNG file."));
    parser.addHelpOption();
    const QCommandLineOption listOption(QStringLiteral("list"), QStringLiteral("List the screens and exit."));
    const QCommandLineOption screenOption(QStringLiteral("screen"), QStringLiteral("The screen to draw."),
                                          QStringLiteral("name"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Window size (default 1280x800)."),
                                        QStringLiteral("WIDTHxHEIGHT"), QStringLiteral("1280x800"));
    const QCommandLineOption themeOption(QStringLiteral("theme"), QStringLiteral("light or dark (default light)."),
                                         QStringLiteral("theme"), QStringLiteral("light"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("The PNG file to write."),
                                       QStringLiteral("file"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"), QStringLiteral("Device pixel ratio (default 1)."),
                                         QStringLiteral("factor"), QStringLiteral("1"));
    const QCommandLineOption waitOption(
        QStringLiteral("wait"),
        QStringLiteral("Milliseconds to let layouts and animations settle (default %1).").arg(defaultWaitMs),
        QStringLiteral("ms"), QString::number(defaultWaitMs));
    const QCommandLineOption apiOption(
        QStringLiteral("api-base-url"),
        QStringLiteral("REST server to load data from (default: a loopback address that refuses)."),
        QStringLiteral("url"), QStringLiteral("http://127.0.0.1:9/api"));
    const QCommandLineOption verboseOption(QStringLiteral("verbose"),
                                           QStringLiteral("Show the application's debug messages."));
    parser.addOptions({listOption, screenOption, sizeOption, themeOption, outOption, scaleOption, waitOption,
                       apiOption, verboseOption});
    // Exits on --help or on an unknown option before anything is drawn.
    parser.process(app);
    verbose = parser.isSet(verboseOption);

    // Names are padded to 20 columns so the descriptions line up.
    if (parser.isSet(listOption)) {
        for (const ScreenEntry& entry : screenCatalog())
            std::printf("%-20s %s\n", qPrintable(entry.name), qPrintable(entry.description));
        return 0;
    }

    // A missing --screen gives an empty name, which is looked up like any other; null means no
    // match.
    const ScreenEntry* entry = findScreen(parser.value(screenOption));
    if (!entry)
        return fail(QStringLiteral("unknown screen \"%1\"; --list names them").arg(parser.value(screenOption)));
    // Two to five digits on each side: 1280x800 passes, while 8x8 and 1280*800 fail.
    static const QRegularExpression sizePattern(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$"));
    const QRegularExpressionMatch size = sizePattern.match(parser.value(sizeOption));
    if (!size.hasMatch())
        return fail(QStringLiteral("--size takes WIDTHxHEIGHT, e.g. 1280x800"));
    const QString theme = parser.value(themeOption);
    if (theme != QLatin1String("light") && theme != QLatin1String("dark"))
        return fail(QStringLiteral("--theme takes light or dark"));
    const QString out = parser.value(outOption);
    if (out.isEmpty())
        return fail(QStringLiteral("--out names the PNG file to write"));
    bool waitOk = false;
    // Zero is allowed and means no extra settling after the screen is staged.
    const int waitMs = parser.value(waitOption).toInt(&waitOk);
    if (!waitOk || waitMs < 0)
        return fail(QStringLiteral("--wait takes a number of milliseconds"));

    // Built before the window, so it outlives it; its argument is the --api-base-url value or the
    // refusing loopback default.
    const TestEnvironment environment(parser.value(apiOption));

    // Fonts are loaded and the body font made the default before any widget is created.
    AppFonts::load();
    QApplication::setFont(AppFonts::font(TextRole::body));

    LearningPlatformApp window(createRootScope());
    const QSize requested(size.captured(1).toInt(), size.captured(2).toInt());
    window.resize(requested);
    // A window that will not take the size is drawn at the size it has, with a note on stderr
    // rather than an error.
    if (window.size() != requested) {
        std::fprintf(stderr, "render-screen: the window cannot be %dx%d; drawn at %dx%d\n", requested.width(),
                     requested.height(), window.width(), window.height());
    }
    // true selects the dark theme and false the light one.
    AppScope::read<ThemeProvider>(&window).toggleTheme(theme == QLatin1String("dark"));

    ScreenDriver driver(window);
    // The entry stages its screen while the window is still hidden; the window is then shown and
    // given --wait more milliseconds to settle.
    entry->show(driver);
    driver.show();
    driver.settle(waitMs);

    // The output's folder is created before saving, and a null picture or a failed save exits with
    // 2.
    const QPixmap picture = driver.grab();
    QDir().mkpath(QFileInfo(out).absolutePath());
    if (picture.isNull() || !picture.save(out, "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(out));
    return 0;
}
