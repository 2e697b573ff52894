#include "domain/stored_files.h"

namespace StoredFiles {

QString address(const QString& serverOrigin, const QString& storedPath)
{
    return serverOrigin + QLatin1Char('/') + storedPath;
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
