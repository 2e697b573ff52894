/*
 * Builds the colour set from the theme in effect at `widget`: text and glass colours from
 * ThemeContextExtension, field fill, borders and radius from the theme's input decoration, and the
 * accent from ThemedLabel's primary tone. The selection and the key fills are the theme's primary
 * colour at 28, 22 and 12 percent opacity.
 */
#include "widgets/math_keyboard/math_keyboard_colors.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"
#include "widgets/themed_label.h"

MathKeyboardColors MathKeyboardColors::at(const QWidget* widget)
{
    const ThemeContextExtension theme(widget);
    const ThemeData data = ThemeTokens::themeAt(widget);
    const InputDecorationTheme& input = data.inputDecoration;
    MathKeyboardColors colors;
    colors.text = theme.textColor();
    colors.hint = theme.textColor54();
    colors.accent = ThemedLabel::colorOf(TextTone::primary, widget);
    colors.focusBorder = input.focusedBorder;
    colors.selection = withOpacity(data.primary, 0.28);
    colors.fieldFill = input.fill;
    colors.fieldBorder = input.border;
    colors.fieldRadius = input.borderRadius;
    colors.keyFill = theme.glassBg();
    colors.keyPressedFill = withOpacity(data.primary, 0.22);
    colors.keyBorder = theme.glassBorder();
    colors.actionKeyFill = withOpacity(data.primary, 0.12);
    return colors;
}
