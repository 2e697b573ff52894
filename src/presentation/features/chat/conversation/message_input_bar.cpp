/*
 * Paints a round send button and lays out the message bar. SendButton fills a circle with a
 * cyan-to-blue gradient, adds a light sheen while hovered or pressed, and centres the send icon on
 * it. MessageInputBar puts a MessageField that stretches beside the fixed-size button and forwards
 * Enter in the field and a click on the button to its `send` signal. It then paints a translucent
 * strip with a one-pixel top edge behind both.
 */
#include "presentation/features/chat/conversation/message_input_bar.h"

#include "presentation/features/chat/conversation/message_field.h"

#include "widgets/icons.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/typography.h"
#include "widgets/theme/theme_context_extension.h"

#include <QHBoxLayout>
#include <QPainter>


namespace {

constexpr int sendIconSize = 22;

} // namespace

SendButton::SendButton(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("sendMessage"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setToolTip(QStringLiteral("Send"));
    setAccessibleName(QStringLiteral("Send"));
    // The button is 48 by 48, and the field's minimum height is set to the same value, so the pill
    // and the circle line up.
    setFixedSize(size, size);
}

void SendButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The circle is inset by one pixel on each side so its antialiased rim stays inside the
    // widget's rectangle.
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    QLinearGradient fill(circle.topLeft(), circle.bottomRight());
    fill.setColorAt(0, AppColors::cyan);
    fill.setColorAt(1, AppColors::blue);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    // The sheen is a second, translucent ellipse over the gradient, at opacity 0.2 while pressed
    // and 0.1 while only hovered.
    if (isDown() || underMouse()) {
        painter.setBrush(withOpacity(AppColors::sheen, isDown() ? 0.2 : 0.1));
        painter.drawEllipse(circle);
    }
    // The icon is a 22-pixel square centred on the circle and shifted one pixel right; for a
    // 48-pixel button the circle's centre is 24, so the icon sits at x = 24 - 11 + 1 = 14 and y =
    // 13.
    const QRectF icon(circle.center().x() - sendIconSize / 2.0 + 1, circle.center().y() - sendIconSize / 2.0, sendIconSize, sendIconSize);
    Icons::paint(painter, AppIcon::send, icon, AppColors::white);
}

MessageInputBar::MessageInputBar(QWidget* parent)
    : QWidget(parent), m_field(new MessageField), m_send(new SendButton)
{
    setObjectName(QStringLiteral("messageInputBar"));
    m_field->setObjectName(QStringLiteral("messageInput"));
    m_field->setPlaceholderText(QStringLiteral("Type a message..."));
    Look::setSurface(m_field, Surface::pillField);
    m_field->setFont(AppFonts::font(TextRole::bodyLarge));
    m_field->setMinimumHeight(SendButton::size);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(Spacing::md, Spacing::sm, Spacing::md, Spacing::md);
    layout->setSpacing(Spacing::sm);
    // A stretch of 1 gives the field all spare width, while the button keeps its fixed size and is
    // centred vertically.
    layout->addWidget(m_field, 1);
    layout->addWidget(m_send, 0, Qt::AlignVCenter);
    // Both routes only signal `send`; the bar neither reads nor clears the field.
    connect(m_field, &QLineEdit::returnPressed, this, &MessageInputBar::send);
    connect(m_send, &QAbstractButton::clicked, this, &MessageInputBar::send);
}

void MessageInputBar::paintEvent(QPaintEvent*)
{
    // A strip of the page's surface with a thin edge above, under which the list ends.
    QPainter painter(this);
    const ThemeContextExtension theme(this);
    // The surface is painted at 80% opacity, and the top pixel row is overdrawn with the border
    // colour.
    painter.fillRect(rect(), withOpacity(theme.surface(), 0.8));
    painter.fillRect(QRect(0, 0, width(), 1), theme.glassBorder());
}
