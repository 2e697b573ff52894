#pragma once

#include "widgets/theme/app_fonts.h"

#include <QApplication>
#include <QByteArray>
#include <QtGlobal>

// What every benchmark of a screen does before it measures anything.
namespace BenchApp {

// Offscreen unless QT_QPA_PLATFORM names a platform: call before the
// application object is made.
inline void preferOffscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The number after `name` among the arguments (at least `least`), or `fallback`.
inline int numberOption(int argc, char* argv[], const char* name, int fallback, int least = 1)
{
    int number = fallback;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == name)
            number = qMax(least, QByteArray(argv[i + 1]).toInt());
    }
    return number;
}

// The number after `--runs` among the arguments (at least 1), or `fallback`.
inline int runsOption(int argc, char* argv[], int fallback) { return numberOption(argc, argv, "--runs", fallback); }

// Whether `name` stands among the arguments.
inline bool hasOption(int argc, char* argv[], const char* name)
{
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == name)
            return true;
    }
    return false;
}

// The application's typefaces and its own font, as the program starts with them.
inline void useApplicationFonts()
{
    AppFonts::load();
    QApplication::setFont(AppFonts::font(TextRole::body));
}

} // namespace BenchApp
