#pragma once

#include "core/async/result.h"

#include <QByteArray>
#include <QString>

#include <optional>

struct zip;

// A ZIP archive on disk, read through libzip: the names of its entries in
// archive order, the entry of a name, and the content of one entry, never
// more than a cap. Only the central directory (once, when the archive opens)
// and the entries asked for are read, so a package of hundreds of megabytes
// or thousands of entries opens at once; indexOf() finds a name through
// libzip's table of names without going through the entries.
//
// Opened with Check::consistency, the archive is refused unless every entry's
// local header agrees with the central directory and its data lies before
// that directory (libzip's ZIP_CHECKCONS): a truncated or spliced archive
// fails to open, at the cost of one small read per entry, never of reading
// the entries' data.
//
// Entry names are as the archive writes them ("../x", "/x" and "dir/x" are
// kept as they are): the caller matches them exactly, and nothing here
// writes a file. Declared sizes are not trusted: reading stops at the cap
// whatever the entry claims.
//
//     ZipReader archive(path);
//     if (const std::optional<qint64> index = archive.indexOf(QStringLiteral("AppxManifest.xml")))
//         const Result<QByteArray> bytes = archive.read(*index, cap);
class ZipReader {
public:
    enum class Check {
        directory,     // the central directory is read
        consistency,   // and every entry's local header is checked against it
    };

    explicit ZipReader(const QString& path, Check check = Check::directory);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    bool isOpen() const { return m_archive != nullptr; }
    // Why the archive could not be opened ("Not a zip archive", "Zip archive
    // inconsistent"); empty when it is open.
    QString error() const { return m_error; }

    qint64 entryCount() const;
    // The entry's name, read as UTF-8 when the archive marks it so, else as the ZIP's code page.
    QString entryName(qint64 index) const;
    // The first entry, in archive order, named exactly `name` (same case, the
    // whole path); none when there is none or the archive is not open.
    std::optional<qint64> indexOf(const QString& name) const;
    // The size the entry declares for its content; none when it declares none.
    std::optional<qint64> declaredSize(qint64 index) const;
    // The entry's content; a failure when it cannot be read (a damaged or
    // unsupported entry, a checksum that does not match) or holds more than
    // `maxBytes`, whatever size it declares.
    Result<QByteArray> read(qint64 index, qint64 maxBytes) const;

private:
    zip* m_archive = nullptr;
    QString m_error;
};
