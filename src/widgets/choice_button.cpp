/*
 * Draws a checkable button as an icon centred in a 40-pixel square, with a tinted circle on hover
 * or focus and an optional label to its right. The constructor makes radio kinds auto-exclusive,
 * event tracks hover for repainting, and paintEvent picks the icon from the kind and the checked
 * state.
 */
#include "widgets/choice_button.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/icons.h"

#include <QEvent>
#include <QPainter>

namespace {

// Square for the mark and the halo, the icon inside it, and the gap before the label.
constexpr int boxSize = 40;
constexpr int markSize = 24;
constexpr int labelGap = 4;

} // namespace

ChoiceButton::ChoiceButton(Kind kind, const QString& text, QWidget* parent) : QAbstractButton(parent), m_kind(kind)
{
    setText(text);
    setCheckable(true);
    // Tick boxes toggle on their own; only radios exclude their siblings.
    setAutoExclusive(kind == Kind::radio);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFont(AppFonts::font(TextRole::bodyLarge));
    // Without this, the HoverEnter and HoverLeave events that event() watches would not arrive.
    setAttribute(Qt::WA_Hover);
}

QSize ChoiceButton::sizeHint() const
{
    // A label 60 px wide adds 4 + 60 + 8 = 72, giving a hint of 112 x 40; with no text the hint is
    // 40 x 40.
    const int label = text().isEmpty() ? 0 : labelGap + fontMetrics().horizontalAdvance(text()) + 8;
    return {boxSize + label, boxSize};
}

bool ChoiceButton::event(QEvent* event)
{
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) {
        m_hovered = event->type() == QEvent::HoverEnter;
        update();
    }
    // The base still gets every event, so the button's own handling is unchanged.
    return QAbstractButton::event(event);
}

void ChoiceButton::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The box is centred vertically: at a height of 48, its top is at 4.
    const QRectF box(0, (height() - boxSize) / 2.0, boxSize, boxSize);
    const QColor mark = isChecked() ? m_checkedColor : theme.textColor60();
    // Focus wins over hover, with a stronger tint (0.14 against 0.08).
    if (m_hovered || hasFocus()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(AppColors::primary, hasFocus() ? 0.14 : 0.08));
        painter.drawEllipse(box);
    }
    const AppIcon icon = m_kind == Kind::tick ? (isChecked() ? AppIcon::checkBox : AppIcon::checkBoxBlank)
                                              : (isChecked() ? AppIcon::radioOn : AppIcon::radioOff);
    Icons::paint(painter, icon, QRectF(box.center() - QPointF(markSize / 2.0, markSize / 2.0), QSizeF(markSize, markSize)),
                 isEnabled() ? mark : withOpacity(mark, 0.4));
    if (text().isEmpty())
        return;
    painter.setFont(font());
    painter.setPen(theme.textColor());
    painter.drawText(QRectF(box.right() + labelGap, 0, width() - box.right() - labelGap, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
}
