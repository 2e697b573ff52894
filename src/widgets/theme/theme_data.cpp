#include "widgets/theme/theme_data.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"

namespace {

QString css(const QColor& color) { return cssColor(color); }

// A colour of `top` laid over `bottom`, for palette roles that cannot be translucent.
QColor over(const QColor& top, const QColor& bottom)
{
    const qreal a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + bottom.redF() * (1 - a), top.greenF() * a + bottom.greenF() * (1 - a),
                            top.blueF() * a + bottom.blueF() * (1 - a));
}

} // namespace

QPalette ThemeData::palette() const
{
    const QColor text = colorScheme.onSurface;
    const QColor muted = withOpacity(text, 0.38);

    QPalette palette;
    palette.setColor(QPalette::Window, scaffoldBackground);
    palette.setColor(QPalette::WindowText, text);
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
    palette.setColor(QPalette::Light, over(withOpacity(AppColors::white, 40 / 255.0), card));
    palette.setColor(QPalette::Midlight, over(withOpacity(AppColors::white, 20 / 255.0), card));
    palette.setColor(QPalette::Mid, inputDecoration.border.isValid() ? over(inputDecoration.border, card) : card);
    palette.setColor(QPalette::Dark, over(withOpacity(AppColors::shadow, 60 / 255.0), card));
    palette.setColor(QPalette::Shadow, withOpacity(AppColors::shadow, 90 / 255.0));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, over(muted, scaffoldBackground));
    return palette;
}

QString ThemeData::styleSheet() const
{
    const InputDecorationTheme& input = inputDecoration;
    constexpr int padding = 12;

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
QLineEdit[shape="pill"] { border-radius: 24px; padding: 0px 20px; }
QLineEdit[shape="pill"]:focus { padding: 0px 20px; }
QLineEdit[blank="open"] { background-color: ${blankFill}; border: 1px solid ${blankBorder}; border-radius: 8px; padding: 4px 8px; color: ${blankText}; }
QLineEdit[blank="open"]:focus { border: 1.5px solid ${primary}; padding: 4px 8px; }
QLineEdit[blank="right"] { background-color: ${rightFill}; border: 1.5px solid ${right}; border-radius: 8px; padding: 4px 8px; color: ${blankText}; }
QLineEdit[blank="wrong"] { background-color: ${wrongFill}; border: 1.5px solid ${wrongBorder}; border-radius: 8px; padding: 4px 8px; color: ${blankText}; }
)");
    // The typed blanks of the answer inputs (BlankField), by their "blank"
    // property: one rule for all of them, not a style sheet each.
    const ThemeContextExtension blankTheme = ThemeContextExtension::ofTheme(isDark());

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
        {"hover", css(over(withOpacity(primary, 0.08), card))},
        {"disabledFill", css(withOpacity(colorScheme.onSurface, 0.12))},
        {"disabledText", css(withOpacity(colorScheme.onSurface, 0.38))},
        {"scrollHandle", css(withOpacity(colorScheme.onSurface, 0.25))},
        {"blankFill", css(blankTheme.glassBg())},
        {"blankBorder", css(withOpacity(blankTheme.textColor(), 0.22))},
        {"blankText", css(blankTheme.textColor())},
        {"right", css(AppColors::success)},
        {"rightFill", css(withOpacity(AppColors::success, 0.10))},
        {"wrongFill", css(withOpacity(AppColors::danger, 0.10))},
        {"wrongBorder", css(AppColors::error)},
    };
    for (const auto& [name, value] : values)
        sheet.replace(QStringLiteral("${") + QLatin1String(name) + QLatin1Char('}'), value);
    return sheet;
}
