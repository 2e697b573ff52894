#include "domain/package_version.h"

#include "platform/zip_reader.h"

#include <QDebug>
#include <QRegularExpression>

#include <algorithm>

namespace PackageVersions {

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
    static const QRegularExpression attribute(QStringLiteral(R"re(Version="([0-9]+)\.([0-9]+)\.([0-9]+)\.([0-9]+)")re"));
    const QRegularExpressionMatch match = attribute.match(QString::fromLatin1(manifest));
    if (!match.hasMatch())
        return std::nullopt;
    return PackageVersion{match.captured(1) + QLatin1Char('.') + match.captured(2) + QLatin1Char('.') + match.captured(3),
                          match.captured(4)};
}

std::optional<PackageVersion> fromMsix(const QString& path)
{
    const auto failed = [](const QString& error) {
        qDebug().noquote() << QStringLiteral("Error decoding MSIX manifest: ") + error;
        return std::nullopt;
    };
    const ZipReader archive(path);
    if (!archive.isOpen())
        return failed(archive.error());
    for (qint64 i = 0; i < archive.entryCount(); ++i) {
        if (archive.entryName(i) != QLatin1String("AppxManifest.xml"))
            continue;
        const Result<QByteArray> manifest = archive.read(i, maxManifestBytes);
        if (!manifest.ok())
            return failed(QStringLiteral("AppxManifest.xml: ") + manifest.error());
        if (std::optional<PackageVersion> version = fromManifest(manifest.value()))
            return version;
    }
    return std::nullopt;
}

PackageVersion ofPackage(const QString& fileName, const QString& path)
{
    PackageVersion found = fromFileName(fileName);
    if (!fileName.endsWith(QLatin1String(".msix"), Qt::CaseInsensitive))
        return found;
    if (const std::optional<PackageVersion> manifest = fromMsix(path)) {
        found.version = manifest->version;
        const bool zero = std::all_of(manifest->buildCode->cbegin(), manifest->buildCode->cend(),
                                      [](QChar digit) { return digit == QLatin1Char('0'); });
        if (!zero)
            found.buildCode = manifest->buildCode;
    }
    return found;
}

} // namespace PackageVersions
