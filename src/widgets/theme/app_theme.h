#pragma once

#include "widgets/theme/theme_data.h"

class QWidget;

// The light and the dark look of the application.
class AppTheme {
public:
    AppTheme() = delete;

    static ThemeData lightTheme();
    static ThemeData darkTheme();

    // Puts `theme` in effect for the whole application.
    static void applyToApplication(const ThemeData& theme);
    // Puts `theme` in effect for `widget` and its children only (a surface
    // that is always dark, whatever the application's theme).
    static void applyTo(QWidget* widget, const ThemeData& theme);

    // Whether the theme in effect at `widget` is dark: that of the nearest
    // parent given a theme of its own, else the application's.
    static bool isDarkAt(const QWidget* widget);
};
