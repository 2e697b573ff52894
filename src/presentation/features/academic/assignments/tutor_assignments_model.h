#pragma once

#include "core/state/latest_requests.h"
#include "presentation/features/academic/coursework/feedback_tone.h"
#include "services/assignments_client.h"

#include <QDateTime>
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
    // Moves the due date of `assignment` to `day` (`dueOn`, at `now`); sends
    // nothing (and returns false) when that is the instant it is due already.
    bool changeDueDate(const Assignment& assignment, const QDate& day,
                       const QDateTime& now = QDateTime::currentDateTime());
    // The instant a due date moved to `day` at `now` is: the day's midnight,
    // or the day's end when its midnight has passed already (today), so a
    // late assignment moved to today is not overdue the moment it is moved.
    static QDateTime dueOn(const QDate& day, const QDateTime& now);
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
