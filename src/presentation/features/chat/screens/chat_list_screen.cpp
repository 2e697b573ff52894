/*
 * Builds the conversation list page. On first show it connects to the chat store, opens the socket
 * and loads the chats for the signed-in user. Each store state then feeds the model and the body's
 * spinner or message. The card entrance plays once, when rows first appear. Tapping a row asks the
 * store for that chat's messages, then pushes its detail screen.
 */
#include "presentation/features/chat/screens/chat_list_screen.h"

#include "core/app_scope.h"
#include "presentation/features/chat/chat_bloc.h"
#include "presentation/features/chat/list/chat_list_model.h"
#include "presentation/features/chat/list/chat_row_delegate.h"
#include "presentation/features/chat/screens/chat_detail_screen.h"
#include "providers/auth_provider.h"
#include "widgets/card_list/card_list_body.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/entry_effect.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/metrics.h"



namespace {

// Each card's entrance lasts 300 ms, and each one starts 40 ms after the one before.
constexpr int entranceMs = 300;
constexpr int entranceStaggerMs = 40;
constexpr int titleEntranceMs = 400;
constexpr int titleRise = 12;   // how far below its place the title starts

} // namespace

ChatListScreen::ChatListScreen(bool isEmbedded, QWidget* parent)
    : PageScaffold({.title = QStringLiteral("Communications"), .isEmbedded = isEmbedded,
                    .background = PageScaffold::Background::window, .sideMargin = Spacing::md},
                   parent),
      m_list(new CardListView), m_body(new CardListBody(m_list, QStringLiteral("No conversations yet."))),
      m_model(new ChatListModel(this)), m_delegate(new ChatRowDelegate(this))
{
    setObjectName(QStringLiteral("chatListScreen"));
    m_list->setObjectName(QStringLiteral("chatList"));
    m_list->setModel(m_model);
    m_list->setCardDelegate(m_delegate);
    // Every row has ChatRowDelegate::rowHeight, so the view can skip measuring rows one by one.
    m_list->setUniformItemSizes(true);
    connect(m_list, &CardListView::cardClicked, this, [this](const QModelIndex& index) { openChat(index.row()); });
    m_body->setContentsMargins(0, Spacing::xs, 0, 0);
    setBody(m_body);

    // Embedded, the title bar is hidden and none of the title styling below applies.
    if (isEmbedded) {
        titleBar()->hide();
        return;
    }
    titleBar()->setTitleAlignment(Qt::AlignCenter);
    if (auto* title = titleBar()->findChild<QWidget*>(QStringLiteral("screenTitle"))) {
        QFont spaced = title->font();
        // The title's letters are spread 1 px apart.
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1);
        title->setFont(spaced);
    }
}

void ChatListScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_attached)
        attach();
}

// The store and the user are reached through the window, so once on screen.
void ChatListScreen::attach()
{
    m_attached = true;
    playTitleEntrance();
    ChatBloc& chat = AppScope::read<ChatBloc>(this);
    connect(&chat, &BlocBase::stateChanged, this, &ChatListScreen::render);
    // Without a signed-in user, no socket is opened and no chats load, but render still shows the
    // store's state.
    if (const std::optional<QString> userId = AppScope::read<AuthProvider>(this).userId()) {
        m_userId = *userId;
        chat.add(ConnectSocket{*userId});
        chat.add(LoadChats{});
    }
    render();
}

void ChatListScreen::render()
{
    const ChatState& state = AppScope::read<ChatBloc>(this).state();
    // m_userId stays empty when no user was signed in.
    m_model->setChats(state.chats, m_userId);
    // The rows already shown stay through a reload and a failed one.
    const bool none = state.chats.isEmpty();
    // The spinner and the error show only while the list is empty, so shown rows stay through a
    // reload or a failure.
    m_body->showState(state.isLoading && none, none ? state.error : std::nullopt);
    // The entrance plays the first time rows exist and never again.
    if (!none && !m_entrancePlayed) {
        m_entrancePlayed = true;
        m_list->playEntrance(entranceStaggerMs, entranceMs);
    }
}

// The title fades in while it rises into its place.
void ChatListScreen::playTitleEntrance()
{
    // An embedded list has no title to animate.
    QWidget* title = isEmbedded() ? nullptr : titleBar()->findChild<QWidget*>(QStringLiteral("screenTitle"));
    if (!title)
        return;
    EntryEffect::play(title, {.ms = titleEntranceMs, .slideBy = {0, titleRise}, .fadeEases = true});
}

void ChatListScreen::openChat(int row)
{
    // This guards against a row that is no longer in the model.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QString chatId = m_model->chatAt(row).id();
    const QString name = m_model->displayNameAt(row);
    // The messages are asked for before the push, because the detail screen shows whatever
    // conversation the store has active.
    AppScope::read<ChatBloc>(this).add(LoadMessages{chatId});
    Navigator::of(this).push(new ChatDetailScreen(chatId, name));
}
