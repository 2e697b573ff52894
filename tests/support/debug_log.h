#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Records the debug lines written while it lives, and hands every message on
// to the handler installed before it. One at a time.
class DebugLog {
public:
    DebugLog() : m_previous(qInstallMessageHandler(record)) { s_current = this; }
    ~DebugLog()
    {
        s_current = nullptr;
        qInstallMessageHandler(m_previous);
    }
    DebugLog(const DebugLog&) = delete;
    DebugLog& operator=(const DebugLog&) = delete;

    void clear() { m_lines.clear(); }
    // The lines recorded that start with `prefix`, in order.
    QStringList linesStartingWith(const QString& prefix) const
    {
        QStringList lines;
        for (const QString& line : m_lines) {
            if (line.startsWith(prefix))
                lines.append(line);
        }
        return lines;
    }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (!s_current)
            return;
        if (type == QtDebugMsg)
            s_current->m_lines.append(message);
        if (s_current->m_previous)
            s_current->m_previous(type, context, message);
    }

    static inline DebugLog* s_current = nullptr;
    QtMessageHandler m_previous;
    QStringList m_lines;
};
