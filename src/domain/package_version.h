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

// From a file name: "setup-v2.1.0+12.exe" gives 2.1.0 and 12 (the first
// match of v?N.N.N+N); without a "+", "client_2.0.1.msi" gives 2.0.1 and no
// build code; a name without three dotted numbers gives neither.
PackageVersion fromFileName(const QString& fileName);

// From the text of a package manifest read one character per byte: the first
// Version="a.b.c.d" anywhere in it (also at the end of a longer attribute
// name) gives a.b.c and d; none without one.
std::optional<PackageVersion> fromManifest(const QByteArray& manifest);

// From the .msix package at `path`: the first entry named exactly
// "AppxManifest.xml" at the archive's root, in archive order, whose text
// gives a version. None when there is none, and when the archive cannot be
// read or a manifest passes maxManifestBytes (the reason goes to the debug
// log as "Error decoding MSIX manifest: " and the error).
std::optional<PackageVersion> fromMsix(const QString& path);

// What a picked package fills in. The file name's version and build code;
// for a name ending in ".msix" (any case) the manifest's, when it gives
// them, replace them, except a build code of 0: MSIX versions usually end
// in 0, and a build code of 0 is never offered to any client, so the build
// code stays as the name gave it, or unset (the form keeps its field).
PackageVersion ofPackage(const QString& fileName, const QString& path);

} // namespace PackageVersions
