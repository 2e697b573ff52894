/*
 * Fetches one exam's submissions through LatestRequests under the key "submissions" and announces
 * each reply with changed. saveGrades sends one submission's marks. A failure emits gradesFailed
 * with a worded message; a success emits gradesSaved and then refetches. m_isLoading starts true
 * and is only ever cleared, so only the first fetch shows as loading.
 */
#include "presentation/features/exams/exam_results/exam_results_model.h"

ExamResultsModel::ExamResultsModel(const Exam& exam, QObject* parent) : QObject(parent), m_exam(exam), m_client(this) {}

void ExamResultsModel::fetchSubmissions()
{
    m_requests.latest(QStringLiteral("submissions"), m_client.submissions(m_exam.id()),
                      [this](const ApiResult<QList<ExamSubmission>>& result) {
                          if (result.ok())
                              m_submissions = result.value();
                          // Cleared on any reply, success or failure, so a failed first fetch
                          // shows an empty list rather than endless loading.
                          m_isLoading = false;
                          Q_EMIT changed();
                      });
}

void ExamResultsModel::saveGrades(const QString& submissionId, const QList<std::pair<QString, JsonValue>>& grades)
{
    m_client.grade(m_exam.id(), submissionId, grades).then(this, [this](const ApiResult<Done>& result) {
        if (!result.ok()) {
            // FailureWording::of picks one of these two texts according to the error.
            const FailureWording saving{.refusal = QStringLiteral("Failed to save grades."),
                                        .error = QStringLiteral("Error saving grades.")};
            Q_EMIT gradesFailed(saving.of(result.error()));
            return;
        }
        // gradesSaved is emitted before the refetch, so the open dialog is accepted before the
        // list is rebuilt.
        Q_EMIT gradesSaved();
        fetchSubmissions();
    });
}
