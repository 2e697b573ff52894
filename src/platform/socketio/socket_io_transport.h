#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QWebSocket;

// One link of a SocketIoClient: its WebSocket, on the client's socket thread,
// where the frames are received and decoded (a text frame of tens of
// megabytes takes a while to decode) and sent.
//
// Made on the client's thread and moved to the socket thread before it opens;
// from then on its functions run on that thread only, each through a call
// posted to it (QMetaObject::invokeMethod with the transport as context), in
// the order they were posted, and its signals reach the client queued. end()
// closes the link and deletes the transport, and nothing is posted to it
// afterwards.
class SocketIoTransport : public QObject {
    Q_OBJECT

public:
    SocketIoTransport() = default;

    // Opens the link to `url`; a message over `maxMessageBytes` ends it.
    void open(const QUrl& url, qint64 maxMessageBytes);
    void send(const QString& frame);
    // Sends `farewell` when there is one and the link is up, then closes the
    // link (with the closing handshake when `gracefully`, else at once) and
    // lets the transport go.
    void end(const QString& farewell, bool gracefully);

Q_SIGNALS:
    void textReceived(const QString& frame);
    void binaryReceived(qint64 bytes);
    // The link ended: "transport close" or "transport error", and the socket's own words.
    void lost(const QString& reason, const QString& detail);

private:
    QWebSocket* m_socket = nullptr;   // a child
};
