#include "support/dev_server.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <signal.h>

DevServer::DevServer(const QHash<QString, QString>& environment)
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (auto variable = environment.cbegin(); variable != environment.cend(); ++variable)
        variables.insert(variable.key(), variable.value());
    m_process.setProcessEnvironment(variables);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setWorkingDirectory(QStringLiteral(KORVANI_SOURCE_DIR));
    (void)start();
}

DevServer::~DevServer() { stop(); }

bool DevServer::start()
{
    if (m_process.state() != QProcess::NotRunning)
        return isRunning();
    m_origin.clear();
    m_output.clear();
    m_process.start(QStringLiteral("node"), {QStringLiteral("devserver/server.js"), QStringLiteral("--port"), QString::number(m_port)});
    static const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
    (void)QTest::qWaitFor(
        [&] {
            const QRegularExpressionMatch match = listening.match(output());
            if (match.hasMatch())
                m_origin = match.captured(1);
            return isRunning() || m_process.state() == QProcess::NotRunning;
        },
        15000);
    if (isRunning())
        m_port = QUrl(m_origin).port();
    return isRunning();
}

void DevServer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    thaw();
    m_process.terminate();
    if (!finished(3000))
        m_process.kill();
    (void)finished(1000);
    m_origin.clear();
}

bool DevServer::finished(int timeoutMs)
{
    // The event loop keeps running while the server ends: a client under test
    // answers the server's goodbye (a socket's close) instead of sitting
    // silent until its own timers fire. Without an application object there
    // is no loop to run, and the process is waited for directly.
    if (!QCoreApplication::instance())
        return m_process.waitForFinished(timeoutMs);
    return QTest::qWaitFor([&] { return m_process.state() == QProcess::NotRunning; }, timeoutMs);
}

void DevServer::freeze()
{
    if (m_process.processId() > 0)
        ::kill(pid_t(m_process.processId()), SIGSTOP);
}

void DevServer::thaw()
{
    if (m_process.processId() > 0)
        ::kill(pid_t(m_process.processId()), SIGCONT);
}

QString DevServer::output()
{
    m_output += QString::fromUtf8(m_process.readAll());
    return m_output;
}
