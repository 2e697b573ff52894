/*
 * Keeps the tutor's assignment list and runs its load, due-date change and delete through
 * m_requests, each under its own key. Results come back as changed for the list and as message,
 * with a tone, for the user's feedback. A successful change or delete loads the list again and
 * then reports success.
 */
#include "presentation/features/academic/assignments/tutor_assignments_model.h"

namespace {

const FailureWording assignmentsLoading{.refusal = QStringLiteral("Failed to load assignments"), .readsMessage = false};
const FailureWording updating{.refusal = QStringLiteral("Failed to update due date"), .readsMessage = false};
const FailureWording deleting{.refusal = QStringLiteral("Failed to delete assignment"), .readsMessage = false};

} // namespace

TutorAssignmentsModel::TutorAssignmentsModel(QObject* parent) : QObject(parent) {}

void TutorAssignmentsModel::load()
{
    m_isLoading = true;
    Q_EMIT changed();
    m_requests.latest(QStringLiteral("assignments"), m_client.tutorAssignments(),
                      [this](const ApiResult<QList<Assignment>>& result) {
        m_isLoading = false;
        if (result.ok())
            m_assignments = result.value();
        // changed is emitted first, so listeners see the finished load before the failure message.
        Q_EMIT changed();
        if (!result.ok())
            Q_EMIT message(assignmentsLoading.of(result.error()), FeedbackTone::neutral);
    });
}

// A day still ahead is due at its first moment; today or a past day is due at its last. At 10:00
// on the 5th, picking the 6th gives the 6th at 00:00, and picking the 5th gives the end of the
// 5th.
QDateTime TutorAssignmentsModel::dueOn(const QDate& day, const QDateTime& now)
{
    const QDateTime midnight = day.startOfDay();
    return midnight > now ? midnight : day.endOfDay();
}

bool TutorAssignmentsModel::changeDueDate(const Assignment& assignment, const QDate& day, const QDateTime& now)
{
    const QDateTime picked = dueOn(day, now);
    // Returns false and sends nothing for an invalid day, or for a pick equal to the current due
    // moment.
    if (!day.isValid() || picked == assignment.dueDate())
        return false;
    m_requests.latest(QStringLiteral("due date ") + assignment.id(),
                      m_client.updateDueDate(assignment.id(), Assignment::dueDateText(picked)),
                      [this](const ApiResult<Done>& result) {
        if (!result.ok()) {
            Q_EMIT message(updating.of(result.error()), FeedbackTone::failure);
            return;
        }
        load();
        Q_EMIT message(QStringLiteral("Due date updated successfully"), FeedbackTone::success);
    });
    return true;
}

void TutorAssignmentsModel::remove(const QString& assignmentId)
{
    m_requests.latest(QStringLiteral("delete ") + assignmentId, m_client.remove(assignmentId),
                      [this](const ApiResult<Done>& result) {
        if (!result.ok()) {
            Q_EMIT message(deleting.of(result.error()), FeedbackTone::failure);
            return;
        }
        load();
        Q_EMIT message(QStringLiteral("Assignment deleted successfully"), FeedbackTone::success);
    });
}
