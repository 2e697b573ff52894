/*
 * Loads a student's assignments and keeps the first active ones. `load` sets the loading flag and
 * signals; the reply clears the flag, stores the filtered list on success, and signals again.
 */
#include "presentation/features/dashboard/student/active_assignments_model.h"

ActiveAssignmentsModel::ActiveAssignmentsModel(QObject* parent) : QObject(parent) {}

void ActiveAssignmentsModel::load(const QString& studentId)
{
    m_isLoading = true;
    Q_EMIT changed();
    // The reply goes through `m_requests` under the "assignments" key. On failure `m_assignments`
    // is left as it was.
    m_requests.latest(QStringLiteral("assignments"), m_client.studentAssignments(studentId),
                      [this](const ApiResult<QList<Assignment>>& result) {
                          m_isLoading = false;
                          if (result.ok())
                              m_assignments = activeOf(result.value());
                          Q_EMIT changed();
                      });
}

QList<Assignment> ActiveAssignmentsModel::activeOf(const QList<Assignment>& all)
{
    QList<Assignment> active;
    for (const Assignment& assignment : all) {
        if (assignment.isCompleted())
            continue;
        active.append(assignment);
        // Stops at `shownCount`, so five open assignments give only the first two in list order.
        if (active.size() == shownCount)
            break;
    }
    return active;
}
