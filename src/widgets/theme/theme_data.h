#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

enum class Brightness { Light, Dark };

struct ColorScheme {
    QColor primary, onPrimary;
    QColor secondary, onSecondary;
    QColor error, onError;
    QColor surface, onSurface;

    bool operator==(const ColorScheme&) const = default;
};

struct InputDecorationTheme {
    QColor fill;              // filled text fields
    QColor label;
    QColor border;            // outline of enabled fields
    QColor focusedBorder;
    int borderRadius = 12;
    int borderWidth = 1;
    int focusedBorderWidth = 2;

    bool operator==(const InputDecorationTheme&) const = default;
};

// One look of the application: the colours the widgets are drawn with.
struct ThemeData {
    Brightness brightness = Brightness::Light;
    QColor primary;
    QColor scaffoldBackground;   // page background
    QColor card;
    ColorScheme colorScheme;
    InputDecorationTheme inputDecoration;

    bool isDark() const { return brightness == Brightness::Dark; }

    // The Qt palette and style sheet that carry this theme to every widget.
    QPalette palette() const;
    QString styleSheet() const;

    bool operator==(const ThemeData&) const = default;
};
