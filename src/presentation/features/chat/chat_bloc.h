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
// The conversation of a chat has closed (the conversation screen, as it goes).
// The chat stays the active one, but the store reads its messages no more by
// itself: the server marks what it lists as read.
struct CloseConversation {
    QString chatId;
    bool operator==(const CloseConversation&) const = default;
};
using ChatEvent = std::variant<ConnectSocket, LoadChats, LoadMessages, SendMessage, ReceiveMessage, CloseConversation>;

// The chat store: the signed-in user's chats, the open chat's messages and
// the one live connection.
//
// Lists come over REST (ChatsClient); messages leave and arrive only over
// the socket: a sent message shows up when the server sends it back as
// "message_received". The socket carries the bearer token in its CONNECT
// packet; on every connection, reconnections included, it sends "setup" and
// then joins the active chat again. After a reconnection it loads the chat
// list again and, while its conversation is open, the open chat's messages
// (live messages that arrive while they load are kept), so the conversation
// carries on by itself after the link drops, without a gap. The server marks
// the messages it lists as read, so the store reads no chat's messages by
// itself whose conversation is not open.
//
// Messages go out in the order they were typed (ChatOutbox). One written into
// a link that then turned out lost is settled on the next connection: for
// the open chat it is looked for in the chat's messages (read again on a
// reconnection anyway) and sent again (with the same client id) only when
// the server lacks it; for any other chat it is sent again with the same
// client id at once, which the server stores once, so no closed chat is read
// (and marked read) for it. Until then the chat's newer messages wait behind
// it. A message already shown is not shown twice, so each message arrives
// once, in order. A message too long for one packet of the server
// is refused (fitsInOnePacket) rather than sent and lost.
//
// Of overlapping message loads only the latest request's answer is used, so
// chat A's messages never land under chat B. Chat list reloads are coalesced:
// at most one runs and one waits; each answer lands, so a stream of live
// messages updates the list once per round trip and never keeps it loading.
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
    // The chat whose conversation is open, if any.
    const std::optional<QString>& openChatId() const { return m_openChatId; }

    // The most UTF-8 bytes a message's text may take, as JSON, to go out in
    // one packet: what the server accepts (its handshake says; Socket.IO's
    // 1 MB before the first connection), less the packet's envelope.
    qint64 maxMessageBytes() const;
    // Whether `content` goes out in one packet (SendMessage refuses it otherwise).
    bool fitsInOnePacket(const QString& content) const;
    // The bytes `content` takes in a JSON text, escapes included.
    static qint64 jsonTextBytes(QStringView content);

private:
    void onConnectSocket(const ConnectSocket& event);
    void onLoadChats();
    void onLoadMessages(const LoadMessages& event);
    void onSendMessage(const SendMessage& event);
    void onReceiveMessage(const ReceiveMessage& event);
    void onCloseConversation(const CloseConversation& event);

    void requestChats();
    void emitLoading(bool chatsLoading);
    MessageLog withLiveMessages(const ChatMessageList& loaded);
    void attachListeners(SocketIoClient& socket, const QString& userId);
    void onConnected(const QString& userId);
    // Links up to this one are dead: all but the current one while connected.
    quint64 deadLinks() const;
    // Sends what the outbox lets out, when connected.
    void pump();
    // Asks the server which of the chat's unconfirmed messages it has.
    void checkOutbox(const QString& chatId);
    void settleOutbox(const QString& chatId, const MessageLog& messages, quint64 deadLinks);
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
    QSet<QString> m_shownIds;    // the ids of activeMessages that came live (the loaded ones: MessageLog::loaded)
    std::optional<QString> m_openChatId;   // the chat whose conversation is open
    quint64 m_links = 0;         // connections made, every socket's (the current link's number)
    bool m_reconnecting = false; // the socket reconnected and is about to say it is connected
};
