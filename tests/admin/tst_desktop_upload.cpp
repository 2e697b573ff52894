/*
 * Exercises the desktop package upload end to end. It covers how a version and build code are read
 * from a package's file name and, for .msix files, from the AppxManifest.xml inside the ZIP, and
 * how damaged archives are refused. It also covers the form checks on publish, the multipart
 * publish request and the update check that then offers the build. Helpers in the anonymous
 * namespace write real ZIP archives with libzip and then damage their bytes in known ways, so
 * every case starts from a file on disk. Most tests drive a DesktopUploadModel against a TestApp
 * whose scripted server answers chosen routes. Two go through the DesktopUploadTab widgets, and
 * two run against a local back-end. One DebugLog lives for the whole run and is cleared before
 * each test, so every count of log lines refers to the current test only.
 */
#include "core/async/worker_threads.h"
#include "core/json/json.h"
#include "domain/package_version.h"
#include "presentation/features/admin/desktop_upload/desktop_upload_model.h"
#include "presentation/features/admin/desktop_upload/desktop_upload_tab.h"
#include "presentation/features/admin/desktop_upload/package_zone.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/text_area_field.h"
#include "widgets/text_field.h"
#include "widgets/theme/colors.h"
#include "presentation/features/auth/update_check.h"
#include "providers/auth_provider.h"
#include "support/debug_log.h"
#include "support/settle.h"
#include "support/task_wait.h"
#include "platform/environment.h"
#include "support/test_app.h"

#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <memory>
#include <optional>
#include <tuple>

#include <zip.h>

namespace {

QByteArray manifest(const char* version)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                      "<Package xmlns=\"http://schemas.microsoft.com/appx/manifest/foundation/windows10\">\n"
                      "  <Identity Name=\"Korvani.MathLearning\" Publisher=\"CN=Korvani\" Version=\"")
           + version + "\" ProcessorArchitecture=\"x64\" />\n</Package>\n";
}

using Entries = QList<std::pair<QByteArray, QByteArray>>;

// Writes a real ZIP archive at `path` with `entries` (name, content) in
// order, each stored uncompressed when `store`, else deflated.
bool writeZip(const QString& path, const Entries& entries, bool store = false)
{
    // libzip reports the cause of a failed open through `error`; only the null archive is checked
    // here.
    int error = 0;
    // ZIP_TRUNCATE empties any file already at `path`, so a rerun never builds on an old archive.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const auto& [name, content] : entries) {
        // With freep 0 libzip neither copies nor frees `content`; it reads the buffer only when
        // zip_close writes the archive, so the caller's `entries` must stay alive until then,
        // which they do for the whole call.
        zip_source_t* source = zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
        const zip_int64_t index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
        // On failure zip_file_add leaves the source with the caller, so it is freed here, and
        // zip_discard drops the half-built archive without writing anything.
        if (index < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
        // Stored entries keep their bytes literally in the file, which the damage helpers need in
        // order to find and change text such as a manifest's version.
        zip_set_file_compression(archive, zip_uint64_t(index), store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    // Nothing reaches disk before zip_close; a non-zero result means the archive was not written.
    return zip_close(archive) == 0;
}

// Sets the size every header of the archive at `path` declares for its
// entries (local and central) to `size`, leaving the data as it is.
bool claimSize(const QString& path, quint32 size)
{
    // The file is read whole, patched in memory and written back at the same length, so every
    // offset in it stays valid.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    const auto patch = [&bytes, size](const QByteArray& signature, int offset) {
        // Each match of the signature is patched, one per entry header; the search resumes four
        // bytes on, just past the signature it found.
        for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 4))
            qToLittleEndian(size, bytes.data() + at + offset);
    };
    // In the ZIP format, offset 22 of a local file header is the uncompressed size; the compressed
    // size and the stored bytes are left as written, so the declared size no longer matches the
    // data.
    patch(QByteArray("PK\x03\x04", 4), 22);
    // Offset 24 of a central directory header holds the same uncompressed size. Both copies get
    // the same value, so the two headers still agree with each other; for example, 0xFFFFFFF0
    // claims nearly 4 GB.
    patch(QByteArray("PK\x01\x02", 4), 24);
    // readAll left the position at the end, so it is moved back before overwriting.
    file.seek(0);
    return file.write(bytes) == bytes.size();
}

// Returns the written path, or an empty string when the file cannot be opened or is written short,
// so callers can check the result against the path they expect.
QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& content)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

// What is done to a written package to break it.
enum class Damage {
    // Leaves the file exactly as written.
    none,
    cutEnd,           // its last 30 bytes cut off, as a copy or a download that stopped
    zeroFirstEntry,   // its first 64 bytes zeroed: the first entry's local header is gone
    renameFirstEntry, // the first entry's local header names another file than the directory does
    flipManifest,     // a byte of the (stored) manifest's version changed: its checksum no longer matches
};

// Applies one Damage in place and reports whether it could. none and cutEnd need no reading; the
// others rewrite the whole content at its original length.
bool harm(const QString& path, Damage damage)
{
    QFile file(path);
    if (damage == Damage::none)
        return true;
    // The end of central directory record is at least 22 bytes and these archives carry no
    // comment, so cutting 30 bytes always removes it; the rows expect "Not a zip archive" for
    // this.
    if (damage == Damage::cutEnd)
        return QFile::resize(path, QFileInfo(path).size() - 30);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    // Sixty-four bytes cover the 30 fixed bytes of the first local header and the start of its
    // name, so its signature is gone while the central directory still points at it.
    if (damage == Damage::zeroFirstEntry) {
        bytes.replace(0, 64, QByteArray(64, '\0'));
    } else if (damage == Damage::renameFirstEntry) {
        // An entry name starts right after the local header's 30 fixed bytes; toggling between X
        // and Y changes the letter whatever it was before.
        bytes[30] = bytes[30] == 'X' ? 'Y' : 'X';   // the name's first letter, in the local header only
    } else {
        // The version text can only be found when the manifest was stored rather than deflated;
        // without a match the helper returns false and the test's QVERIFY fails.
        const qsizetype at = bytes.indexOf("Version=\"1.");
        if (at < 0)
            return false;
        bytes[at + 9] = '2';
    }
    // The content keeps its length, so every header's offsets still fit after the write.
    file.seek(0);
    return file.write(bytes) == bytes.size();
}

} // namespace

// addColumn and QFETCH need these types registered; the Entries alias also keeps the pair's comma
// out of the macro's single argument.
Q_DECLARE_METATYPE(PackageVersion)
Q_DECLARE_METATYPE(Entries)

// Publishing a desktop build: the version and build code read from a
// package's name and manifest, the form's checks, the publish with its
// outcomes, and the update check that then offers the build.
class DesktopUploadTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The log is created once for the run, and cleanupTestCase drops it before the test object
    // goes.
    void initTestCase() { m_log.emplace(); }
    // Clearing before each test makes every linesStartingWith count refer to the current test
    // alone.
    void init() { m_log->clear(); }
    void cleanupTestCase() { m_log.reset(); }

    // Rows pair a file name with the version read from it; an empty PackageVersion means nothing
    // was found.
    void versionFromTheFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<PackageVersion>("expected");
        const auto version = [](const char* v, std::optional<QString> code = std::nullopt) {
            return PackageVersion{QString::fromLatin1(v), std::move(code)};
        };
        // A '+' and digits after three numbers give the build code.
        QTest::newRow("version and build") << "setup-v2.1.0+12.exe" << version("2.1.0", QStringLiteral("12"));
        QTest::newRow("version only") << "client_2.0.1.msi" << version("2.0.1");
        // Only the first version in the name counts, together with its own build code.
        QTest::newRow("first match wins") << "k-1.2.3+4-and-5.6.7+8.zip" << version("1.2.3", QStringLiteral("4"));
        // A version with a build code is preferred over an earlier bare one, so 2.0.0+9 wins over
        // 1.0.0.
        QTest::newRow("a later build beats an earlier bare version") << "1.0.0-then-2.0.0+9.exe"
                                                                     << version("2.0.0", QStringLiteral("9"));
        // A fourth number is dropped: the first three form the version and no build code follows.
        QTest::newRow("four numbers") << "app-1.2.3.4.msix" << version("1.2.3");
        // Two numbers are not enough to make a version.
        QTest::newRow("two numbers") << "app-1.2.exe" << PackageVersion{};
        QTest::newRow("no digits") << "installer.dmg" << PackageVersion{};
        // Arabic-Indic digits are not read as numbers, so this name yields nothing.
        QTest::newRow("other digits") << QString::fromUtf8("app-١.٢.٣.exe") << PackageVersion{};
    }

    void versionFromTheFileName()
    {
        QFETCH(QString, name);
        QFETCH(PackageVersion, expected);
        // fromFileName looks at the name only.
        QCOMPARE(PackageVersions::fromFileName(name), expected);
        // Given a path that does not exist, ofPackage must fall back to the name and give the same
        // answer, the .msix row included.
        QCOMPARE(PackageVersions::ofPackage(name, QStringLiteral("/nonexistent")), expected);
    }

    // What a picked package fills in, through the model as a pick does (an
    // .msix is read off the window's thread): the name's version and build
    // code; for an .msix (any case) the manifest's in their place, a build
    // code of 0 included. A field with nothing found keeps its text; a file
    // without content changes nothing. (Packages that are refused: the
    // package table below.)
    void aPickedPackageFillsTheForm_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Entries>("entries");   // none: the file holds `raw`
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QStringList>("fields"); // version, build code; the form held 9.9.9 and 5
        QTest::addColumn<int>("logged");         // "Error decoding MSIX manifest: " lines

        // Filler entries, one of them 5,000 bytes, so the manifest is not the archive's first
        // entry.
        const Entries noise{{"Assets/Logo.png", QByteArray(5000, 'x')}, {"[Content_Types].xml", "<Types/>"}};
        // Builds the tail of a row for an archive: no raw bytes, the expected field texts and the
        // count of decoding errors logged, which is 0 unless given.
        const auto msix = [](const Entries& entries, QStringList fields, int logged = 0) {
            return std::make_tuple(entries, QByteArray(), std::move(fields), logged);
        };
        // Adds one row from a test name, a file name and a tail built by msix or by hand.
        const auto row = [](const char* name, const char* file, const std::tuple<Entries, QByteArray, QStringList, int>& rest) {
            QTest::newRow(name) << QString::fromUtf8(file) << std::get<0>(rest) << std::get<1>(rest) << std::get<2>(rest)
                                << std::get<3>(rest);
        };
        // The manifest wins over the name's 3.0.0+44, and a capitalised extension is still read as
        // .msix. The fourth number, 0, becomes build code 0 instead of being taken as absent.
        row("1.0.7.0: build code 0, over the name's", "Korvani-3.0.0+44.MSIX",
            msix(noise + Entries{{"AppxManifest.xml", manifest("1.0.7.0")}}, {"1.0.7", "0"}));
        row("1.0.7.3", "Korvani-9.9.9.msix", msix({{"AppxManifest.xml", manifest("1.0.7.3")}}, {"1.0.7", "3"}));
        // MinVersion ends in Version=", so the search also matches the attribute inside a longer
        // name and reads 10.0.17763 with build code 5.
        row("inside a longer attribute name", "k.msix",
            msix({{"AppxManifest.xml", R"(<Dependencies MinVersion="10.0.17763.5"/>)"}}, {"10.0.17763", "5"}));
        // Entries named ../AppxManifest.xml, sub/AppxManifest.xml or in lower case are skipped.
        // The root manifest has no version, so the name's 2.0.0 stands and the build code field
        // keeps its 5.
        row("only the root entry of that exact name", "k-2.0.0.msix",
            msix({{"../AppxManifest.xml", manifest("6.6.6.6")}, {"sub/AppxManifest.xml", manifest("7.7.7.7")},
                  {"appxmanifest.xml", manifest("8.8.8.8")}, {"AppxManifest.xml", "<Package/>"}},
                 {"2.0.0", "5"}));
        // Byte 0xE9 alone is not valid UTF-8; reading one character per byte keeps the version
        // after it readable as 1.2.3 with build code 4.
        row("Latin-1, one character per byte", "k.msix",
            msix({{"AppxManifest.xml", "<Identity Name=\"Caf\xe9\" Version=\"1.2.3.4\"/>"}}, {"1.2.3", "4"}));
        // Five thousand small entries before the manifest make the lookup reach an entry at the
        // end of a large directory.
        Entries many;
        for (int i = 0; i < 5000; ++i)
            many.append({"VFS/ProgramFilesX64/Korvani/file" + QByteArray::number(i) + ".dll", QByteArray::number(i)});
        row("5,000 entries, the manifest last", "k.msix",
            msix(many + Entries{{"AppxManifest.xml", manifest("1.2.3.4")}}, {"1.2.3", "4"}));
        // Version 1.0 has too few numbers, so the name's 2.0.2+7 is used for both fields.
        row("a manifest without a version", "k-2.0.2+7.msix",
            msix({{"AppxManifest.xml", "<Package><Identity Version=\"1.0\"/></Package>"}}, {"2.0.2", "7"}));
        // Thirteen bytes with NUL and high bytes parse to nothing and log nothing, so both fields
        // keep 9.9.9 and 5.
        row("a manifest of binary noise", "k.msix", msix({{"AppxManifest.xml", QByteArray("\0\xff\x01Version=\"\xfe", 13)}}, {"9.9.9", "5"}));
        // 65536 in the first version and 123456 as the second's fourth number each exceed 65535,
        // so neither counts and the name's 2.0.3 is used.
        row("numbers over 65535 are no version", "k-2.0.3.msix",
            msix({{"AppxManifest.xml", R"(<Identity Version="65536.0.0.1"/><Identity Version="1.0.0.123456"/>)"}}, {"2.0.3", "5"}));
        // 99999 is skipped and the next candidate, 65535.0.1.2, passes at the limit: version
        // 65535.0.1, build code 2.
        row("the first version that is one", "k.msix",
            msix({{"AppxManifest.xml", R"(<Identity Version="99999.0.0.1"/><Dependencies MinVersion="65535.0.1.2"/>)"}}, {"65535.0.1", "2"}));
        // A part of 100,000 digits is refused like any number above 65535, and the name's 2.0.4 is
        // used.
        row("a version of 100,000 digits", "k-2.0.4.msix",
            msix({{"AppxManifest.xml", "<Identity Version=\"" + QByteArray(100000, '7') + ".0.0.1\"/>"}}, {"2.0.4", "5"}));
        // A .zip is not searched for a manifest even though it holds one, so the name's 1.0.0
        // stands.
        row("not an msix", "k-1.0.0.zip", msix({{"AppxManifest.xml", manifest("5.5.5.5")}}, {"1.0.0", "5"}));
        // maxManifestBytes of padding puts the manifest over its size cap; one decoding error is
        // logged and the name is used.
        row("a manifest over the cap", "k-1.0.0.msix",
            msix({{"AppxManifest.xml", manifest("5.5.5.5") + QByteArray(PackageVersions::maxManifestBytes, ' ')}},
                 {"1.0.0", "5"}, 1));
        // An empty file is not taken at all, so not even the name's version is applied.
        row("an empty .msix: nothing changes", "k-1.1.2+8.msix", std::make_tuple(Entries(), QByteArray(), QStringList{"9.9.9", "5"}, 0));
        row("an empty .exe: nothing changes", "k-1.1.3+8.exe", std::make_tuple(Entries(), QByteArray(), QStringList{"9.9.9", "5"}, 0));
    }

    void aPickedPackageFillsTheForm()
    {
        QFETCH(QString, name);
        QFETCH(Entries, entries);
        QFETCH(QByteArray, raw);
        QFETCH(QStringList, fields);
        QFETCH(int, logged);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        // Empty entries mean the row's raw bytes are the whole file; archives here are deflated,
        // unlike those in the refusal table.
        QVERIFY(entries.isEmpty() ? writeFile(folder, name, raw) == path : writeZip(path, entries));
        TestApp app;
        DesktopUploadModel model;
        // The pre-filled values show which fields a pick overwrites and which it leaves alone.
        model.setVersion(QStringLiteral("9.9.9"));
        model.setBuildCode(QStringLiteral("5"));
        QSignalSpy changed(&model, &DesktopUploadModel::changed);
        // For an .msix the reading runs on a worker thread, so the package appears later;
        // QTRY_VERIFY keeps the event loop running until it lands.
        model.takePackage(path);
        // An empty file is turned away at once: no reading starts, no package is set and no change
        // is signalled.
        if (QFileInfo(path).size() == 0) {
            QVERIFY(!model.isReadingPackage());
            QVERIFY(!model.package());
            QCOMPARE(changed.size(), 0);
        } else {
            QTRY_VERIFY(model.package());
            QCOMPARE(changed.size(), 1);   // one change: the package and both fields
            QCOMPARE(model.package()->name, name);
        }
        // Both fields are compared as one list, so a mismatch prints the pair.
        QCOMPARE((QStringList{model.version(), model.buildCode()}), fields);
        QCOMPARE(m_log->linesStartingWith(QStringLiteral("Error decoding MSIX manifest: ")).size(), logged);
        // The same from the file alone, on any thread.
        if (QFileInfo(path).size() > 0)
            QCOMPARE(PackageVersions::read(name, path).found.version.value_or(QStringLiteral("9.9.9")), fields[0]);
    }

    // The package table: a package that is a ZIP archive by its name is
    // taken only when the archive can be read (its central directory, and
    // every entry's local header agreeing with it) and, for an .msix or an
    // .appx, holds a readable AppxManifest.xml at its root. A refused one
    // leaves the form as it was, says why in one message and is never sent.
    void brokenPackagesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Entries>("entries");   // none: the file holds `raw`
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<int>("damage");
        QTest::addColumn<QString>("refusal");   // empty: taken
        QTest::addColumn<int>("logged");        // "Error decoding MSIX manifest: " lines

        // The manifest sits behind a 5,000-byte entry, so the first local header, the one
        // zeroFirstEntry and renameFirstEntry damage, is not the manifest's.
        const Entries good{{"Assets/Logo.png", QByteArray(5000, 'x')}, {"AppxManifest.xml", manifest("1.0.7.3")}};
        const Entries noManifest{{"Assets/Logo.png", QByteArray(5000, 'x')}, {"[Content_Types].xml", "<Types/>"}};
        // Adds a row for an archive built from `entries` with no raw bytes; an empty refusal means
        // the package must be taken.
        const auto row = [](const char* what, const char* name, const Entries& entries, Damage damage,
                            const char* refusal, int logged = 0) {
            QTest::newRow(what) << QString::fromUtf8(name) << entries << QByteArray() << int(damage)
                                << QString::fromUtf8(refusal) << logged;
        };
        row("a good .msix", "k.msix", good, Damage::none, "");
        row("a good .appx", "k.appx", good, Damage::none, "");
        row("a good .zip", "k.zip", noManifest, Damage::none, "");
        // Cutting the end loses the central directory. The .msix also logs one decoding error,
        // since its manifest read fails the same way.
        row("truncated .msix", "k-1.1.2.msix", good, Damage::cutEnd,
            "Cannot use k-1.1.2.msix: it is not a readable ZIP archive (Not a zip archive)", 1);
        row("truncated .zip", "k.zip", noManifest, Damage::cutEnd,
            "Cannot use k.zip: it is not a readable ZIP archive (Not a zip archive)");
        // The two below open when only the central directory is read.
        row("an entry's header overwritten", "k.msix", good, Damage::zeroFirstEntry,
            "Cannot use k.msix: it is not a readable ZIP archive (Not a zip archive)", 1);
        // A name that differs only in the local header gives "Zip archive inconsistent" and,
        // unlike the zeroed header, logs no decoding error.
        row("an entry's header disagreeing", "k.appx", good, Damage::renameFirstEntry,
            "Cannot use k.appx: it is not a readable ZIP archive (Zip archive inconsistent)");
        // The flipped version digit fails the CRC check when the manifest is read, so the refusal
        // names the manifest rather than the archive.
        row("a damaged manifest", "k.msix", good, Damage::flipManifest,
            "Cannot use k.msix: its AppxManifest.xml cannot be read (CRC error)", 1);
        // A readable .msix without a root manifest is refused outright, although its name holds a
        // version.
        row(".msix without a manifest", "k-2.0.1.msix", noManifest, Damage::none,
            "Cannot use k-2.0.1.msix: it holds no AppxManifest.xml");
        row(".appx without a manifest", "k.appx", noManifest, Damage::none,
            "Cannot use k.appx: it holds no AppxManifest.xml");
        // Repeated bytes that are no archive; the .msix manifest read logs one decoding error.
        QTest::newRow(".msix that is not a zip")
            << "k-1.1.1+6.msix" << Entries() << QByteArray(4096, '\x17') << int(Damage::none)
            << "Cannot use k-1.1.1+6.msix: it is not a readable ZIP archive (Not a zip archive)" << 1;
        // The extension matches regardless of case, so these bytes starting with MZ are still
        // checked as an archive and refused. No manifest is read, so nothing is logged.
        QTest::newRow(".zip that is not a zip")
            << "k.ZIP" << Entries() << QByteArray("MZ") + QByteArray(4096, '\x17') << int(Damage::none)
            << "Cannot use k.ZIP: it is not a readable ZIP archive (Not a zip archive)" << 0;
        // The end of central directory alone: an archive of nothing.
        QTest::newRow(".zip without files")
            << "k.zip" << Entries() << QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0') << int(Damage::none)
            << "Cannot use k.zip: the archive holds no files" << 0;
        // Other kinds are not archives: taken as they are.
        QTest::newRow(".exe of noise") << "k.exe" << Entries() << QByteArray(4096, '\x17') << int(Damage::none) << ""
                                       << 0;
    }

    void brokenPackagesAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(Entries, entries);
        QFETCH(QByteArray, raw);
        QFETCH(int, damage);
        QFETCH(QString, refusal);
        QFETCH(int, logged);
        QTemporaryDir folder;
        const QString path = folder.filePath(name);
        // Stored rather than deflated, so flipManifest can find the version text in the file.
        QVERIFY(entries.isEmpty() ? writeFile(folder, name, raw) == path : writeZip(path, entries, true));
        // With Damage::none harm returns true without touching the file.
        QVERIFY(harm(path, Damage(damage)));
        TestApp app;
        // The POST route is scripted to succeed, so the request count checked at the end would
        // show any upload.
        app.server().on(QStringLiteral("POST /api/updates"), {201, "{}"});
        DesktopUploadModel model;
        model.setVersion(QStringLiteral("9.9.9"));
        model.setBuildCode(QStringLiteral("5"));
        QSignalSpy messages(&model, &DesktopUploadModel::message);
        model.takePackage(path);
        // Every row waits for the reading to end, whichever thread reads it.
        QTRY_VERIFY(!model.isReadingPackage());
        QCOMPARE(m_log->linesStartingWith(QStringLiteral("Error decoding MSIX manifest: ")).size(), logged);
        // An accepted package produces no message at all.
        if (refusal.isEmpty()) {
            QVERIFY(model.package());
            QCOMPARE(messages.size(), 0);
            return;
        }
        QVERIFY(!model.package());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0][0].toString(), refusal);
        QCOMPARE(messages[0][1].value<DesktopUploadModel::MessageKind>(), DesktopUploadModel::MessageKind::failure);
        // A refused package applies neither the name's version nor its build code.
        QCOMPARE((QStringList{model.version(), model.buildCode()}), (QStringList{"9.9.9", "5"}));
        // Nothing to publish.
        model.setNotes(QStringLiteral("Notes"));
        // With no package, publish warns and sends nothing, even with valid fields.
        model.publish();
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages[1][0].toString(), QStringLiteral("Please select a desktop application file to upload."));
        QCOMPARE(app.server().requests().size(), 0);
    }

    // On the page: a truncated package leaves the zone as it was, with the
    // reason on the red bar; an earlier pick stays the one on show.
    void theZoneTakesNoBrokenPackage()
    {
        TestApp app;
        // The tab fetches the current version when it opens; a null record leaves the fields
        // empty.
        app.server().on(QStringLiteral("GET /api/updates/windows"), {200, "null"});
        QVERIFY(app.openPageHost());
        auto* tab = new DesktopUploadTab;
        app.navigator().push(tab);
        auto* zone = tab->findChild<PackageZone*>(QStringLiteral("packageZone"));
        QTemporaryDir folder;
        const QString truncated = folder.filePath(QStringLiteral("Korvani-1.2.0.msix"));
        QVERIFY(writeZip(truncated, {{"AppxManifest.xml", manifest("1.2.0.4")}}));
        QVERIFY(harm(truncated, Damage::cutEnd));
        // The picker replaces the file dialog, so the click on the zone picks this path.
        tab->model().setFilePicker([truncated] { return truncated; });
        // The truncated .msix is read off the window's thread, so the red bar is waited for.
        QTest::mouseClick(zone, Qt::LeftButton);
        QTRY_VERIFY(MessageBar::current(tab));
        QCOMPARE(MessageBar::current(tab)->text(),
                 QStringLiteral("Cannot use Korvani-1.2.0.msix: it is not a readable ZIP archive (Not a zip archive)"));
        // A refusal shows in the error colour.
        QCOMPARE(MessageBar::current(tab)->background(), AppColors::error);
        // The zone still shows its prompt, and the version field keeps its empty text.
        QCOMPARE(zone->shownTexts().first(), QStringLiteral("Select Desktop Package File"));
        QCOMPARE(tab->findChild<TextField*>(QStringLiteral("versionField"))->text(), QString());

        // The .exe is taken at once from its name; the truncated .msix picked after it is then
        // read and refused.
        const QString exe = writeFile(folder, QStringLiteral("setup-v2.1.0+12.exe"), "MZ");
        tab->model().takePackage(exe);
        tab->model().takePackage(truncated);
        QTRY_VERIFY(!tab->model().isReadingPackage());
        // The refused pick does not replace the earlier one: the zone still shows the .exe's name.
        QCOMPARE(zone->shownTexts().first(), QStringLiteral("setup-v2.1.0+12.exe"));
    }

    // An archive that breaks after it was picked is checked again on publish,
    // and refused before anything is sent.
    void aPackageBrokenSinceItWasPickedIsNotSent()
    {
        TestApp app;
        app.server().on(QStringLiteral("POST /api/updates"), {201, "{}"});
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("k.msix"));
        // A 20,000-byte first entry, deflated, ahead of the manifest.
        QVERIFY(writeZip(path, {{"Assets/a.bin", QByteArray(20000, 'a')}, {"AppxManifest.xml", manifest("1.0.7.3")}}));
        DesktopUploadModel model;
        QSignalSpy messages(&model, &DesktopUploadModel::message);
        model.takePackage(path);
        QTRY_VERIFY(model.package());
        model.setNotes(QStringLiteral("Notes"));
        // Truncated after the pick was accepted and before publishing.
        QVERIFY(harm(path, Damage::cutEnd));
        model.publish();
        // publish enters the uploading state at once; the re-check runs asynchronously and ends it
        // with the refusal.
        QVERIFY(model.isUploading());
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages[0][0].toString(),
                 QStringLiteral("Cannot use k.msix: it is not a readable ZIP archive (Not a zip archive)"));
        QCOMPARE(messages[0][1].value<DesktopUploadModel::MessageKind>(), DesktopUploadModel::MessageKind::failure);
        QVERIFY(!model.isUploading());
        // The package stays selected; only the send is cancelled.
        QCOMPARE(model.package()->name, QStringLiteral("k.msix"));
        QCOMPARE(app.server().requests().size(), 0);
    }

    // A later pick replaces an .msix still being read: its reading never lands.
    void aLaterPickWins()
    {
        QTemporaryDir folder;
        const QString msix = folder.filePath(QStringLiteral("k.msix"));
        QVERIFY(writeZip(msix, {{"AppxManifest.xml", manifest("3.2.1.0")}}));
        const QString exe = writeFile(folder, QStringLiteral("setup-v2.1.0+12.exe"), "MZ");
        TestApp app;
        DesktopUploadModel model;
        model.takePackage(msix);
        // The .msix is now being read on a worker thread.
        QVERIFY(model.isReadingPackage());
        model.takePackage(exe);
        // The .exe is taken synchronously and ends the reading state left by the earlier pick.
        QVERIFY(!model.isReadingPackage());
        QCOMPARE(model.package()->name, QStringLiteral("setup-v2.1.0+12.exe"));
        // The first reading has ended and its answer has been delivered: dropped.
        WorkerThreads::background().waitForDone();
        settle();
        QCOMPARE(model.package()->name, QStringLiteral("setup-v2.1.0+12.exe"));
        // The name's 2.1.0+12 stays, not the manifest's 3.2.1 with build code 0.
        QCOMPARE(model.version(), QStringLiteral("2.1.0"));
        QCOMPARE(model.buildCode(), QStringLiteral("12"));
    }

    // Archives that cannot be read keep what the name says, with one line in the log.
    void unreadableArchivesKeepTheName()
    {
        QTemporaryDir folder;
        // Repeated bytes under an .msix name, with no archive structure.
        const QString garbage = writeFile(folder, QStringLiteral("k-1.1.1+5.msix"), QByteArray(4096, '\x17'));
        QString truncated = folder.filePath(QStringLiteral("k-1.1.2.msix"));
        QVERIFY(writeZip(truncated, {{"AppxManifest.xml", manifest("3.3.3.3")}}));
        // The same cut as Damage::cutEnd, done inline.
        QVERIFY(QFile::resize(truncated, QFileInfo(truncated).size() - 30));
        // The manifest claims about 4 GB: refused without reading it.
        const QString claims = folder.filePath(QStringLiteral("k-1.1.3.msix"));
        QVERIFY(writeZip(claims, {{"AppxManifest.xml", manifest("4.4.4.4")}}, true));
        // 0xFFFFFFF0 is 4,294,967,280 bytes, far over the manifest cap, so the declared size alone
        // is enough to refuse.
        QVERIFY(claimSize(claims, 0xFFFFFFF0u));
        // Stored data that does not match its checksum.
        const QString damaged = folder.filePath(QStringLiteral("k-1.1.4.msix"));
        QVERIFY(writeZip(damaged, {{"AppxManifest.xml", manifest("4.4.4.4")}}, true));
        {
            QFile file(damaged);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QByteArray bytes = file.readAll();
            // The first digit of the stored version becomes 9, so the data no longer matches its
            // CRC.
            bytes[bytes.indexOf("4.4.4.4")] = '9';
            file.seek(0);
            file.write(bytes);
        }

        // Each archive falls back to its name: the version and, where the name has one, the build
        // code.
        QCOMPARE(PackageVersions::ofPackage(QStringLiteral("k-1.1.1+5.msix"), garbage),
                 (PackageVersion{QStringLiteral("1.1.1"), QStringLiteral("5")}));
        QCOMPARE(PackageVersions::ofPackage(QStringLiteral("k-1.1.2.msix"), truncated), (PackageVersion{QStringLiteral("1.1.2"), {}}));
        QCOMPARE(PackageVersions::ofPackage(QStringLiteral("k-1.1.3.msix"), claims), (PackageVersion{QStringLiteral("1.1.3"), {}}));
        QCOMPARE(PackageVersions::ofPackage(QStringLiteral("k-1.1.4.msix"), damaged), (PackageVersion{QStringLiteral("1.1.4"), {}}));
        const QStringList lines = m_log->linesStartingWith(QStringLiteral("Error decoding MSIX manifest: "));
        // One decoding error per archive, in the order they were read.
        QCOMPARE(lines.size(), 4);
        // The third line belongs to the archive claiming about 4 GB; its message states the
        // 1,048,576-byte limit.
        QVERIFY2(lines[2].contains(QLatin1String("more than 1048576 bytes")), qPrintable(lines[2]));
    }

    // The build code field is the published build code plus 1.
    void buildCodeIsPrefilledFromTheServer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("buildCode");   // typed "5" first
        QTest::addColumn<bool>("logged");
        // With 7 published, the field becomes 8.
        QTest::newRow("7") << 200 << QByteArray(R"({"latestVersion":"1.0.7","latestBuildCode":7})") << "8" << false;
        // A record without a build code fills in 1.
        QTest::newRow("absent") << 200 << QByteArray(R"({"latestVersion":"1.0.0"})") << "1" << false;
        // A null record leaves the typed 5 and logs nothing.
        QTest::newRow("null record") << 200 << QByteArray("null") << "5" << false;
        // An error status keeps the 5 and is not logged as a decoding error.
        QTest::newRow("refused") << 404 << QByteArray(R"({"message":"None"})") << "5" << false;
        // A build code sent as a string makes the record malformed: the field keeps 5 and one
        // error is logged.
        QTest::newRow("not a number") << 200 << QByteArray(R"({"latestBuildCode":"7"})") << "5" << true;
        QTest::newRow("not an object") << 200 << QByteArray("[1]") << "5" << true;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "5" << true;
    }

    void buildCodeIsPrefilledFromTheServer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, buildCode);
        QFETCH(bool, logged);
        TestApp app;
        app.server().on(QStringLiteral("GET /api/updates/windows"), {status, reply});
        DesktopUploadModel model;
        model.setBuildCode(QStringLiteral("5"));
        // fetchCurrentVersion raises isFetchingCurrent before it returns; the reply arrives
        // through the event loop.
        model.fetchCurrentVersion();
        QVERIFY(model.isFetchingCurrent());
        QTRY_VERIFY(!model.isFetchingCurrent());
        QCOMPARE(model.buildCode(), buildCode);
        QCOMPARE(m_log->linesStartingWith(QStringLiteral("Error fetching current version: ")).size(), logged ? 1 : 0);
    }

    // The checks run on publishing, on the text as typed.
    void theFormIsCheckedOnPublish_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("buildCode");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QStringList>("errors");   // version, build code, notes
        // Each empty field gets its "required" message.
        QTest::newRow("all empty") << "" << "" << "" << QStringList{"Version is required", "Build Code is required", "Changelog is required"};
        QTest::newRow("7a") << "1.0.0" << "7a" << "Notes" << QStringList{"", "Must be a number", ""};
        // The minus sign makes -7 fail like 7a.
        QTest::newRow("negative") << "1.0.0" << "-7" << "Notes" << QStringList{"", "Must be a number", ""};
        // Blanks around the version and build code do not count against them, and notes of a
        // single blank draw no error.
        QTest::newRow("blanks around pass") << " 1.0.6 " << " 7 " << " " << QStringList{"", "", ""};
        // The version: one to four numbers of at most 65535.
        const QString rule = QStringLiteral("Use up to four numbers of at most 65535 joined by dots, e.g. 1.0.6");
        // Each part may reach 65535, the largest value of 16 bits.
        QTest::newRow("four parts at their largest") << "65535.65535.65535.65535" << "7" << "Notes" << QStringList{"", "", ""};
        QTest::newRow("one part") << "2" << "7" << "Notes" << QStringList{"", "", ""};
        // Five parts exceed the four allowed.
        QTest::newRow("five parts") << "1.0.6.0.1" << "7" << "Notes" << QStringList{rule, "", ""};
        QTest::newRow("a part over 65535") << "1.65536.0" << "7" << "Notes" << QStringList{rule, "", ""};
        // A part of 100,000 digits gets the same rule message as any part over 65535.
        QTest::newRow("100,000 digits") << QString(100000, QLatin1Char('9')) << "7" << "Notes" << QStringList{rule, "", ""};
        QTest::newRow("not numbers") << "1.0.6-beta" << "7" << "Notes" << QStringList{rule, "", ""};
        QTest::newRow("an empty part") << "1..6" << "7" << "Notes" << QStringList{rule, "", ""};
        // A version of blanks only gets the format rule rather than "required", so emptiness is
        // judged on the text as typed.
        QTest::newRow("blanks only") << " " << "7" << "Notes" << QStringList{rule, "", ""};
    }

    void theFormIsCheckedOnPublish()
    {
        QFETCH(QString, version);
        QFETCH(QString, buildCode);
        QFETCH(QString, notes);
        QFETCH(QStringList, errors);
        TestApp app;
        DesktopUploadModel model;
        QSignalSpy messages(&model, &DesktopUploadModel::message);
        model.setVersion(version);
        model.setBuildCode(buildCode);
        model.setNotes(notes);
        // publish runs the checks synchronously, so the errors can be read right after it.
        model.publish();
        QCOMPARE((QStringList{model.versionError(), model.buildCodeError(), model.notesError()}), errors);
        // Valid fields without a package: the warning, and nothing sent.
        if (errors == QStringList{"", "", ""}) {
            QCOMPARE(messages.size(), 1);
            QCOMPARE(messages[0][0].toString(), QStringLiteral("Please select a desktop application file to upload."));
            QCOMPARE(messages[0][1].value<DesktopUploadModel::MessageKind>(), DesktopUploadModel::MessageKind::warning);
        } else {
            QCOMPARE(messages.size(), 0);
        }
        QVERIFY(!model.isUploading());
        QCOMPARE(app.server().requests().size(), 0);
    }

    // What each answer to the publish leads to; a failure keeps the form.
    void publishOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("success");
        QTest::newRow("200") << 200 << "Desktop update published successfully!" << true;
        QTest::newRow("201") << 201 << "Desktop update published successfully!" << true;
        QTest::newRow("413") << 413 << "Upload failed (Status: 413)" << false;
        // Status 0 selects an unreachable back-end; the message then carries a network error after
        // the prefix.
        QTest::newRow("unreachable") << 0 << "Error uploading update: " << false;
    }

    void publishOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QString, shown);
        QFETCH(bool, success);
        // Without a status no route is scripted, and every request fails at the network level.
        TestApp app(status ? TestApp::Backend::scripted : TestApp::Backend::unreachable);
        if (status) {
            app.server().on(QStringLiteral("POST /api/updates"), {status, R"({"message":"ignored"})"});
            // After a success the model fetches the current version again; this answer feeds the
            // card and the next build code.
            app.server().on(QStringLiteral("GET /api/updates/windows"), {200, R"({"latestVersion":"2.1.0","latestBuildCode":12})"});
        }
        QTemporaryDir folder;
        // 300,002 bytes: 300002 / 1048576 ≈ 0.286, shown as 0.29 MB.
        const QByteArray content = QByteArray("MZ") + QByteArray(300000, '\x5a');
        const QString path = writeFile(folder, QStringLiteral("setup-v2.1.0+12.exe"), content);
        DesktopUploadModel model;
        QSignalSpy messages(&model, &DesktopUploadModel::message);
        model.takePackage(path);
        // An .exe is taken synchronously from its name, so no wait is needed.
        QCOMPARE(model.package()->name, QStringLiteral("setup-v2.1.0+12.exe"));
        QCOMPARE(DesktopUploadModel::sizeText(model.package()->size), QStringLiteral("0.29 MB"));
        QCOMPARE(model.version(), QStringLiteral("2.1.0"));
        QCOMPARE(model.buildCode(), QStringLiteral("12"));
        // The blanks are trimmed in the request, but on failure the field keeps them as typed.
        model.setVersion(QStringLiteral(" 2.1.0 "));
        model.setNotes(QStringLiteral("  Faster start-up\n"));
        model.publish();
        QVERIFY(model.isUploading());
        QTRY_COMPARE(messages.size(), 1);
        QVERIFY(!model.isUploading());
        const QString message = messages[0][0].toString();
        // With a scripted status the text must match exactly; when unreachable, it must start with
        // the prefix and carry some detail after it.
        QVERIFY2(status ? message == shown : message.startsWith(shown) && message.size() > shown.size(), qPrintable(message));
        QCOMPARE(messages[0][1].value<DesktopUploadModel::MessageKind>(),
                 success ? DesktopUploadModel::MessageKind::success : DesktopUploadModel::MessageKind::failure);
        if (success) {
            // A success clears the package, the version and the notes.
            QVERIFY(!model.package());
            QCOMPARE(model.version(), QString());
            QCOMPARE(model.notes(), QString());
            // The card follows once the refetch ends, and the build code moves on.
            QTRY_VERIFY(model.currentUpdate().has_value());
            QCOMPARE(model.currentUpdate()->latestVersion(), QStringLiteral("2.1.0"));
            // The refetched 12 plus 1.
            QCOMPARE(model.buildCode(), QStringLiteral("13"));
        } else {
            QCOMPARE(model.package()->path, path);
            QCOMPARE(model.version(), QStringLiteral(" 2.1.0 "));
            QCOMPARE(model.buildCode(), QStringLiteral("12"));
            QCOMPARE(model.notes(), QStringLiteral("  Faster start-up\n"));
        }
        // The unreachable row sent no request to inspect.
        if (!status)
            return;
        // One multipart request: the fields trimmed, in order, then the package as it is on disk.
        const TestHttpServer::Request request = app.server().requestsTo(QStringLiteral("POST /api/updates")).value(0);
        QVERIFY(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
        const QByteArray body = request.body;
        // The platform part is always windows, and the version and notes appear trimmed.
        const QList<QByteArray> order{R"(name="platform")" "\r\n\r\nwindows\r\n", R"(name="latestVersion")" "\r\n\r\n2.1.0\r\n",
                                      R"(name="latestBuildCode")" "\r\n\r\n12\r\n",
                                      R"(name="releaseNotes")" "\r\n\r\nFaster start-up\r\n",
                                      R"(name="file"; filename="setup-v2.1.0+12.exe")"};
        // Each part must be found at or after the previous one, which checks their order;
        // indexOf's -1 for a missing part fails the check as well.
        qsizetype at = 0;
        for (const QByteArray& part : order) {
            const qsizetype found = body.indexOf(part, at);
            QVERIFY2(found >= at, part.constData());
            at = found;
        }
        // The file's bytes appear unchanged between the part header's blank line and the next
        // boundary.
        QVERIFY(body.contains("\r\n\r\n" + content + "\r\n--"));
    }

    // A package emptied on disk after it was picked is never published.
    void anEmptiedPackageIsNotSent()
    {
        TestApp app;
        app.server().on(QStringLiteral("POST /api/updates"), {201, "{}"});
        QTemporaryDir folder;
        const QString path = writeFile(folder, QStringLiteral("setup-v2.1.0+12.exe"), "MZ");
        DesktopUploadModel model;
        QSignalSpy messages(&model, &DesktopUploadModel::message);
        // The .exe is taken at once from its name and size.
        model.takePackage(path);
        model.setNotes(QStringLiteral("Notes"));
        // Emptied on disk after the pick.
        QVERIFY(QFile::resize(path, 0));
        model.publish();
        // The empty file is caught inside publish itself, before any upload state begins, so the
        // message is already there.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0][0].toString(), QStringLiteral("Error uploading update: setup-v2.1.0+12.exe is empty or gone"));
        QCOMPARE(messages[0][1].value<DesktopUploadModel::MessageKind>(), DesktopUploadModel::MessageKind::failure);
        QVERIFY(!model.isUploading());
        QCOMPARE(model.package()->name, QStringLiteral("setup-v2.1.0+12.exe"));
        QCOMPARE(app.server().requests().size(), 0);
    }

    // Release notes from the server are cut to a page as they are read, for
    // the page's card and for the start-up check's offer.
    void releaseNotesAreCutWhereTheyEnter()
    {
        TestApp app;
        // 300,000 characters: 20,000 lines of 15 each.
        const QString notes = QStringLiteral("Line of notes.\n").repeated(20000);
        const QByteArray record = Json::write(JsonObject{{QStringLiteral("latestVersion"), QStringLiteral("1.0.9")},
                                                         {QStringLiteral("latestBuildCode"), 9},
                                                         {QStringLiteral("releaseNotes"), notes}});
        app.server().on(QStringLiteral("GET /api/updates/windows"), {200, record});
        DesktopUploadModel model;
        model.fetchCurrentVersion();
        QTRY_VERIFY(model.currentUpdate().has_value());
        const QString card = model.currentUpdate()->releaseNotes().value_or(QString());
        // The card's text is exactly releaseNotesChars long; its last character is an ellipsis
        // (U+2026) and the rest is a prefix of the notes.
        QCOMPARE(card.size(), UpdatesClient::releaseNotesChars);
        QVERIFY(notes.startsWith(card.chopped(1)));
        QCOMPARE(card.back(), QChar(0x2026));
        // The start-up check evaluates the same record on its own path and must cut it to the same
        // text.
        const ApiResult<std::optional<UpdateOffer>> offer = UpdatesClient::evaluate(ApiResponse{200, record, {}, "application/json"});
        QVERIFY(offer.ok() && offer.value().has_value());
        QCOMPARE(offer.value()->releaseNotes, card);
    }

    // A file that cannot be read is not taken; one picked later replaces the first.
    void pickingAPackage()
    {
        TestApp app;
        QTemporaryDir folder;
        DesktopUploadModel model;
        QSignalSpy changed(&model, &DesktopUploadModel::changed);
        // A picker that returns no path makes pickFile change nothing.
        model.setFilePicker([] { return std::nullopt; });
        model.pickFile();
        // A missing file and a directory are both refused without a change signal.
        model.takePackage(folder.filePath(QStringLiteral("missing-1.0.0.exe")));
        model.takePackage(folder.path());
        QVERIFY(!model.package());
        QCOMPARE(changed.size(), 0);

        model.setBuildCode(QStringLiteral("8"));
        const QString first = writeFile(folder, QStringLiteral("setup-v2.1.0+12.exe"), "MZ");
        // 3,150,971 bytes divided by 1,048,576 is just over 3.005, shown as 3.01 MB.
        const QString second = writeFile(folder, QStringLiteral("client_2.0.1.msi"), QByteArray(3 * 1048576 + 5243, 'x'));
        model.setFilePicker([first] { return first; });
        model.pickFile();
        // The name's build code 12 replaces the typed 8.
        QCOMPARE(model.buildCode(), QStringLiteral("12"));
        model.setBuildCode(QStringLiteral("13"));
        model.takePackage(second);
        QCOMPARE(model.package()->name, QStringLiteral("client_2.0.1.msi"));
        QCOMPARE(DesktopUploadModel::sizeText(model.package()->size), QStringLiteral("3.01 MB"));
        QCOMPARE(model.version(), QStringLiteral("2.0.1"));
        QCOMPARE(model.buildCode(), QStringLiteral("13"));   // the name has none: the field keeps its text
    }

    // The whole road against the local back-end: an .msix published, then
    // offered by the start-up check, with an address that serves the package.
    void aPublishedBuildIsOffered()
    {
        // The environment variable caps the back-end's uploads at 2,000,000 bytes, which the
        // 2,100,000-byte package at the end exceeds.
        LOCAL_BACKEND_APP(app, {QStringLiteral("KORVANI_DEV_UPDATE_MAX_BYTES"), QStringLiteral("2000000")});
        QVERIFY(app.openPageHostAs(QStringLiteral("admin")));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Korvani Setup.msix"));
        // The name holds no version, so only the manifest can supply 1.0.9 and build code 7.
        QVERIFY(writeZip(path, {{"Assets/a.bin", QByteArray(200000, 'a')}, {"AppxManifest.xml", manifest("1.0.9.7")}}));

        DesktopUploadModel model;
        QSignalSpy messages(&model, &DesktopUploadModel::message);
        model.fetchCurrentVersion();
        QTRY_COMPARE(model.buildCode(), QStringLiteral("7"));   // the seeded build is 6
        // The typed 0 shows that the manifest's build code replaces what is in the field.
        model.setBuildCode(QStringLiteral("0"));
        model.takePackage(path);
        QTRY_COMPARE(model.version(), QStringLiteral("1.0.9"));
        QCOMPARE(model.buildCode(), QStringLiteral("7"));       // the manifest's 1.0.9.7
        model.setNotes(QStringLiteral("Ratios and proportions"));
        model.publish();
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages[0][0].toString(), QStringLiteral("Desktop update published successfully!"));
        // After the success, the refetch moves the field on to the published 7 plus 1.
        QTRY_COMPARE(model.buildCode(), QStringLiteral("8"));
        QCOMPARE(model.currentUpdate()->latestVersion(), QStringLiteral("1.0.9"));

        UpdatesClient client;
        // The start-up check runs against the same back-end; finishes waits for its asynchronous
        // result.
        const auto offer = UpdateCheck::run(&client, client);
        QVERIFY(finishes(offer));
        QVERIFY(offer.result().has_value());
        QCOMPARE(offer.result()->latestBuildCode, qint64(7));
        QCOMPARE(offer.result()->latestVersion, QStringLiteral("1.0.9"));
        QCOMPARE(offer.result()->releaseNotes, QStringLiteral("Ratios and proportions"));
        QVERIFY(offer.result()->downloadUrl.startsWith(app.localBackend().origin() + QStringLiteral("/uploads/updates/")));
        // The address serves the package as sent.
        std::unique_ptr<QNetworkReply> download(Environment::instance().network().get(QNetworkRequest(QUrl(offer.result()->downloadUrl))));
        QTRY_VERIFY(download->isFinished());
        QCOMPARE(download->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QFile sent(path);
        QVERIFY(sent.open(QIODevice::ReadOnly));
        QCOMPARE(download->readAll(), sent.readAll());

        // A package over the server's limit: 413, and the form as it was.
        const QString large = writeFile(folder, QStringLiteral("big-1.0.10+10.exe"), QByteArray(2100000, 'b'));
        model.takePackage(large);
        model.setNotes(QStringLiteral("Too big"));
        model.publish();
        QTRY_COMPARE(messages.size(), 2);
        QCOMPARE(messages[1][0].toString(), QStringLiteral("Upload failed (Status: 413)"));
        // The 413 keeps the picked package in the form.
        QCOMPARE(model.package()->name, QStringLiteral("big-1.0.10+10.exe"));
    }

    // The page as the administrator uses it, against the local back-end: the
    // checks under the fields, the orange warning without a package, a
    // package picked through the zone, the publish and the page after it.
    void thePagePublishesABuild()
    {
        LOCAL_BACKEND_APP(app);
        QVERIFY(app.openPageHostAs(QStringLiteral("admin")));
        auto* tab = new DesktopUploadTab;
        app.navigator().push(tab);
        auto* version = tab->findChild<TextField*>(QStringLiteral("versionField"));
        auto* buildCode = tab->findChild<TextField*>(QStringLiteral("buildCodeField"));
        auto* notes = tab->findChild<TextAreaField*>(QStringLiteral("notesField"));
        auto* zone = tab->findChild<PackageZone*>(QStringLiteral("packageZone"));
        auto* publish = tab->findChild<QPushButton*>(QStringLiteral("publish"));
        auto* card = tab->findChild<QLabel*>(QStringLiteral("currentVersion"));
        QTRY_COMPARE(buildCode->text(), QStringLiteral("7"));   // the seeded build is 6
        QCOMPARE(card->text(), QStringLiteral("Version: 1.0.6"));

        // The checks, under the fields.
        publish->click();
        // The build code is already prefilled with 7, so only the version and the notes fail.
        QCOMPARE(version->errorText(), QStringLiteral("Version is required"));
        QCOMPARE(buildCode->errorText(), QString());
        QCOMPARE(tab->findChild<QLabel*>(QStringLiteral("notesError"))->text(), QStringLiteral("Changelog is required"));

        // Valid fields without a package: the orange warning, nothing sent.
        QTest::keyClicks(version->lineEdit(), QStringLiteral("9.9.9"));
        // keyClicks types into the widgets themselves, so the model receives the text through the
        // fields as a user enters it.
        QTest::keyClicks(notes->editor(), QStringLiteral("Percentages drill"));
        publish->setFocus();   // as a press on it does
        publish->click();
        QCOMPARE(version->errorText(), QString());
        // The warning is orange, unlike the error colour used for refusals.
        QVERIFY(MessageBar::current(tab));
        QCOMPARE(MessageBar::current(tab)->text(), QStringLiteral("Please select a desktop application file to upload."));
        QCOMPARE(MessageBar::current(tab)->background(), AppColors::orange);

        // A package through the zone: its name and size, its version in the field.
        QTemporaryDir folder;
        // 1,572,864 bytes is exactly 1.5 × 1,048,576, shown as 1.50 MB.
        const QString path = writeFile(folder, QStringLiteral("client_2.0.1.msi"), QByteArray(1572864, 'm'));
        tab->model().setFilePicker([path] { return path; });
        QTest::mouseClick(zone, Qt::LeftButton);
        QCOMPARE(zone->shownTexts(), (QStringList{QStringLiteral("client_2.0.1.msi"), QStringLiteral("1.50 MB")}));
        QCOMPARE(version->text(), QStringLiteral("2.0.1"));
        // An .msi name without a build code leaves the prefilled 7.
        QCOMPARE(buildCode->text(), QStringLiteral("7"));

        publish->click();
        // While uploading, the panel replaces the form.
        QVERIFY(tab->findChild<QWidget*>(QStringLiteral("uploadingPanel"))->isVisible());
        QVERIFY(!tab->findChild<QWidget*>(QStringLiteral("publishForm"))->isVisible());
        QTRY_COMPARE(MessageBar::current(tab)->text(), QStringLiteral("Desktop update published successfully!"));
        QCOMPARE(MessageBar::current(tab)->background(), MessageBar::successColor());
        QVERIFY(tab->findChild<QWidget*>(QStringLiteral("publishForm"))->isVisible());
        QCOMPARE(zone->shownTexts().first(), QStringLiteral("Select Desktop Package File"));
        QCOMPARE(version->text(), QString());
        QCOMPARE(notes->text(), QString());
        // Emptied without focus, the notes field shows its label at rest and no hint over it.
        QVERIFY(!notes->editor()->hasFocus());
        QCOMPARE(notes->editor()->placeholderText(), QString());
        // The refetch after publishing moves the build code to 8 and the card to the newly
        // published version.
        QTRY_COMPARE(buildCode->text(), QStringLiteral("8"));
        QTRY_COMPARE(card->text(), QStringLiteral("Version: 2.0.1"));
        QCOMPARE(tab->findChild<QLabel*>(QStringLiteral("currentNotes"))->text(), QStringLiteral("Percentages drill"));
    }

private:
    // Held in an optional so it is created in initTestCase and destroyed in cleanupTestCase rather
    // than together with the test object.
    std::optional<DebugLog> m_log;
};

// QTEST_MAIN supplies main with a QApplication, which the widget tests need; the .moc include
// provides the meta-object for this class, which is declared in a .cpp file.
QTEST_MAIN(DesktopUploadTest)
#include "tst_desktop_upload.moc"
