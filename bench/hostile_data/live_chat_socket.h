#pragma once

#include "support/test_http_server.h"

#include <QString>

#include <memory>
#include <vector>

class QWebSocket;

// The scripted server of a case, which for "chat-conversation live-30mb" is
// also the chat's live side, on the same port (the socket's origin is the
// REST server's): a Socket.IO server just large enough for the client (the
// Engine.IO handshake, the namespace's CONNECT, no pings) that, once the
// client joins "chat-1" (after its messages have loaded), sends what a server
// sends a member when another writes 30,000,000 characters there:
// "message_received" to the chat's room and "new_message_notification" to the
// member's own. For any other case it is the plain scripted server.
class LiveChatServer : public TestHttpServer {
public:
    LiveChatServer(const QString& surface, const QString& kase);
    ~LiveChatServer() override;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    void accept();
    void onText(QWebSocket& socket, const QString& frame);

    bool m_live = false;
    std::vector<std::unique_ptr<QWebSocket>> m_sockets;
    bool m_sent = false;
};
