#pragma once

#include "core/state/latest_requests.h"
#include "presentation/features/academic/assignments/assignment_start.h"
#include "services/assignments_client.h"

#include <QObject>

// The signed-in student's assignments without widgets: the list in the
// server's order, loading it (at the start, on refresh and after a
// completion), what "Start" opens, and completing a slide assignment. A
// failed load keeps the list it had and goes to the debug log only.
class StudentAssignmentsModel : public QObject {
    Q_OBJECT

public:
    // `studentId`: the signed-in user's identifier (empty when there is none).
    explicit StudentAssignmentsModel(QString studentId, bool practiceStaff, QObject* parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    // Whether a load has ended, so an empty list means "No assignments yet!".
    bool hasLoaded() const { return m_hasLoaded; }
    const QList<Assignment>& assignments() const { return m_assignments; }

    void load();
    // What "Start" on `assignment` opens (the debug log names the assignment).
    AssignmentStart start(const Assignment& assignment) const;
    // "Complete" on the last slide: completes the assignment with an empty
    // body and loads the list again once the server accepts.
    void completeSlides(const QString& assignmentId);

Q_SIGNALS:
    void changed();

private:
    QString m_studentId;
    bool m_practiceStaff;
    AssignmentsClient m_client;
    LatestRequests m_requests;
    bool m_isLoading = false;
    bool m_hasLoaded = false;
    QList<Assignment> m_assignments;
};
