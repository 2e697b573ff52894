/*
 * Builds the light and dark ThemeData values and puts one into effect, either on the whole
 * application or on one widget. Each apply call sets three things together: a boolean dynamic
 * property that marks darkness, the palette and the style sheet derived from the theme. isDarkAt
 * reads that mark back. It walks from a widget up through its parents and falls back to the
 * application's mark, so a theme applied to a subtree overrides the application-wide one for that
 * subtree.
 */
#include "core/theme/app_theme.h"
#include "core/theme/colors.h"

#include <QApplication>
#include <QWidget>

namespace {

// Accent colours shared by lightTheme and darkTheme, given as ARGB with full opacity in the top
// byte.
constexpr QRgb indigo = 0xFF6366F1;
constexpr QRgb indigoLight = 0xFF818CF8;
constexpr QRgb redAccent = 0xFFFF5252;

// Marks the application or a widget with the brightness of the theme put in effect there.
constexpr auto darkThemeProperty = "korvaniDarkTheme";

} // namespace

// The input decoration colours are black at low opacities, so they tint whatever surface lies
// beneath a field.
ThemeData AppTheme::lightTheme()
{
    return ThemeData{
        Brightness::Light,
        QColor::fromRgba(indigo),
        QColor::fromRgba(0xFFF1F5F9),
        QColor(Qt::white),
        ColorScheme{
            QColor::fromRgba(indigo), QColor(Qt::white),
            QColor::fromRgba(indigoLight), QColor(Qt::black),
            QColor::fromRgba(redAccent), QColor(Qt::white),
            QColor(Qt::white), QColor(Qt::black),
        },
        InputDecorationTheme{
            withOpacity(Qt::black, 0.02),
            withOpacity(Qt::black, 0.6),
            withOpacity(Qt::black, 0.1),
            QColor::fromRgba(indigoLight),
        },
    };
}

// Same structure as lightTheme, but the input decoration uses white at the same opacities so
// fields lighten the dark surfaces.
ThemeData AppTheme::darkTheme()
{
    return ThemeData{
        Brightness::Dark,
        QColor::fromRgba(indigo),
        QColor::fromRgba(0xFF0F172A),
        QColor::fromRgba(0xFF1E293B),
        ColorScheme{
            QColor::fromRgba(indigo), QColor(Qt::black),
            QColor::fromRgba(indigoLight), QColor(Qt::black),
            QColor::fromRgba(redAccent), QColor(Qt::black),
            QColor::fromRgba(0xFF1E293B), QColor(Qt::white),
        },
        InputDecorationTheme{
            withOpacity(Qt::white, 0.02),
            withOpacity(Qt::white, 0.6),
            withOpacity(Qt::white, 0.1),
            QColor::fromRgba(indigoLight),
        },
    };
}

void AppTheme::applyToApplication(const ThemeData& theme)
{
    // The mark is set first, so anything that calls isDarkAt while the palette and style sheet
    // changes propagate already sees the new brightness.
    qApp->setProperty(darkThemeProperty, theme.isDark());
    QApplication::setPalette(theme.palette());
    qApp->setStyleSheet(theme.styleSheet());
}

void AppTheme::applyTo(QWidget* widget, const ThemeData& theme)
{
    // The widget must not be null. Its mark stops the parent walk in isDarkAt for it and its
    // children, even when the application has the opposite mark.
    widget->setProperty(darkThemeProperty, theme.isDark());
    widget->setPalette(theme.palette());
    widget->setStyleSheet(theme.styleSheet());
}

bool AppTheme::isDarkAt(const QWidget* widget)
{
    // Style sheets rewrite the palettes of the widgets they style, so the
    // palette cannot tell the brightness; the mark set with the theme does.
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        // An unset property gives an invalid QVariant, which is told apart from a mark of false,
        // so a light subtree inside a dark application ends the walk.
        const QVariant mark = at->property(darkThemeProperty);
        if (mark.isValid())
            return mark.toBool();
    }
    // With no mark anywhere, or a null widget, the invalid QVariant converts to false, so the
    // default is light.
    return qApp->property(darkThemeProperty).toBool();
}
