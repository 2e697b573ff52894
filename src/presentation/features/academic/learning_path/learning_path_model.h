#pragma once

#include "core/state/latest_requests.h"
#include "domain/records/batch_record.h"
#include "domain/records/course_record.h"
#include "services/courses_client.h"

#include <QObject>

#include <optional>

// The learning path of a batch without widgets: the syllabus of the batch's
// course (loaded once), the display mode, and what the signed-in user may do.
class LearningPathModel : public QObject {
    Q_OBJECT

public:
    // `roleText`: the signed-in user's role as the sign-in reply gave it.
    LearningPathModel(BatchRecord batch, std::optional<QString> roleText, QObject* parent = nullptr);

    const BatchRecord& batch() const { return m_batch; }
    // "Learning Path: " and the batch's name.
    QString title() const;
    bool isLoading() const { return m_isLoading; }
    // The chapters; empty while loading and when the load failed.
    const QList<SyllabusNode>& syllabus() const { return m_syllabus; }
    // False: each row carries its node's action buttons; true: expanded
    // nodes list their resources instead.
    bool showResourceLists() const { return m_showResourceLists; }
    // Tutors and administrators, on a batch's path and on a course's own (a
    // batch without identifier), where only "Whole Batch" is offered and the
    // assignment is sent with `batch` null.
    bool isAssigningStaff() const { return m_isAssigningStaff; }
    bool isPracticeStaff() const { return m_isPracticeStaff; }

    // The course's identifier: `course` -> `id`, else `course` -> `_id`; a
    // course sent as a bare identifier is that identifier.
    static QString courseIdOf(const BatchRecord& batch);

    // GET "/courses/{id}" of the batch's course. A refusal leaves the
    // syllabus empty; a failure also writes the reason to the debug log.
    void load();
    void toggleResourceLists();

    // The practice questions of `node` this user may take.
    QList<AssessmentQuestion> practiceFor(const SyllabusNode& node) const;

Q_SIGNALS:
    void changed();

private:
    BatchRecord m_batch;
    CoursesClient m_client;
    LatestRequests m_requests;
    bool m_isAssigningStaff;
    bool m_isPracticeStaff;
    bool m_isLoading = true;
    bool m_showResourceLists = false;
    QList<SyllabusNode> m_syllabus;
};
