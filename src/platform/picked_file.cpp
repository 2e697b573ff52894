/*
 * Builds a file dialog's filter from a request's extensions, checks names against them, and reads
 * a picked file under the request's size cap. Every failure comes back as an error text on the
 * result rather than as a thrown error.
 */
#include "platform/picked_file.h"

#include <QFile>
#include <QFileInfo>

QString FilePickRequest::nameFilter() const
{
    if (extensions.isEmpty())
        return QStringLiteral("All files (*)");
    QStringList patterns;
    for (const QString& extension : extensions)
        patterns.append(QStringLiteral("*.") + extension);
    return QStringLiteral("Files (%1)").arg(patterns.join(QLatin1Char(' ')));
}

bool FilePickRequest::accepts(const QString& fileName) const
{
    if (extensions.isEmpty())
        return true;
    // suffix() is what follows the last dot, so report.tar.gz is checked as gz, and a name without
    // a dot has an empty suffix.
    const QString suffix = QFileInfo(fileName).suffix();
    for (const QString& extension : extensions) {
        if (suffix.compare(extension, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

PickedFile PickedFile::read(const QString& path, const FilePickRequest& request)
{
    const QString name = QFileInfo(path).fileName();
    if (!request.accepts(name)) {
        return PickedFile{{}, {}, QStringLiteral("Choose a file of the kind %1").arg(request.extensions.join(QStringLiteral(", ")))};
    }
    const qint64 megabyte = 1024 * 1024;
    // Below a megabyte the cap is shown in KB rounded up, so 1500 bytes reads as 2 KB; from a
    // megabyte on it is whole MB rounded down, so 1.5 MB reads as 1 MB.
    const QString tooLarge = request.maxBytes >= megabyte
                                 ? QStringLiteral("The file is larger than %1 MB").arg(request.maxBytes / megabyte)
                                 : QStringLiteral("The file is larger than %1 KB").arg((request.maxBytes + 1023) / 1024);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return PickedFile{{}, {}, file.errorString()};
    if (file.size() > request.maxBytes)
        return PickedFile{{}, {}, tooLarge};
    // Read no further than the cap, should the file have grown since.
    QByteArray bytes = file.read(request.maxBytes + 1);
    // One byte past the cap tells a file that grew beyond it from one exactly at it.
    if (bytes.size() > request.maxBytes)
        return PickedFile{{}, {}, tooLarge};
    if (file.error() != QFileDevice::NoError)
        return PickedFile{{}, {}, file.errorString()};
    return PickedFile{name, std::move(bytes), {}};
}
