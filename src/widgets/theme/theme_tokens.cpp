/*
 * Gives the colours, opacities and gradients that differ between the dark and light themes. Each
 * function picks one of two values with the extension's isDark() and applies withOpacity to an
 * AppColors constant or to the theme's text or surface colour. Every token except themeAt is a
 * pure function of its arguments with no shared state. themeAt instead returns the whole dark or
 * light application ThemeData that AppTheme chooses for the widget.
 */
#include "widgets/theme/theme_tokens.h"

#include "widgets/theme/app_theme.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"

using namespace AppColors;

namespace ThemeTokens {

ThemeData themeAt(const QWidget* widget)
{
    // Returns a ThemeData by value, so callers never hold on to the app theme itself.
    return AppTheme::isDarkAt(widget) ? AppTheme::darkTheme() : AppTheme::lightTheme();
}

QColor raisedGlass(const ThemeContextExtension& theme)
{
    return theme.isDark() ? theme.glassBg() : withOpacity(theme.surface(), 0.85);
}

QColor cardGlass(const ThemeContextExtension& theme)
{
    return theme.isDark() ? theme.glassBg() : withOpacity(white, 0.7);
}

QColor cardSurface(const ThemeContextExtension& theme)
{
    return withOpacity(theme.surface(), theme.isDark() ? 0.7 : 0.9);
}

QColor titleBarSheen(const ThemeContextExtension& theme)
{
    return withOpacity(theme.surface(), theme.isDark() ? 0.35 : 0.55);
}

QColor cardSheenTop(const ThemeContextExtension& theme)
{
    // The alphas are steps of 255: 10/255 (about 0.04) on dark and 150/255 (about 0.59) on light.
    return withOpacity(sheen, (theme.isDark() ? 10 : 150) / 255.0);
}

QColor cardSheenBottom(const ThemeContextExtension& theme)
{
    return withOpacity(sheen, (theme.isDark() ? 4 : 90) / 255.0);
}

QColor listRowFill(const ThemeContextExtension& theme) { return theme.isDark() ? slate800 : withOpacity(white, 0.6); }

QColor sheetFill(const ThemeContextExtension& theme) { return theme.isDark() ? slate900 : theme.surface(); }

QColor bubbleFill(const ThemeContextExtension& theme) { return theme.isDark() ? slate800 : slate100; }

QColor documentGround(const ThemeContextExtension& theme) { return theme.isDark() ? slate900 : slate100; }

QColor frostedFill(const ThemeContextExtension& theme)
{
    // qRound(0.75 * 255) is 191, so the opacity is 191/255 (about 0.749), a whole 8-bit alpha.
    return withOpacity(theme.isDark() ? black : white, qRound(0.75 * 255) / 255.0);
}

QColor editorCardEdge(const ThemeContextExtension& theme)
{
    return withOpacity(theme.textColor(), theme.isDark() ? 0.12 : 0.10);
}

QColor editorCardFill(const ThemeContextExtension& theme)
{
    return withOpacity(theme.textColor(), theme.isDark() ? 0.04 : 0.025);
}

QColor inputCellFill(const ThemeContextExtension& theme)
{
    return withOpacity(theme.textColor(), theme.isDark() ? 0.06 : 0.03);
}

QColor toolbarWash(const ThemeContextExtension& theme)
{
    return withOpacity(theme.textColor(), theme.isDark() ? 0.06 : 0.035);
}

QColor switchTrackOff(const ThemeContextExtension& theme)
{
    return withOpacity(theme.textColor(), theme.isDark() ? 0.25 : 0.18);
}

QColor optionRing(const ThemeContextExtension& theme)
{
    return theme.isDark() ? withOpacity(white, 0.30) : withOpacity(black, 0.26);
}

QColor faintLine(const ThemeContextExtension& theme)
{
    return theme.isDark() ? withOpacity(white, 0.10) : withOpacity(black, 0.12);
}

// Uses the AppColors primary, not any ThemeData's primary field.
QColor accentChip(const ThemeContextExtension& theme) { return withOpacity(primary, theme.isDark() ? 0.22 : 0.1); }

QColor accentEdge(const ThemeContextExtension& theme) { return withOpacity(primary, theme.isDark() ? 0.35 : 0.25); }

QColor violetText(const ThemeContextExtension& theme) { return theme.isDark() ? secondary : violet; }

QColor tint(const ThemeContextExtension& theme, const QColor& color)
{
    // For example, a colour tinted on the dark theme keeps its hue at alpha 0.22.
    return withOpacity(color, theme.isDark() ? 0.22 : 0.12);
}

QColor cardShadow(const ThemeContextExtension& theme) { return withOpacity(shadow, theme.isDark() ? 0.22 : 0.05); }

// ---- Looks that differ by theme, chosen here for screens and widgets --------

std::array<QColor, 3> accentBackdrop(const ThemeContextExtension& theme)
{
    // Reads three colours from the chosen table and copies them into the returned array.
    const QColor* stops = theme.isDark() ? backdropDark : backdropLight;
    return {stops[0], stops[1], stops[2]};
}

std::array<QColor, 3> pageBackdrop(const ThemeContextExtension& theme)
{
    const QColor* stops = theme.isDark() ? pageBackdropDark : pageBackdropLight;
    return {stops[0], stops[1], stops[2]};
}

QColor runGlowUpper(const ThemeContextExtension& theme) { return withOpacity(primary, theme.isDark() ? 0.22 : 0.16); }

QColor runGlowLower(const ThemeContextExtension& theme) { return withOpacity(secondary, theme.isDark() ? 0.18 : 0.14); }

SplashLook splashLook(const ThemeContextExtension& theme)
{
    // The values follow SplashLook's field order: ground, upperLight, lowerLight, titleGlow,
    // logoGlow, logoRing.
    if (theme.isDark())
        return {splashDark, 0.15, 0.12, withOpacity(primary, 0.8), withOpacity(primary, 0.3), withOpacity(primary, 0.5)};
    return {slate100, 0.08, 0.08, withOpacity(primary, 0.4), withOpacity(primary, 0.15), withOpacity(primary, 0.3)};
}

QColor canvasFixedPoint(const ThemeContextExtension& theme) { return theme.isDark() ? withOpacity(blue, 0.85) : blue; }

QColor canvasTargetPoint(const ThemeContextExtension& theme)
{
    return theme.isDark() ? withOpacity(black, 0.85) : slate800;
}

QColor listCardFill(const ThemeContextExtension& theme)
{
    return theme.isDark() ? withOpacity(theme.surface(), 0.92) : theme.surface();
}

QColor padPaper(const ThemeContextExtension& theme) { return theme.isDark() ? paperDark : paperLight; }

QColor padPattern(const ThemeContextExtension& theme)
{
    // Both themes use opacity 0.07; only the base colour changes.
    return withOpacity(theme.isDark() ? patternDark : patternLight, 0.07);
}

// Returns an opacity for the caller to apply to its shadow colour, not a colour.
qreal padBarShadow(const ThemeContextExtension& theme) { return theme.isDark() ? 0.30 : 0.10; }

} // namespace ThemeTokens
