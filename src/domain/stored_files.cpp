#include "domain/stored_files.h"

#include <QUrl>

namespace StoredFiles {

QString address(const QString& serverOrigin, const QString& storedPath)
{
    // The stored path is a file's name, not a piece of an address: every
    // character of it ("%", "#" and "?" among them) belongs to the path and
    // is percent-encoded as such.
    QUrl url(serverOrigin);
    if (!url.isValid() || url.scheme().isEmpty())
        return serverOrigin + QLatin1Char('/') + storedPath;
    url.setQuery(QString());
    url.setFragment(QString());
    url.setPath(url.path(QUrl::FullyDecoded) + QLatin1Char('/') + storedPath, QUrl::DecodedMode);
    return url.toString(QUrl::FullyEncoded);
}

QString displayName(const QString& storedPath)
{
    return storedPath.section(QLatin1Char('/'), -1);
}

bool isPdfName(const QString& fileName)
{
    return fileName.size() >= 4 && fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
}

} // namespace StoredFiles
