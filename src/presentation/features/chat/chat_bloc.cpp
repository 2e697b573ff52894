#include "presentation/features/chat/chat_bloc.h"

#include <QDebug>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

const QString chatsRequest = QStringLiteral("chats");
const QString messagesRequest = QStringLiteral("messages");

// A refusal reads as the fixed text; anything else as the failure's own text.
const FailureWording loadingChats{.refusal = QStringLiteral("Failed to load chats"), .readsMessage = false, .errorPrefix = {}};
const FailureWording loadingMessages{.refusal = QStringLiteral("Failed to load messages"), .readsMessage = false, .errorPrefix = {}};

} // namespace

ChatBloc::ChatBloc(SocketIoOptions socketOptions) : Bloc(ChatState{}), m_socketOptions(std::move(socketOptions))
{
    on<ConnectSocket>([this](const ConnectSocket& event) { onConnectSocket(event); });
    on<LoadChats>([this](const LoadChats&) { onLoadChats(); });
    on<LoadMessages>([this](const LoadMessages& event) { onLoadMessages(event); });
    on<SendMessage>([this](const SendMessage& event) { onSendMessage(event); });
    on<ReceiveMessage>([this](const ReceiveMessage& event) { onReceiveMessage(event); });
    on<CloseConversation>([this](const CloseConversation& event) { onCloseConversation(event); });
}

ChatBloc::~ChatBloc() { closeSocket(); }

void ChatBloc::onConnectSocket(const ConnectSocket& event)
{
    if (m_socket && m_socket->isConnected() && m_currentUserId == event.userId)
        return;
    if (m_currentUserId && *m_currentUserId != event.userId) {
        dropPendingRequests();   // the previous user's answers go nowhere
        m_chatsInFlight = m_chatsAgain = m_messagesInFlight = false;
        m_liveDuringLoad.clear();
        m_outbox.clear();
        m_shownIds.clear();
        m_openChatId.reset();
        emit(ChatState{});
    }
    // What the old socket wrote counts as written on a dead link (links are
    // numbered across sockets): it is checked once its chat is open on the new one.
    closeSocket();
    m_reconnecting = false;
    m_currentUserId = event.userId;
    m_socket = std::make_unique<SocketIoClient>(ChatsClient::socketOrigin(), m_socketOptions);
    attachListeners(*m_socket, event.userId);
    // Connects once the token is at hand; what is emitted meanwhile is held.
    m_client.socketAuth().then(this, [this, socket = QPointer<SocketIoClient>(m_socket.get())](const std::optional<JsonObject>& auth) {
        if (!socket || socket != m_socket.get())
            return;
        socket->setAuth(auth);
        socket->open();
    });
}

void ChatBloc::attachListeners(SocketIoClient& socket, const QString& userId)
{
    // Back after a drop: what was said meanwhile reached nobody here.
    QObject::connect(&socket, &SocketIoClient::reconnected, this, [this] { m_reconnecting = true; });
    QObject::connect(&socket, &SocketIoClient::connected, this, [this, userId] { onConnected(userId); });
    QObject::connect(&socket, &SocketIoClient::connectError, this,
                     [](const QString& message) { qDebug().noquote() << "Socket Connect Error: " + message; });
    QObject::connect(&socket, &SocketIoClient::disconnected, this, [](const QString& reason) {
        if (reason != u"io client disconnect")
            qDebug().noquote() << "Socket Error: " + reason;
    });
    socket.on(QStringLiteral("message_received"), [this](const JsonArray& arguments) {
        const Result<ChatMessage> message = ChatMessage::read(arguments.at(0));
        if (message.ok())
            add(ReceiveMessage{message.value()});
    });
    socket.on(QStringLiteral("new_message_notification"), [this](const JsonArray& arguments) {
        const JsonObject payload = arguments.at(0).toMap();
        const JsonValue chatId = payload.value(QLatin1String("chatId"));
        // About the active chat it changes nothing: its message, which may
        // run to megabytes, is not even read.
        if (!chatId.isString() || chatId.toString() == state().activeChatId)
            return;
        if (ChatMessage::read(payload.value(QLatin1String("message"))).ok())
            add(LoadChats{});
    });
}

void ChatBloc::onConnected(const QString& userId)
{
    qDebug() << "Socket Connected";
    ++m_links;
    m_socket->emit(QStringLiteral("setup"), userId);
    // Rooms are not kept across connections: join the active chat again.
    if (state().activeChatId)
        m_socket->emit(QStringLiteral("join_chat"), *state().activeChatId);
    const bool reconnected = std::exchange(m_reconnecting, false);
    // What was written into a lost link for a chat whose conversation is not
    // open goes out again now, with its client ids: the server keeps one
    // message per client id, so this settles it without reading the chat
    // (which would mark it read), and nothing waits for the chat to open.
    m_outbox.sendAgain(deadLinks(), m_openChatId);
    if (m_openChatId) {
        // The open chat's list, as the server has it now, also settles what
        // was written into the lost link; only the open chat's is read, as
        // reading marks it read.
        if (reconnected)
            add(LoadMessages{*m_openChatId});
        else if (m_outbox.hasUnconfirmed(*m_openChatId, deadLinks()))
            checkOutbox(*m_openChatId);
    }
    if (reconnected)
        add(LoadChats{});
    pump();
}

quint64 ChatBloc::deadLinks() const { return m_socket && m_socket->isConnected() ? m_links - 1 : m_links; }

void ChatBloc::closeSocket()
{
    if (!m_socket)
        return;
    m_socket->disconnect(this);
    m_socket->close();
    m_socket.reset();
}

void ChatBloc::onLoadChats()
{
    if (!m_currentUserId)
        return;
    // Asked for while a load is under way (a burst of live messages): it
    // waits, and goes out once that one has answered. However many are asked
    // for meanwhile, one waits.
    if (m_chatsInFlight) {
        m_chatsAgain = true;
        return;
    }
    requestChats();
}

// isLoading says whether a load of either kind is under way.
void ChatBloc::emitLoading(bool chatsLoading)
{
    ChatState loading = state();
    loading.isLoading = chatsLoading || m_messagesInFlight;
    loading.error.reset();
    emit(loading);
}

void ChatBloc::requestChats()
{
    m_chatsInFlight = true;
    emitLoading(true);
    latest(chatsRequest, m_client.chats(*m_currentUserId), [this](const ApiResult<QList<Chat>>& result) {
        m_chatsInFlight = false;
        // Every answer lands, even with another reload waiting: a stream of
        // live messages moves the list on once a round trip.
        ChatState next = state();
        next.isLoading = m_messagesInFlight;
        if (result.ok())
            next.chats = result.value();
        else
            next.error = loadingChats.of(result.error());
        emit(next);
        if (std::exchange(m_chatsAgain, false) && m_currentUserId)
            requestChats();
    });
}

void ChatBloc::onLoadMessages(const LoadMessages& event)
{
    m_openChatId = event.chatId;
    ChatState loading = state();
    loading.isLoading = true;
    loading.activeChatId = event.chatId;
    loading.error.reset();
    m_liveDuringLoad.clear();
    m_messagesInFlight = true;
    emit(loading);
    // A newer LoadMessages abandons this one: only the active chat's answer lands.
    const quint64 dead = deadLinks();
    latest(messagesRequest, m_client.messages(event.chatId), [this, chatId = event.chatId, dead](const ApiResult<ChatMessageList>& result) {
        m_messagesInFlight = false;
        ChatState next = state();
        next.isLoading = m_chatsInFlight;
        if (result.ok()) {
            if (m_socket)
                m_socket->emit(QStringLiteral("join_chat"), chatId);
            next.activeMessages = withLiveMessages(result.value());
        } else {
            next.error = loadingMessages.of(result.error());
        }
        emit(next);
        if (result.ok())
            settleOutbox(chatId, MessageLog(result.value()), dead);
    });
}

// The loaded messages followed by those that arrived live while they were
// loading and are not among them (said after the server answered). The ids
// shown live are those appended here.
MessageLog ChatBloc::withLiveMessages(const ChatMessageList& loaded)
{
    MessageLog messages(loaded);
    m_shownIds.clear();
    for (const ChatMessage& message : std::exchange(m_liveDuringLoad, {})) {
        if (!m_shownIds.contains(message.id()) && !loaded.containsId(message.id())) {
            messages = messages.appended(message);
            m_shownIds.insert(message.id());
        }
    }
    return messages;
}

qint64 ChatBloc::maxMessageBytes() const
{
    // Socket.IO's servers accept 1 MB packets unless configured otherwise.
    constexpr qint64 defaultMaxPayload = 1000000;
    // The event's name, the payload's keys, the client id and the packet's type.
    constexpr qint64 envelope = 200;
    const qint64 payload = m_socket && m_socket->maxPayloadBytes() > 0 ? m_socket->maxPayloadBytes() : defaultMaxPayload;
    const qint64 ids = m_currentUserId ? jsonTextBytes(*m_currentUserId) : 0;
    return std::max<qint64>(0, payload - envelope - 2 * ids);
}

bool ChatBloc::fitsInOnePacket(const QString& content) const
{
    // Each character takes at most six bytes escaped: most texts need no count.
    return content.size() * 6 <= maxMessageBytes() || jsonTextBytes(content) <= maxMessageBytes();
}

qint64 ChatBloc::jsonTextBytes(QStringView content)
{
    qint64 bytes = 0;
    for (const QChar c : content) {
        const char16_t u = c.unicode();
        if (u == u'"' || u == u'\\')
            bytes += 2;
        else if (u < 0x20)
            bytes += 6;
        else if (u < 0x80)
            bytes += 1;
        else if (u < 0x800)
            bytes += 2;
        else if (QChar::isSurrogate(u))
            bytes += 2;   // a pair takes four
        else
            bytes += 3;
    }
    return bytes;
}

void ChatBloc::onSendMessage(const SendMessage& event)
{
    if (!m_socket || !m_currentUserId)
        return;
    if (!fitsInOnePacket(event.content)) {
        qDebug().noquote() << QStringLiteral("Chat: a message of %1 characters is too long for one packet; not sent").arg(event.content.size());
        return;
    }
    const MessageLog& shown = state().activeMessages;
    const QString afterId = event.chatId == state().activeChatId && !shown.isEmpty() ? shown.last().id() : QString();
    m_outbox.add(event.chatId, event.content, afterId);
    pump();
}

void ChatBloc::pump()
{
    if (!m_socket || !m_socket->isConnected() || !m_currentUserId)
        return;
    for (const ChatOutbox::Entry& entry : m_outbox.takeSendable(m_links)) {
        m_socket->emit(QStringLiteral("new_message"), JsonObject{{QStringLiteral("chatId"), entry.chatId},
                                                                 {QStringLiteral("senderId"), *m_currentUserId},
                                                                 {QStringLiteral("content"), entry.content},
                                                                 {QStringLiteral("clientMessageId"), entry.clientMessageId}});
    }
}

// On a new connection with the chat open but no reload due: the messages
// written on an earlier link and not sent back may be lost. The chat's list
// says which the server has; the rest go again, in their place.
void ChatBloc::checkOutbox(const QString& chatId)
{
    const quint64 dead = deadLinks();
    latest(QStringLiteral("outbox ") + chatId, m_client.messages(chatId), [this, chatId, dead](const ApiResult<ChatMessageList>& result) {
        if (result.ok())
            settleOutbox(chatId, MessageLog(result.value()), dead);
        // Otherwise checked again when the chat opens or the link comes back.
    });
}

void ChatBloc::settleOutbox(const QString& chatId, const MessageLog& messages, quint64 deadLinks)
{
    if (!m_currentUserId || !m_outbox.hasUnconfirmed(chatId, deadLinks))
        return;
    m_outbox.settle(chatId, messages, *m_currentUserId, deadLinks);
    pump();
}

void ChatBloc::onReceiveMessage(const ReceiveMessage& event)
{
    const ChatMessage& message = event.message;
    if (m_currentUserId && message.sender().idText.trimmed() == m_currentUserId->trimmed())
        m_outbox.echoed(message);
    if (message.chat() != state().activeChatId)
        return;
    // A message shown already (sent again after a lost link, and answered twice) is shown once.
    if (m_shownIds.contains(message.id()) || state().activeMessages.loaded().containsId(message.id()))
        return;
    m_shownIds.insert(message.id());
    if (m_messagesInFlight)
        m_liveDuringLoad.append(event.message);
    ChatState next = state();
    next.activeMessages = next.activeMessages.appended(event.message);
    emit(next);
    add(LoadChats{});
}

void ChatBloc::onCloseConversation(const CloseConversation& event)
{
    if (m_openChatId == event.chatId)
        m_openChatId.reset();
}
