#pragma once

#include "core/state/latest_requests.h"
#include "domain/package_version.h"
#include "domain/records/desktop_update.h"
#include "services/updates_client.h"

#include <QObject>

#include <functional>
#include <optional>

// The desktop build publishing page without widgets: the build the server
// offers now, the publish form (its three texts, their checks and the picked
// package), and the publish itself. The page shows what it reads here on
// `changed` and `message` in the message bar.
//
// The package stays on disk: the model keeps its path, reads the version
// from its name (and from its manifest, for an .msix), and the publish sends
// it from disk, so a package of hundreds of megabytes is never in memory.
class DesktopUploadModel : public QObject {
    Q_OBJECT

public:
    enum class MessageKind { success, warning, failure };

    // A picked package.
    struct Package {
        QString path;
        QString name;
        qint64 size = 0;
    };

    // Chooses a package file: its path, or none when the choice was cancelled.
    using FilePicker = std::function<std::optional<QString>()>;

    explicit DesktopUploadModel(QObject* parent = nullptr);

    void setFilePicker(FilePicker picker) { m_pickFile = std::move(picker); }

    bool isFetchingCurrent() const { return m_isFetchingCurrent; }
    bool isUploading() const { return m_isUploading; }
    // The record last read from the server; none before, or when nothing is published.
    const std::optional<DesktopUpdate>& currentUpdate() const { return m_currentUpdate; }
    const std::optional<Package>& package() const { return m_package; }

    // The form's texts, as typed.
    QString version() const { return m_version; }
    QString buildCode() const { return m_buildCode; }
    QString notes() const { return m_notes; }
    // Typing: the text changes without a `changed` (the field shows it already).
    void setVersion(const QString& text) { m_version = text; }
    void setBuildCode(const QString& text) { m_buildCode = text; }
    void setNotes(const QString& text) { m_notes = text; }

    // The message under each field after the last publish attempt; empty when it passed.
    QString versionError() const { return m_versionError; }
    QString buildCodeError() const { return m_buildCodeError; }
    QString notesError() const { return m_notesError; }

    // The size of a package as the file zone shows it: "12.50 MB".
    static QString sizeText(qint64 bytes);

    // GET "/updates/windows": the card's record, and the build code field
    // set to the published build code plus 1 (1 when the record has none).
    // A failure leaves both as they were; its reason goes to the debug log.
    void fetchCurrentVersion();
    // Opens the file picker and takes the file chosen.
    void pickFile();
    // Takes the package at `path` in place of any earlier one, and fills the
    // version and build code fields from it where it tells them, all in one
    // change. A file that cannot be read or has no content changes nothing.
    // A ZIP archive (.zip, .msix, .appx) lands once it is checked and an
    // .msix's manifest read, off the window's thread; one that is not a
    // readable archive or lacks the manifest its kind needs is not taken:
    // the form keeps what it had and `message` says why
    // (PackageVersions::read). A later pick replaces one still being read.
    void takePackage(const QString& path);
    // Whether a picked archive (.zip, .msix, .appx) is still being read.
    bool isReadingPackage() const;
    // Checks the form and, with a package picked, publishes it; an archive is
    // checked again first, and one no longer readable is refused with the
    // reason before anything is sent.
    void publish();

Q_SIGNALS:
    void changed();
    void message(const QString& text, DesktopUploadModel::MessageKind kind);

private:
    bool validate();
    // Sends the package on show with the form's texts.
    void send();
    void takeReading(const Package& package, const PackageVersions::PackageReading& reading);

    UpdatesClient m_client;
    LatestRequests m_requests;
    FilePicker m_pickFile;
    bool m_isFetchingCurrent = false;
    bool m_isUploading = false;
    std::optional<DesktopUpdate> m_currentUpdate;
    std::optional<Package> m_package;
    QString m_version;
    QString m_buildCode;
    QString m_notes;
    QString m_versionError;
    QString m_buildCodeError;
    QString m_notesError;
};
