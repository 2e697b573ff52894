#pragma once

#include "domain/records/batch_notes.h"
#include "services/api_client.h"

#include <QByteArray>

#include <optional>

// A file sent with a note: its name and bytes.
struct NoteFile {
    QString name;
    QByteArray bytes;
};

// The "/notes" resource: a batch's notes, the uploads and edits of teacher
// notes and of students' notes (multipart forms with the file part "file"),
// and the review of a student's note.
class NotesClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    // Multipart POST "/notes/student-upload": the text fields `batchId`,
    // `sessionDate`, `title` and `description`, and the file part "file".
    // Accepted with 201; the refusal's body is not read.
    Task<ApiResult<Done>> uploadStudentNote(const QString& batchId, const QString& sessionDate, const QString& title,
                                            const QString& description, const QByteArray& fileBytes,
                                            const QString& fileName);

    // GET "/notes/batch/{id}/all": the batch's teacher notes and students' notes.
    Task<ApiResult<BatchNotes>> batchNotes(const QString& batchId);
    // A student's note of a session, as the session's notes page sends it:
    // the fields `title`, `description`, `batchId` and `sessionDate`, then
    // the file. Accepted with 201 or 200.
    Task<ApiResult<Done>> uploadSessionNote(const QString& title, const QString& description, const QString& batchId,
                                            const QString& sessionDate, const NoteFile& file);
    // Multipart POST "/notes": `title`, `description`, `batchId`,
    // `sessionDate`, `isDownloadable` ("true" or "false"), then the file.
    // Accepted with 201 or 200.
    Task<ApiResult<Done>> uploadTeacherNote(const QString& title, const QString& description, const QString& batchId,
                                            const QString& sessionDate, bool isDownloadable, const NoteFile& file);
    // Multipart PUT "/notes/submissions/{id}": `title` and `description`,
    // and the file part only when a new file is given. Accepted with 200.
    Task<ApiResult<Done>> updateSubmission(const QString& id, const QString& title, const QString& description,
                                           const std::optional<NoteFile>& newFile);
    // Multipart PUT "/notes/{id}": `title`, `description` and
    // `isDownloadable`, and the file part only when a new file is given.
    // Accepted with 200.
    Task<ApiResult<Done>> updateTeacherNote(const QString& id, const QString& title, const QString& description,
                                            bool isDownloadable, const std::optional<NoteFile>& newFile);
    // JSON PUT "/notes/submissions/{id}/review" with `criteriaValues`: each
    // criterion and its value ("Y" or "N"), in the order given. Accepted with 200.
    Task<ApiResult<Done>> saveReview(const QString& id, const QList<std::pair<QString, QString>>& criteriaValues);
};
