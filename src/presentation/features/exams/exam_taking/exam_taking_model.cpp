/*
 * Loads the exam to take through the exams client and fixes its deadline from the clock when the
 * reply arrives. The reply sets either the exam and its deadline or an error message, then ends
 * loading and emits changed. Two clocks are kept: the deadline's reads the system time rounded
 * down and the form's reads it rounded up; a clock passed in serves both.
 */
#include "presentation/features/exams/exam_taking/exam_taking_model.h"

#include <chrono>

namespace {

// The system's time, to the millisecond below or above the instant read.
QDateTime systemTime(bool roundedUp)
{
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    const milliseconds ms = roundedUp ? ceil<milliseconds>(sinceEpoch) : floor<milliseconds>(sinceEpoch);
    return QDateTime::fromMSecsSinceEpoch(ms.count());
}

} // namespace

ExamTakingModel::ExamTakingModel(const QString& examId, ExamSessionModel::Clock now, QObject* parent)
    : QObject(parent), m_examId(examId),
      m_now(now ? now : ExamSessionModel::Clock([] { return systemTime(false); })),
      m_formClock(now ? now : ExamSessionModel::Clock([] { return systemTime(true); })), m_client(this)
{
}

void ExamTakingModel::fetchExam()
{
    m_requests.latest(QStringLiteral("exam"), m_client.examToTake(m_examId), [this](const ApiResult<Exam>& result) {
        if (result.ok()) {
            m_exam = result.value();
            // The deadline is taken from the time of the reply, not of the request, so time spent
            // loading does not count against the student.
            m_deadline = ExamSessionModel::deadlineFor(*m_exam, m_now());
        } else if (result.error().isRefused() && result.error().status == ExamsClient::alreadySubmittedStatus) {
            m_errorMessage = QStringLiteral("You have already submitted this exam.");
        } else {
            const FailureWording loading{.refusal = QStringLiteral("Failed to load exam."),
                                         .readsMessage = false,
                                         .error = QStringLiteral("Error loading exam.")};
            m_errorMessage = loading.of(result.error());
        }
        // Loading ends on every outcome, so the screen leaves its loading state either way.
        m_isLoading = false;
        Q_EMIT changed();
    });
}
