#pragma once

#include "core/state/latest_requests.h"
#include "domain/records/batch_record.h"
#include "domain/records/course_question.h"
#include "domain/records/exam.h"
#include "services/course_questions_client.h"
#include "services/exams_client.h"

#include <QObject>

#include <optional>

// The exam list of one batch, without widgets: the batch's exams and
// whether they are loading, and the course's questions that the create and
// edit dialogs offer.
class ExamManagementModel : public QObject {
    Q_OBJECT

public:
    explicit ExamManagementModel(const BatchRecord& batch, QObject* parent = nullptr);

    const BatchRecord& batch() const { return m_batch; }
    const QList<Exam>& exams() const { return m_exams; }
    bool isLoading() const { return m_isLoading; }

    // Fetches the batch's exams. A failure leaves the list as it was.
    void fetchExams();
    // The course's questions, for a dialog; none when they cannot be had.
    // Abandoning the task gives the request up.
    Task<std::optional<QList<CourseQuestion>>> courseQuestions();

Q_SIGNALS:
    void changed();

private:
    BatchRecord m_batch;
    QList<Exam> m_exams;
    bool m_isLoading = false;
    ExamsClient m_examsClient;
    CourseQuestionsClient m_questionsClient;
    LatestRequests m_requests;
};
