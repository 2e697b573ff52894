/*
 * Keeps one worksheet's submissions and sends grades for it. load marks the model as loading,
 * emits changed and registers the fetch with m_requests under the key "submissions". When the
 * reply comes, a success replaces the list and a failure keeps the previous one, and changed is
 * emitted again in either case. grade forwards to the client without touching the list or emitting
 * changed, so callers reload after a save.
 */
#include "presentation/features/academic/worksheets/worksheet_submissions_model.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(submissionsLog, "korvani.worksheets")

} // namespace

WorksheetSubmissionsModel::WorksheetSubmissionsModel(Worksheet worksheet, QObject* parent)
    : QObject(parent), m_worksheet(std::move(worksheet))
{
}

void WorksheetSubmissionsModel::load()
{
    m_isLoading = true;
    Q_EMIT changed();
    m_requests.latest(QStringLiteral("submissions"), m_client.submissions(m_worksheet.id()),
                      [this](const ApiResult<QList<WorksheetSubmission>>& result) {
                          if (result.ok())
                              m_submissions = result.value();
                          else if (!result.error().isRefused())
                              qCDebug(submissionsLog).noquote() << "Error:" << result.error().debugText();
                          m_isLoading = false;
                          Q_EMIT changed();
                      });
}

Task<ApiResult<Done>> WorksheetSubmissionsModel::grade(const QString& submissionId, double totalScore, const QString& remark)
{
    return m_client.grade(m_worksheet.id(), submissionId, totalScore, remark);
}
