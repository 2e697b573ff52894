#pragma once

#include "core/state/latest_requests.h"
#include "domain/records/exam.h"
#include "presentation/features/exams/exam_taking/exam_session_model.h"
#include "services/exams_client.h"

#include <QDateTime>
#include <QObject>

#include <optional>

// The exam a student is about to take, without widgets: loading it with its
// questions and fixing its deadline once, or the message that says why it
// cannot be had.
class ExamTakingModel : public QObject {
    Q_OBJECT

public:
    // `now`: the clock of the deadline and of the form's countdown; the system's by default.
    explicit ExamTakingModel(const QString& examId, ExamSessionModel::Clock now = {}, QObject* parent = nullptr);

    const QString& examId() const { return m_examId; }
    // The form's clock. The system's reads the time rounded up to the millisecond, where the deadline was fixed
    // from it rounded down: the form starts after the deadline is fixed, so its time left is below the exam's
    // duration even when both fall in one millisecond (a 60-minute exam shows 59:59 from the start).
    const ExamSessionModel::Clock& clock() const { return m_formClock; }
    bool isLoading() const { return m_isLoading; }
    const std::optional<Exam>& exam() const { return m_exam; }
    const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    // Fixed when the exam loaded: every later look at it keeps it.
    std::optional<QDateTime> deadline() const { return m_deadline; }

    void fetchExam();

Q_SIGNALS:
    void changed();

private:
    QString m_examId;
    ExamSessionModel::Clock m_now;
    ExamSessionModel::Clock m_formClock;
    bool m_isLoading = true;
    std::optional<Exam> m_exam;
    std::optional<QString> m_errorMessage;
    std::optional<QDateTime> m_deadline;
    ExamsClient m_client;
    LatestRequests m_requests;
};
