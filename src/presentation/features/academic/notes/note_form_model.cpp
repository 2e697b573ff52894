/*
 * Holds the form's setup and its newly chosen file. It turns submit into a single NotesClient
 * request chosen by the form's kind and role, logs that request's failures, and passes the result
 * on unchanged.
 */
#include "presentation/features/academic/notes/note_form_model.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(notesFormLog, "korvani.notes")

} // namespace

NoteFormModel::NoteFormModel(Setup setup, QObject* parent) : QObject(parent), m_setup(std::move(setup)) {}

// A new file's name takes precedence over the stored one, so an upload with no file gives an empty
// name.
QString NoteFormModel::attachmentName() const { return m_newFile ? m_newFile->name : m_setup.currentFileName; }

void NoteFormModel::setNewFile(NoteFile file)
{
    // Replaces any earlier file; `changed` lets the form refresh its attachment row.
    m_newFile = std::move(file);
    Q_EMIT changed();
}

QString NoteFormModel::failureText() const
{
    return isUpload() ? QStringLiteral("Failed to upload") : QStringLiteral("Failed to update note");
}

Task<ApiResult<Done>> NoteFormModel::submit(const QString& title, const QString& description, bool isDownloadable)
{
    // An upload with no file fails at once as not sent, and no request is made.
    if (isUpload() && !m_newFile)
        return Task<ApiResult<Done>>::ready(ApiResult<Done>::failure(ApiError::notSent(QStringLiteral("no file was chosen"))));
    // The lambda runs at once. A student's upload carries no downloadable flag. A student editing
    // a teacher note sends the setup's flag, not the form's. Edits pass the optional new file, so
    // a file part is sent only when a new file was chosen.
    Task<ApiResult<Done>> request = [&] {
        switch (m_setup.kind) {
        case Kind::upload:
            return m_setup.isStudent
                       ? m_client.uploadSessionNote(title, description, m_setup.batchId, m_setup.sessionDate, *m_newFile)
                       : m_client.uploadTeacherNote(title, description, m_setup.batchId, m_setup.sessionDate,
                                                    isDownloadable, *m_newFile);
        case Kind::editSubmission:
            return m_client.updateSubmission(m_setup.noteId, title, description, m_newFile);
        case Kind::editTeacherNote:
            return m_client.updateTeacherNote(m_setup.noteId, title, description,
                                              m_setup.isStudent ? m_setup.isDownloadable : isDownloadable, m_newFile);
        }
        // Every Kind is handled above.
        Q_UNREACHABLE();
    }();
    return request.then(this, [](const ApiResult<Done>& result) {
        // Failures are only logged at debug level; the result goes to the caller as it came.
        if (!result.ok())
            qCDebug(notesFormLog).noquote() << "Note not saved:" << result.error().debugText();
        return result;
    });
}
