#include "platform/reply_body.h"

#include <QNetworkReply>

#include <utility>

ReplyBody* ReplyBody::collect(QNetworkReply* reply, qint64 limit) { return new ReplyBody(reply, limit); }

ReplyBody::ReplyBody(QNetworkReply* reply, qint64 limit) : QObject(reply), m_reply(reply), m_limit(limit)
{
    reply->setReadBufferSize(readBufferBytes);
    // A request with a body (POST, PUT) starts its transfer at the next turn
    // of the event loop, and the size told before that is not passed on: it
    // is told again once the transfer has started, before any answer can
    // have come.
    QMetaObject::invokeMethod(
        this, [reply] { reply->setReadBufferSize(readBufferBytes); }, Qt::QueuedConnection);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_limit)
            stop();
        // The announced body is collected in place: a body of megabytes would
        // otherwise be moved to a larger block a dozen times as it grows,
        // each move on the window's thread. Only address space is taken
        // until bytes come; a length that lies costs no more than that.
        else if (length.isValid() && length.toLongLong() > m_body.capacity())
            m_body.reserve(qsizetype(length.toLongLong()));
    });
    connect(reply, &QIODevice::readyRead, this, &ReplyBody::readArrived);
}

void ReplyBody::readArrived()
{
    if (m_tooLarge)
        return;
    const qint64 available = m_reply->bytesAvailable();
    if (m_body.size() + available > m_limit) {
        stop();
        return;
    }
    m_body += m_reply->read(available);
}

void ReplyBody::stop()
{
    if (m_tooLarge)
        return;
    m_tooLarge = true;
    m_body.clear();
    m_body.squeeze();
    m_reply->abort();
}

QByteArray ReplyBody::take()
{
    if (m_tooLarge)
        return {};
    readArrived();
    return m_tooLarge ? QByteArray() : std::exchange(m_body, {});
}
