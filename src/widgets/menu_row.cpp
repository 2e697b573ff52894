/*
 * Keeps a side-menu row's hover, selection and keyboard-focus state and paints it from its Look on
 * each update. One event filter for the whole application records whether the last press was a key
 * or a pointer, and focusInEvent combines that with the focus reason. Each setter changes a member
 * and schedules a repaint. In paintEvent, selection wins over hover and focus for the fill, and a
 * fixed colour wins over selection for the icon and label.
 */
#include "widgets/menu_row.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace {

constexpr int iconPixels = 22;

// Whether the user's last press was a key's rather than a pointer's: a focus
// that reached a row after it came by the keyboard. (A click that replaces
// the page holding the focus hands it on as a Tab would.)
class LastPress : public QObject {
public:
    static bool wasKey() { return instance().m_key; }
    // One for the application, and gone with it (a later application gets
    // one of its own).
    static LastPress& instance()
    {
        // A QPointer, so that once qApp has deleted the filter as its child, the next call makes a
        // new one instead of returning a dangling one.
        static QPointer<LastPress> filter;
        if (!filter) {
            filter = new LastPress;
            filter->setParent(qApp);
            qApp->installEventFilter(filter);
        }
        return *filter;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: m_key = true; break;
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin: m_key = false; break;
        default: break;
        }
        // Only observes: the event goes on unchanged, so no press is swallowed.
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_key = false;
};

} // namespace

MenuRow::MenuRow(const QString& label, AppIcon icon, const Look& look, QWidget* parent)
    : QAbstractButton(parent), m_look(look), m_icon(icon)
{
    setText(label);
    setFixedHeight(48);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(look.focus);
    setAttribute(Qt::WA_Hover);
    // Created with the first row, so presses are recorded before any row can take the focus.
    LastPress::instance();
}

void MenuRow::setIcon(AppIcon icon)
{
    if (m_icon == icon)
        return;
    m_icon = icon;
    update();
}

void MenuRow::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void MenuRow::setFixedColor(std::optional<QColor> color)
{
    m_fixed = color;
    update();
}

void MenuRow::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void MenuRow::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void MenuRow::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    // A Tab reason alone is not enough, because a click that replaces the focused page hands the
    // focus on with that reason. Tab pressed after a click gives true; the same reason straight
    // after a mouse press gives false.
    m_keyboardFocus = (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
                      && LastPress::wasKey();
    update();
    QAbstractButton::focusInEvent(event);
}

void MenuRow::focusOutEvent(QFocusEvent* event)
{
    m_keyboardFocus = false;
    update();
    QAbstractButton::focusOutEvent(event);
}

void MenuRow::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Inset by half a pixel so that the 1-pixel frame falls on whole pixels and is not cut off at
    // the widget's edge.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radius::md, Radius::md);
    if (m_selected) {
        painter.fillPath(shape, withOpacity(m_look.accent, m_look.tint));
        painter.setPen(QPen(withOpacity(m_look.accent, m_look.frame), 1));
        painter.drawPath(shape);
    } else if (m_hovered || (m_look.showsFocus && m_keyboardFocus && hasFocus())) {
        painter.fillPath(shape, m_look.hover == Look::Hover::glass ? theme.glassBg() : withOpacity(theme.textColor(), 0.05));
    }

    QColor iconColor = theme.textColor60();
    if (m_fixed)
        iconColor = *m_fixed;
    else if (m_selected)
        iconColor = m_look.selectedIcon ? *m_look.selectedIcon : theme.accentText();
    // Centred vertically: in the 48-pixel row the 22-pixel icon starts at (48 - 22) / 2 = 13.
    Icons::paint(painter, m_icon, QRectF(Spacing::md, (height() - iconPixels) / 2.0, iconPixels, iconPixels), iconColor);

    const QFont& font = m_selected || (m_fixed && m_look.strongFixed) ? m_look.selectedFont : m_look.font;
    painter.setFont(font);
    painter.setPen(m_fixed ? *m_fixed : m_selected ? theme.textColor() : theme.textColor70());
    // Starts after the icon and a small gap and ends Spacing::xs before the right edge; the text
    // is elided to this width, so a long label ends in … instead of being clipped.
    const QRectF label(Spacing::md + iconPixels + Spacing::sm, 0, width() - Spacing::md - iconPixels - Spacing::sm - Spacing::xs, height());
    painter.drawText(label, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(font).elidedText(text(), Qt::ElideRight, int(label.width())));
}
