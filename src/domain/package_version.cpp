#include "domain/package_version.h"

#include "platform/zip_reader.h"

#include <QDebug>
#include <QRegularExpression>

#include <algorithm>

namespace PackageVersions {

namespace {

// A part of a version: digits of a number no larger than maxVersionPart.
bool isVersionPart(QStringView digits)
{
    bool ok = false;
    return digits.size() <= 5 && digits.toInt(&ok) <= maxVersionPart && ok;
}

} // namespace

PackageVersion fromFileName(const QString& fileName)
{
    static const QRegularExpression withBuild(QStringLiteral(R"(v?([0-9]+\.[0-9]+\.[0-9]+)\+([0-9]+))"));
    static const QRegularExpression versionOnly(QStringLiteral(R"(v?([0-9]+\.[0-9]+\.[0-9]+))"));
    if (const QRegularExpressionMatch match = withBuild.match(fileName); match.hasMatch())
        return {match.captured(1), match.captured(2)};
    if (const QRegularExpressionMatch match = versionOnly.match(fileName); match.hasMatch())
        return {match.captured(1), std::nullopt};
    return {};
}

std::optional<PackageVersion> fromManifest(const QByteArray& manifest)
{
    // Numbers of at most five digits: a longer one is no version, and the
    // search goes on past it.
    static const QRegularExpression attribute(
        QStringLiteral(R"re(Version="([0-9]{1,5})\.([0-9]{1,5})\.([0-9]{1,5})\.([0-9]{1,5})")re"));
    const QString text = QString::fromLatin1(manifest);
    for (QRegularExpressionMatchIterator matches = attribute.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        bool version = true;
        for (int part = 1; part <= 4; ++part)
            version = version && isVersionPart(match.capturedView(part));
        if (version)
            return PackageVersion{match.captured(1) + QLatin1Char('.') + match.captured(2) + QLatin1Char('.') + match.captured(3),
                                  match.captured(4)};
    }
    return std::nullopt;
}

bool hasManifest(const QString& fileName) { return fileName.endsWith(QLatin1String(".msix"), Qt::CaseInsensitive); }

ManifestReading readMsix(const QString& path)
{
    const ZipReader archive(path);
    if (!archive.isOpen())
        return {std::nullopt, archive.error()};
    const std::optional<qint64> index = archive.indexOf(QStringLiteral("AppxManifest.xml"));
    if (!index)
        return {};
    const Result<QByteArray> manifest = archive.read(*index, maxManifestBytes);
    if (!manifest.ok())
        return {std::nullopt, QStringLiteral("AppxManifest.xml: ") + manifest.error()};
    return {fromManifest(manifest.value()), QString()};
}

PackageReading read(const QString& fileName, const QString& path)
{
    PackageReading reading{fromFileName(fileName), QString()};
    if (!hasManifest(fileName))
        return reading;
    const ManifestReading manifest = readMsix(path);
    reading.manifestError = manifest.error;
    if (manifest.found)
        reading.found = *manifest.found;
    return reading;
}

void logManifestError(const QString& error) { qDebug().noquote() << QStringLiteral("Error decoding MSIX manifest: ") + error; }

PackageVersion ofPackage(const QString& fileName, const QString& path)
{
    const PackageReading reading = read(fileName, path);
    if (!reading.manifestError.isEmpty())
        logManifestError(reading.manifestError);
    return reading.found;
}

bool isReleaseVersion(const QString& text)
{
    const QList<QStringView> parts = QStringView(text).split(u'.');
    if (parts.size() > maxVersionParts)
        return false;
    for (const QStringView part : parts) {
        const bool digits = !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!digits || !isVersionPart(part))
            return false;
    }
    return true;
}

} // namespace PackageVersions
