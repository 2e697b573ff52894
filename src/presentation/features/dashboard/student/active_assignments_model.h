#pragma once

#include "core/state/latest_requests.h"
#include "domain/records/assignment.h"
#include "services/assignments_client.h"

#include <QList>
#include <QObject>

// The overview's active assignments without widgets: the first two of the
// student's assignments that are not completed, in the server's order, and
// whether they are still loading. A failed load shows nothing at all.
class ActiveAssignmentsModel : public QObject {
    Q_OBJECT

public:
    static constexpr int shownCount = 2;

    explicit ActiveAssignmentsModel(QObject* parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    const QList<Assignment>& assignments() const { return m_assignments; }

    // Loads the assignments of `studentId`.
    void load(const QString& studentId);

    // The first two entries not marked "completed" (one without a status is kept).
    static QList<Assignment> activeOf(const QList<Assignment>& all);

Q_SIGNALS:
    void changed();

private:
    AssignmentsClient m_client;
    LatestRequests m_requests;
    bool m_isLoading = true;
    QList<Assignment> m_assignments;
};
