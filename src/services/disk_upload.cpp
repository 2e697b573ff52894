#include "services/disk_upload.h"

#include "core/async/worker_threads.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QSslSocket>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <limits>
#include <optional>
#include <utility>

namespace DiskUpload {

namespace {

// The file goes out a block at a time, a block read whenever the socket holds
// less than `queuedBytes` not yet written.
constexpr qint64 blockBytes = 1024 * 1024;
constexpr qint64 queuedBytes = 2 * blockBytes;
// The most an answer's status line and headers may take.
constexpr qsizetype headBytes = 64 * 1024;
// The most a chunk's size line may take.
constexpr qsizetype chunkLineBytes = 1024;
// The most of the answer the socket holds before it is read (it reads no
// further from the connection until then), and so the most taken in at once:
// an answer of any size costs its body up to the limit and this, never a
// burst the server sent faster than it is read.
constexpr qint64 answerBufferBytes = 256 * 1024;

const QString stoppedAnsweringText = QStringLiteral("The server stopped answering");
const QString tooLargeText = QStringLiteral("The server's reply is too large");
const QString notHttpText = QStringLiteral("The server's answer is not HTTP");

QByteArray randomBoundary()
{
    QByteArray random(24, '\0');
    for (char& byte : random)
        byte = char(QRandomGenerator::global()->bounded(256));
    return "korvani-" + random.toHex();
}

bool isHeaderSafe(QByteArrayView text)
{
    return !text.contains('\r') && !text.contains('\n');
}

// The server's answer, read as it arrives: the status line and headers (an
// interim 1xx answer passed over), then the body by its length, in chunks, or
// up to the close, never more than `limit` bytes of it.
class AnswerReader {
public:
    enum class State { reading, done, tooLarge, malformed };

    explicit AnswerReader(qint64 limit) : m_limit(limit > 0 ? limit : std::numeric_limits<qint64>::max()) {}

    int status() const { return m_status; }
    const QByteArray& contentType() const { return m_contentType; }
    QByteArray takeBody() { return std::exchange(m_body, {}); }

    State take(QByteArray data)
    {
        if (m_state != State::reading)
            return m_state;
        if (m_pending.isEmpty())
            m_pending = std::move(data);   // the usual case: nothing left of the last piece, nothing copied
        else
            m_pending.append(data);
        while (m_state == State::reading && step()) {
        }
        // What was read goes once a batch, not once a piece: a body in thousands of tiny chunks costs no more.
        m_pending.remove(0, m_at);
        m_at = 0;
        return m_state;
    }

    // The connection closed: a body read up to the close ends there.
    State closed()
    {
        if (m_state == State::reading && m_phase == Phase::toClose)
            m_state = State::done;
        return m_state;
    }

private:
    enum class Phase { head, byLength, toClose, chunkSize, chunkData };

    qsizetype unread() const { return m_pending.size() - m_at; }

    // Moves up to `most` unread bytes into the body; false when that would pass the limit.
    qsizetype takeBody(qint64 most)
    {
        const qsizetype take = qsizetype(qMin<qint64>(most, unread()));
        if (take > m_limit - m_body.size()) {
            m_state = State::tooLarge;
            return 0;
        }
        // The body grows in steps that double it, but never past the limit: a
        // body at the limit is not moved into a block twice its size.
        if (const qint64 needed = qint64(m_body.size()) + take; needed > m_body.capacity())
            m_body.reserve(qsizetype(qMin(qMax(needed, 2 * qint64(m_body.capacity())), m_limit)));
        m_body.append(m_pending.constData() + m_at, take);
        m_at += take;
        return take;
    }

    // One step over what is unread; false when it needs more.
    bool step()
    {
        switch (m_phase) {
        case Phase::head:
            return readHead();
        case Phase::byLength:
            m_left -= takeBody(m_left);
            if (m_state == State::reading && m_left == 0)
                m_state = State::done;
            return false;
        case Phase::toClose:
            takeBody(unread());
            return false;
        case Phase::chunkSize: {
            const qsizetype end = m_pending.indexOf("\r\n", m_at);
            if (end < 0) {
                if (unread() > chunkLineBytes)
                    m_state = State::malformed;
                return false;
            }
            QByteArray line = m_pending.mid(m_at, end - m_at);
            m_at = end + 2;
            if (const qsizetype extension = line.indexOf(';'); extension >= 0)
                line.truncate(extension);
            bool ok = false;
            const qint64 size = line.trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0) {
                m_state = State::malformed;
                return false;
            }
            if (size == 0) {
                // The trailers that may follow are of no use: the connection closes.
                m_state = State::done;
                return false;
            }
            if (size > m_limit - m_body.size()) {
                m_state = State::tooLarge;
                return false;
            }
            m_left = size;
            m_phase = Phase::chunkData;
            return true;
        }
        case Phase::chunkData:
            m_left -= takeBody(m_left);
            if (m_left > 0 || unread() < 2)
                return false;
            if (m_pending.at(m_at) != '\r' || m_pending.at(m_at + 1) != '\n') {
                m_state = State::malformed;
                return false;
            }
            m_at += 2;
            m_phase = Phase::chunkSize;
            return true;
        }
        return false;
    }

    bool readHead()
    {
        const qsizetype end = m_pending.indexOf("\r\n\r\n", m_at);
        if (end < 0) {
            if (unread() > headBytes)
                m_state = State::malformed;
            return false;
        }
        const QList<QByteArray> lines = m_pending.mid(m_at, end - m_at).split('\n');
        m_at = end + 4;
        // "HTTP/1.1 200 OK"
        const QByteArray statusLine = lines.value(0).trimmed();
        const QList<QByteArray> words = statusLine.split(' ');
        bool ok = false;
        const int status = words.value(1).toInt(&ok);
        if (!statusLine.startsWith("HTTP/1.") || !ok || status < 100 || status > 999) {
            m_state = State::malformed;
            return false;
        }
        std::optional<qint64> length;
        bool chunked = false;
        QByteArray contentType;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray& line = lines.at(i);
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-type") {
                contentType = value;
            } else if (name == "transfer-encoding") {
                chunked = value.toLower().contains("chunked");
            } else if (name == "content-length") {
                const qint64 announced = value.toLongLong(&ok);
                if (!ok || announced < 0) {
                    m_state = State::malformed;
                    return false;
                }
                length = announced;
            }
        }
        if (status < 200)
            return true;   // an interim answer: the real one follows
        m_status = status;
        m_contentType = contentType;
        if (status == 204 || status == 304) {
            m_state = State::done;
        } else if (chunked) {
            m_phase = Phase::chunkSize;
        } else if (length) {
            if (*length > m_limit) {
                m_state = State::tooLarge;
                return false;
            }
            m_body.reserve(qsizetype(*length));
            m_left = *length;
            m_phase = Phase::byLength;
            if (m_left == 0)
                m_state = State::done;
        } else {
            m_phase = Phase::toClose;
        }
        return m_state == State::reading;
    }

    qint64 m_limit;
    State m_state = State::reading;
    Phase m_phase = Phase::head;
    QByteArray m_pending;
    qsizetype m_at = 0;   // where the unread part of m_pending starts
    qint64 m_left = 0;
    int m_status = 0;
    QByteArray m_contentType;
    QByteArray m_body;
};

// The transfer, on the upload's thread: it connects, writes the request,
// reads the answer and hands it to `deliver` (on that thread), once.
class Transfer : public QObject {
public:
    Transfer(Request request, std::function<void(ApiResponse)> deliver)
        : m_request(std::move(request)), m_deliver(std::move(deliver)), m_answer(m_request.maxReplyBytes)
    {
    }

    void start()
    {
        const QString name = m_request.filePath.section(QLatin1Char('/'), -1);
        m_file.setFileName(m_request.filePath);
        // Unbuffered: each block is read straight into the one buffer it is sent from.
        if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            return fail(QStringLiteral("Cannot read %1: %2").arg(name, m_file.errorString()));
        m_fileLeft = m_file.size();

        const QUrl url = m_request.request.url();
        const bool secure = url.scheme() == QLatin1String("https");
        if (!secure && url.scheme() != QLatin1String("http"))
            return fail(QStringLiteral("Protocol \"%1\" is unknown").arg(url.scheme()));
        if (secure && !QSslSocket::supportsSsl())
            return fail(QStringLiteral("Secure connections are not supported on this computer"));

        const QByteArray boundary = randomBoundary();
        QByteArray body;
        for (const Part& part : std::as_const(m_request.parts))
            body += "--" + boundary + "\r\nContent-Disposition: " + part.disposition + "\r\n\r\n" + part.body + "\r\n";
        body += "--" + boundary + "\r\nContent-Disposition: " + m_request.fileDisposition
                + "\r\nContent-Type: application/octet-stream\r\n\r\n";
        m_after = "\r\n--" + boundary + "--\r\n";

        QByteArray host = url.host(QUrl::FullyEncoded).toUtf8();
        if (host.contains(':'))
            host = '[' + host + ']';
        const int port = url.port(secure ? 443 : 80);
        if (url.port() != -1)
            host += ':' + QByteArray::number(port);
        QByteArray target = url.path(QUrl::FullyEncoded).toUtf8();
        if (target.isEmpty())
            target = "/";
        if (url.hasQuery())
            target += '?' + url.query(QUrl::FullyEncoded).toUtf8();
        QByteArray head = m_request.method + ' ' + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
        for (const QByteArray& header : m_request.request.rawHeaderList()) {
            const QByteArray lower = header.toLower();
            if (lower == "host" || lower == "content-type" || lower == "content-length" || lower == "connection"
                || lower == "transfer-encoding")
                continue;
            const QByteArray value = m_request.request.rawHeader(header);
            if (isHeaderSafe(header) && isHeaderSafe(value))
                head += header + ": " + value + "\r\n";
        }
        head += "Content-Type: multipart/form-data; boundary=" + boundary + "\r\nContent-Length: "
                + QByteArray::number(body.size() + m_fileLeft + m_after.size()) + "\r\nConnection: close\r\n\r\n";
        m_before = head + body;

        // Made here, on the upload's thread, where it runs.
        m_stall = new QTimer(this);
        const int timeout = m_request.request.transferTimeout();
        if (timeout > 0) {
            m_stall->setSingleShot(true);
            m_stall->setInterval(timeout);
            connect(m_stall, &QTimer::timeout, this, [this] { fail(stoppedAnsweringText); });
            m_stall->start();
        }
        if (secure) {
            auto* socket = new QSslSocket(this);
            m_socket = socket;
            connect(socket, &QSslSocket::encrypted, this, &Transfer::connected);
            connect(socket, &QSslSocket::encryptedBytesWritten, this, &Transfer::moved);
            watch();
            socket->connectToHostEncrypted(url.host(), quint16(port));
        } else {
            m_socket = new QTcpSocket(this);
            connect(m_socket, &QAbstractSocket::connected, this, &Transfer::connected);
            watch();
            m_socket->connectToHost(url.host(), quint16(port));
        }
    }

    void abort()
    {
        fail(stoppedAnsweringText);
    }

private:
    void watch()
    {
        m_socket->setReadBufferSize(answerBufferBytes);
        connect(m_socket, &QIODevice::bytesWritten, this, &Transfer::moved);
        connect(m_socket, &QIODevice::readyRead, this, &Transfer::readAnswer);
        connect(m_socket, &QAbstractSocket::disconnected, this, &Transfer::ended);
        connect(m_socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
            if (error == QAbstractSocket::RemoteHostClosedError)
                return ended();
            readAnswer();
            fail(m_socket->errorString());
        });
    }

    void connected()
    {
        m_socket->write(m_before);
        m_before.clear();
        m_connected = true;
        moved();
    }

    // Something moved: the silence starts again, and the file goes on.
    void moved()
    {
        if (m_stall && m_stall->isActive())
            m_stall->start();
        fill();
    }

    void fill()
    {
        if (!m_connected || m_finished)
            return;
        while (m_fileLeft > 0 && m_socket->bytesToWrite() < queuedBytes) {
            const qint64 want = qMin(blockBytes, m_fileLeft);
            m_block.resize(qsizetype(want));
            const qint64 got = m_file.read(m_block.data(), want);
            if (got <= 0) {
                const QString name = m_request.filePath.section(QLatin1Char('/'), -1);
                return fail(QStringLiteral("Cannot read %1: %2")
                                .arg(name, got < 0 ? m_file.errorString() : QStringLiteral("it became shorter while it was sent")));
            }
            m_socket->write(m_block.constData(), got);
            m_fileLeft -= got;
        }
        if (m_fileLeft == 0 && !m_after.isEmpty()) {
            m_socket->write(m_after);
            m_after.clear();
            m_file.close();
        }
    }

    void readAnswer()
    {
        if (m_finished || !m_socket)
            return;
        if (m_stall && m_stall->isActive())
            m_stall->start();
        // An answer before the whole request went out (a refusal) is the answer
        // all the same. The socket holds at most answerBufferBytes: a body that
        // passes the limit ends the transfer as soon as the piece that passes it
        // is read.
        while (!m_finished && m_socket->bytesAvailable() > 0)
            settle(m_answer.take(m_socket->read(answerBufferBytes)));
    }

    void ended()
    {
        if (m_finished)
            return;
        readAnswer();
        if (m_finished)
            return;
        settle(m_answer.closed());
        if (!m_finished)
            fail(m_socket->error() == QAbstractSocket::RemoteHostClosedError || m_socket->error() == QAbstractSocket::UnknownSocketError
                     ? QStringLiteral("The server closed the connection before it answered")
                     : m_socket->errorString());
    }

    void settle(AnswerReader::State state)
    {
        switch (state) {
        case AnswerReader::State::reading:
            return;
        case AnswerReader::State::tooLarge:
            return fail(tooLargeText);
        case AnswerReader::State::malformed:
            return fail(notHttpText);
        case AnswerReader::State::done:
            return finish(ApiResponse{m_answer.status(), m_answer.takeBody(), {}, m_answer.contentType()});
        }
    }

    void fail(const QString& error)
    {
        finish(ApiResponse{0, {}, error, {}});
    }

    void finish(ApiResponse response)
    {
        if (std::exchange(m_finished, true))
            return;
        if (m_stall)
            m_stall->stop();
        if (m_socket) {
            m_socket->disconnect(this);
            m_socket->abort();
        }
        m_file.close();
        m_deliver(std::move(response));
    }

    Request m_request;
    std::function<void(ApiResponse)> m_deliver;
    AnswerReader m_answer;
    QAbstractSocket* m_socket = nullptr;
    QFile m_file;
    qint64 m_fileLeft = 0;
    QByteArray m_before;
    QByteArray m_after;
    QByteArray m_block;
    QTimer* m_stall = nullptr;
    bool m_connected = false;
    bool m_finished = false;
};

// The caller's side of an upload: it holds the promise and the thread, and
// lets both go once the answer has come back.
class Courier : public QObject {
public:
    explicit Courier(Promise<ApiResponse> promise) : m_promise(std::move(promise)) {}

    void begin(Request request)
    {
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("disk upload"));
        QPointer<Courier> self(this);
        QObject* home = QCoreApplication::instance();
        m_transfer = new Transfer(std::move(request), [self, home](ApiResponse response) {
            // On the upload's thread: the answer goes back to the caller's.
            QMetaObject::invokeMethod(
                home, [self, response = std::move(response)]() mutable {
                    if (self)
                        self->deliver(std::move(response));
                },
                Qt::QueuedConnection);
        });
        m_transfer->moveToThread(m_thread);
        connect(m_thread, &QThread::finished, m_transfer, &QObject::deleteLater);
        connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
        // Abandoned: the transfer stops; its answer (a failure) ends the thread.
        m_promise.setCanceller([self] {
            if (self)
                self->abort();
        });
        // The program is ending: the transfer stops and the thread ends.
        m_stop = WorkerThreads::StopHook([this] {
            abort();
            finish();
        });
        m_thread->start();
        QMetaObject::invokeMethod(m_transfer, &Transfer::start, Qt::QueuedConnection);
    }

private:
    // Stops the transfer while it runs; its answer (a failure) then comes back as any answer does.
    void abort()
    {
        if (!m_finished)
            QMetaObject::invokeMethod(m_transfer, &Transfer::abort, Qt::QueuedConnection);
    }

    void deliver(ApiResponse response)
    {
        m_promise.finish(std::move(response));
        finish();
    }

    // Ends the thread (the transfer goes with it) and this courier.
    void finish()
    {
        if (std::exchange(m_finished, true))
            return;
        m_thread->quit();
        m_thread->wait();
        deleteLater();
    }

    Promise<ApiResponse> m_promise;
    QThread* m_thread = nullptr;
    Transfer* m_transfer = nullptr;
    bool m_finished = false;
    WorkerThreads::StopHook m_stop;
};

} // namespace

Task<ApiResponse> send(Request upload)
{
    Promise<ApiResponse> promise;
    Task<ApiResponse> task = promise.task();
    auto* courier = new Courier(std::move(promise));
    courier->begin(std::move(upload));
    return task;
}

} // namespace DiskUpload
