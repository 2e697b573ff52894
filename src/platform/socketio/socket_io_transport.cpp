/*
 * Owns one link's WebSocket and turns its signals into the transport's own. Text frames pass
 * through, binary frames are reported by size only, and both errors and disconnection become
 * lost(). send() does nothing before open(), and end() detaches from the socket, closes it and
 * deletes the transport.
 */
#include "platform/socketio/socket_io_transport.h"

#include <QWebSocket>

void SocketIoTransport::open(const QUrl& url, qint64 maxMessageBytes)
{
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket->setMaxAllowedIncomingMessageSize(quint64(maxMessageBytes));
    connect(m_socket, &QWebSocket::textMessageReceived, this, &SocketIoTransport::textReceived);
    connect(m_socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray& bytes) { Q_EMIT binaryReceived(bytes.size()); });
    connect(m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this](QAbstractSocket::SocketError error) {
        Q_EMIT lost(error == QAbstractSocket::RemoteHostClosedError ? QStringLiteral("transport close") : QStringLiteral("transport error"),
                    m_socket->errorString());
    });
    connect(m_socket, &QWebSocket::disconnected, this, [this] { Q_EMIT lost(QStringLiteral("transport close"), {}); });
    m_socket->open(url);
}

void SocketIoTransport::send(const QString& frame)
{
    if (m_socket)
        m_socket->sendTextMessage(frame);
}

void SocketIoTransport::end(const QString& farewell, bool gracefully)
{
    if (m_socket) {
        // Cutting every connection from the socket to the transport first keeps the close or abort
        // below from emitting lost() for an ending that was asked for.
        m_socket->disconnect(this);
        const bool up = m_socket->state() == QAbstractSocket::ConnectedState;
        if (up && !farewell.isEmpty()) {
            m_socket->sendTextMessage(farewell);
            // Flushing pushes the farewell out before the close or abort.
            m_socket->flush();
        }
        if (gracefully && up)
            m_socket->close();
        else
            m_socket->abort();
    }
    deleteLater();   // called from a posted call, never inside the socket's own signals
}
