#pragma once

#include "services/api_client.h"

#include <QByteArray>

// The "/notes" resource: a student's note of a session, uploaded as a
// multipart form with its file.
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
};
