/*
 * Holds the student's list and its loading flags, and runs each request through m_requests under a
 * key per kind of request. Each answer updates the state and emits changed, the one signal a view
 * listens to.
 */
#include "presentation/features/academic/assignments/student_assignments_model.h"

#include <QDebug>

StudentAssignmentsModel::StudentAssignmentsModel(QString studentId, bool practiceStaff, QObject* parent)
    : QObject(parent), m_studentId(std::move(studentId)), m_practiceStaff(practiceStaff)
{
}

void StudentAssignmentsModel::load()
{
    m_isLoading = true;
    Q_EMIT changed();
    m_requests.latest(QStringLiteral("assignments"), m_client.studentAssignments(m_studentId),
                      [this](const ApiResult<QList<Assignment>>& result) {
        m_isLoading = false;
        // Set even on failure, so a failed first load ends the spinner and lets the empty list
        // show as "No assignments yet!".
        m_hasLoaded = true;
        if (result.ok())
            m_assignments = result.value();
        else if (!result.error().isRefused())
            qDebug().noquote() << QStringLiteral("Error fetching assignments: ") + result.error().debugText();
        Q_EMIT changed();
    });
}

AssignmentStart StudentAssignmentsModel::start(const Assignment& assignment) const
{
    // The record holds the node's questions and answers: log which one it is, not what it holds.
    qDebug().noquote() << QStringLiteral("=== START TAPPED ===") << assignment.id() << assignment.itemTypeText();
    return AssignmentStart::of(assignment, m_practiceStaff);
}

void StudentAssignmentsModel::completeSlides(const QString& assignmentId)
{
    // The key includes the id, so completing one assignment is tracked apart from completing
    // another. Success reloads the list so the chip appears.
    m_requests.latest(QStringLiteral("complete ") + assignmentId, m_client.complete(assignmentId),
                      [this](const ApiResult<Done>& result) {
        if (result.ok())
            load();
        else if (!result.error().isRefused())
            qDebug().noquote() << QStringLiteral("Error completing slides assignment: ") + result.error().debugText();
    });
}
