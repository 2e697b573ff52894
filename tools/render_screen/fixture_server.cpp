#include "fixture_server.h"

#include "platform/environment.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>

FixtureServer::FixtureServer() { m_port = listen(QHostAddress::LocalHost, 0); }

QString FixtureServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/api").arg(m_port); }

void FixtureServer::on(const QString& methodAndPath, const QByteArray& json, int status)
{
    m_replies.insert(methodAndPath, {status, json});
}

void FixtureServer::serveFile(const QString& methodAndPath, const QString& path, const QByteArray& contentType)
{
    QFile file(QStringLiteral(KORVANI_SOURCE_DIR "/") + path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("render-screen: cannot read %s", qPrintable(file.fileName()));
    m_replies.insert(methodAndPath, {200, file.readAll(), contentType});
}

QString FixtureServer::origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

FixtureServer& FixtureServer::serveApplication()
{
    static FixtureServer* server = [] {
        auto* started = new FixtureServer;
        BuildSettings settings = Environment::instance().settings();
        settings.apiBaseUrl = started->baseUrl();
        Environment::instance().setSettings(settings);
        return started;
    }();
    return *server;
}

bool FixtureServer::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    QByteArray method = "GET";
    switch (request.method()) {
    case QHttpServerRequest::Method::Post: method = "POST"; break;
    case QHttpServerRequest::Method::Put: method = "PUT"; break;
    case QHttpServerRequest::Method::Delete: method = "DELETE"; break;
    default: break;
    }
    const QString key = QString::fromLatin1(method) + QLatin1Char(' ') + request.url().path(QUrl::FullyEncoded);
    const Reply reply = m_replies.value(key, Reply{404, R"({"message":"Not found"})"});
    if (reply.status == 0)
        return true;   // never answered: the request stays on its way
    makeResponder(request, socket).write(reply.json, reply.contentType, QHttpServerResponder::StatusCode(reply.status));
    return true;
}

void FixtureServer::missingHandler(const QHttpServerRequest&, QTcpSocket*) {}
