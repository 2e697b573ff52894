/*
 * Holds the state of the desktop build publishing page and drives its three asynchronous jobs,
 * each tracked in m_requests under its own key: "current" reads the published build, "package"
 * reads a picked archive, and "publish" covers the archive recheck and then the upload. A pick
 * flows through takePackage into takeReading. A publish runs validate, the disk checks, an
 * optional background recheck and then send, whose success clears the form and fetches the current
 * build again. Steps that change what the page shows end with `changed`, and outcomes for the user
 * go out through `message`.
 */
#include "presentation/features/admin/desktop_upload/desktop_upload_model.h"

#include "core/async/background.h"
#include "domain/package_version.h"
#include "presentation/features/admin/stores/admin_bloc.h"

#include <QDebug>
#include <QFileInfo>
#include <QRegularExpression>

#include <limits>

namespace {

// Shown under the version field when text is present but PackageVersions::isReleaseVersion rejects
// it.
const QString versionRule = QStringLiteral("Use up to four numbers of at most 65535 joined by dots, e.g. 1.0.6");

void logFetchError(const QString& error) { qDebug().noquote() << QStringLiteral("Error fetching current version: ") + error; }

} // namespace

DesktopUploadModel::DesktopUploadModel(QObject* parent) : QObject(parent) {}

QString DesktopUploadModel::sizeText(qint64 bytes)
{
    // Divides by 1024 × 1024 and keeps two decimals: 13107200 bytes gives "12.50 MB".
    return QString::number(double(bytes) / 1048576.0, 'f', 2) + QStringLiteral(" MB");
}

void DesktopUploadModel::fetchCurrentVersion()
{
    m_isFetchingCurrent = true;
    // Emitted before the request so the card shows its spinner while the reply is awaited.
    Q_EMIT changed();
    using Reply = ApiResult<std::optional<DesktopUpdate>>;
    m_requests.latest(QStringLiteral("current"), m_client.currentWindowsBuild(), [this](const Reply& result) {
        m_isFetchingCurrent = false;
        if (!result.ok()) {
            // A status other than 200 changes nothing; a failure is only logged.
            if (!result.error().isRefused())
                logFetchError(result.error().detail);
            return Q_EMIT changed();
        }
        m_currentUpdate = result.value();
        if (m_currentUpdate) {
            // A record without a build code counts as 0, so the field becomes 1, and a build code
            // that is not a whole number gives no value. Example: a published code of 7 sets the
            // field to "8".
            const std::optional<qint64> code = m_currentUpdate->hasLatestBuildCode() ? m_currentUpdate->latestBuildCode() : 0;
            // The maximum is refused as well, since adding 1 to it would overflow. In either
            // refused case the build code field keeps its text.
            if (!code || *code == std::numeric_limits<qint64>::max())
                logFetchError(QStringLiteral("latestBuildCode is not a whole number: ")
                              + m_currentUpdate->latestBuildCodeText().value_or(QString()));
            else
                m_buildCode = QString::number(*code + 1);
        }
        Q_EMIT changed();
    });
}

void DesktopUploadModel::pickFile()
{
    // Without a picker set, picking does nothing.
    if (!m_pickFile)
        return;
    if (const std::optional<QString> path = m_pickFile())
        takePackage(*path);
}

void DesktopUploadModel::takePackage(const QString& path)
{
    const QFileInfo file(path);
    // A file that cannot be read, or one without content, changes nothing.
    if (!file.isFile() || !file.isReadable() || file.size() <= 0)
        return;
    const Package package{file.absoluteFilePath(), file.fileName(), file.size()};
    if (!PackageVersions::isArchive(package.name)) {
        // Dropped so the older archive's reading cannot land after this pick and replace it.
        m_requests.drop(QStringLiteral("package"));   // an earlier pick still being read
        return takeReading(package, PackageVersions::read(package.name, package.path));
    }
    // An archive is checked (and an .msix's manifest read) off the window's
    // thread; the pick lands once it is read.
    m_requests.latest(QStringLiteral("package"),
                      inBackground([package] { return PackageVersions::read(package.name, package.path); }),
                      [this, package](const PackageVersions::PackageReading& reading) { takeReading(package, reading); });
}

bool DesktopUploadModel::isReadingPackage() const { return m_requests.isPending(QStringLiteral("package")); }

void DesktopUploadModel::takeReading(const Package& package, const PackageVersions::PackageReading& reading)
{
    // A manifest error is only logged; the package is still taken when there is no refusal.
    if (!reading.manifestError.isEmpty())
        PackageVersions::logManifestError(reading.manifestError);
    if (!reading.refusal.isEmpty()) {
        // A broken package is not taken: the form keeps what it had, and says why.
        Q_EMIT changed();
        return Q_EMIT message(reading.refusal, MessageKind::failure);
    }
    m_package = package;
    // Only the fields the package tells are overwritten; any other field keeps what was typed.
    if (reading.found.version)
        m_version = *reading.found.version;
    if (reading.found.buildCode)
        m_buildCode = *reading.found.buildCode;
    Q_EMIT changed();
}

bool DesktopUploadModel::validate()
{
    // Digits with optional surrounding whitespace: " 12 " passes, while "1.2" and "-3" fail. send
    // trims the text before it goes out.
    static const QRegularExpression wholeNumber(QStringLiteral(R"(^\s*[0-9]+\s*$)"));
    // Emptiness is judged on the text as typed, and the release-version rule on the trimmed text.
    m_versionError = m_version.isEmpty()                                   ? QStringLiteral("Version is required")
                     : !PackageVersions::isReleaseVersion(m_version.trimmed()) ? versionRule
                                                                               : QString();
    m_buildCodeError = m_buildCode.isEmpty() ? QStringLiteral("Build Code is required")
                       : !wholeNumber.match(m_buildCode).hasMatch() ? QStringLiteral("Must be a number")
                                                                     : QString();
    m_notesError = m_notes.isEmpty() ? QStringLiteral("Changelog is required") : QString();
    return m_versionError.isEmpty() && m_buildCodeError.isEmpty() && m_notesError.isEmpty();
}

void DesktopUploadModel::publish()
{
    // While a picked archive is read, the package on show is about to be replaced.
    if (m_isUploading || isReadingPackage())
        return;
    const bool valid = validate();
    // Emitted whatever the outcome, so the field errors just set are shown.
    Q_EMIT changed();
    if (!valid)
        return;
    // The package is checked only after the fields pass, so field errors appear before this
    // warning.
    if (!m_package)
        return Q_EMIT message(QStringLiteral("Please select a desktop application file to upload."), MessageKind::warning);

    // The file may have changed on disk since it was picked: an empty one is never published.
    if (const QFileInfo file(m_package->path); !file.isFile() || file.size() <= 0)
        return Q_EMIT message(QStringLiteral("Error uploading update: ") + m_package->name + QStringLiteral(" is empty or gone"),
                              MessageKind::failure);

    // Set before any background recheck, so a second publish returns early and the page swaps the
    // form for the uploading panel.
    m_isUploading = true;
    Q_EMIT changed();
    if (!PackageVersions::isArchive(m_package->name))
        return send();
    // The archive is checked again as it is on disk now (it may have been
    // rewritten since the pick), off the window's thread, before anything is sent.
    const Package package = *m_package;
    m_requests.latest(QStringLiteral("publish"),
                      inBackground([package] { return PackageVersions::read(package.name, package.path).refusal; }),
                      [this](const QString& refusal) {
                          if (refusal.isEmpty())
                              return send();
                          // A refused archive ends the upload state here; the picked package stays
                          // in the form.
                          m_isUploading = false;
                          Q_EMIT changed();
                          Q_EMIT message(refusal, MessageKind::failure);
                      });
}

void DesktopUploadModel::send()
{
    const UpdatesClient::Publication publication{m_version.trimmed(), m_buildCode.trimmed(), m_notes.trimmed(),
                                                 m_package->path, m_package->name};
    m_requests.latest(QStringLiteral("publish"), m_client.publishWindowsBuild(publication), [this](const ApiResult<Done>& result) {
        m_isUploading = false;
        if (result.ok()) {
            // The build code is left as it is, but a successful fetchCurrentVersion then resets it
            // to the newly published code plus 1.
            m_package.reset();
            m_version.clear();
            m_notes.clear();
            Q_EMIT changed();
            Q_EMIT message(QStringLiteral("Desktop update published successfully!"), MessageKind::success);
            return fetchCurrentVersion();
        }
        // Failure wording handed to withStatus, together with the error, to build the message
        // shown.
        const FailureWording publishing{.refusal = QStringLiteral("Upload failed (Status: %1)"),
                                        .readsMessage = false,
                                        .errorPrefix = QStringLiteral("Error uploading update: ")};
        Q_EMIT changed();
        Q_EMIT message(withStatus(publishing, result.error()), MessageKind::failure);
    });
}
