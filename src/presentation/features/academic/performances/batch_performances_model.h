#pragma once

#include "core/state/latest_requests.h"
#include "presentation/features/academic/performances/performance_grid.h"
#include "services/assignments_client.h"

#include <QObject>

// A batch's performance grid without widgets: loading it (when the screen
// opens and on refresh), the search text and the content filter, and the
// students and tasks they let through. A failed load keeps the grid it had;
// a load that could not be read or reach the server goes to the debug log.
class BatchPerformancesModel : public QObject {
    Q_OBJECT

public:
    // `batchId`: the batch's `_id`, else `id`, else empty.
    explicit BatchPerformancesModel(QString batchId, QObject* parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    const PerformanceGrid& grid() const { return m_grid; }
    const QString& searchQuery() const { return m_searchQuery; }
    const QString& contentFilter() const { return m_contentFilter; }
    // Indexes into the grid's tasks and students.
    const QList<int>& filteredTasks() const { return m_tasks; }
    const QList<int>& filteredStudents() const { return m_students; }

    void load();
    void setSearchQuery(const QString& query);
    // "All", "video", "slide" or "practice_question".
    void setContentFilter(const QString& filter);

    static inline const QString csvText = QStringLiteral("📊 Exporting CSV format... (Feature mock)");

Q_SIGNALS:
    void changed();
    // Only the students shown changed (a search keystroke).
    void studentsChanged();

private:
    QString m_batchId;
    AssignmentsClient m_client;
    LatestRequests m_requests;
    bool m_isLoading = true;
    PerformanceGrid m_grid;
    QString m_searchQuery;
    QString m_contentFilter = QStringLiteral("All");
    QList<int> m_tasks;
    QList<int> m_students;
};
