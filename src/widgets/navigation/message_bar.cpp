#include "widgets/navigation/message_bar.h"

#include "core/text/outside_text.h"
#include "widgets/icon_view.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace {
const char* const barName = "korvaniMessageBar";
constexpr int margin = 16;
constexpr int maxWidth = 640;

// The action of a bar: an overlay of the message layer that holds one button, placed by its bar.
class BarAction : public WindowOverlay {
public:
    BarAction(const QWidget* context, const QString& text) : WindowOverlay(context, Layer::message)
    {
        button = new QPushButton(text, this);
        button->setObjectName(QStringLiteral("messageBarAction"));
        button->setCursor(Qt::PointingHandCursor);
        Look::setButton(button, ButtonVariant::text, ButtonShape::standard, Accent::onAccent);
        button->ensurePolished();
        button->resize(button->sizeHint());
        resize(button->size());
    }
    void open() { openOverWindow(); }

    QPushButton* button;

protected:
    void place(const QRect&) override {}   // the bar places it
};

// A bar lies at the bottom of the window. In a dialog it takes a gap of its
// own opened above the dialog's lowest row of buttons (the room), so that
// neither the form nor the buttons are covered; where the dialog has no
// column to open it in, it lies just above the buttons (at the dialog's top
// when there is no room above them).

// Whether `widget` scrolls inside `window` (a gap opened there would not
// grow with the window, and a place there may be scrolled out of sight).
bool scrollsIn(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* up = widget; up && up != window; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(up))
            return true;
    }
    return false;
}

// The buttons of `window` on show that are its own: not an overlay's (a bar's
// action, a sheet's) and not in a list that scrolls (a row's).
QList<const QAbstractButton*> ownButtons(const QWidget* window)
{
    QList<const QAbstractButton*> own;
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        bool overlaid = false;
        for (const QWidget* up = button; up && up != window && !overlaid; up = up->parentWidget())
            overlaid = qobject_cast<const WindowOverlay*>(up) != nullptr;
        if (!overlaid && button->isVisibleTo(window) && !scrollsIn(button, window))
            own.append(button);
    }
    return own;
}

QRect rectIn(const QWidget* window, const QWidget* widget) { return {widget->mapTo(window, QPoint(0, 0)), widget->size()}; }

// The lowest of the buttons of `window`; none when it has none.
const QAbstractButton* lowestButton(const QWidget* window)
{
    const QList<const QAbstractButton*> buttons = ownButtons(window);
    if (buttons.isEmpty())
        return nullptr;
    return *std::max_element(buttons.cbegin(), buttons.cend(), [window](const QAbstractButton* a, const QAbstractButton* b) {
        return rectIn(window, a).bottom() < rectIn(window, b).bottom();
    });
}

// Where a bar's bottom may reach in `window`: its bottom edge, or in a dialog
// the top of its lowest row of buttons (the lowest button and those level
// with it), so the bar never covers the buttons that answer the dialog.
int lowestFreeY(const QWidget* window)
{
    const QAbstractButton* lowestOne = qobject_cast<const QDialog*>(window) ? lowestButton(window) : nullptr;
    if (!lowestOne)
        return window->height();
    const QRect lowest = rectIn(window, lowestOne);
    int rowTop = lowest.top();
    for (const QAbstractButton* each : ownButtons(window)) {
        const QRect button = rectIn(window, each);
        if (button.bottom() >= lowest.top() && button.top() <= lowest.bottom())
            rowTop = qMin(rowTop, button.top());
    }
    return rowTop;
}

// Whether `item` holds `widget`, as its widget, inside it, or in a layout it holds.
bool holds(QLayoutItem* item, const QWidget* widget)
{
    if (const QWidget* held = item->widget())
        return held == widget || held->isAncestorOf(widget);
    if (QLayout* layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i) {
            if (holds(layout->itemAt(i), widget))
                return true;
        }
    }
    return false;
}

// Where the room opens in `dialog`: the column nearest `button` (a vertical
// box, outside any scrolling area) in which something stands above the item
// that holds the button's row, and that item's place in it.
std::optional<std::pair<QBoxLayout*, int>> roomAbove(const QWidget* dialog, const QAbstractButton* button)
{
    for (QWidget* at = button->parentWidget(); at; at = at->parentWidget()) {
        auto* column = qobject_cast<QBoxLayout*>(at->layout());
        if (column && column->direction() == QBoxLayout::TopToBottom && !scrollsIn(at, dialog)) {
            for (int i = 1; i < column->count(); ++i) {
                if (holds(column->itemAt(i), button))
                    return std::pair{column, i};
            }
        }
        if (at == dialog)
            break;
    }
    return std::nullopt;
}

} // namespace

MessageBar::MessageBar(const QWidget* context, const QString& text, const QColor& background, int durationMs,
                       const Extras& extras)
    : WindowOverlay(context, Layer::message), m_label(new QLabel(this)), m_text(OutsideText::cut(text)),
      m_background(background)
{
    setObjectName(QString::fromLatin1(barName));
    setAttribute(Qt::WA_TranslucentBackground);
    // Clicks pass through to what lies beneath; only the action takes them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setTextFormat(Qt::PlainText);   // messages may quote the server or the user
    m_label->setWordWrap(true);
    m_label->setFont(extras.font.value_or(AppFonts::font(TextRole::body)));
    Look::setTextColor(m_label, AppColors::onAccent);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(Spacing::sm);
    if (extras.icon) {
        auto* icon = new IconView(*extras.icon, 22);
        icon->setIconColor(AppColors::onAccent);
        m_icon = icon;
        layout->addWidget(icon);
    }
    layout->addWidget(m_label, 1);
    if (!extras.actionText.isEmpty()) {
        auto* action = new BarAction(context, extras.actionText);
        connect(action->button, &QPushButton::clicked, this, &QObject::deleteLater);
        m_action = action;
        m_actionSlot = new QWidget;
        m_actionSlot->setFixedSize(action->size());
        layout->addWidget(m_actionSlot, 0, Qt::AlignVCenter);
    }

    m_label->installEventFilter(this);   // a screen may set its own font
    openRoom();
    openOverWindow();
    if (auto* action = static_cast<BarAction*>(m_action.data()))
        action->open();
    QTimer::singleShot(durationMs, this, &QObject::deleteLater);
}

MessageBar::~MessageBar()
{
    closeRoom();
    delete m_action.data();
}

QPushButton* MessageBar::action() const
{
    return m_action ? static_cast<BarAction*>(m_action.data())->button : nullptr;
}

void MessageBar::hideEvent(QHideEvent* event)
{
    if (m_action)
        m_action->hide();
    // Hidden itself (replaced), not with its dialog: the room goes.
    if (isHidden())
        closeRoom();
    WindowOverlay::hideEvent(event);
}

void MessageBar::openRoom()
{
    auto* dialog = qobject_cast<QDialog*>(parentWidget());
    const QAbstractButton* button = dialog ? lowestButton(dialog) : nullptr;
    const auto place = button ? roomAbove(dialog, button) : std::nullopt;
    if (!place)
        return;
    const auto [column, index] = *place;
    const int height = heightAt(widthIn(dialog->width()));
    const int before = dialog->height();   // showing the room may grow the dialog to its new least height
    auto* room = new QWidget;
    room->setObjectName(QStringLiteral("messageBarRoom"));
    room->setAttribute(Qt::WA_TransparentForMouseEvents);
    room->setFixedHeight(height);
    column->insertWidget(index, room);
    room->show();   // now, not on the next turn of the event loop, so its place is known at once
    room->installEventFilter(this);
    m_room = room;
    // The dialog grows by the gap and the spacing before it, so nothing else
    // in it moves but the buttons, down.
    m_roomSpacing = qMax(0, column->spacing());
    dialog->resize(dialog->width(), before + height + m_roomSpacing);
    if (QLayout* top = dialog->layout())
        top->activate();
    // The bar is as wide as the column it stands in: its text may wrap otherwise.
    if (room->width() > 0)
        fitRoom(heightAt(qMin(room->width(), maxWidth)));
}

void MessageBar::fitRoom(int height)
{
    auto* dialog = qobject_cast<QDialog*>(parentWidget());
    if (!m_room || !dialog || m_room->height() == height)
        return;
    // The dialog grows or shrinks with its room.
    const int change = height - m_room->height();
    m_room->setFixedHeight(height);
    dialog->resize(dialog->width(), dialog->height() + change);
    if (QLayout* top = dialog->layout())
        top->activate();
}

void MessageBar::closeRoom()
{
    QWidget* room = m_room;
    m_room = nullptr;
    auto* dialog = qobject_cast<QDialog*>(parentWidget());
    if (!room || !dialog)
        return;   // over a window, or the dialog is going, and the room with it
    // The dialog gives back what it grew for the room as it is now.
    const int grownBy = room->height() + m_roomSpacing;
    delete room;
    if (QLayout* top = dialog->layout())
        top->activate();
    dialog->resize(dialog->width(), qMax(dialog->minimumSizeHint().height(), dialog->height() - grownBy));
}

MessageBar* MessageBar::show(const QWidget* context, const QString& text, const QColor& background, int durationMs,
                             const Extras& extras)
{
    QWidget* window = context->window();
    if (MessageBar* old = current(window)) {
        old->hide();
        old->deleteLater();
        old->setObjectName(QString());
    }
    return new MessageBar(window, text, background, durationMs, extras);
}

MessageBar* MessageBar::current(const QWidget* context)
{
    return context->window()->findChild<MessageBar*>(QString::fromLatin1(barName), Qt::FindDirectChildrenOnly);
}

int MessageBar::widthIn(int windowWidth) const { return qMin(windowWidth - 2 * margin, maxWidth); }

int MessageBar::heightAt(int width)
{
    const QMargins margins = layout()->contentsMargins();
    // The text has the row's width less the icon and the action beside it.
    int textWidth = width - margins.left() - margins.right();
    for (const QWidget* beside : {m_icon, m_actionSlot}) {
        if (beside)
            textWidth -= beside->sizeHint().width() + layout()->spacing();
    }
    m_label->setText(shownText(textWidth));
    return heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
}

void MessageBar::place(const QRect& window)
{
    // (A room not laid out yet has no width: the dialog's then.)
    const int width = m_room && m_room->width() > 0 ? qMin(m_room->width(), maxWidth) : widthIn(window.width());
    const int height = heightAt(width);
    if (m_room) {
        // In its room, as wide as the dialog's column: a new width may wrap the text anew.
        fitRoom(height);
        const QRect room = rectIn(parentWidget(), m_room);
        setGeometry(room.left() + (room.width() - width) / 2, room.top(), width, height);
    } else {
        // At the bottom of the window; in a dialog above its buttons, or at
        // its top when there is no room above them.
        const int bottom = lowestFreeY(parentWidget());
        const int top = bottom == window.height() ? bottom - height - margin : bottom - height - Spacing::sm;
        setGeometry((window.width() - width) / 2, top < margin && bottom != window.height() ? margin : top, width, height);
    }
    if (m_action) {
        const QMargins margins = layout()->contentsMargins();
        const QSize size = m_action->size();
        m_action->setGeometry(x() + width - margins.right() - size.width(), y() + (height - size.height()) / 2,
                              size.width(), size.height());
    }
}

QString MessageBar::shownText(int width) const
{
    m_label->ensurePolished();
    QString laidText = m_text;
    laidText.replace(u'\n', QChar::LineSeparator);
    QTextLayout textLayout(laidText, m_label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    textLayout.setTextOption(option);
    textLayout.beginLayout();
    QString shown;
    for (int line = 0; line < maxLines; ++line) {
        QTextLine laid = textLayout.createLine();
        if (!laid.isValid())
            break;
        laid.setLineWidth(qMax(1, width));
        if (line < maxLines - 1 || laid.textStart() + laid.textLength() >= laidText.size()) {
            shown += m_text.mid(laid.textStart(), laid.textLength());
            continue;
        }
        // The last line: the rest of the message, cut where it no longer fits.
        const QString rest = m_text.mid(laid.textStart()).simplified();
        textLayout.endLayout();
        return shown + QFontMetrics(m_label->font()).elidedText(rest, Qt::ElideRight, qMax(1, width));
    }
    textLayout.endLayout();
    return shown;
}

bool MessageBar::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_label && event->type() == QEvent::FontChange)
        || (watched == m_room && (event->type() == QEvent::Move || event->type() == QEvent::Resize)))
        place(parentWidget()->rect());
    return WindowOverlay::eventFilter(watched, event);
}

void MessageBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(AppColors::shadow, 40 / 255.0));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 2, 0, 0), 8, 8);
    painter.setBrush(m_background);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -2), Radius::sm, Radius::sm);
}
