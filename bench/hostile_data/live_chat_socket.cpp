/*
 * Serves the scripted REST replies and, only in the live case, acts as a minimal Socket.IO
 * endpoint on the same port. The constructor decides once whether the case is live. handleRequest
 * lets the socket upgrade through. accept greets each new socket with the Engine.IO open packet
 * and keeps it. onText answers the namespace CONNECT and, on the first join of "chat-1", pushes
 * the two events that carry 30,000,000 characters.
 */
#include "live_chat_socket.h"

#include "hostile_replies.h"
#include <QHttpServerRequest>
#include <QWebSocket>

// The server is live only when both the surface and the case match; any other pair leaves it the
// plain scripted server.
LiveChatServer::LiveChatServer(const QString& surface, const QString& kase)
    : m_live(surface == QLatin1String("chat-conversation") && kase == QLatin1String("live-30mb"))
{
    if (m_live)
        connect(this, &QAbstractHttpServer::newWebSocketConnection, this, &LiveChatServer::accept);
}

LiveChatServer::~LiveChatServer() = default;

bool LiveChatServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // The socket's upgrade: taken, with nothing written, so that it goes on to the WebSocket side.
    if (m_live && request.url().path() == QLatin1String("/socket.io/"))
        return true;
    return TestHttpServer::handleRequest(request, socket);
}

void LiveChatServer::accept()
{
    while (hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = nextPendingWebSocketConnection();
        QWebSocket* each = socket.get();
        // The lambda holds a raw pointer; the socket stays alive because its ownership moves into
        // m_sockets below, which lasts as long as the server.
        connect(each, &QWebSocket::textMessageReceived, this, [this, each](const QString& frame) { onText(*each, frame); });
        // The Engine.IO handshake; pings so rare that none comes during the case.
        each->sendTextMessage(
            QStringLiteral(R"(0{"sid":"live","upgrades":[],"pingInterval":600000,"pingTimeout":600000,"maxPayload":100000000})"));
        m_sockets.push_back(std::move(socket));
    }
}

void LiveChatServer::onText(QWebSocket& socket, const QString& frame)
{
    if (frame.startsWith(QLatin1String("40"))) {   // the namespace's CONNECT
        socket.sendTextMessage(QStringLiteral(R"(40{"sid":"live-1"})"));
        return;
    }
    // m_sent lets the pair of events go out once per server, even if the client joins again or
    // over another socket.
    if (m_sent || !frame.startsWith(QLatin1String(R"(42["join_chat","chat-1")")))
        return;
    m_sent = true;
    const QByteArray message = R"({"_id":"m-live","chat":"chat-1","sender":{"_id":"u-tutor-1","name":"Ravi Tutor"},"content":")"
                               + HostileReplies::longText() + R"(","createdAt":"2026-12-15T16:20:00.000Z"})";
    // Both events embed the same message object, so the client receives the long text twice, about
    // 60,000,000 characters in all.
    socket.sendTextMessage(QString::fromLatin1(R"(42["message_received",)" + message + ']'));
    socket.sendTextMessage(QString::fromLatin1(R"(42["new_message_notification",{"chatId":"chat-1","message":)" + message + "}]"));
}
