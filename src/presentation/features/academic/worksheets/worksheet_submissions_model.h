#pragma once

#include "core/async/task.h"
#include "core/state/latest_requests.h"
#include "services/worksheets_client.h"

#include <QObject>

// The submissions of one worksheet without widgets: the list, whether it is
// loading, and grading one. Requests still on their way when the model goes
// are abandoned.
class WorksheetSubmissionsModel : public QObject {
    Q_OBJECT

public:
    explicit WorksheetSubmissionsModel(Worksheet worksheet, QObject* parent = nullptr);

    const Worksheet& worksheet() const { return m_worksheet; }
    bool isLoading() const { return m_isLoading; }
    const QList<WorksheetSubmission>& submissions() const { return m_submissions; }

    // Fetches the list; only a 200 reply replaces it.
    void load();
    // Sends the grade of `submissionId` (accepted with 200 only).
    Task<ApiResult<Done>> grade(const QString& submissionId, double totalScore, const QString& remark);

Q_SIGNALS:
    void changed();

private:
    Worksheet m_worksheet;
    WorksheetsClient m_client;
    LatestRequests m_requests;
    bool m_isLoading = false;
    QList<WorksheetSubmission> m_submissions;
};
