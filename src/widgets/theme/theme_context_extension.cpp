/*
 * Gives each theme-dependent colour by choosing between a dark and a light value with one flag.
 * The flag is fixed when the object is made, read from the widget or passed to ofTheme, so a later
 * theme change needs a new object.
 */
#include "widgets/theme/theme_context_extension.h"

#include "widgets/theme/app_theme.h"
#include "widgets/theme/colors.h"

#include <QWidget>

using namespace AppColors;

// isDarkAt walks up from the widget to the nearest parent with its own theme, else takes the
// application's.
ThemeContextExtension::ThemeContextExtension(const QWidget* context) : m_isDark(AppTheme::isDarkAt(context)) {}

// White at 70, 60 and 54 % are 0xB3, 0x99 and 0x8A of alpha.
QColor ThemeContextExtension::textColor() const { return m_isDark ? white : slate900; }
QColor ThemeContextExtension::textColor70() const { return m_isDark ? withOpacity(white, 0xB3 / 255.0) : slate600; }
QColor ThemeContextExtension::textColor60() const { return m_isDark ? withOpacity(white, 0x99 / 255.0) : slate500; }
QColor ThemeContextExtension::textColor54() const { return m_isDark ? withOpacity(white, 0x8A / 255.0) : slate400; }

QColor ThemeContextExtension::glassBg() const
{
    // Opacity is rounded to a whole alpha step: 0.05 × 255 = 12.75 rounds to 13, giving alpha
    // 13/255.
    return m_isDark ? withOpacity(white, qRound(0.05 * 255) / 255.0) : withOpacity(black, qRound(0.03 * 255) / 255.0);
}

QColor ThemeContextExtension::glassBorder() const
{
    return m_isDark ? withOpacity(white, qRound(0.1 * 255) / 255.0) : withOpacity(black, qRound(0.05 * 255) / 255.0);
}

QColor ThemeContextExtension::surface() const { return m_isDark ? slate800 : white; }

QColor ThemeContextExtension::accentText() const { return m_isDark ? secondary : primary; }
