#include "services/notes_client.h"

Task<ApiResult<Done>> NotesClient::uploadStudentNote(const QString& batchId, const QString& sessionDate,
                                                     const QString& title, const QString& description,
                                                     const QByteArray& fileBytes, const QString& fileName)
{
    const FormFields fields{{QStringLiteral("batchId"), batchId},
                            {QStringLiteral("sessionDate"), sessionDate},
                            {QStringLiteral("title"), title},
                            {QStringLiteral("description"), description}};
    return readDone(ApiService::uploadWorksheet(QStringLiteral("/notes/student-upload"), fields, fileBytes, fileName),
                    ReplyRules::expecting({201}));
}
