/*
 * Serves scripted HTTP replies on a loopback port. handleRequest records each request (method,
 * encoded path and query, headers, body), looks up a reply by "METHOD path", and writes it at
 * once, after a delay, or a byte at a time. Requests to roundTripPath get 204 and are never
 * recorded; waitForLateAnswers relies on them to know that the client's earlier requests have
 * arrived. m_lateAnswersWaiting counts delayed replies that have not gone out yet.
 */
#include "support/test_http_server.h"

#include "support/settle.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Any method not listed maps to "OTHER", so a script key cannot tell those methods apart.
QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    default: return "OTHER";
    }
}

// Sends the headers at once and then the body a byte at a time.
void trickle(QTcpSocket* socket, const TestHttpServer::Reply& reply)
{
    // Uses a fixed reason phrase. Content-Length is the whole body size, so the client keeps
    // waiting for every byte.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\nContent-Type: " + reply.contentType
                      + "\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    for (const auto& [name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    socket->write(head + "\r\n");
    // Parented to the socket, so the timer is deleted along with it.
    auto* timer = new QTimer(socket);   // stops when the client goes
    // Kept behind a shared pointer because the lambda is not mutable. For example, a 3-byte body
    // at 50 ms sends bytes at 50, 100 and 150 ms, then the timer stops.
    auto sent = std::make_shared<qsizetype>(0);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = reply.body] {
        socket->write(body.mid((*sent)++, 1));
        if (*sent >= body.size())
            timer->stop();
    });
    timer->start(reply.trickleMs);
}

} // namespace

QByteArray TestHttpServer::Request::header(const QByteArray& name) const
{
    // Returns the first case-insensitive match. An absent header and an empty value both give
    // empty, which is why hasHeader exists.
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool TestHttpServer::Request::hasHeader(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

TestHttpServer::TestHttpServer()
{
    // Port 0 lets the system choose a free port; listen returns the chosen port, or 0 when it
    // fails.
    m_port = listen(QHostAddress::LocalHost, 0);
}

QString TestHttpServer::origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

QString TestHttpServer::closedBaseUrl()
{
    // Binds a free port, then releases it, so nothing is listening there.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/api").arg(port);
}

// Inserting again under the same key replaces the earlier script.
void TestHttpServer::on(const QString& methodAndPath, Reply reply) { m_replies.insert(methodAndPath, reply); }

QList<TestHttpServer::Request> TestHttpServer::requestsTo(const QString& methodAndPath) const
{
    QList<Request> found;
    for (const Request& request : m_requests) {
        // Compares the whole path including its query, so a key with a query must match exactly.
        if (QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path == methodAndPath)
            found.append(request);
    }
    return found;
}

bool TestHttpServer::waitForRequests(int count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return m_requests.size() >= count; }, timeoutMs);
}

bool TestHttpServer::waitForLateAnswers(int timeoutMs)
{
    return roundTrip(origin(), timeoutMs) && QTest::qWaitFor([this] { return m_lateAnswersWaiting == 0; }, timeoutMs)
           && roundTrip(origin(), timeoutMs);
}

bool TestHttpServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // Checked before recording, so round trips never show up in requests().
    if (request.url().path() == QLatin1String(roundTripPath)) {
        makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NoContent);
        return true;
    }
    Request recorded;
    recorded.method = methodName(request.method());
    // Kept fully encoded, so the path matches as sent; a space stays %20.
    recorded.path = request.url().path(QUrl::FullyEncoded);
    if (request.url().hasQuery())
        recorded.path += QLatin1Char('?') + request.url().query(QUrl::FullyEncoded);
    recorded.headers = request.headers();
    recorded.body = request.body();
    m_requests.append(recorded);

    const QString method = QString::fromLatin1(recorded.method) + QLatin1Char(' ');
    auto scripted = m_replies.constFind(method + recorded.path);
    // A fallback only when no exact key exists. For example, "GET /api/items?page=2" falls back to
    // "GET /api/items".
    if (scripted == m_replies.cend() && m_answersAnyQuery)
        scripted = m_replies.constFind(method + request.url().path(QUrl::FullyEncoded));
    const Reply reply = scripted != m_replies.cend() ? *scripted : Reply{404, R"({"message":"Not found"})"};
    // No responder is made, so the connection stays open and is never answered.
    if (reply.status == 0)
        return true;   // never answered: the request stays on its way
    // Held in a shared pointer so the copyable lambda can keep it until a delayed timer fires.
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    auto respond = [responder, socket = QPointer<QTcpSocket>(socket), reply] {
        // The client may have gone during the delay; in that case nothing is written.
        if (!socket)
            return;
        if (reply.trickleMs > 0) {
            trickle(socket, reply);
            return;
        }
        // Without extra headers, a single write suffices. With them, the status line and headers
        // are written one by one, with explicit Content-Type and Content-Length.
        if (reply.headers.isEmpty()) {
            responder->write(reply.body, reply.contentType, QHttpServerResponder::StatusCode(reply.status));
            return;
        }
        responder->writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
        responder->writeHeader("Content-Type", reply.contentType);
        responder->writeHeader("Content-Length", QByteArray::number(reply.body.size()));
        for (const auto& [name, value] : reply.headers)
            responder->writeHeader(name, value);
        responder->writeBody(reply.body);
    };
    if (reply.delayMs > 0) {
        // Counted before the timer starts and uncounted just before the reply goes out. The timer
        // is tied to this server.
        ++m_lateAnswersWaiting;
        QTimer::singleShot(reply.delayMs, this, [this, respond] {
            --m_lateAnswersWaiting;
            respond();
        });
    } else {
        respond();
    }
    return true;
}

// Does nothing; handleRequest answers or holds every request itself.
void TestHttpServer::missingHandler(const QHttpServerRequest&, QTcpSocket*) {}
