#include "presentation/features/chat/chat_bloc.h"

#include <QDebug>
#include <QPointer>
#include <QSet>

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
        emit(ChatState{});
    }
    closeSocket();
    // What the old socket held or wrote is checked on the new one's first connection.
    m_outbox.restartLinks();
    m_connections = 0;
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
    QObject::connect(&socket, &SocketIoClient::connected, this, [this, &socket, userId] {
        qDebug() << "Socket Connected";
        ++m_connections;
        socket.emit(QStringLiteral("setup"), userId);
        // Rooms are not kept across connections: join the open chat again.
        if (state().activeChatId)
            socket.emit(QStringLiteral("join_chat"), *state().activeChatId);
        checkOutbox();
    });
    // Back after a drop: what was said meanwhile reached nobody here. The
    // open chat's messages and the chat list are loaded again.
    QObject::connect(&socket, &SocketIoClient::reconnected, this, [this] {
        if (state().activeChatId)
            add(LoadMessages{*state().activeChatId});
        add(LoadChats{});
    });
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
        if (!chatId.isString() || !ChatMessage::read(payload.value(QLatin1String("message"))).ok())
            return;
        if (chatId.toString() != state().activeChatId)
            add(LoadChats{});
    });
}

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
    ChatState loading = state();
    loading.isLoading = true;
    loading.error.reset();
    emit(loading);
    // Asked for while a load is under way (a burst of live messages): once
    // that one ends, whose answer is stale by then, one more goes out.
    if (m_chatsInFlight) {
        m_chatsAgain = true;
        return;
    }
    requestChats();
}

void ChatBloc::requestChats()
{
    m_chatsInFlight = true;
    latest(chatsRequest, m_client.chats(*m_currentUserId), [this](const ApiResult<QList<Chat>>& result) {
        m_chatsInFlight = false;
        if (std::exchange(m_chatsAgain, false) && m_currentUserId) {
            requestChats();
            return;
        }
        ChatState next = state();
        next.isLoading = false;
        if (result.ok())
            next.chats = result.value();
        else
            next.error = loadingChats.of(result.error());
        emit(next);
    });
}

void ChatBloc::onLoadMessages(const LoadMessages& event)
{
    ChatState loading = state();
    loading.isLoading = true;
    loading.activeChatId = event.chatId;
    loading.error.reset();
    m_liveDuringLoad.clear();
    m_messagesInFlight = true;
    emit(loading);
    // A newer LoadMessages abandons this one: only the active chat's answer lands.
    latest(messagesRequest, m_client.messages(event.chatId), [this, chatId = event.chatId](const ApiResult<QList<ChatMessage>>& result) {
        m_messagesInFlight = false;
        ChatState next = state();
        next.isLoading = false;
        if (result.ok()) {
            if (m_socket)
                m_socket->emit(QStringLiteral("join_chat"), chatId);
            next.activeMessages = MessageLog(withLiveMessages(result.value()));
            m_shownIds.clear();
            m_shownIds.reserve(next.activeMessages.size());
            for (const ChatMessage& message : next.activeMessages)
                m_shownIds.insert(message.id());
        } else {
            next.error = loadingMessages.of(result.error());
        }
        emit(next);
    });
}

// The loaded messages followed by those that arrived live while they were
// loading and are not among them (said after the server answered).
QList<ChatMessage> ChatBloc::withLiveMessages(QList<ChatMessage> loaded)
{
    const QList<ChatMessage> live = std::exchange(m_liveDuringLoad, {});
    if (live.isEmpty())
        return loaded;
    QSet<QString> known;
    known.reserve(loaded.size());
    for (const ChatMessage& message : std::as_const(loaded))
        known.insert(message.id());
    for (const ChatMessage& message : live) {
        if (!known.contains(message.id()))
            loaded.append(message);
    }
    return loaded;
}

void ChatBloc::onSendMessage(const SendMessage& event)
{
    if (!m_socket || !m_currentUserId)
        return;
    const MessageLog& shown = state().activeMessages;
    const QString afterId = event.chatId == state().activeChatId && !shown.isEmpty() ? shown.last().id() : QString();
    send(m_outbox.add(event.chatId, event.content, afterId, 0));
}

// Sends an outbox entry on the current link, or holds it for the next one.
void ChatBloc::send(const ChatOutbox::Entry& entry)
{
    m_outbox.setLink(entry.clientMessageId, m_socket->isConnected() ? m_connections : m_connections + 1);
    m_socket->emit(QStringLiteral("new_message"), JsonObject{{QStringLiteral("chatId"), entry.chatId},
                                                             {QStringLiteral("senderId"), *m_currentUserId},
                                                             {QStringLiteral("content"), entry.content},
                                                             {QStringLiteral("clientMessageId"), entry.clientMessageId}});
}

// On a new connection: the messages written on an earlier link and not sent
// back may be lost. Each chat's list says which the server has; the rest go again.
void ChatBloc::checkOutbox()
{
    const quint64 link = m_connections;
    for (const QString& chatId : m_outbox.chatsSentBefore(link)) {
        latest(QStringLiteral("outbox ") + chatId, m_client.messages(chatId), [this, chatId, link](const ApiResult<QList<ChatMessage>>& result) {
            if (!result.ok() || !m_socket || !m_currentUserId)
                return;   // checked again on the next connection
            for (const ChatOutbox::Entry& entry : m_outbox.missingFrom(chatId, result.value(), *m_currentUserId, link))
                send(entry);
        });
    }
}

void ChatBloc::onReceiveMessage(const ReceiveMessage& event)
{
    const ChatMessage& message = event.message;
    if (m_currentUserId && message.sender().idText.trimmed() == m_currentUserId->trimmed())
        m_outbox.echoed(message);
    if (message.chat() != state().activeChatId)
        return;
    // A message shown already (sent again after a lost link, and answered twice) is shown once.
    if (m_shownIds.contains(message.id()))
        return;
    m_shownIds.insert(message.id());
    if (m_messagesInFlight)
        m_liveDuringLoad.append(event.message);
    ChatState next = state();
    next.activeMessages = next.activeMessages.appended(event.message);
    emit(next);
    add(LoadChats{});
}
