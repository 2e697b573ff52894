#pragma once

#include <QHash>
#include <QProcess>
#include <QString>

// The local development back-end (devserver/server.js) started on a free
// loopback port for one test, and stopped when this object goes.
class DevServer {
public:
    // `environment`: variables added to the server's environment, such as
    // KORVANI_DEV_RESET_CODE or KORVANI_DEV_LATEST_BUILD.
    explicit DevServer(const QHash<QString, QString>& environment = {});
    ~DevServer();

    bool isRunning() const { return !m_origin.isEmpty(); }
    QString origin() const { return m_origin; }
    QString baseUrl() const { return m_origin + QStringLiteral("/api"); }
    // What the server printed so far (reset codes among it).
    QString output();

    // Stops the server, as at a restart; start() brings it back on the same
    // port (its data starts afresh).
    void stop();
    [[nodiscard]] bool start();
    // Freezes the process (SIGSTOP) and lets it go on: while frozen, its
    // connections stay open and nothing on them answers.
    void freeze();
    void thaw();

private:
    // Waits up to `timeoutMs` for the process to end, events flowing.
    bool finished(int timeoutMs);

    QProcess m_process;
    int m_port = 0;
    QString m_origin;
    QString m_output;
};
