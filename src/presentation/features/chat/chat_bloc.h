#pragma once

#include "core/state/bloc.h"
#include "domain/records/chat.h"
#include "presentation/features/chat/chat_outbox.h"
#include "presentation/features/chat/message_log.h"
#include "platform/socketio/socket_io_client.h"
#include "services/chats_client.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <variant>

// Everything the chat screens show: one value, compared by value.
struct ChatState {
    // A load of the chat list or of a chat's messages is under way.
    bool isLoading = false;
    // The user's chats, in the server's order.
    QList<Chat> chats;
    // The messages of the chat opened last, in the server's order, live ones appended.
    MessageLog activeMessages;
    // The chat whose messages were asked for last.
    std::optional<QString> activeChatId;
    // The text of the last failed load; cleared when a load starts.
    std::optional<QString> error;

    bool operator==(const ChatState&) const = default;
};

// Opens the live connection for a user (the chat list, when it opens).
struct ConnectSocket {
    QString userId;
    bool operator==(const ConnectSocket&) const = default;
};
struct LoadChats {
    bool operator==(const LoadChats&) const = default;
};
struct LoadMessages {
    QString chatId;
    bool operator==(const LoadMessages&) const = default;
};
struct SendMessage {
    QString chatId;
    QString content;
    bool operator==(const SendMessage&) const = default;
};
// A live message from the socket (the store adds it itself).
struct ReceiveMessage {
    ChatMessage message;
    bool operator==(const ReceiveMessage&) const = default;
};
using ChatEvent = std::variant<ConnectSocket, LoadChats, LoadMessages, SendMessage, ReceiveMessage>;

// The chat store: the signed-in user's chats, the open chat's messages and
// the one live connection.
//
// Lists come over REST (ChatsClient); messages leave and arrive only over
// the socket: a sent message shows up when the server sends it back as
// "message_received". The socket carries the bearer token in its CONNECT
// packet; on every connection, reconnections included, it sends "setup" and
// then joins the open chat again, and after a reconnection it loads the open
// chat's messages and the chat list again (live messages that arrive while
// messages load are kept), so the conversation carries on by itself after
// the link drops, without a gap. A message sent is kept in an outbox until
// the server sends it back; one sent into a link that then turned out lost is
// looked for in its chat's messages after the reconnection and sent again
// (with the same client id) only when the server lacks it, and a message
// already shown is not shown twice, so each message arrives once. Of overlapping message loads only the latest
// request's answer is used, so chat A's messages never land under chat B;
// chat list reloads asked for while one is under way are served by one more
// request once it ends, whose answer is the one used.
//
// The store holds one user's data: it is registered for the session and
// destroyed at sign-out, which closes its socket.
class ChatBloc : public Bloc<ChatEvent, ChatState> {
public:
    // `socketOptions`: how the live connection reconnects (tests shorten it);
    // its `auth` is the stored token's, set when the socket opens.
    explicit ChatBloc(SocketIoOptions socketOptions = {});
    ~ChatBloc() override;

    // The live connection, or none before the first ConnectSocket.
    const SocketIoClient* socket() const { return m_socket.get(); }
    // The user the socket was opened for.
    const std::optional<QString>& currentUserId() const { return m_currentUserId; }
    // The messages sent that the server has not sent back yet.
    const ChatOutbox& outbox() const { return m_outbox; }

private:
    void onConnectSocket(const ConnectSocket& event);
    void onLoadChats();
    void onLoadMessages(const LoadMessages& event);
    void onSendMessage(const SendMessage& event);
    void onReceiveMessage(const ReceiveMessage& event);

    void requestChats();
    QList<ChatMessage> withLiveMessages(QList<ChatMessage> loaded);
    void attachListeners(SocketIoClient& socket, const QString& userId);
    void send(const ChatOutbox::Entry& entry);
    void checkOutbox();
    void closeSocket();

    SocketIoOptions m_socketOptions;
    ChatsClient m_client;
    std::unique_ptr<SocketIoClient> m_socket;
    std::optional<QString> m_currentUserId;
    bool m_chatsInFlight = false;   // a chat list request is under way
    bool m_chatsAgain = false;      // and another was asked for meanwhile
    bool m_messagesInFlight = false;        // a message load is under way
    QList<ChatMessage> m_liveDuringLoad;    // live messages of the open chat since it began
    ChatOutbox m_outbox;
    QSet<QString> m_shownIds;    // the ids of activeMessages
    quint64 m_connections = 0;   // connections the current socket has made
};
