/*
 * Builds the page of one conversation. On first show it attaches to the chat store, and each state
 * change then renders the store's active messages into the model and schedules scrolls to the end.
 * Sending trims the text, checks that it fits in one packet, hands it to the store and clears the
 * field. The destructor tells the store the conversation closed, but only while the store still
 * exists.
 */
#include "presentation/features/chat/screens/chat_detail_screen.h"

#include "core/app_scope.h"
#include "presentation/features/chat/chat_bloc.h"
#include "presentation/features/chat/conversation/message_field.h"
#include "presentation/features/chat/conversation/message_input_bar.h"
#include "presentation/features/chat/conversation/message_list_model.h"
#include "presentation/features/chat/conversation/message_list_view.h"
#include "presentation/features/chat/screens/whole_message_screen.h"
#include "providers/auth_provider.h"
#include "widgets/async_view.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"

#include <QVBoxLayout>

namespace {

// This is the delay of the second scroll, after the one on the next event-loop pass.
constexpr int laterScrollMs = 100;

} // namespace

ChatDetailScreen::ChatDetailScreen(const QString& chatId, const QString& chatName, QWidget* parent)
    : PageScaffold({.title = chatName, .background = PageScaffold::Background::window, .strip = ScreenTitleBar::Strip::glass,
                    .maxWidth = QWIDGETSIZE_MAX, .sideMargin = 0},
                   parent),
      m_chatId(chatId), m_chatName(chatName), m_model(new MessageListModel(this)), m_list(new MessageListView(m_model)),
      m_messages(new AsyncView(m_list)), m_input(new MessageInputBar)
{
    setObjectName(QStringLiteral("chatDetailScreen"));
    titleBar()->setTitleAlignment(Qt::AlignCenter);
    m_list->setObjectName(QStringLiteral("messageList"));

    // The messages fill the height above the input bar.
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A stretch of 1 gives the message view all the height the input bar does not take.
    layout->addWidget(m_messages, 1);
    layout->addWidget(m_input);
    setBody(body);

    connect(m_input, &MessageInputBar::send, this, &ChatDetailScreen::sendMessage);
    // A message shown cut opens whole, in a page of its own.
    connect(m_list, &MessageListView::wholeMessageRequested, this, [this](int row) {
        // The row comes from the view, so the message is read from the model as it is now.
        const ChatMessage& message = m_model->messageAt(row);
        Navigator::of(this).push(new WholeMessageScreen(MessageListModel::senderName(message), message.content()));
    });
    m_frameScroll.setSingleShot(true);
    // A zero-interval single shot fires on the next pass of the event loop, after pending layout
    // and paint.
    m_frameScroll.setInterval(0);
    connect(&m_frameScroll, &QTimer::timeout, this, &ChatDetailScreen::scrollToBottom);
    m_laterScroll.setSingleShot(true);
    m_laterScroll.setInterval(laterScrollMs);
    connect(&m_laterScroll, &QTimer::timeout, this, &ChatDetailScreen::scrollToBottom);
}

ChatDetailScreen::~ChatDetailScreen()
{
    // m_store is a QPointer: it is null when the screen never attached or the store is already
    // gone.
    if (m_store)
        m_store->add(CloseConversation{m_chatId});
}

void ChatDetailScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Attaching only once keeps later shows from connecting render a second time.
    if (!m_attached)
        attach();
}

// The store and the user are reached through the window, so once on screen.
void ChatDetailScreen::attach()
{
    m_attached = true;
    // Without a signed-in user, the model gets an empty user id.
    m_model->setUserId(AppScope::read<AuthProvider>(this).userId().value_or(QString()));
    ChatBloc& chat = AppScope::read<ChatBloc>(this);
    m_store = &chat;
    connect(&chat, &BlocBase::stateChanged, this, &ChatDetailScreen::render);
    render();
    m_input->field()->setFocus();
}

void ChatDetailScreen::render()
{
    const ChatState& state = AppScope::read<ChatBloc>(this).state();
    const MessageListModel::Change change = m_model->setMessages(state.activeMessages);
    // A spinner shows only while loading with nothing to show; a reload keeps the bubbles visible.
    const bool spinning = state.isLoading && state.activeMessages.isEmpty();
    // No failure is shown: a failed load leaves the messages there were.
    m_messages->showState(spinning, std::nullopt, false);
    if (spinning)
        return;
    // A conversation shown anew opens at its end; new messages glide into view.
    if (change == MessageListModel::Change::replaced)
        m_list->jumpToEnd();
    // Once the frame is drawn, and again a moment later (a burst of states scrolls once).
    if (!m_frameScroll.isActive())
        m_frameScroll.start();
    m_laterScroll.start();
}

void ChatDetailScreen::sendMessage()
{
    const QString text = m_input->field()->message().trimmed();
    if (text.isEmpty())
        return;
    ChatBloc& chat = AppScope::read<ChatBloc>(this);
    if (!chat.fitsInOnePacket(text)) {
        // The size is rounded up and the limit down: 150,500 bytes show as (150500 + 999) / 1000 =
        // 151 KB.
        MessageBar::showError(this, QStringLiteral("This message is too long to send. A message can take up to %L1 KB; this one takes %L2 KB.")
                                        .arg(chat.maxMessageBytes() / 1000)
                                        .arg((ChatBloc::jsonTextBytes(text) + 999) / 1000));
        return;
    }
    chat.add(SendMessage{m_chatId, text});
    // The field is cleared only once the message is handed to the store, so text that is too long
    // stays in it.
    m_input->field()->setMessage({});
    scrollToBottom();
}

void ChatDetailScreen::scrollToBottom()
{
    // The list is scrolled only when its content, not the spinner, is showing and it is on screen.
    if (m_messages->shown() == AsyncView::Shown::content && m_list->isVisible())
        m_list->scrollToEnd();
}
