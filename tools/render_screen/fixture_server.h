#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QString>

// A REST server on loopback with canned replies, for screens that load data
// when they open: each "METHOD /api/path" answers its JSON; anything else
// answers 404. It lives as long as the renderer's run.
class FixtureServer : public QAbstractHttpServer {
public:
    FixtureServer();

    QString baseUrl() const;
    // Status 0: the request is never answered (it stays on its way).
    void on(const QString& methodAndPath, const QByteArray& json, int status = 200);
    // Serves the file at `path` (below the source tree) with its content type.
    void serveFile(const QString& methodAndPath, const QString& path, const QByteArray& contentType);
    QString origin() const;

    // The one server of the run, started on first use; the application's
    // requests go to it from then on.
    static FixtureServer& serveApplication();

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Reply {
        int status;
        QByteArray json;
        QByteArray contentType = "application/json";
    };
    quint16 m_port = 0;
    QHash<QString, Reply> m_replies;
};
