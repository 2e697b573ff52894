#pragma once

#include "core/state/latest_requests.h"
#include "domain/records/exam.h"
#include "domain/records/exam_submission.h"
#include "services/exams_client.h"

#include <QObject>

// The submissions of one exam and the saving of their grades, without
// widgets. The first fetch is the only one that loads: a refetch keeps the
// list until its reply comes, and a failure keeps it as it was.
class ExamResultsModel : public QObject {
    Q_OBJECT

public:
    explicit ExamResultsModel(const Exam& exam, QObject* parent = nullptr);

    const Exam& exam() const { return m_exam; }
    bool isLoading() const { return m_isLoading; }
    const QList<ExamSubmission>& submissions() const { return m_submissions; }

    void fetchSubmissions();
    // Saves the marks of one submission; on success the list is fetched again.
    void saveGrades(const QString& submissionId, const QList<std::pair<QString, JsonValue>>& grades);

Q_SIGNALS:
    void changed();
    void gradesSaved();
    // The text to show when the marks were not saved.
    void gradesFailed(const QString& message);

private:
    Exam m_exam;
    bool m_isLoading = true;
    QList<ExamSubmission> m_submissions;
    ExamsClient m_client;
    LatestRequests m_requests;
};
