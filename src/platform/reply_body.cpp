#include "platform/reply_body.h"

#include "core/memory/large_pages.h"

#include <QNetworkReply>

#include <algorithm>
#include <utility>

ReplyBody* ReplyBody::collect(QNetworkReply* reply, qint64 limit, Keeping keeping, std::shared_ptr<ReplyPieceReader> reader)
{
    return new ReplyBody(reply, limit, keeping, std::move(reader));
}

ReplyBody::ReplyBody(QNetworkReply* reply, qint64 limit, Keeping keeping, std::shared_ptr<ReplyPieceReader> reader)
    : QObject(reply), m_reply(reply), m_limit(limit), m_keeping(keeping), m_reader(std::move(reader))
{
    // Never much more than the body may hold.
    const qint64 buffered = keeping == Keeping::asPieces ? std::clamp(limit, readBufferBytes, piecesReadBufferBytes) : readBufferBytes;
    reply->setReadBufferSize(buffered);
    // A request with a body (POST, PUT) starts its transfer at the next turn
    // of the event loop, and the size told before that is not passed on: it
    // is told again once the transfer has started, before any answer can
    // have come.
    QMetaObject::invokeMethod(
        this, [reply, buffered] { reply->setReadBufferSize(buffered); }, Qt::QueuedConnection);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_limit)
            stop();
        // The announced body is collected in place: a body of megabytes would
        // otherwise be moved to a larger block a dozen times as it grows,
        // each move on the window's thread. Only address space is taken
        // until bytes come; a length that lies costs no more than that.
        else if (m_keeping == Keeping::inPlace && length.isValid() && length.toLongLong() > m_body.capacity())
            m_body.reserve(qsizetype(length.toLongLong()));
    });
    connect(reply, &QIODevice::readyRead, this, &ReplyBody::readArrived);
}

void ReplyBody::readArrived()
{
    if (m_tooLarge)
        return;
    const qint64 available = m_reply->bytesAvailable();
    if (available <= 0)
        return;
    if (m_size + available > m_limit) {
        stop();
        return;
    }
    m_size += available;
    if (isForReader()) {
        m_reader->read(m_reply->read(available));
        return;
    }
    if (m_keeping == Keeping::inPlace) {
        m_body += m_reply->read(available);
        return;
    }
    // What came as one piece is handed over as it is (Qt's read of one whole piece copies nothing).
    m_pieces.append(m_reply->read(available));
}

bool ReplyBody::isForReader()
{
    if (!m_asked && m_reader) {
        m_asked = true;
        const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        m_reading = status.isValid() && m_reader->reads(status.toInt());
    }
    return m_reading;
}

void ReplyBody::stop()
{
    if (m_tooLarge)
        return;
    m_tooLarge = true;
    if (m_reading)
        m_reader->drop();
    m_body.clear();
    m_body.squeeze();
    m_pieces.clear();
    m_reply->abort();
}

QByteArray ReplyBody::take()
{
    QList<QByteArray> pieces = takePieces();
    return pieces.size() == 1 ? pieces.first() : join(std::move(pieces));
}

QList<QByteArray> ReplyBody::takePieces()
{
    if (m_tooLarge)
        return {};
    readArrived();
    if (m_tooLarge)
        return {};
    if (m_keeping == Keeping::inPlace)
        return {std::exchange(m_body, {})};
    return std::exchange(m_pieces, {});
}

QByteArray ReplyBody::join(QList<QByteArray> pieces)
{
    // What simdjson may read past a text's end (its SIMDJSON_PADDING).
    constexpr qsizetype jsonReadingRoom = 64;
    qsizetype size = 0;
    for (const QByteArray& piece : std::as_const(pieces))
        size += piece.size();
    QByteArray joined;
    joined.reserve(size + jsonReadingRoom);
    LargePages::advise(joined.data(), joined.capacity());
    for (QByteArray& piece : pieces) {
        joined += piece;
        piece = QByteArray();
    }
    return joined;
}
