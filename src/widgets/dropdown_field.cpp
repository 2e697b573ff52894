/*
 * Paints a QComboBox as an outlined field: FieldOutline draws the box and its label, then come the
 * optional leading icon, the chosen item's text or the resting hint or label, and a drop-down
 * arrow, faded when disabled. setItems and setCurrentValue fill the list and choose by item data
 * with the widget's signals blocked for their whole run. sizeHint measures the label, hint and at
 * most 50 items, each cut to what could fill 320 pixels, so long texts and long lists cost a
 * bounded amount. Setters that change the needed size call updateGeometry before update so layouts
 * resize the field.
 */
#include "widgets/dropdown_field.h"

#include "widgets/field_outline.h"
#include "widgets/icons.h"
#include "widgets/text/visible_text.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"

#include <QPainter>
#include <QSignalBlocker>

namespace {

constexpr int outlineHeight = 52;
constexpr int padding = 16;
constexpr int arrowSize = 24;
constexpr int leadingIconSize = 20;
// Horizontal room the leading icon takes before the text: the icon plus a 12-pixel gap.
constexpr int leadingRoom = leadingIconSize + 12;

} // namespace

DropdownField::DropdownField(const QString& label, QWidget* parent) : QComboBox(parent), m_label(label)
{
    setFont(AppFonts::font(TextRole::bodyLarge));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    // The label doubles as the accessible name; setHint takes over that role only while the label
    // is empty.
    setAccessibleName(label);
}

void DropdownField::setHint(const QString& hint)
{
    m_hint = hint;
    if (m_label.isEmpty())
        setAccessibleName(hint);
    updateGeometry();
    update();
}

void DropdownField::setLeadingIcon(AppIcon icon)
{
    m_leadingIcon = icon;
    updateGeometry();
    update();
}

void DropdownField::setItems(const QList<std::pair<QString, QVariant>>& items, const QVariant& current)
{
    // Blocked across the whole replacement so neither clear, addItem nor the final choice emits a
    // signal; the blocker inside setCurrentValue nests inside this one.
    const QSignalBlocker quiet(this);
    clear();
    for (const auto& [text, value] : items)
        addItem(text, value);
    setCurrentValue(current);
}

void DropdownField::setCurrentValue(const QVariant& value)
{
    const QSignalBlocker quiet(this);
    // Stays -1 when no item matches, leaving no item chosen; QVariant equality is used, so an
    // invalid value matches an item added with an invalid QVariant.
    int index = -1;
    for (int i = 0; i < count(); ++i) {
        if (itemData(i) == value) {
            index = i;
            break;
        }
    }
    setCurrentIndex(index);
    update();
}

QSize DropdownField::sizeHint() const
{
    const QFontMetrics metrics(font());
    // No wider than 320: an item's text is measured only as far as could fill that.
    constexpr int widestShown = 320;
    // room is what VisibleText::fitting gives for 320 pixels; a text longer than room is measured
    // by its prefix from VisibleText::flatPrefix.
    const qsizetype room = VisibleText::fitting(font(), widestShown);
    const auto advance = [&](const QString& text) {
        return metrics.horizontalAdvance(text.size() > room ? VisibleText::flatPrefix(text, room) : text);
    };
    int widest = qMax(advance(m_label), advance(m_hint));
    if (m_leadingIcon)
        widest += leadingRoom;
    // Only the first 50 items are measured.
    for (int i = 0; i < count() && i < 50; ++i)
        widest = qMax(widest, advance(itemText(i)));
    // Text capped at 320, plus padding on both sides, the arrow and 8 spare pixels: a widest text
    // of 100 gives 100 + 32 + 24 + 8 = 164; the height adds the label headroom above the 52-pixel
    // outline.
    return {qMin(widest, widestShown) + 2 * padding + arrowSize + 8, FieldOutline::labelHeadroom + outlineHeight};
}

// Room for both paddings, the arrow and 40 pixels of text, at the same fixed height as sizeHint.
QSize DropdownField::minimumSizeHint() const { return {2 * padding + arrowSize + 40, FieldOutline::labelHeadroom + outlineHeight}; }

void DropdownField::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    const bool enabled = isEnabled();
    const bool chosen = currentIndex() >= 0;
    // fade applies to the outline, icon and arrow; the chosen text and the resting label use their
    // own disabled factors, 0.45 and 0.6.
    const qreal fade = enabled ? 1.0 : 0.5;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The half-pixel offsets put the 1-pixel stroke on pixel centres; the outline starts below
    // labelHeadroom, leaving room above it for a floating label.
    const QRectF outline(0.5, FieldOutline::labelHeadroom, width() - 1.0, outlineHeight - 0.5);
    // The label floats on the edge once an item is chosen (always, beside a
    // hint), and rests inside otherwise.
    FieldOutline::paint(painter, this, outline, hasFocus(), chosen || !m_hint.isEmpty() ? m_label : QString(), fade);

    qreal textLeft = outline.left() + padding;
    if (m_leadingIcon) {
        Icons::paint(painter, *m_leadingIcon,
                     QRectF(textLeft, outline.center().y() - leadingIconSize / 2.0, leadingIconSize, leadingIconSize),
                     withOpacity(theme.textColor60(), theme.textColor60().alphaF() * fade));
        textLeft += leadingRoom;
    }
    // The text box ends where the arrow's column begins, so elided text stops short of the arrow.
    const qreal textRight = outline.right() - padding - arrowSize;
    const QRectF textBox(textLeft, outline.top(), textRight - textLeft, outline.height());
    if (chosen) {
        painter.setFont(font());
        painter.setPen(withOpacity(theme.textColor(), theme.textColor().alphaF() * (enabled ? 1.0 : 0.45)));
        painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                         VisibleText::elided(currentText(), font(), textBox.width()));
    } else {
        const QColor label = ThemeTokens::themeAt(this).inputDecoration.label;
        painter.setFont(font());
        painter.setPen(withOpacity(label, label.alphaF() * (enabled ? 1.0 : 0.6)));
        painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                         VisibleText::elided(m_hint.isEmpty() ? m_label : m_hint, font(), textBox.width()));
    }

    const QColor arrow = withOpacity(theme.textColor60(), theme.textColor60().alphaF() * fade);
    // The arrow starts 6 pixels right of the text box's end, reaching 6 pixels into the right
    // padding.
    const QRectF arrowBox(outline.right() - padding - arrowSize + 6, outline.center().y() - arrowSize / 2.0, arrowSize,
                          arrowSize);
    Icons::paint(painter, AppIcon::dropDown, arrowBox, arrow);
}
