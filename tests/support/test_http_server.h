#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <utility>

// A real HTTP server on loopback that records every request and answers with
// scripted replies, keyed by method and path ("POST /api/auth/login"; the path
// as sent, query string included). Unscripted requests get 404 with a JSON
// message.
class TestHttpServer : public QAbstractHttpServer {
public:
    struct Request {
        QByteArray method;
        QString path; // path and query, as sent
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;

        // The value of a header (case-insensitive name); empty when absent.
        QByteArray header(const QByteArray& name) const;
        bool hasHeader(const QByteArray& name) const;
    };

    struct Reply {
        int status = 200;   // 0: the request is recorded and never answered
        QByteArray body = "{}";
        QByteArray contentType = "application/json";
        int delayMs = 0;   // answer this much later
        QList<std::pair<QByteArray, QByteArray>> headers = {}; // besides the content type
        // When set, the headers go out at once and the body one byte at a
        // time, this many milliseconds apart: a transfer that never goes
        // quiet and never ends in reasonable time.
        int trickleMs = 0;
    };

    TestHttpServer();

    // "http://127.0.0.1:<port>" and the same followed by "/api".
    QString origin() const;
    QString baseUrl() const { return origin() + QStringLiteral("/api"); }
    // A base URL on a loopback port that nothing listens on: connections to it are refused.
    static QString closedBaseUrl();

    // Scripts the reply to `methodAndPath`, for every later request to it.
    void on(const QString& methodAndPath, Reply reply);
    // When set, a request whose path and query were not scripted gets the
    // reply scripted for its path alone, whatever its query (every page and
    // filter of a list alike); off by default.
    void setAnswersAnyQuery(bool answers) { m_answersAnyQuery = answers; }

    const QList<Request>& requests() const { return m_requests; }
    const Request& lastRequest() const { return m_requests.last(); }
    // The requests to one method and path ("GET /api/updates/windows"), in order.
    QList<Request> requestsTo(const QString& methodAndPath) const;
    // Waits (running the event loop) until `count` requests have arrived.
    bool waitForRequests(int count, int timeoutMs = 5000);
    // Waits until every answer held back (Reply::delayMs) has gone out and
    // has had its chance to land: a round trip first, so that what the
    // client sent before has arrived, then until no late answer is still
    // waiting for its time, then a round trip again. False when one did
    // not come in time.
    [[nodiscard]] bool waitForLateAnswers(int timeoutMs = 10000);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    quint16 m_port = 0;
    QHash<QString, Reply> m_replies;
    bool m_answersAnyQuery = false;
    QList<Request> m_requests;
    int m_lateAnswersWaiting = 0;
};
