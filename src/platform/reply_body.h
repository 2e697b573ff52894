#pragma once

#include <QByteArray>
#include <QObject>

class QNetworkReply;

// The body of a network reply, collected as it arrives so that no reply
// holds more than `limit` bytes anywhere: Qt's own buffer for the reply is
// kept small (the reply reads no further from the connection until it is
// emptied), each piece is moved into the body as it comes, and a body that
// would pass the limit, announced by its length or counted on arrival, ends
// the transfer. It does not matter how the server sends it (with a length,
// in chunks, or without end).
//
//     ReplyBody* body = ReplyBody::collect(reply, limit);
//     connect(reply, &QNetworkReply::finished, ..., [=] { body->isTooLarge() ? ... : body->take(); });
class ReplyBody : public QObject {
    Q_OBJECT

public:
    // How much Qt buffers for a reply before it is read.
    static constexpr qint64 readBufferBytes = 64 * 1024;

    // Starts collecting `reply`'s body; the collector belongs to the reply.
    static ReplyBody* collect(QNetworkReply* reply, qint64 limit);

    // The body passed the limit and the transfer was ended.
    bool isTooLarge() const { return m_tooLarge; }
    // The body, with what the reply still holds; call once it has finished.
    QByteArray take();

private:
    ReplyBody(QNetworkReply* reply, qint64 limit);
    void readArrived();
    void stop();

    QNetworkReply* m_reply;
    qint64 m_limit;
    QByteArray m_body;
    bool m_tooLarge = false;
};
