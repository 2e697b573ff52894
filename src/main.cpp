/*
 * Starts the application: the bundled fonts are loaded before the default font is made from them,
 * then the main window, built over the root scope, runs the event loop.
 */
#include "core/app/learning_platform_app.h"
#include "core/app/root_scope.h"
#include "core/theme/app_fonts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvani math learning"));
    QApplication::setOrganizationName(QStringLiteral("Korvani"));
    AppFonts::load();
    QApplication::setFont(AppFonts::outfit(14));

    LearningPlatformApp window(createRootScope());
    window.show();
    return app.exec();
}
