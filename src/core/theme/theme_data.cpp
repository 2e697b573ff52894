/*
 * Turns a ThemeData's colours into the two forms Qt takes: a QPalette for painted roles and a
 * style sheet string for input, button, dialog, tooltip and scroll bar widgets. Two helpers do the
 * conversion. One writes colours as CSS rgba() text. The other flattens translucent colours onto
 * an opaque backdrop, because the palette roles here want solid colours while the style sheet
 * keeps alpha. Both methods are pure computations over the fields, and AppTheme applies their
 * results together.
 */
#include "core/theme/theme_data.h"

namespace {

QString css(const QColor& color)
{
    // Channels are printed as 0–255 integers and alpha as a fraction with three decimals. For
    // example, black at opacity 0.6 gives "rgba(0, 0, 0, 0.600)".
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(QString::number(color.alphaF(), 'f', 3));
}

// A colour of `top` laid over `bottom`, for palette roles that cannot be translucent.
QColor over(const QColor& top, const QColor& bottom)
{
    // Source-over blending per channel, with an opaque result. For example, white at alpha 0.02
    // over black gives 1 × 0.02 + 0 × 0.98 = 0.02 per channel, about 5 of 255.
    const qreal a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + bottom.redF() * (1 - a), top.greenF() * a + bottom.greenF() * (1 - a),
                            top.blueF() * a + bottom.blueF() * (1 - a));
}

} // namespace

QPalette ThemeData::palette() const
{
    // Disabled text is this colour at 38% opacity, flattened onto the scaffold background in the
    // loop below.
    const QColor text = colorScheme.onSurface;
    QColor muted = text;
    muted.setAlphaF(0.38);

    QPalette palette;
    palette.setColor(QPalette::Window, scaffoldBackground);
    palette.setColor(QPalette::WindowText, text);
    // The input fill is translucent, so it is composited over the card colour to give the solid
    // colour of editable areas.
    palette.setColor(QPalette::Base, over(inputDecoration.fill, card));
    palette.setColor(QPalette::AlternateBase, over(inputDecoration.fill, scaffoldBackground));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::PlaceholderText, inputDecoration.label);
    palette.setColor(QPalette::Button, card);
    palette.setColor(QPalette::ButtonText, primary);
    palette.setColor(QPalette::BrightText, colorScheme.error);
    palette.setColor(QPalette::Highlight, primary);
    palette.setColor(QPalette::HighlightedText, colorScheme.onPrimary);
    palette.setColor(QPalette::Link, primary);
    palette.setColor(QPalette::LinkVisited, colorScheme.secondary);
    palette.setColor(QPalette::ToolTipBase, card);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Light, over(QColor(255, 255, 255, 40), card));
    palette.setColor(QPalette::Midlight, over(QColor(255, 255, 255, 20), card));
    // An invalid border colour falls back to the plain card colour rather than being blended.
    palette.setColor(QPalette::Mid, inputDecoration.border.isValid() ? over(inputDecoration.border, card) : card);
    palette.setColor(QPalette::Dark, over(QColor(0, 0, 0, 60), card));
    // Shadow is the one role left translucent.
    palette.setColor(QPalette::Shadow, QColor(0, 0, 0, 90));
    // setColor without a group sets every colour group, so only these three roles look different
    // when disabled.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, over(muted, scaffoldBackground));
    return palette;
}

QString ThemeData::styleSheet() const
{
    const InputDecorationTheme& input = inputDecoration;
    constexpr int padding = 12;
    // Takes the colour by value, so the theme's own colour is left unchanged.
    auto faded = [](QColor color, qreal opacity) {
        color.setAlphaF(opacity);
        return color;
    };

    // Each ${name} placeholder is replaced from the values table below. A placeholder without an
    // entry stays in the sheet as literal text.
    QString sheet = QStringLiteral(R"(
QLineEdit, QTextEdit, QPlainTextEdit, QSpinBox, QDoubleSpinBox, QComboBox {
    background-color: ${fill};
    border: ${borderWidth}px solid ${border};
    border-radius: ${radius}px;
    padding: ${padding}px;
    color: ${onSurface};
    selection-background-color: ${primary};
    selection-color: ${onPrimary};
}
QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus, QComboBox:focus {
    border: ${focusedBorderWidth}px solid ${focusedBorder};
    padding: ${focusedPadding}px;
}
QPushButton {
    background-color: ${card};
    color: ${primary};
    border: 1px solid ${border};
    border-radius: 20px;
    padding: 10px 24px;
    font-weight: 600;
}
QPushButton:hover { background-color: ${hover}; }
QPushButton:disabled { background-color: ${disabledFill}; color: ${disabledText}; border-color: transparent; }
QPushButton[flat="true"] { background-color: transparent; border: none; }
QDialog { background-color: ${card}; }
QToolTip { background-color: ${card}; color: ${onSurface}; border: 1px solid ${border}; border-radius: 6px; padding: 6px; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle { background: ${scrollHandle}; border-radius: 3px; min-height: 24px; min-width: 24px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
)");

    // As an example of the focused padding, borderWidth 1 and focusedBorderWidth 2 give 12 − (2 −
    // 1) = 11 px.
    const std::pair<const char*, QString> values[] = {
        {"fill", css(input.fill)},
        {"borderWidth", QString::number(input.borderWidth)},
        {"border", css(input.border)},
        {"radius", QString::number(input.borderRadius)},
        {"padding", QString::number(padding)},
        // A focused field's border is thicker; its padding shrinks by the difference so the text stays put.
        {"focusedPadding", QString::number(padding - (input.focusedBorderWidth - input.borderWidth))},
        {"focusedBorderWidth", QString::number(input.focusedBorderWidth)},
        {"focusedBorder", css(input.focusedBorder)},
        {"onSurface", css(colorScheme.onSurface)},
        {"primary", css(primary)},
        {"onPrimary", css(colorScheme.onPrimary)},
        {"card", css(card)},
        {"hover", css(over(faded(primary, 0.08), card))},
        {"disabledFill", css(faded(colorScheme.onSurface, 0.12))},
        {"disabledText", css(faded(colorScheme.onSurface, 0.38))},
        {"scrollHandle", css(faded(colorScheme.onSurface, 0.25))},
    };
    // The closing brace is part of the key, so "${border}" never matches inside "${borderWidth}".
    // No value contains "${", so the order of replacement does not matter.
    for (const auto& [name, value] : values)
        sheet.replace(QStringLiteral("${") + QLatin1String(name) + QLatin1Char('}'), value);
    return sheet;
}
