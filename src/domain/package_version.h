#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The release version and build code of a desktop installer package, as far
// as its file name or, for an .msix package, its manifest tells them.
struct PackageVersion {
    std::optional<QString> version;     // three numbers joined by ".", "2.1.0"
    std::optional<QString> buildCode;   // digits, "12"

    bool operator==(const PackageVersion&) const = default;
};

namespace PackageVersions {

// The largest manifest read from a package; a longer one is refused unread.
constexpr qint64 maxManifestBytes = 1024 * 1024;
// The largest number in a release version: versions are up to four numbers
// of 16 bits each, as installers number them.
constexpr int maxVersionPart = 65535;
constexpr int maxVersionParts = 4;

// From a file name: "setup-v2.1.0+12.exe" gives 2.1.0 and 12 (the first
// match of v?N.N.N+N); without a "+", "client_2.0.1.msi" gives 2.0.1 and no
// build code; a name without three dotted numbers gives neither.
PackageVersion fromFileName(const QString& fileName);

// From the text of a package manifest read one character per byte: the first
// Version="a.b.c.d" anywhere in it (also at the end of a longer attribute
// name) whose numbers are each at most maxVersionPart gives a.b.c and d;
// none without one.
std::optional<PackageVersion> fromManifest(const QByteArray& manifest);

// Whether a package of this name has a manifest to read the version from:
// its name ends in ".msix", in any case.
bool hasManifest(const QString& fileName);
// Whether a package of this name is a ZIP archive: ".zip", ".msix" or
// ".appx", in any case. Such a package is published only when it is a
// readable archive (see read()).
bool isArchive(const QString& fileName);
// Whether a package of this name must hold "AppxManifest.xml" at the root of
// its archive to install at all: ".msix" and ".appx", in any case.
bool needsManifest(const QString& fileName);

// What a picked package fills in, why its manifest could not be read (empty
// when it could), and why it cannot be published (empty when it can).
//
// The file name gives the version and build code; for a name ending in
// ".msix" (any case) the manifest's, when it gives them, replace them, a
// build code of 0 included. A package that is a ZIP archive by its name
// (isArchive) is refused when the archive cannot be opened, when an entry's
// local header disagrees with the central directory or its data runs into
// that directory (a truncated or spliced archive), when it holds no entries,
// and, for the kinds that need one, when it holds no "AppxManifest.xml" at its
// root (found through the archive's table of names, never by going through
// its entries) or that manifest cannot be read (damaged, a checksum that does
// not match). This reads the central directory and one small header per
// entry, never the entries' data, so a package of gigabytes is judged in
// milliseconds; a manifest larger than maxManifestBytes is left unread, and
// the package taken. Other kinds (.exe, .msi, .dmg) are taken as they are.
// Touches nothing but the file: it may run on any thread.
struct PackageReading {
    PackageVersion found;
    QString manifestError;
    QString refusal;   // the message the page shows ("Cannot use k.msix: ...")

    bool operator==(const PackageReading&) const = default;
};
PackageReading read(const QString& fileName, const QString& path);

// The version and build code read() finds, writing a manifest that cannot be
// read to the debug log as "Error decoding MSIX manifest: " and the reason.
PackageVersion ofPackage(const QString& fileName, const QString& path);
void logManifestError(const QString& error);

// Whether `text` is a release version the server can take: one to
// maxVersionParts whole numbers joined by ".", each at most maxVersionPart
// ("1.0.6", "10.0.17763.5"; not "1.0.6-beta", " 1.0.6" or a number of
// 100,000 digits).
bool isReleaseVersion(const QString& text);

} // namespace PackageVersions
