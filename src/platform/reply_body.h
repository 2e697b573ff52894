#pragma once

#include "core/async/task.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <memory>
#include <variant>

class QNetworkReply;

// Reads a reply's body piece by piece as it arrives, in place of the reply
// keeping it: one request's own reading of a body of megabytes, done while
// the rest is still coming, so that little is left once the last byte is in.
// Told on the reply's thread, in this order: reads() once, before the first
// piece; then, if it reads the body, read() for each piece and at last
// either end() or drop().
class ReplyPieceReader {
public:
    virtual ~ReplyPieceReader() = default;

    // Whether it reads the body of an answer of `status`; any other body is
    // kept by the reply as usual.
    virtual bool reads(int status) const = 0;
    // The next piece, as Qt received it (no copy).
    virtual void read(QByteArray piece) = 0;
    // The whole body has come; the task finishes (on the reply's thread)
    // once what the reader made of it is at hand.
    virtual Task<std::monostate> end() = 0;
    // The body will not come whole (too large, aborted, a broken link):
    // what was read is let go of.
    virtual void drop() = 0;
};

// The body of a network reply, collected as it arrives so that no reply
// holds more than `limit` bytes anywhere: Qt's own buffer for the reply is
// kept small (the reply reads no further from the connection until it is
// emptied), each piece is moved into the body as it comes, and a body that
// would pass the limit, announced by its length or counted on arrival, ends
// the transfer. It does not matter how the server sends it (with a length,
// in chunks, or without end).
//
// The body is kept in one block, filled as the pieces come (`inPlace`), or
// as the pieces themselves (`asPieces`): each piece is taken from the reply
// as Qt received it, without a copy, and the pieces are joined where the
// body is read (a large one on a reading thread: HttpReply::read), so the
// window's thread writes none of a body of megabytes.
//
//     ReplyBody* body = ReplyBody::collect(reply, limit);
//     connect(reply, &QNetworkReply::finished, ..., [=] { body->isTooLarge() ? ... : body->take(); });
class ReplyBody : public QObject {
    Q_OBJECT

public:
    // How much Qt buffers for a reply before it is read: a body kept in
    // place is copied from Qt's buffer a piece at a time; one kept as pieces
    // takes Qt's pieces as they are, so larger ones cost no more and the
    // connection's thread waits for the window's thread less often.
    static constexpr qint64 readBufferBytes = 64 * 1024;
    static constexpr qint64 piecesReadBufferBytes = 1024 * 1024;

    enum class Keeping { inPlace, asPieces };

    // Starts collecting `reply`'s body; the collector belongs to the reply.
    // With a `reader`, the body of an answer whose status it reads goes to
    // it piece by piece instead (counted against the limit all the same).
    static ReplyBody* collect(QNetworkReply* reply, qint64 limit, Keeping keeping = Keeping::inPlace,
                              std::shared_ptr<ReplyPieceReader> reader = {});

    // The body went to the reader, none of it kept here.
    bool isRead() const { return m_reading; }
    const std::shared_ptr<ReplyPieceReader>& reader() const { return m_reader; }

    // The body passed the limit and the transfer was ended.
    bool isTooLarge() const { return m_tooLarge; }
    // The body, with what the reply still holds; call once it has finished.
    QByteArray take();
    // The same as the pieces it came in, none copied (one block when kept in place).
    QList<QByteArray> takePieces();
    // `pieces` one after another in one block, each let go of once it is
    // copied, so the body is held about once, not twice. The block keeps room
    // past its end for a JSON reader's padding, so the reply is then checked
    // where it lies rather than copied again.
    static QByteArray join(QList<QByteArray> pieces);

private:
    ReplyBody(QNetworkReply* reply, qint64 limit, Keeping keeping, std::shared_ptr<ReplyPieceReader> reader);
    void readArrived();
    bool isForReader();
    void stop();

    QNetworkReply* m_reply;
    qint64 m_limit;
    Keeping m_keeping;
    QByteArray m_body;            // kept in place
    QList<QByteArray> m_pieces;   // kept as pieces
    std::shared_ptr<ReplyPieceReader> m_reader;
    qint64 m_size = 0;
    bool m_tooLarge = false;
    bool m_asked = false;   // the reader was asked whether it reads the body
    bool m_reading = false;
};
