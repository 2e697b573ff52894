#pragma once

#include <QColor>

class QWidget;

// The colours that change with the theme, read from the theme in effect at a
// widget (the application's, or that of a parent given a theme of its own
// with AppTheme::applyTo), never from ThemeProvider:
//
//     const ThemeContextExtension theme(this);
//     painter.setPen(theme.textColor70());
//
// Read them when painting or building, and again on QEvent::PaletteChange.
class ThemeContextExtension {
public:
    explicit ThemeContextExtension(const QWidget* context);
    // The colours of the dark or the light theme, with no widget at hand
    // (the theme's style sheet).
    static ThemeContextExtension ofTheme(bool isDark) { return ThemeContextExtension(isDark); }

    bool isDark() const { return m_isDark; }
    QColor textColor() const;
    QColor textColor70() const;
    QColor textColor60() const;
    QColor textColor54() const;
    QColor glassBg() const;
    QColor glassBorder() const;
    // Cards, bars and dialogs: white in the light theme, slate in the dark one.
    QColor surface() const;
    // Text and marks in the accent: indigo, lighter on the dark theme.
    QColor accentText() const;

private:
    explicit ThemeContextExtension(bool isDark) : m_isDark(isDark) {}

    bool m_isDark;
};
