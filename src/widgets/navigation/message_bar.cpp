#include "widgets/navigation/message_bar.h"

#include "core/text/outside_text.h"
#include "widgets/icon_view.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QAbstractButton>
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

// A bar lies at the bottom of the window; in a dialog just above the dialog's
// row of buttons (at its top when there is no room above them), so that the
// buttons stay in sight.
//
// Where a bar's bottom may reach in `window`: its bottom edge, or in a dialog
// the top of its lowest row of buttons (the lowest button and those level
// with it), so the bar never covers the buttons that answer the dialog.
int lowestFreeY(const QWidget* window)
{
    if (!qobject_cast<const QDialog*>(window))
        return window->height();
    QList<QRect> buttons;
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        bool overlaid = false;   // a bar's own action, or a sheet's
        for (const QWidget* up = button; up && up != window && !overlaid; up = up->parentWidget())
            overlaid = qobject_cast<const WindowOverlay*>(up) != nullptr;
        if (!overlaid && button->isVisibleTo(window))
            buttons.append(QRect(button->mapTo(window, QPoint(0, 0)), button->size()));
    }
    if (buttons.isEmpty())
        return window->height();
    const QRect lowest = *std::max_element(buttons.cbegin(), buttons.cend(),
                                           [](const QRect& a, const QRect& b) { return a.bottom() < b.bottom(); });
    int rowTop = lowest.top();
    for (const QRect& button : std::as_const(buttons)) {
        if (button.bottom() >= lowest.top() && button.top() <= lowest.bottom())
            rowTop = qMin(rowTop, button.top());
    }
    return rowTop;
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
    openOverWindow();
    if (auto* action = static_cast<BarAction*>(m_action.data()))
        action->open();
    QTimer::singleShot(durationMs, this, &QObject::deleteLater);
}

MessageBar::~MessageBar() { delete m_action.data(); }

QPushButton* MessageBar::action() const
{
    return m_action ? static_cast<BarAction*>(m_action.data())->button : nullptr;
}

void MessageBar::hideEvent(QHideEvent* event)
{
    if (m_action)
        m_action->hide();
    WindowOverlay::hideEvent(event);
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

void MessageBar::place(const QRect& window)
{
    const int width = qMin(window.width() - 2 * margin, maxWidth);
    const QMargins margins = layout()->contentsMargins();
    // The text has the row's width less the icon and the action beside it.
    int textWidth = width - margins.left() - margins.right();
    for (const QWidget* beside : {m_icon, m_actionSlot}) {
        if (beside)
            textWidth -= beside->sizeHint().width() + layout()->spacing();
    }
    m_label->setText(shownText(textWidth));
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    // At the bottom of the window; in a dialog above its buttons, or at its
    // top when there is no room above them.
    const int bottom = lowestFreeY(parentWidget());
    const int top = bottom == window.height() ? bottom - height - margin : bottom - height - Spacing::sm;
    setGeometry((window.width() - width) / 2, top < margin && bottom != window.height() ? margin : top, width, height);
    if (m_action) {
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
    if (watched == m_label && event->type() == QEvent::FontChange)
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
