/*
 * Builds the on-screen keypad. A static table of keys, each with a name, a TeX label or an icon, a
 * role, a grid cell and a press action, becomes one MathKeypadKey button per entry in an
 * eight-column grid. A click runs the key's action on the field's controller, then gives the field
 * the focus so its caret shows. Keys never take the focus themselves, and action keys auto-repeat
 * while held. Each paint typesets a label through FormulaCache or draws an icon's path.
 */
#include "widgets/math_keyboard/math_keypad.h"

#include "widgets/math_keyboard/math_field.h"
#include "platform/math_keyboard/math_field_controller.h"
#include "widgets/math_keyboard/math_keyboard_colors.h"
#include "widgets/theme/typography.h"
#include "platform/math_keyboard/math_templates.h"
#include "platform/tex/formula_cache.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>

using namespace MathKeyboard;

namespace {

// The gap between the left block (variables and structures) and the right
// one (digits and operations), as an empty column.
constexpr int gapColumn = 3;
constexpr qreal labelPixelSize = FontTokens::keypadKey.pixelSize;
constexpr qreal keyRadius = 10;

// A key that inserts Templates::symbol(tex). Its label may differ from what it writes: key-times
// shows \times but writes \cdot.
MathKeypad::Key writes(const char* name, const char* label, const QString& tex, int row, int column,
                       MathKeypad::Role role = MathKeypad::Role::input)
{
    return {QString::fromLatin1(name), QString::fromLatin1(label), MathKeypad::Icon::none, role, row, column,
            [tex](MathFieldController& c) { c.insert(Templates::symbol(tex)); }};
}

// `content` is called on every press, so each press inserts a freshly built row.
MathKeypad::Key inserts(const char* name, const char* label, Row (*content)(), int row, int column)
{
    return {QString::fromLatin1(name), QString::fromLatin1(label), MathKeypad::Icon::none, MathKeypad::Role::input,
            row, column, [content](MathFieldController& c) { c.insert(content()); }};
}

// Action keys have no label; the icon is drawn instead, and the action role gives them auto-repeat
// and the action fill.
MathKeypad::Key action(const char* name, MathKeypad::Icon icon, int row, int column,
                       std::function<void(MathFieldController&)> press)
{
    return {QString::fromLatin1(name), {}, icon, MathKeypad::Role::action, row, column, std::move(press)};
}

// The three icons, drawn on a 24-unit grid into `box`.
void paintIcon(QPainter& painter, MathKeypad::Icon icon, const QRectF& box, const QColor& color)
{
    // Maps the 24-unit grid onto `box`: grid point (12, 12) lands on the box's centre and 24 units
    // fill its width. A 22-pixel box scales by 22/24.
    painter.save();
    painter.translate(box.center());
    painter.scale(box.width() / 24, box.height() / 24);
    painter.translate(-12, -12);
    // The pen width is in grid units, so it scales with the icon.
    QPen pen(color, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    QPainterPath path;
    switch (icon) {
    // An outline pointing left, with a cross inside it.
    case MathKeypad::Icon::backspace:
        path.moveTo(8, 5);
        path.lineTo(21, 5);
        path.lineTo(21, 19);
        path.lineTo(8, 19);
        path.lineTo(2, 12);
        path.closeSubpath();
        path.moveTo(11, 9);
        path.lineTo(17, 15);
        path.moveTo(17, 9);
        path.lineTo(11, 15);
        break;
    case MathKeypad::Icon::right:
        // The left arrow, mirrored.
        painter.translate(24, 0);
        painter.scale(-1, 1);
        Q_FALLTHROUGH();
    case MathKeypad::Icon::left:
        path.moveTo(20, 12);
        path.lineTo(4, 12);
        path.moveTo(10, 6);
        path.lineTo(4, 12);
        path.lineTo(10, 18);
        break;
    case MathKeypad::Icon::none: break;
    }
    painter.drawPath(path);
    painter.restore();
}

} // namespace

const std::vector<MathKeypad::Key>& MathKeypad::keys()
{
    using Role = MathKeypad::Role;
    // Built once and never changed, which keeps the references captured in the constructor's
    // connections valid. Column 3 stays empty as the gap; the left block uses columns 0–2 and the
    // right block 4–7, over rows 0–3.
    static const std::vector<Key> all = {
        writes("key-x", "x", QStringLiteral("x"), 0, 0),
        writes("key-y", "y", QStringLiteral("y"), 0, 1),
        writes("key-z", "z", QStringLiteral("z"), 0, 2),
        writes("key-pi", "\\pi", QStringLiteral("\\pi"), 1, 0),
        inserts("key-open", "(", &Templates::parentheses, 1, 1),
        {QStringLiteral("key-close"), QStringLiteral(")"), Icon::none, Role::input, 1, 2,
         [](MathFieldController& c) { c.leaveParentheses(); }},
        inserts("key-frac", "\\frac{\\square}{\\square}", &Templates::fraction, 2, 0),
        inserts("key-squared", "\\square^{2}", &Templates::squared, 2, 1),
        inserts("key-power", "\\square^{\\square}", &Templates::power, 2, 2),
        inserts("key-sqrt", "\\sqrt{\\square}", &Templates::squareRoot, 3, 0),
        action("key-left", Icon::left, 3, 1, [](MathFieldController& c) { c.moveLeft(); }),
        action("key-right", Icon::right, 3, 2, [](MathFieldController& c) { c.moveRight(); }),

        writes("key-7", "7", QStringLiteral("7"), 0, 4),
        writes("key-8", "8", QStringLiteral("8"), 0, 5),
        writes("key-9", "9", QStringLiteral("9"), 0, 6),
        action("key-backspace", Icon::backspace, 0, 7, [](MathFieldController& c) { c.backspace(); }),
        writes("key-4", "4", QStringLiteral("4"), 1, 4),
        writes("key-5", "5", QStringLiteral("5"), 1, 5),
        writes("key-6", "6", QStringLiteral("6"), 1, 6),
        writes("key-times", "\\times", QStringLiteral("\\cdot"), 1, 7, Role::operation),
        writes("key-1", "1", QStringLiteral("1"), 2, 4),
        writes("key-2", "2", QStringLiteral("2"), 2, 5),
        writes("key-3", "3", QStringLiteral("3"), 2, 6),
        writes("key-minus", "-", QStringLiteral("-"), 2, 7, Role::operation),
        writes("key-0", "0", QStringLiteral("0"), 3, 4),
        writes("key-point", ".", QStringLiteral("."), 3, 5),
        writes("key-divide", "\\div", QStringLiteral("\\div"), 3, 6, Role::operation),
        writes("key-plus", "+", QStringLiteral("+"), 3, 7, Role::operation),
    };
    return all;
}

MathKeypad::MathKeypad(MathField* field, QWidget* parent) : QWidget(parent), m_field(field)
{
    setMaximumWidth(maximumWidth);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(spacing);
    // The gap column is one spacing wide and has no stretch, so the two blocks stay three spacings
    // apart while the other columns share the rest.
    grid->setColumnMinimumWidth(gapColumn, spacing);
    for (int column = 0; column < 8; ++column)
        grid->setColumnStretch(column, column == gapColumn ? 0 : 1);
    for (const Key& key : keys()) {
        auto* button = new MathKeypadKey(key, this);
        // `key` refers to an entry in the static table, so each press runs that entry's action.
        connect(button, &QAbstractButton::clicked, this, [this, &key] {
            key.press(m_field->controller());
            if (!m_field->hasFocus())
                m_field->setFocus(Qt::OtherFocusReason);
        });
        grid->addWidget(button, key.row, key.column);
    }
}

QSize MathKeypad::sizeHint() const { return {maximumWidth, QWidget::sizeHint().height()}; }

// Finds a key by its object name, such as "key-7", and clicks it, taking the same path as a tap.
// Returns false when no key has that name.
bool MathKeypad::press(const QString& name)
{
    auto* button = findChild<MathKeypadKey*>(name);
    if (!button)
        return false;
    button->click();
    return true;
}

MathKeypadKey::MathKeypadKey(const MathKeypad::Key& key, QWidget* parent) : QAbstractButton(parent), m_key(key)
{
    setObjectName(key.name);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A held action key repeats first after 400 ms, then every 70 ms.
    if (key.role == MathKeypad::Role::action) {
        setAutoRepeat(true);
        setAutoRepeatDelay(400);
        setAutoRepeatInterval(70);
    }
}

// These are only preferences; the actual widths come from the grid's column stretch.
QSize MathKeypadKey::sizeHint() const { return {56, MathKeypad::keyHeight}; }

QSize MathKeypadKey::minimumSizeHint() const { return {40, MathKeypad::keyHeight}; }

void MathKeypadKey::paintEvent(QPaintEvent*)
{
    const MathKeyboardColors colors = MathKeyboardColors::at(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = m_key.role == MathKeypad::Role::action ? colors.actionKeyFill : colors.keyFill;
    // While the key is held, the pressed fill replaces both the normal fill and the action fill.
    if (isDown())
        fill = colors.keyPressedFill;
    painter.setPen(QPen(colors.keyBorder, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, keyRadius, keyRadius);

    // Icon keys draw a 22-pixel icon in the accent colour and no label.
    if (m_key.icon != MathKeypad::Icon::none) {
        const qreal side = 22;
        paintIcon(painter, m_key.icon, QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side)),
                  colors.accent);
        return;
    }
    Tex::FormulaStyle style;
    style.pixelSize = labelPixelSize;
    const bool operation = m_key.role == MathKeypad::Role::operation;
    style.color = operation ? colors.accent : colors.text;
    style.weight = operation ? 600 : 400;  // thin operator strokes hold their own beside the digits
    style.style = Tex::MathStyle::Display;
    const Tex::FormulaKey key{m_key.label, style};
    Tex::FormulaCache& cache = Tex::FormulaCache::instance();
    const Tex::TypesetResult label = cache.typeset(key);
    // A label the typesetter rejects leaves the key as an empty box.
    if (!label.ok())
        return;
    const Tex::Formula& formula = *label.formula;
    // Centres the formula's box on the key and places the baseline within it. Example: centre y
    // 24, ascent 12 and descent 4 give a baseline at 24 - 8 + 12 = 28. The rounding lands the
    // cached pixmap on whole pixels.
    const QPointF origin(box.center().x() - formula.width() / 2,
                         box.center().y() - (formula.ascent() + formula.descent()) / 2 + formula.ascent());
    cache.paint(painter, key, formula, QPointF(std::round(origin.x()), std::round(origin.y())));
}
