#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Appends `bytes` bytes of a varying pattern to the open `file`, a megabyte at
// a time, so a package of gigabytes is never held in memory.
inline bool writePayload(QFile& file, qint64 bytes)
{
    QByteArray chunk(1024 * 1024, '\0');
    for (qint64 written = 0; written < bytes; written += chunk.size()) {
        for (int i = 0; i < chunk.size(); i += 4096)
            chunk[i] = char(written / chunk.size() + i);
        if (file.write(chunk.constData(), qMin<qint64>(chunk.size(), bytes - written)) < 0)
            return false;
    }
    return true;
}

// A file at `path` of `bytes` such bytes.
inline bool writeLargeFile(const QString& path, qint64 bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && writePayload(file, bytes);
}
