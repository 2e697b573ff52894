#include "widgets/dropdown_field.h"

#include "core/theme/app_fonts.h"
#include "core/theme/app_theme.h"
#include "core/theme/colors.h"
#include "core/theme/theme_context_extension.h"
#include "widgets/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>

namespace {

constexpr int textPixelSize = 15;
constexpr int floatingLabelPixelSize = 12;
constexpr int outlineHeight = 52;
constexpr int labelHeadroom = 7;
constexpr int padding = 16;
constexpr int arrowSize = 24;
constexpr qreal gapStart = 12;
constexpr qreal gapPadding = 4;

} // namespace

DropdownField::DropdownField(const QString& label, QWidget* parent) : QComboBox(parent), m_label(label)
{
    setFont(AppFonts::outfit(textPixelSize));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(label);
}

void DropdownField::setItems(const QList<std::pair<QString, QVariant>>& items, const QVariant& current)
{
    const QSignalBlocker quiet(this);
    clear();
    for (const auto& [text, value] : items)
        addItem(text, value);
    setCurrentValue(current);
}

void DropdownField::setCurrentValue(const QVariant& value)
{
    const QSignalBlocker quiet(this);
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
    int widest = metrics.horizontalAdvance(m_label);
    for (int i = 0; i < count() && i < 50; ++i)
        widest = qMax(widest, metrics.horizontalAdvance(itemText(i)));
    return {qMin(widest, 320) + 2 * padding + arrowSize + 8, labelHeadroom + outlineHeight};
}

QSize DropdownField::minimumSizeHint() const { return {2 * padding + arrowSize + 40, labelHeadroom + outlineHeight}; }

void DropdownField::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    const InputDecorationTheme decoration =
        (theme.isDark() ? AppTheme::darkTheme() : AppTheme::lightTheme()).inputDecoration;
    const bool enabled = isEnabled();
    const bool focused = hasFocus();
    const bool chosen = currentIndex() >= 0;
    const qreal fade = enabled ? 1.0 : 0.5;

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QRectF outline(0.5, labelHeadroom, width() - 1.0, outlineHeight - 0.5);
    const qreal radius = decoration.borderRadius;
    QPainterPath shape;
    shape.addRoundedRect(outline, radius, radius);
    painter.fillPath(shape, withOpacity(decoration.fill, decoration.fill.alphaF() * fade));

    const QFont labelFont = AppFonts::outfit(chosen ? floatingLabelPixelSize : textPixelSize);
    const QFontMetricsF labelMetrics(labelFont);
    const qreal labelWidth = labelMetrics.horizontalAdvance(m_label);

    // The outline, with a gap for the label on the top edge.
    const int borderWidth = focused ? decoration.focusedBorderWidth : decoration.borderWidth;
    QColor border = focused ? decoration.focusedBorder : decoration.border;
    border = withOpacity(border, border.alphaF() * fade);
    painter.save();
    if (chosen && !m_label.isEmpty()) {
        QPainterPath visible;
        visible.addRect(QRectF(rect()).adjusted(-2, -2, 2, 2));
        QPainterPath gap;
        gap.addRect(QRectF(gapStart, 0, labelWidth + 2 * gapPadding, labelHeadroom + 3));
        painter.setClipPath(visible.subtracted(gap));
    }
    painter.setPen(QPen(border, borderWidth));
    painter.setBrush(Qt::NoBrush);
    const qreal inset = borderWidth / 2.0 - 0.5;
    painter.drawRoundedRect(outline.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
    painter.restore();

    QColor labelColor = focused && chosen ? decoration.focusedBorder : decoration.label;
    labelColor = withOpacity(labelColor, labelColor.alphaF() * (enabled ? 1.0 : 0.6));
    painter.setFont(labelFont);
    painter.setPen(labelColor);
    const qreal textRight = outline.right() - padding - arrowSize;
    if (chosen) {
        const qreal baseline = outline.top() + (labelMetrics.ascent() - labelMetrics.descent()) / 2;
        painter.drawText(QPointF(gapStart + gapPadding, baseline), m_label);

        QColor textColor = theme.textColor();
        textColor = withOpacity(textColor, textColor.alphaF() * (enabled ? 1.0 : 0.45));
        painter.setFont(font());
        painter.setPen(textColor);
        const QRectF textBox(outline.left() + padding, outline.top(), textRight - outline.left() - padding, outline.height());
        painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                         QFontMetricsF(font()).elidedText(currentText(), Qt::ElideRight, textBox.width()));
    } else {
        const QRectF textBox(outline.left() + padding, outline.top(), textRight - outline.left() - padding, outline.height());
        painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                         labelMetrics.elidedText(m_label, Qt::ElideRight, textBox.width()));
    }

    QColor arrow = theme.textColor60();
    arrow = withOpacity(arrow, arrow.alphaF() * fade);
    const QRectF arrowBox(outline.right() - padding - arrowSize + 6, outline.center().y() - arrowSize / 2.0, arrowSize,
                          arrowSize);
    Icons::paint(painter, AppIcon::dropDown, arrowBox, arrow);
}
