/*
 * Holds one batch's exam list and its loading flag, and announces every change with changed.
 * fetchExams sends its request through LatestRequests under the key "exams" and stores the list
 * only on success. courseQuestions is fetched on demand for the dialogs and is not stored.
 */
#include "presentation/features/exams/exam_management/exam_management_model.h"

ExamManagementModel::ExamManagementModel(const BatchRecord& batch, QObject* parent)
    : QObject(parent), m_batch(batch), m_examsClient(this), m_questionsClient(this)
{
}

void ExamManagementModel::fetchExams()
{
    // Loading is announced before the request goes out, so the screen shows its loading state at
    // once.
    m_isLoading = true;
    Q_EMIT changed();
    m_requests.latest(QStringLiteral("exams"), m_examsClient.batchExams(m_batch.id()),
                      [this](const ApiResult<QList<Exam>>& result) {
                          if (result.ok())
                              m_exams = result.value();
                          m_isLoading = false;
                          Q_EMIT changed();
                      });
}

Task<std::optional<QList<CourseQuestion>>> ExamManagementModel::courseQuestions()
{
    return m_questionsClient.ofCourse(m_batch.courseId()).then(this, [](const ApiResult<QList<CourseQuestion>>& result) {
        // A failed reply becomes nullopt, which the caller reads as "nothing to offer".
        return result.ok() ? std::optional(result.value()) : std::nullopt;
    });
}
