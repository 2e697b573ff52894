/*
 * Builds the two things Qt draws this theme with: a QPalette from palette(), and one application
 * style sheet from styleSheet(). palette() maps the scheme's colours onto palette roles and uses
 * over() to turn translucent colours into solid ones on the card or page colour. styleSheet()
 * fills the ${name} placeholders of a base template. It then appends the rules that the helpers
 * generate for button shapes, for each variant in each accent, for "surface" properties and for
 * stock controls. Later rules of equal specificity win, so the order of appending matters. The
 * helpers take a ThemeContextExtension made for this theme's brightness, not for any widget.
 */
#include "widgets/theme/theme_data.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"

namespace {

// Short name for cssColor, used for every colour value put into the rules below.
QString css(const QColor& color) { return cssColor(color); }

// A colour of `top` laid over `bottom`, for palette roles that cannot be translucent.
QColor over(const QColor& top, const QColor& bottom)
{
    // Blends each channel by top's alpha; bottom's own alpha is ignored, and fromRgbF leaves the
    // result opaque. For example, white at alpha 0.25 over black gives 0.25 in each channel.
    const qreal a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + bottom.redF() * (1 - a), top.greenF() * a + bottom.greenF() * (1 - a),
                            top.blueF() * a + bottom.blueF() * (1 - a));
}

// Replaces each ${name} in `rules` with its value.
QString filled(QString rules, std::initializer_list<std::pair<const char*, QString>> values)
{
    // Names are replaced in list order across the whole text. A placeholder with no entry stays in
    // the rules as written, and a value that itself holds ${x} is also filled if x comes later in
    // the list.
    for (const auto& [name, value] : values)
        rules.replace(QStringLiteral("${") + QLatin1String(name) + QLatin1Char('}'), value);
    return rules;
}

// For example, px(18) gives "18px".
QString px(int pixels) { return QString::number(pixels) + QStringLiteral("px"); }

// The colours of one accent: the colour itself, its fill under the pointer
// and pressed, and the colour its tints are made of.
struct AccentColors {
    Accent accent;
    // hover and pressed are read only by the filled states and the checked tonal hover; tint is
    // read only for the translucent washes. Rows that repeat the colour in these slots show no
    // change on hover or press.
    QColor color, hover, pressed, tint;
};

// Rebuilt on every call. muted takes the given theme's text colours, so it follows dark or light
// text, and secondary's washes are made from primary rather than from secondary.
QList<AccentColors> accentColors(const ThemeContextExtension& theme)
{
    using namespace AppColors;
    // darker(f) divides the colour's value by f/100, so darker(110) is about 9 % darker and
    // darker(115) about 13 %.
    return {
        {Accent::primary, primary, primaryHover, primaryDeep, primary},
        {Accent::secondary, secondary, secondary, secondary, primary},
        {Accent::success, success, success.darker(110), success.darker(110), success},
        {Accent::emerald, emerald, emerald.darker(108), emerald.darker(108), emerald},
        {Accent::blue, blue, blue.darker(108), blue.darker(108), blue},
        {Accent::orange, orange, orange, orange, orange},
        {Accent::amber, amber, amber, amber, amber},
        {Accent::danger, danger, danger, danger, danger},
        {Accent::error, error, error.darker(108), error.darker(115), error},
        {Accent::neutral, darkGrey, darkGrey, darkGrey, darkGrey},
        {Accent::slate, slate800, slate800, slate800, slate800},
        {Accent::muted, theme.textColor70(), theme.textColor70(), theme.textColor70(), theme.textColor()},
        {Accent::onAccent, onAccent, onAccent, onAccent, onAccent},
    };
}

// One rule per shape: corners and padding.
QString shapeRules()
{
    struct Shape {
        ButtonShape shape;
        int radius;
        const char* padding;
    };
    // radius is in pixels and padding is CSS text passed through as is. Three radii come from
    // Radius and the rest are literal.
    const Shape shapes[] = {
        {ButtonShape::standard, Radius::xl, "10px 24px"}, {ButtonShape::form, Radius::md, "0 24px"},
        {ButtonShape::pill, 18, "8px 16px"},             {ButtonShape::titleBar, 18, "8px 14px"},
        {ButtonShape::stadium, 18, "8px 20px"},          {ButtonShape::dialog, 10, "9px 22px"},
        {ButtonShape::chip, 10, "6px 12px"},             {ButtonShape::link, Radius::sm, "6px 4px"},
        {ButtonShape::compact, Radius::sm, "6px 10px"},  {ButtonShape::panel, Radius::sm, "8px 12px"},
        {ButtonShape::examSubmit, 23, "10px 28px"},
    };
    QString rules;
    // The pill row, for example, yields "border-radius: 18px; padding: 8px 16px;" under the
    // selector of the name that Look::name gives that shape.
    for (const Shape& shape : shapes)
        rules += QStringLiteral("QPushButton[shape=\"%1\"] { border-radius: %2; padding: %3; }\n")
                     .arg(QLatin1String(Look::name(shape.shape)), px(shape.radius), QLatin1String(shape.padding));
    return rules;
}

// One rule per variant, written out for each accent. Every accent's plain
// look comes before the states, and a state names the accent too, so an
// accent's hover or disabled look outranks every plain look. A button that
// names no accent takes the primary one.
QString variantRules(const ThemeData& data, const ThemeContextExtension& theme)
{
    // look holds the rule for the plain state and states holds the pseudo-state rules. Both are
    // templates filled per selector by filled().
    struct Variant {
        ButtonVariant variant;
        const char* look;
        const char* states;
    };
    const Variant variants[] = {
        {ButtonVariant::filled, "${self} { background-color: ${color}; color: ${onAccent}; border: none; }",
         "${self}:hover { background-color: ${hover}; }\n${self}:pressed { background-color: ${pressed}; }\n"
         "${self}:disabled { background-color: ${disabledFill}; color: ${disabledOnAccent}; }"},
        {ButtonVariant::tonal, "${self} { background-color: ${tint10}; color: ${color}; border: 1px solid ${tint40}; }",
         "${self}:hover { background-color: ${tint22}; }\n${self}:disabled { color: ${disabledText}; }\n"
         // A checkable one (a chip of a choice) is filled while it is chosen.
         "${self}:checked { background-color: ${color}; color: ${onAccent}; border: 1px solid ${color}; }\n"
         "${self}:checked:hover { background-color: ${hover}; }"},
        {ButtonVariant::outlined, "${self} { background: transparent; color: ${color}; border: 1.5px solid ${color}; }",
         "${self}:hover { background: ${tint08}; }\n${self}:pressed { background: ${tint16}; }\n"
         "${self}:disabled { color: ${disabledText}; border-color: ${disabledText}; }"},
        {ButtonVariant::text, "${self} { background: transparent; color: ${color}; border: none; }",
         "${self}:hover { background: ${tint08}; }\n${self}:disabled { color: ${disabledText}; }"},
    };
    // Computed once, because it does not depend on the accent.
    const QString disabledText = css(withOpacity(data.colorScheme.onSurface, 0.38));
    QString rules;
    for (const Variant& variant : variants) {
        const QString self = QStringLiteral("QPushButton[variant=\"%1\"]").arg(QLatin1String(Look::name(variant.variant)));
        // Collected apart so that, within a variant, every accent's plain look is written before
        // any state rule.
        QString looks, states;
        for (const AccentColors& accent : accentColors(theme)) {
            // The extra attribute makes this selector more specific than self alone. A named
            // accent therefore outranks the bare primary fallback whatever their order.
            const QString named = self + QStringLiteral("[accent=\"%1\"]").arg(QLatin1String(Look::name(accent.accent)));
            const bool neutral = accent.accent == Accent::neutral;
            // Primary is written twice: under the bare selector, for buttons with no accent
            // property, and under its name. Every other accent gets only its named selector.
            for (const QString& selector : accent.accent == Accent::primary ? QStringList{self, named} : QStringList{named}) {
                // Built again for each selector, so each expansion uses that accent's colours. The
                // disabled values depend on whether the accent is neutral.
                const std::initializer_list<std::pair<const char*, QString>> values = {
                    {"self", selector},
                    {"color", css(accent.color)},
                    {"hover", css(accent.hover)},
                    {"pressed", css(accent.pressed)},
                    {"tint08", css(withOpacity(accent.tint, 0.08))},
                    {"tint10", css(withOpacity(accent.tint, 0.1))},
                    {"tint16", css(withOpacity(accent.tint, 0.16))},
                    {"tint22", css(withOpacity(accent.tint, 0.22))},
                    {"tint40", css(withOpacity(accent.tint, 0.4))},
                    {"onAccent", css(AppColors::onAccent)},
                    // A button that cannot be pressed yet keeps its grey; any other fades.
                    {"disabledFill", css(neutral ? accent.color : withOpacity(accent.color, 0.6))},
                    {"disabledOnAccent", css(withOpacity(AppColors::onAccent, neutral ? 0.7 : 0.8))},
                    {"disabledText", disabledText},
                };
                looks += filled(QLatin1String(variant.look), values) + QLatin1Char('\n');
                states += filled(QLatin1String(variant.states), values) + QLatin1Char('\n');
            }
        }
        // Each variant's looks and then its states are appended before the next variant. Different
        // variants have different variant values, so their rules never compete.
        rules += looks + states;
    }
    // destructive sets only the text colour, so its fill and border come from the other rules that
    // match. The icon variant is appended after the shape rules and so overrides their corners and
    // padding.
    rules += filled(QStringLiteral(
                        "QPushButton[variant=\"destructive\"] { color: ${error}; }\n"
                        "QPushButton[variant=\"icon\"] { background: transparent; border: none; border-radius: 20px; padding: 8px; }\n"
                        "QPushButton[variant=\"icon\"]:hover { background: ${iconHover}; }\n"),
                    {{"error", css(AppColors::error)}, {"iconHover", css(withOpacity(theme.textColor(), 0.08))}});
    return rules;
}

// The looks of other widgets, by their "surface" property.
QString surfaceRules(const ThemeContextExtension& theme)
{
    // Fixed rules with no per-accent part. ${sm} and ${md} become pixel radii, and the side
    // panel's colours come from AppColors whatever the brightness.
    QString rules = filled(QStringLiteral(R"(
QScrollArea[surface="clear"], QScrollArea[surface="clear"] > QWidget > QWidget { background: transparent; }
QWidget[surface="clear"] { background: transparent; }
QAbstractItemView[surface="clear"] { background: transparent; border: none; }
QLineEdit[surface="bare"] { background: transparent; border: none; padding: 0px; lineedit-password-character: 8226; }
QPlainTextEdit[surface="bare"] { background: transparent; border: none; padding: 0px; }
QLineEdit[surface="cell"] { padding: 4px 9px; }
QLineEdit[surface="pillField"], QLineEdit[surface="pillField"]:focus { border-radius: 24px; padding: 0px 20px; }
QTableView[surface="table"] { background: transparent; border-radius: 10px; }
QTableView[surface="table"] QHeaderView::section { padding: 8px 10px; font-weight: 600; }
QPlainTextEdit[surface="code"] { border: 1px solid ${glassBorder}; border-radius: ${sm}; padding: 8px; }
QWidget[surface="glassBox"] { background-color: ${glassBg}; border: 1px solid ${glassBorder}; border-radius: ${md}; }
QWidget[surface="popup"] { background-color: ${surface}; border: 1px solid ${glassBorder}; border-radius: ${sm}; }
QScrollArea[surface="sidePanel"] { background: ${sidePanel}; border-left: 1px solid ${sidePanelEdge}; }
QWidget[surface="divider"] { background: ${divider}; }
QScrollBar[surface="thinScrollBar"]:horizontal { height: 4px; margin: 0 12px; background: transparent; }
QScrollBar[surface="thinScrollBar"]::handle:horizontal { border-radius: 2px; min-width: 24px; }
)"),
                           {{"glassBg", css(theme.glassBg())},
                            {"glassBorder", css(theme.glassBorder())},
                            {"surface", css(theme.surface())},
                            {"sidePanel", css(AppColors::darkSidePanel)},
                            {"sidePanelEdge", css(withOpacity(AppColors::white, 0.08))},
                            {"divider", css(withOpacity(theme.textColor(), 0.12))},
                            {"sm", px(Radius::sm)},
                            {"md", px(Radius::md)}});
    // For each accent, adds a tint box (a 12 % wash with medium corners) and a tag label
    // (accent-coloured text on a 15 % wash). muted therefore uses the theme's 70 % text colour.
    for (const AccentColors& accent : accentColors(theme)) {
        const QLatin1String name(Look::name(accent.accent));
        rules += QStringLiteral("QWidget[surface=\"tint\"][accent=\"%1\"] { background-color: %2; border-radius: %3; }\n")
                     .arg(name, css(withOpacity(accent.color, 0.12)), px(Radius::md));
        rules += QStringLiteral("QLabel[surface=\"tag\"][accent=\"%1\"] { color: %2; background-color: %3; border-radius: 10px;"
                                " padding: 3px 10px; }\n")
                     .arg(name, css(accent.color), css(withOpacity(accent.color, 0.15)));
    }
    return rules;
}

// The toolkit's own controls in the theme's colours, where its stock look
// fades into a dark page: sliders, radio buttons, check boxes and tabs (a
// ticked box holds the white check mark of resources/images/).
QString controlRules(const ThemeData& data, const ThemeContextExtension& theme)
{
    // The accent colour here is data.primary, while text, ring, divider and tab colours come from
    // the extension. The slider handle's -7px margin centres an 18px handle on a 4px groove: (18 -
    // 4) / 2 = 7. The radio dot is solid primary out to 0.55 of the radius and fades out by 0.62,
    // leaving a gap inside the ring.
    return filled(QStringLiteral(R"(
QSlider:horizontal { min-height: 24px; }
QSlider::groove:horizontal { height: 4px; border-radius: 2px; background: ${track}; }
QSlider::sub-page:horizontal { height: 4px; border-radius: 2px; background: ${primary}; }
QSlider::add-page:horizontal { height: 4px; border-radius: 2px; background: ${track}; }
QSlider::handle:horizontal { width: 18px; height: 18px; margin: -7px 0; border-radius: 9px; background: ${primary}; }
QSlider::handle:horizontal:hover { background: ${primaryHover}; }
QSlider::sub-page:horizontal:disabled, QSlider::handle:horizontal:disabled { background: ${disabled}; }
QRadioButton { spacing: 8px; }
QRadioButton::indicator { width: 16px; height: 16px; border-radius: 10px; border: 2px solid ${ring}; background: transparent; }
QRadioButton::indicator:hover { border-color: ${text70}; }
QRadioButton::indicator:checked {
    border-color: ${primary};
    background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5,
                                stop: 0 ${primary}, stop: 0.55 ${primary}, stop: 0.62 transparent, stop: 1 transparent);
}
QRadioButton::indicator:disabled { border-color: ${disabled}; }
QCheckBox { spacing: 8px; }
QCheckBox::indicator { width: 14px; height: 14px; border-radius: 4px; border: 2px solid ${ring}; background: transparent; }
QCheckBox::indicator:hover { border-color: ${text70}; }
QCheckBox::indicator:checked { border-color: ${primary}; background: ${primary}; image: url(:/images/check_mark.svg); }
QCheckBox::indicator:disabled { border-color: ${disabled}; }
QCheckBox::indicator:checked:disabled { background: ${disabled}; }
QTabWidget::pane { border: none; border-top: 1px solid ${divider}; top: -1px; background: transparent; }
QTabBar::tab { background: transparent; color: ${text70}; border: none; border-bottom: 2px solid transparent;
               padding: 10px 18px; font-weight: 600; }
QTabBar::tab:hover:!selected { color: ${text}; background: ${tabHover}; }
QTabBar::tab:selected { color: ${accentText}; border-bottom: 2px solid ${primary}; }
)"),
                  {{"track", css(withOpacity(data.primary, 0.24))},
                   {"primary", css(data.primary)},
                   {"primaryHover", css(AppColors::primaryHover)},
                   {"disabled", css(withOpacity(data.colorScheme.onSurface, 0.38))},
                   {"ring", css(theme.textColor60())},
                   {"text", css(theme.textColor())},
                   {"text70", css(theme.textColor70())},
                   {"accentText", css(theme.accentText())},
                   {"divider", css(withOpacity(theme.textColor(), 0.12))},
                   {"tabHover", css(withOpacity(theme.textColor(), 0.05))}});
}

} // namespace

// Disabled text is onSurface at 38 %, flattened onto the page colour.
QPalette ThemeData::palette() const
{
    const QColor text = colorScheme.onSurface;
    const QColor muted = withOpacity(text, 0.38);

    // Roles not set below keep the defaults of a default-constructed QPalette.
    QPalette palette;
    palette.setColor(QPalette::Window, scaffoldBackground);
    palette.setColor(QPalette::WindowText, text);
    // The input fill is flattened onto the card for Base and onto the page for AlternateBase, so
    // both roles end up opaque.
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
    // Light, Midlight and Dark are white or shadow overlays on the card at alphas 40, 20 and 60
    // out of 255. For example, 40/255 is about 0.157 white.
    palette.setColor(QPalette::Light, over(withOpacity(AppColors::white, 40 / 255.0), card));
    palette.setColor(QPalette::Midlight, over(withOpacity(AppColors::white, 20 / 255.0), card));
    // An invalid border (a default QColor) falls back to the card itself instead of being blended.
    palette.setColor(QPalette::Mid, inputDecoration.border.isValid() ? over(inputDecoration.border, card) : card);
    palette.setColor(QPalette::Dark, over(withOpacity(AppColors::shadow, 60 / 255.0), card));
    // Shadow is the only role here left translucent.
    palette.setColor(QPalette::Shadow, withOpacity(AppColors::shadow, 90 / 255.0));
    // setColor without a group sets every group. This loop must therefore follow those calls, or
    // they would overwrite the disabled text colours.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, over(muted, scaffoldBackground));
    return palette;
}

QString ThemeData::styleSheet() const
{
    const InputDecorationTheme& input = inputDecoration;
    // Padding of an unfocused field in pixels; the focused padding below is derived from it.
    constexpr int padding = 12;

    // Base rules with no attribute selectors. Rules appended later with an attribute outrank these
    // whatever the order.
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
/* No focus frame: the toolkit's square does not follow a button's rounded shape. */
QPushButton:focus { outline: none; }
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
QLineEdit[blank="open"] { background-color: ${blankFill}; border: 1px solid ${blankBorder}; border-radius: 8px; padding: 4px 8px; color: ${blankText}; }
QLineEdit[blank="open"]:focus { border: 1.5px solid ${primary}; padding: 4px 8px; }
QLineEdit[blank="right"] { background-color: ${rightFill}; border: 1.5px solid ${right}; border-radius: 8px; padding: 4px 8px; color: ${blankText}; }
QLineEdit[blank="wrong"] { background-color: ${wrongFill}; border: 1.5px solid ${wrongBorder}; border-radius: 8px; padding: 4px 8px; color: ${blankText}; }
)");
    // The typed blanks of the answer inputs (BlankField), by their "blank"
    // property: one rule for all of them, not a style sheet each.
    const ThemeContextExtension blankTheme = ThemeContextExtension::ofTheme(isDark());

    // With the header's defaults, focusedPadding is 12 - (2 - 1) = 11. Border plus padding then
    // stays 13px on each side, so the field's content does not shift on focus.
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
    // Same replacement as filled(), over this fixed array; a placeholder not listed stays in the
    // sheet. The generated rule sets are then appended in a fixed order after these base rules.
    for (const auto& [name, value] : values)
        sheet.replace(QStringLiteral("${") + QLatin1String(name) + QLatin1Char('}'), value);
    // The shapes first: a variant that fixes its own corners (the icon button) overrides them.
    return sheet + shapeRules() + variantRules(*this, blankTheme) + surfaceRules(blankTheme) + controlRules(*this, blankTheme);
}
