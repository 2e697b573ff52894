// The application's start-up as main() does it, reporting the window's first
// frame. The store is a throw-away one and secrets stay in memory, so the
// probe never touches the user's data or keychain; with nothing stored it
// makes no request, so it needs no server.

#include "first_frame.h"

#include "app/after_first_frame.h"
#include "app/learning_platform_app.h"
#include "app/root_scope.h"
#include "platform/environment.h"
#include "widgets/theme/app_fonts.h"
#include "platform/key_value_store.h"
#include "platform/memory_secret_store.h"

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char* argv[])
{
    probe::readOptions(argc, argv);
    probe::mark("main");
    QTemporaryDir folder;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvani math learning"));
    QApplication::setOrganizationName(QStringLiteral("Korvani"));
    probe::mark("application");

    BuildSettings settings = BuildSettings::fromBuildAndEnvironment();
    settings.apiBaseUrl = QStringLiteral("http://127.0.0.1:9/api");
    Environment::instance().configure(settings,
                                      std::make_unique<KeyValueStore>(folder.filePath(QStringLiteral("store.ini"))),
                                      std::make_unique<MemorySecretStore>());
    probe::mark("environment");

    LearningPlatformApp window(createRootScope());
    afterFirstFrame(window, [] {
        AppFonts::load();
        QApplication::setFont(AppFonts::font(TextRole::body));
        probe::mark("fonts");
    });
    // Installed last, so its filter sees the first paint event first and the
    // frame is reported before the work queued after it.
    new probe::FirstFrameReporter(window);
    probe::mark("window");
    window.show();
    probe::mark("shown");
    return app.exec();
}
