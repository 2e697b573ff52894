#pragma once

#include "domain/records/worksheet.h"
#include "services/api_client.h"

#include <QByteArray>

#include <optional>

// A file sent with a worksheet or a submission: its name and bytes.
struct WorksheetFile {
    QString name;
    QByteArray bytes;
};

// What the worksheet forms send: the texts as typed, the days as the form
// writes them (see WorksheetRules::formDate), the flag, and the file.
struct WorksheetForm {
    QString title;
    QString description;
    QString maxScore;
    QString dueDate;
    std::optional<QString> sessionDate;   // none: not sent (an edit without one)
    bool isDownloadable = false;
    std::optional<WorksheetFile> file;    // none: not sent (an edit keeping its file)
};

// The "/Worksheets" resource: a batch's worksheets, setting and editing one
// (multipart, the file part "file"), a student's submission of a PDF (the
// part "pdf"), the submissions of a worksheet, grading one and uploading the
// marked copy.
class WorksheetsClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    // GET "/Worksheets/batch/{id}".
    Task<ApiResult<QList<Worksheet>>> batchWorksheets(const QString& batchId);
    // Multipart POST "/Worksheets": `title`, `description`, `batchId`,
    // `maxScore`, `dueDate`, `sessionDate`, `isDownloadable`, the file.
    // Accepted with 201 only.
    Task<ApiResult<Done>> create(const QString& batchId, const WorksheetForm& form);
    // Multipart PUT "/Worksheets/{id}": `title`, `description`, `maxScore`,
    // `dueDate`, `isDownloadable`, `sessionDate` when the form holds one, the
    // file when a new one was picked. Accepted with 200.
    Task<ApiResult<Done>> update(const QString& worksheetId, const WorksheetForm& form);
    // GET "/Worksheets/{id}/my-submission": the signed-in student's
    // submission, or none when the body is empty or "null".
    Task<ApiResult<std::optional<WorksheetSubmission>>> mySubmission(const QString& worksheetId);
    // Multipart POST "/Worksheets/{id}/submit" with the part "pdf". Accepted with 200 only.
    Task<ApiResult<Done>> submit(const QString& worksheetId, const WorksheetFile& pdf);

    // GET "/Worksheets/{id}/submissions".
    Task<ApiResult<QList<WorksheetSubmission>>> submissions(const QString& worksheetId);
    // PUT "/Worksheets/{id}/submissions/{sid}/grade" with {totalScore, remark}. Accepted with 200.
    Task<ApiResult<Done>> grade(const QString& worksheetId, const QString& submissionId, double totalScore,
                                const QString& remark);
    // Multipart POST "/Worksheets/{id}/submissions/{sid}/annotate" with the
    // part "pdf". Accepted with 200.
    Task<ApiResult<Done>> uploadAnnotated(const QString& worksheetId, const QString& submissionId,
                                          const WorksheetFile& pdf);
};
