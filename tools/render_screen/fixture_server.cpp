/*
 * Starts one loopback server the first time it is asked for, points the application's API base URL
 * at it, and scripts files from the source tree on it.
 */
#include "fixture_server.h"

#include "platform/environment.h"

#include <QFile>

TestHttpServer& fixtureServer()
{
    // A function-local static, so the server starts once, on the first call; it is never deleted
    // and lives until the process ends.
    static TestHttpServer* server = [] {
        auto* started = new TestHttpServer;
        started->setAnswersAnyQuery(true);
        BuildSettings settings = Environment::instance().settings();
        // Settings are read, changed and set back whole, so only the API base URL moves.
        settings.apiBaseUrl = started->baseUrl();
        Environment::instance().setSettings(settings);
        return started;
    }();
    return *server;
}

void serveFile(TestHttpServer& server, const QString& methodAndPath, const QString& path, const QByteArray& contentType)
{
    // `path` is taken relative to the source directory the build passes in; a file that cannot be
    // opened stops the run through qFatal.
    QFile file(QStringLiteral(KORVANI_SOURCE_DIR "/") + path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("render-screen: cannot read %s", qPrintable(file.fileName()));
    server.on(methodAndPath, {200, file.readAll(), contentType});
}
