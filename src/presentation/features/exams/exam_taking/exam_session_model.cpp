/*
 * Holds one exam run's state for the widgets: answers keyed by question id, the current index, the
 * countdown and the submission. Once startCountdown runs, the QTimer calls tick each second; tick
 * reads the clock again, updates the time left, emits ticked, emits changed when the manual-submit
 * rule flips, and past the deadline stops the timer and submits. Answer edits are refused while
 * m_isSubmitting is set, and a successful submission leaves it set. The answers go out through the
 * exams client, with one entry per question in exam order.
 */
#include "presentation/features/exams/exam_taking/exam_session_model.h"

#include <QtGlobal>

ExamSessionModel::ExamSessionModel(const QString& examId, const QList<CourseQuestion>& questions, const QDateTime& endTime,
                         Clock now, QObject* parent)
    : QObject(parent), m_examId(examId), m_questions(questions), m_endTime(endTime),
      m_now(now ? std::move(now) : Clock([] { return QDateTime::currentDateTime(); })), m_client(this)
{
    // The whole span is fixed from the clock at construction; a deadline already past gives a
    // negative total.
    m_totalMs = m_now().msecsTo(m_endTime);
    m_remainingMs = m_totalMs;
    m_timer.setInterval(tickMs);
    connect(&m_timer, &QTimer::timeout, this, &ExamSessionModel::tick);
}

void ExamSessionModel::startCountdown() { m_timer.start(); }

void ExamSessionModel::tick()
{
    const bool allowedBefore = canSubmitManually();
    const qint64 left = m_now().msecsTo(m_endTime);
    // The time left is clamped to 0 for display, but the raw value decides the automatic
    // submission below.
    m_remainingMs = qMax<qint64>(left, 0);
    Q_EMIT ticked();
    // changed fires only when the manual rule flips, not on every second, so widgets other than
    // the timer bar are not refreshed each tick.
    if (canSubmitManually() != allowedBefore)
        Q_EMIT changed();
    // Strictly past the deadline: a tick with exactly 0 ms left waits for the next one.
    if (left < 0) {
        m_timer.stop();
        autoSubmit();
    }
}

void ExamSessionModel::setCurrentIndex(int index)
{
    // An unchanged or out-of-range index is ignored and emits nothing.
    if (index == m_currentIndex || index < 0 || index >= questionCount())
        return;
    m_currentIndex = index;
    Q_EMIT changed();
}

bool ExamSessionModel::canSubmitManually() const
{
    // Whole seconds, so a total under 1 s counts as 0 and allows submitting at once. For 3600 s,
    // 1080 s elapsed gives 0.3, the first second allowed.
    const qint64 total = m_totalMs / 1000;
    if (total == 0)
        return true;
    // Before the first tick remaining equals total, so elapsed is 0.
    const qint64 elapsed = (m_totalMs - m_remainingMs) / 1000;
    return double(elapsed) / double(total) >= manualSubmitShare;
}

double ExamSessionModel::timeFraction() const
{
    const qint64 total = m_totalMs / 1000;
    if (total < 1)
        return 0;
    // The time left is truncated to whole seconds before the ratio; 1799900 ms of 3600 s gives
    // 1799/3600.
    return qBound(0.0, double(m_remainingMs / 1000) / double(total), 1.0);
}

ExamSessionModel::TimerTone ExamSessionModel::timerTone() const
{
    const qint64 total = m_totalMs / 1000;
    if (total < 1)
        return TimerTone::green;
    // For 3600 s: above 1800 s left is green, above 720 s is amber, and the rest is red; exactly
    // 1800 s is amber and exactly 720 s is red.
    const double ratio = double(m_remainingMs / 1000) / double(total);
    if (ratio > 0.5)
        return TimerTone::green;
    if (ratio > 0.2)
        return TimerTone::amber;
    return TimerTone::red;
}

QString ExamSessionModel::formatDuration(qint64 ms)
{
    // Truncated to whole seconds: 5399999 ms gives 5399 s, shown as "1:29:59". Hours are not
    // padded and do not wrap at 24.
    const qint64 seconds = ms / 1000;
    const qint64 hours = seconds / 3600;
    const auto twoDigits = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    const QString minutesAndSeconds = twoDigits((seconds / 60) % 60) + QLatin1Char(':') + twoDigits(seconds % 60);
    return hours == 0 ? minutesAndSeconds : QString::number(hours) + QLatin1Char(':') + minutesAndSeconds;
}

double ExamSessionModel::completion() const
{
    // For example, 2 answered of 5 questions gives 0.4.
    return m_questions.isEmpty() ? 0 : double(answeredCount()) / double(m_questions.size());
}

int ExamSessionModel::answeredCount() const
{
    int count = 0;
    for (int i = 0; i < questionCount(); ++i)
        count += isAnswered(i) ? 1 : 0;
    return count;
}

bool ExamSessionModel::isAnswered(int index) const
{
    // `at` needs index to be within the question list.
    const auto value = answer(m_questions.at(index).id());
    if (!value)
        return false;
    if (const auto* text = std::get_if<QString>(&*value))
        return !text->isEmpty();
    // A multi-choice list counts as answered only while at least one option stays ticked.
    return !std::get<QStringList>(*value).isEmpty();
}

std::optional<ExamSessionModel::AnswerValue> ExamSessionModel::answer(const QString& questionId) const
{
    const auto found = m_answers.constFind(questionId);
    return found == m_answers.cend() ? std::nullopt : std::optional(*found);
}

QString ExamSessionModel::writtenAnswer(const QString& questionId) const
{
    const auto value = answer(questionId);
    const QString* text = value ? std::get_if<QString>(&*value) : nullptr;
    return text ? *text : QString();
}

bool ExamSessionModel::isChosen(const QString& questionId, const QString& option) const
{
    const auto value = answer(questionId);
    if (!value)
        return false;
    if (const auto* text = std::get_if<QString>(&*value))
        return *text == option;
    return std::get<QStringList>(*value).contains(option);
}

void ExamSessionModel::setWrittenAnswer(const QString& questionId, const QString& text)
{
    if (m_isSubmitting)
        return;
    // Stored as given; an empty text stays stored but counts as unanswered.
    m_answers.insert(questionId, text);
    Q_EMIT changed();
}

void ExamSessionModel::choose(const QString& questionId, const QString& option)
{
    if (m_isSubmitting)
        return;
    // Replaces any earlier answer, whether text or list, with this one option.
    m_answers.insert(questionId, option);
    Q_EMIT changed();
}

void ExamSessionModel::toggle(const QString& questionId, const QString& option)
{
    if (m_isSubmitting)
        return;
    const auto value = answer(questionId);
    const QStringList* before = value ? std::get_if<QStringList>(&*value) : nullptr;
    // A stored single text is dropped and a fresh list is started.
    QStringList ticked = before ? *before : QStringList();
    // The first equal entry is removed; when there is none the option is appended, so the list
    // keeps the order in which options were ticked.
    if (!ticked.removeOne(option))
        ticked.append(option);
    m_answers.insert(questionId, ticked);
    Q_EMIT changed();
}

QList<ExamAnswer> ExamSessionModel::answersToSend() const
{
    QList<ExamAnswer> answers;
    answers.reserve(m_questions.size());
    for (const CourseQuestion& question : m_questions) {
        const QString id = question.id();
        const auto value = answer(id);
        // A short answer always sends its text, empty when unanswered.
        if (question.type() == CourseQuestionType::shortAnswer) {
            answers.append(ExamAnswer::written(id, writtenAnswer(id)));
            continue;
        }
        QStringList chosen;
        if (value) {
            // A single text becomes a one-entry list; an unanswered choice question sends an empty
            // list.
            if (const auto* text = std::get_if<QString>(&*value))
                chosen = {*text};
            else
                chosen = std::get<QStringList>(*value);
        }
        answers.append(ExamAnswer::chosen(id, chosen));
    }
    return answers;
}

bool ExamSessionModel::submit()
{
    if (m_isSubmitting)
        return false;
    // Set before the request goes out, so edits and a second submit are refused while it runs.
    setSubmitting(true);
    m_client.submit(m_examId, answersToSend()).then(this, [this](const ApiResult<Done>& result) {
        if (result.ok()) {
            // Stays submitting: nothing more is sent, whatever happens next.
            m_submitted = true;
            Q_EMIT submitted();
            return;
        }
        // On failure the lock is lifted, so answers can change and submit can run again.
        setSubmitting(false);
        const FailureWording submitting{.refusal = QStringLiteral("Failed to submit exam."),
                                        .readsMessage = false,
                                        .error = QStringLiteral("Error submitting exam.")};
        // The message for the view is built from these fixed wordings and the error.
        Q_EMIT submitFailed(submitting.of(result.error()));
    });
    return true;
}

void ExamSessionModel::setSubmitting(bool submitting)
{
    m_isSubmitting = submitting;
    Q_EMIT changed();
}

std::optional<ExamSessionModel::Insertion> ExamSessionModel::insertMath(const QString& text, int start, int end,
                                                              const QString& tex)
{
    if (tex.isEmpty())
        return std::nullopt;
    // Spaces around the delimiters keep the formula apart from neighbouring words.
    const QString insertion = QStringLiteral(" \\( ") + tex + QStringLiteral(" \\) ");
    // With no cursor known the formula is appended and the cursor goes after it.
    if (start < 0 || end < 0)
        return Insertion{text + insertion, int(text.size() + insertion.size())};
    // The bounds are put in order and clamped to the text length, so a reversed or stale selection
    // still works: text "ab" with start 5 and end 1 gives from 1 and to 2, which replaces "b".
    const int from = qMin(qMin(start, end), int(text.size()));
    const int to = qMin(qMax(start, end), int(text.size()));
    return Insertion{text.left(from) + insertion + text.mid(to), int(from + insertion.size())};
}
