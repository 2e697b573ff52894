/*
 * Builds the requests of the worksheets resource and hands each one to a reader that turns the
 * reply into a result: a list, a done marker or an optional submission. Every per-worksheet path
 * is built from worksheetPath, and submission paths extend it with the submission id. Create and
 * update share the same form-to-multipart mapping but differ in method, in whether batchId is
 * sent, in how a missing session date is handled and in the expected status. Nothing is kept
 * between calls, and each method returns a task for a single request.
 */
#include "services/worksheets_client.h"

#include <cmath>

namespace {

// Every per-worksheet path below starts here, so the worksheet id always passes through
// ApiService::segment before it joins the path.
QString worksheetPath(const QString& id) { return QStringLiteral("/Worksheets/") + ApiService::segment(id); }

QString submissionPath(const QString& worksheetId, const QString& submissionId)
{
    return worksheetPath(worksheetId) + QStringLiteral("/submissions/") + ApiService::segment(submissionId);
}

} // namespace

Task<ApiResult<QList<Worksheet>>> WorksheetsClient::batchWorksheets(const QString& batchId)
{
    return readList<Worksheet>(ApiService::get(QStringLiteral("/Worksheets/batch/") + ApiService::segment(batchId)),
                               ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> WorksheetsClient::create(const QString& batchId, const WorksheetForm& form)
{
    // On create the session date is always sent, and an absent one goes as an empty string; update
    // instead leaves the field out.
    const FormFields fields{{QStringLiteral("title"), form.title},
                            {QStringLiteral("description"), form.description},
                            {QStringLiteral("batchId"), batchId},
                            {QStringLiteral("maxScore"), form.maxScore},
                            {QStringLiteral("dueDate"), form.dueDate},
                            {QStringLiteral("sessionDate"), form.sessionDate.value_or(QString())},
                            {QStringLiteral("isDownloadable"), formFlag(form.isDownloadable)}};
    // The file part is optional: with no file in the form, both stay empty and sendMultipartForm
    // gets no bytes and no name.
    std::optional<QByteArray> bytes;
    std::optional<QString> name;
    if (form.file) {
        bytes = form.file->bytes;
        name = form.file->name;
    }
    // Creation expects status 201, unlike the other calls here, which expect 200.
    return readDone(ApiService::sendMultipartForm(QStringLiteral("/Worksheets"), fields, bytes, name),
                    ReplyRules::expecting({201}));
}

Task<ApiResult<Done>> WorksheetsClient::update(const QString& worksheetId, const WorksheetForm& form)
{
    FormFields fields{{QStringLiteral("title"), form.title},
                      {QStringLiteral("description"), form.description},
                      {QStringLiteral("maxScore"), form.maxScore},
                      {QStringLiteral("dueDate"), form.dueDate},
                      {QStringLiteral("isDownloadable"), formFlag(form.isDownloadable)}};
    // Only here is sessionDate conditional: an edit without one omits the field rather than
    // sending an empty value.
    if (form.sessionDate)
        fields.append({QStringLiteral("sessionDate"), *form.sessionDate});
    std::optional<QByteArray> bytes;
    std::optional<QString> name;
    if (form.file) {
        bytes = form.file->bytes;
        name = form.file->name;
    }
    // Sends the same multipart body as create, but with PUT to the worksheet's own path; batchId
    // is not part of an edit.
    return readDone(ApiService::sendMultipartForm(worksheetPath(worksheetId), fields, bytes, name, QStringLiteral("PUT")),
                    ReplyRules::expecting({200}));
}

Task<ApiResult<std::optional<WorksheetSubmission>>> WorksheetsClient::mySubmission(const QString& worksheetId)
{
    using Result = ApiResult<std::optional<WorksheetSubmission>>;
    return readReply(ApiService::get(worksheetPath(worksheetId) + QStringLiteral("/my-submission")),
                     [](const ApiResponse& response) {
            // Trimming lets a body of only whitespace, or "null" followed by a newline, count as
            // no submission.
            const QByteArray body = response.body.trimmed();
            // Only a successful 200 with no record counts as none; any other reply falls through
            // to the normal record reading, which reports its failure.
            if (!response.failed() && response.statusCode == 200 && (body.isEmpty() || body == "null"))
                return Result::success(std::nullopt);
            // A 200 body that is neither empty nor null must parse as a submission; otherwise its
            // error becomes the result.
            const ApiResult<WorksheetSubmission> read = ApiReply::record<WorksheetSubmission>(response, ReplyRules::expecting({200}));
            if (!read.ok())
                return Result::failure(read.error());
            return Result::success(read.value());
        });
}

Task<ApiResult<Done>> WorksheetsClient::submit(const QString& worksheetId, const WorksheetFile& pdf)
{
    // The student's file goes as the multipart part named "pdf".
    return readDone(ApiService::uploadFile(worksheetPath(worksheetId) + QStringLiteral("/submit"), pdf.bytes, pdf.name,
                                           QStringLiteral("pdf")),
                    ReplyRules::expecting({200}));
}

Task<ApiResult<QList<WorksheetSubmission>>> WorksheetsClient::submissions(const QString& worksheetId)
{
    return readList<WorksheetSubmission>(ApiService::get(worksheetPath(worksheetId) + QStringLiteral("/submissions")),
                                         ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> WorksheetsClient::grade(const QString& worksheetId, const QString& submissionId, double totalScore,
                                              const QString& remark)
{
    // Worked example: 15.0 passes the trunc test and is inserted as qint64 15, while 15.5 stays a
    // double. The 1e15 bound keeps the cast within qint64 range, and NaN or infinity fail one of
    // the two tests and stay doubles.
    JsonObject body;
    // A whole score goes as a whole number ("15", not "15.0").
    if (std::trunc(totalScore) == totalScore && std::abs(totalScore) < 1e15)
        body.insert(QStringLiteral("totalScore"), qint64(totalScore));
    else
        body.insert(QStringLiteral("totalScore"), totalScore);
    body.insert(QStringLiteral("remark"), remark);
    // A JSON body sent with PUT to the grade path under the submission.
    return readDone(ApiService::put(submissionPath(worksheetId, submissionId) + QStringLiteral("/grade"), body),
                    ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> WorksheetsClient::uploadAnnotated(const QString& worksheetId, const QString& submissionId,
                                                        const WorksheetFile& pdf)
{
    // Uses the same "pdf" part name as submit, at the submission's annotate path.
    return readDone(ApiService::uploadFile(submissionPath(worksheetId, submissionId) + QStringLiteral("/annotate"),
                                           pdf.bytes, pdf.name, QStringLiteral("pdf")),
                    ReplyRules::expecting({200}));
}
