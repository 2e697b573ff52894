/*
 * Builds the notes requests. Uploads and edits are multipart forms sent through
 * ApiService::sendMultipartForm, with the text fields listed first and then the file. A review is
 * a JSON PUT. Every reply is read as Done under the statuses each method lists. uploadStudentNote
 * and uploadSessionNote post to the same "/notes/student-upload" path. They differ in the order of
 * their fields, in how the file is passed, and in whether 200 is accepted as well as 201.
 */
#include "services/notes_client.h"

Task<ApiResult<Done>> NotesClient::uploadStudentNote(const QString& batchId, const QString& sessionDate,
                                                     const QString& title, const QString& description,
                                                     const QByteArray& fileBytes, const QString& fileName)
{
    // Listed as batchId, sessionDate, title, description; uploadSessionNote lists the same four
    // fields with title first.
    const FormFields fields{{QStringLiteral("batchId"), batchId},
                            {QStringLiteral("sessionDate"), sessionDate},
                            {QStringLiteral("title"), title},
                            {QStringLiteral("description"), description}};
    // Only 201 is accepted here, while uploadSessionNote, posting to the same path, also takes
    // 200.
    return readDone(ApiService::sendMultipartForm(QStringLiteral("/notes/student-upload"), fields, fileBytes, fileName),
                    ReplyRules::expecting({201}));
}

Task<ApiResult<BatchNotes>> NotesClient::batchNotes(const QString& batchId)
{
    return readRecord<BatchNotes>(
        ApiService::get(QStringLiteral("/notes/batch/") + ApiService::segment(batchId) + QStringLiteral("/all")),
        ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> NotesClient::uploadSessionNote(const QString& title, const QString& description,
                                                     const QString& batchId, const QString& sessionDate,
                                                     const NoteFile& file)
{
    const FormFields fields{{QStringLiteral("title"), title},
                            {QStringLiteral("description"), description},
                            {QStringLiteral("batchId"), batchId},
                            {QStringLiteral("sessionDate"), sessionDate}};
    // Same path and fields as uploadStudentNote, but the file comes as a NoteFile and a 200 reply
    // is accepted too.
    return readDone(ApiService::sendMultipartForm(QStringLiteral("/notes/student-upload"), fields, file.bytes, file.name),
                    ReplyRules::expecting({201, 200}));
}

Task<ApiResult<Done>> NotesClient::uploadTeacherNote(const QString& title, const QString& description,
                                                     const QString& batchId, const QString& sessionDate,
                                                     bool isDownloadable, const NoteFile& file)
{
    const FormFields fields{{QStringLiteral("title"), title},
                            {QStringLiteral("description"), description},
                            {QStringLiteral("batchId"), batchId},
                            {QStringLiteral("sessionDate"), sessionDate},
                            {QStringLiteral("isDownloadable"), formFlag(isDownloadable)}};
    return readDone(ApiService::sendMultipartForm(QStringLiteral("/notes"), fields, file.bytes, file.name),
                    ReplyRules::expecting({201, 200}));
}

Task<ApiResult<Done>> NotesClient::updateSubmission(const QString& id, const QString& title, const QString& description,
                                                    const std::optional<NoteFile>& newFile)
{
    const FormFields fields{{QStringLiteral("title"), title}, {QStringLiteral("description"), description}};
    // With no new file, both the bytes and the name are nullopt, so the form holds only title and
    // description. "PUT" is passed explicitly as the method.
    return readDone(ApiService::sendMultipartForm(QStringLiteral("/notes/submissions/") + ApiService::segment(id), fields,
                                                  newFile ? std::optional(newFile->bytes) : std::nullopt,
                                                  newFile ? std::optional(newFile->name) : std::nullopt,
                                                  QStringLiteral("PUT")),
                    ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> NotesClient::updateTeacherNote(const QString& id, const QString& title,
                                                     const QString& description, bool isDownloadable,
                                                     const std::optional<NoteFile>& newFile)
{
    const FormFields fields{{QStringLiteral("title"), title},
                            {QStringLiteral("description"), description},
                            {QStringLiteral("isDownloadable"), formFlag(isDownloadable)}};
    // A teacher note is edited at "/notes/{id}", while a student's note is edited at
    // "/notes/submissions/{id}"; both use a multipart PUT with an optional file.
    return readDone(ApiService::sendMultipartForm(QStringLiteral("/notes/") + ApiService::segment(id), fields,
                                                  newFile ? std::optional(newFile->bytes) : std::nullopt,
                                                  newFile ? std::optional(newFile->name) : std::nullopt,
                                                  QStringLiteral("PUT")),
                    ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> NotesClient::saveReview(const QString& id, const QList<std::pair<QString, QString>>& criteriaValues)
{
    // The criteria are gathered into one JSON object keyed by criterion name, each holding its
    // given value as text.
    JsonObject values;
    for (const auto& [criterion, value] : criteriaValues)
        values.insert(criterion, value);
    // The object is sent nested under "criteriaValues" on the submission's "/review" path, not as
    // the top-level body.
    return readDone(ApiService::put(QStringLiteral("/notes/submissions/") + ApiService::segment(id) + QStringLiteral("/review"),
                                    {{QStringLiteral("criteriaValues"), values}}),
                    ReplyRules::expecting({200}));
}
