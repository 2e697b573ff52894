/*
 * Loads and holds a batch's worksheet list and passes the form and submission requests on to the
 * worksheets and schedules clients. load() sets the loading flag, emits changed and sends the list
 * request through m_requests. Its callback stores the list only on success, logs failures other
 * than refusals, clears the flag and emits changed again. The other requests return tasks, and
 * pastSessionDays and mySubmission map each outcome to a plain value.
 */
#include "presentation/features/academic/worksheets/batch_worksheets_model.h"

#include "presentation/features/academic/worksheets/worksheet_rules.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(worksheetsLog, "korvani.worksheets")

const FailureWording submitting{.refusal = QStringLiteral("Upload failed"), .readsMessage = false};

} // namespace

BatchWorksheetsModel::BatchWorksheetsModel(BatchRecord batch, QObject* parent)
    : QObject(parent), m_batch(std::move(batch))
{
}

void BatchWorksheetsModel::load()
{
    m_isLoading = true;
    Q_EMIT changed();
    m_requests.latest(QStringLiteral("worksheets"), m_client.batchWorksheets(batchId()),
                      [this](const ApiResult<QList<Worksheet>>& result) {
                          // On failure the previous list is kept, and refusals are not logged.
                          if (result.ok())
                              m_worksheets = result.value();
                          else if (!result.error().isRefused())
                              qCDebug(worksheetsLog).noquote() << "Error:" << result.error().debugText();
                          m_isLoading = false;
                          Q_EMIT changed();
                      });
}

Task<QList<QDate>> BatchWorksheetsModel::pastSessionDays()
{
    // Any failure yields an empty list, so the form shows no past days.
    return m_schedules.pastSessions(batchId()).then(this, [](const ApiResult<QList<ScheduleRecord>>& result) {
        if (result.ok())
            return WorksheetRules::pastSessionDays(result.value());
        if (!result.error().isRefused())
            qCDebug(worksheetsLog).noquote() << "Error fetching past schedules:" << result.error().debugText();
        return QList<QDate>();
    });
}

Task<ApiResult<Done>> BatchWorksheetsModel::save(const std::optional<Worksheet>& editing, const WorksheetForm& form)
{
    // `editing` decides the request: an update by the worksheet's id, or a create in this batch.
    return editing ? m_client.update(editing->id(), form) : m_client.create(batchId(), form);
}

QString BatchWorksheetsModel::saveRefusal(bool editing)
{
    return editing ? QStringLiteral("Failed to update") : QStringLiteral("Failed to create");
}

Task<std::optional<std::optional<WorksheetSubmission>>> BatchWorksheetsModel::mySubmission(const QString& worksheetId)
{
    using Answer = std::optional<std::optional<WorksheetSubmission>>;
    // Three outcomes: no outer value on failure, an outer value holding none when the student has
    // not submitted, and the submission itself.
    return m_client.mySubmission(worksheetId).then(this, [](const ApiResult<std::optional<WorksheetSubmission>>& result) {
        if (!result.ok()) {
            if (!result.error().isRefused())
                qCDebug(worksheetsLog).noquote() << "Error:" << result.error().debugText();
            return Answer();
        }
        return Answer(result.value());
    });
}

Task<ApiResult<Done>> BatchWorksheetsModel::submit(const QString& worksheetId, const WorksheetFile& pdf)
{
    return m_client.submit(worksheetId, pdf);
}

QString BatchWorksheetsModel::submitFailure(const ApiError& error)
{
    return submitting.of(error);
}
