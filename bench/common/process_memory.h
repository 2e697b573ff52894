#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A line of /proc/<pid>/status in kilobytes ("VmRSS", "VmHWM": the resident
// size now and its peak); -1 when it cannot be read. `pid` 0 is this process.
inline long processStatusKb(const char* field, qint64 pid = 0)
{
    QFile status(pid ? QStringLiteral("/proc/%1/status").arg(pid) : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}
