#pragma once

#include "core/async/task.h"
#include "core/state/latest_requests.h"
#include "domain/records/batch_record.h"
#include "services/schedules_client.h"
#include "services/worksheets_client.h"

#include <QDate>
#include <QObject>

#include <optional>

// A batch's worksheets without widgets: the list and whether it is loading,
// and the requests of the forms and of a student's submission. Requests
// still on their way when the model goes are abandoned; their answers never
// arrive.
class BatchWorksheetsModel : public QObject {
    Q_OBJECT

public:
    explicit BatchWorksheetsModel(BatchRecord batch, QObject* parent = nullptr);

    const BatchRecord& batch() const { return m_batch; }
    // The batch's identifier as the worksheet paths take it: `id`, else `_id`.
    QString batchId() const { return m_batch.idPreferringId(); }
    bool isLoading() const { return m_isLoading; }
    const QList<Worksheet>& worksheets() const { return m_worksheets; }

    // Fetches the list; only a 200 reply replaces it.
    void load();

    // The batch's past session days for a form; none on any failure.
    Task<QList<QDate>> pastSessionDays();
    // Creates a worksheet (accepted with 201 only), or edits `editing` (200).
    Task<ApiResult<Done>> save(const std::optional<Worksheet>& editing, const WorksheetForm& form);
    // How a refused save reads: "Failed to update" for an edit, "Failed to
    // create" otherwise (the form says nothing when the server was not reached).
    static QString saveRefusal(bool editing);
    // The signed-in student's submission of a worksheet: a value (holding
    // none when there is no submission) on 200, none on any failure.
    Task<std::optional<std::optional<WorksheetSubmission>>> mySubmission(const QString& worksheetId);
    // Hands in `pdf` as the student's answer (accepted with 200 only).
    Task<ApiResult<Done>> submit(const QString& worksheetId, const WorksheetFile& pdf);
    // How a failed submission reads: "Upload failed" when refused, the error otherwise.
    static QString submitFailure(const ApiError& error);

Q_SIGNALS:
    void changed();

private:
    BatchRecord m_batch;
    WorksheetsClient m_client;
    SchedulesClient m_schedules;
    LatestRequests m_requests;
    bool m_isLoading = false;
    QList<Worksheet> m_worksheets;
};
