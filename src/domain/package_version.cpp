/*
 * Works out the release version and build code of an installer package from its file name and, for
 * an .msix, from the AppxManifest.xml inside it, and decides whether a package that is a ZIP
 * archive by name may be published. read() starts from fromFileName(), then for archive names
 * opens the ZIP with consistency checks, finds the manifest by name and reads it up to
 * maxManifestBytes. Each failure fills refusal and, for .msix only, manifestError, then returns at
 * once. ofPackage() wraps read() and logs any manifestError. The name tests nest: hasManifest
 * implies needsManifest, which implies isArchive.
 */
#include "domain/package_version.h"

#include "platform/zip_reader.h"

#include <QDebug>
#include <QRegularExpression>

#include <algorithm>

namespace PackageVersions {

namespace {

const QString manifestName = QStringLiteral("AppxManifest.xml");

// A part of a version: digits of a number no larger than maxVersionPart.
bool isVersionPart(QStringView digits)
{
    // The length test rejects six or more digits, such as "000001" or "65536000", before
    // conversion. The operands of && run left to right, so toInt sets ok before it is read; on
    // overflow toInt gives 0, which passes the bound, and ok then rejects it.
    bool ok = false;
    return digits.size() <= 5 && digits.toInt(&ok) <= maxVersionPart && ok;
}

} // namespace

PackageVersion fromFileName(const QString& fileName)
{
    static const QRegularExpression withBuild(QStringLiteral(R"(v?([0-9]+\.[0-9]+\.[0-9]+)\+([0-9]+))"));
    static const QRegularExpression versionOnly(QStringLiteral(R"(v?([0-9]+\.[0-9]+\.[0-9]+))"));
    // The pattern with a build code is tried first, since the plain one also matches "2.1.0" in
    // "setup-v2.1.0+12.exe" and would drop the 12. Both patterns find their first match anywhere
    // in the name.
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
    // Each byte becomes one character, so the pattern is matched on the raw bytes without any
    // decoding step.
    const QString text = QString::fromLatin1(manifest);
    // The search continues past a match whose numbers fail isVersionPart, so Version="70000.0.0.0"
    // is skipped and a later valid attribute is taken.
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

bool needsManifest(const QString& fileName)
{
    return hasManifest(fileName) || fileName.endsWith(QLatin1String(".appx"), Qt::CaseInsensitive);
}

bool isArchive(const QString& fileName)
{
    return needsManifest(fileName) || fileName.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive);
}

PackageReading read(const QString& fileName, const QString& path)
{
    // The file name's values stand unless a readable .msix manifest gives its own.
    PackageReading reading{fromFileName(fileName), QString(), QString()};
    if (!isArchive(fileName))
        return reading;
    const QString cannotUse = QStringLiteral("Cannot use ") + fileName + QStringLiteral(": ");
    const ZipReader archive(path, ZipReader::Check::consistency);
    if (!archive.isOpen()) {
        // Only .msix packages report a manifest error; .appx and .zip get just the refusal.
        if (hasManifest(fileName))
            reading.manifestError = archive.error();
        reading.refusal =
            cannotUse + QStringLiteral("it is not a readable ZIP archive (") + archive.error() + QStringLiteral(")");
        return reading;
    }
    if (archive.entryCount() <= 0) {
        reading.refusal = cannotUse + QStringLiteral("the archive holds no files");
        return reading;
    }
    // A .zip needs no manifest, so an opened archive with entries is accepted here.
    if (!needsManifest(fileName))
        return reading;
    const std::optional<qint64> index = archive.indexOf(manifestName);
    if (!index) {
        reading.refusal = cannotUse + QStringLiteral("it holds no ") + manifestName;
        return reading;
    }
    // A manifest that claims more than the cap is left unread: nothing says it is damaged.
    const bool tooLarge = archive.declaredSize(*index).value_or(0) > maxManifestBytes;
    const Result<QByteArray> manifest =
        tooLarge
            ? Result<QByteArray>::failure(QStringLiteral("the entry holds more than %1 bytes").arg(maxManifestBytes))
            : archive.read(*index, maxManifestBytes);
    if (!manifest.ok()) {
        if (hasManifest(fileName))
            reading.manifestError = manifestName + QStringLiteral(": ") + manifest.error();
        // An oversized manifest records manifestError for .msix but no refusal, so the package is
        // taken with the file name's version.
        if (!tooLarge)
            reading.refusal = cannotUse + QStringLiteral("its ") + manifestName + QStringLiteral(" cannot be read (")
                              + manifest.error() + QStringLiteral(")");
        return reading;
    }
    // An .appx manifest is read only to prove it can be read; its version is not used.
    if (hasManifest(fileName)) {
        if (const std::optional<PackageVersion> found = fromManifest(manifest.value()))
            reading.found = *found;
    }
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
    // A trailing or doubled dot gives an empty part, which fails the digit test below.
    const QList<QStringView> parts = QStringView(text).split(u'.');
    if (parts.size() > maxVersionParts)
        return false;
    for (const QStringView part : parts) {
        // Non-digit characters are rejected here because isVersionPart looks only at length and
        // value. "10.0.17763.5" passes; "1.0.6-beta" fails on "6-beta".
        const bool digits = !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!digits || !isVersionPart(part))
            return false;
    }
    return true;
}

} // namespace PackageVersions
