#include "widgets/theme/app_theme.h"

#include "widgets/theme/combo_popup_fit.h"
#include "widgets/theme/colors.h"

#include <QApplication>
#include <QWidget>

namespace {

using namespace AppColors;

// Marks the application or a widget with the brightness of the theme put in effect there.
constexpr auto darkThemeProperty = "korvaniDarkTheme";

} // namespace

ThemeData AppTheme::lightTheme()
{
    return ThemeData{
        Brightness::Light,
        primary,
        slate100,
        white,
        ColorScheme{
            primary, white,
            secondary, black,
            error, white,
            white, black,
        },
        InputDecorationTheme{
            withOpacity(black, 0.02),
            withOpacity(black, 0.6),
            withOpacity(black, 0.1),
            secondary,
        },
    };
}

ThemeData AppTheme::darkTheme()
{
    return ThemeData{
        Brightness::Dark,
        primary,
        slate900,
        slate800,
        ColorScheme{
            primary, black,
            secondary, black,
            error, black,
            slate800, white,
        },
        InputDecorationTheme{
            withOpacity(white, 0.02),
            withOpacity(white, 0.6),
            withOpacity(white, 0.1),
            secondary,
        },
    };
}

void AppTheme::applyToApplication(const ThemeData& theme)
{
    qApp->setProperty(darkThemeProperty, theme.isDark());
    QApplication::setPalette(theme.palette());
    qApp->setStyleSheet(theme.styleSheet());
    ComboPopupFit::install();
}

void AppTheme::applyTo(QWidget* widget, const ThemeData& theme)
{
    widget->setProperty(darkThemeProperty, theme.isDark());
    widget->setPalette(theme.palette());
    widget->setStyleSheet(theme.styleSheet());
}

bool AppTheme::isDarkAt(const QWidget* widget)
{
    // Style sheets rewrite the palettes of the widgets they style, so the
    // palette cannot tell the brightness; the mark set with the theme does.
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        const QVariant mark = at->property(darkThemeProperty);
        if (mark.isValid())
            return mark.toBool();
    }
    return qApp->property(darkThemeProperty).toBool();
}
