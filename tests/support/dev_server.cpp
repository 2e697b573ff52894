#include "support/dev_server.h"

#include <QRegularExpression>
#include <QTest>

DevServer::DevServer(const QHash<QString, QString>& environment)
{
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (auto variable = environment.cbegin(); variable != environment.cend(); ++variable)
        variables.insert(variable.key(), variable.value());
    m_process.setProcessEnvironment(variables);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setWorkingDirectory(QStringLiteral(KORVANI_SOURCE_DIR));
    m_process.start(QStringLiteral("node"), {QStringLiteral("devserver/server.js"), QStringLiteral("--port"), QStringLiteral("0")});
    static const QRegularExpression listening(QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
    (void)QTest::qWaitFor(
        [&] {
            const QRegularExpressionMatch match = listening.match(output());
            if (match.hasMatch())
                m_origin = match.captured(1);
            return isRunning() || m_process.state() == QProcess::NotRunning;
        },
        15000);
}

DevServer::~DevServer()
{
    m_process.terminate();
    if (!m_process.waitForFinished(3000))
        m_process.kill();
    m_process.waitForFinished(1000);
}

QString DevServer::output()
{
    m_output += QString::fromUtf8(m_process.readAll());
    return m_output;
}
