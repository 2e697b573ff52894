#include "presentation/features/admin/desktop_upload/desktop_upload_model.h"

#include "domain/package_version.h"

#include <QDebug>
#include <QFileInfo>
#include <QRegularExpression>

#include <limits>

namespace {

void logFetchError(const QString& error) { qDebug().noquote() << QStringLiteral("Error fetching current version: ") + error; }

} // namespace

DesktopUploadModel::DesktopUploadModel(QObject* parent) : QObject(parent) {}

QString DesktopUploadModel::sizeText(qint64 bytes)
{
    return QString::number(double(bytes) / 1048576.0, 'f', 2) + QStringLiteral(" MB");
}

void DesktopUploadModel::fetchCurrentVersion()
{
    m_isFetchingCurrent = true;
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
            const std::optional<qint64> code = m_currentUpdate->hasLatestBuildCode() ? m_currentUpdate->latestBuildCode() : 0;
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
    if (!m_pickFile)
        return;
    if (const std::optional<QString> path = m_pickFile())
        takePackage(*path);
}

void DesktopUploadModel::takePackage(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        return;
    m_package = Package{file.absoluteFilePath(), file.fileName(), file.size()};
    const PackageVersion found = PackageVersions::ofPackage(file.fileName(), file.absoluteFilePath());
    if (found.version)
        m_version = *found.version;
    if (found.buildCode)
        m_buildCode = *found.buildCode;
    Q_EMIT changed();
}

bool DesktopUploadModel::validate()
{
    static const QRegularExpression wholeNumber(QStringLiteral(R"(^\s*[0-9]+\s*$)"));
    m_versionError = m_version.isEmpty() ? QStringLiteral("Version is required") : QString();
    m_buildCodeError = m_buildCode.isEmpty() ? QStringLiteral("Build Code is required")
                       : !wholeNumber.match(m_buildCode).hasMatch() ? QStringLiteral("Must be a number")
                                                                     : QString();
    m_notesError = m_notes.isEmpty() ? QStringLiteral("Changelog is required") : QString();
    return m_versionError.isEmpty() && m_buildCodeError.isEmpty() && m_notesError.isEmpty();
}

void DesktopUploadModel::publish()
{
    if (m_isUploading)
        return;
    const bool valid = validate();
    Q_EMIT changed();
    if (!valid)
        return;
    if (!m_package)
        return Q_EMIT message(QStringLiteral("Please select a desktop application file to upload."), MessageKind::warning);

    m_isUploading = true;
    Q_EMIT changed();
    const UpdatesClient::Publication publication{m_version.trimmed(), m_buildCode.trimmed(), m_notes.trimmed(),
                                                 m_package->path, m_package->name};
    m_requests.latest(QStringLiteral("publish"), m_client.publishWindowsBuild(publication), [this](const ApiResult<Done>& result) {
        m_isUploading = false;
        if (result.ok()) {
            m_package.reset();
            m_version.clear();
            m_notes.clear();
            Q_EMIT changed();
            Q_EMIT message(QStringLiteral("Desktop update published successfully!"), MessageKind::success);
            return fetchCurrentVersion();
        }
        const ApiError& error = result.error();
        Q_EMIT changed();
        Q_EMIT message(error.isRefused() ? QStringLiteral("Upload failed (Status: %1)").arg(error.status)
                                         : QStringLiteral("Error uploading update: ") + error.detail,
                       MessageKind::failure);
    });
}
