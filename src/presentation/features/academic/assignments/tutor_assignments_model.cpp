#include "presentation/features/academic/assignments/tutor_assignments_model.h"

namespace {

const FailureWording loading{.refusal = QStringLiteral("Failed to load assignments"), .readsMessage = false};
const FailureWording updating{.refusal = QStringLiteral("Failed to update due date"), .readsMessage = false};
const FailureWording deleting{.refusal = QStringLiteral("Failed to delete assignment"), .readsMessage = false};

} // namespace

TutorAssignmentsModel::TutorAssignmentsModel(QObject* parent) : QObject(parent) {}

void TutorAssignmentsModel::load()
{
    m_isLoading = true;
    Q_EMIT changed();
    const quint64 generation = ++m_loadGeneration;
    m_client.tutorAssignments().then(this, [this, generation](const ApiResult<QList<Assignment>>& result) {
        if (generation != m_loadGeneration)
            return;   // a later load is on its way
        m_isLoading = false;
        if (result.ok())
            m_assignments = result.value();
        Q_EMIT changed();
        if (!result.ok())
            Q_EMIT message(loading.of(result.error()), FeedbackTone::neutral);
    });
}

bool TutorAssignmentsModel::changeDueDate(const Assignment& assignment, const QDate& day)
{
    const QDateTime picked = day.startOfDay();
    if (!day.isValid() || picked == assignment.dueDate())
        return false;
    m_client.updateDueDate(assignment.id(), Assignment::dueDateText(picked))
        .then(this, [this](const ApiResult<Done>& result) {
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
    m_client.remove(assignmentId).then(this, [this](const ApiResult<Done>& result) {
        if (!result.ok()) {
            Q_EMIT message(deleting.of(result.error()), FeedbackTone::failure);
            return;
        }
        load();
        Q_EMIT message(QStringLiteral("Assignment deleted successfully"), FeedbackTone::success);
    });
}
