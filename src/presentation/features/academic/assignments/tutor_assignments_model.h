#pragma once

#include "core/state/latest_requests.h"
#include "presentation/features/academic/coursework/feedback_tone.h"
#include "services/assignments_client.h"

#include <QObject>

// The assignments the signed-in tutor created, without widgets: the list in
// the server's order, moving a due date and deleting one, each followed by a
// fresh load once the server agrees.
class TutorAssignmentsModel : public QObject {
    Q_OBJECT

public:
    explicit TutorAssignmentsModel(QObject* parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    const QList<Assignment>& assignments() const { return m_assignments; }

    void load();
    // Moves the due date of `assignment` to midnight of `day`; sends nothing
    // (and returns false) when that is the instant it is due already.
    bool changeDueDate(const Assignment& assignment, const QDate& day);
    // Deletes the assignment (after the screen's confirmation).
    void remove(const QString& assignmentId);

Q_SIGNALS:
    void changed();
    void message(const QString& text, FeedbackTone tone);

private:
    AssignmentsClient m_client;
    LatestRequests m_requests;
    bool m_isLoading = false;
    QList<Assignment> m_assignments;
};
