#pragma once

#include "domain/records/course_question.h"
#include "domain/records/exam.h"
#include "domain/records/exam_submission.h"
#include "services/exams_client.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>
#include <variant>

// One student's run through a timed exam, without widgets: the answers, the
// countdown to a deadline fixed when the exam loaded, the rule for submitting
// by hand, and the one submission of the answers.
//
// The time comes from a clock given at construction (the system's local time
// by default), so tests move through an exam without waiting. The countdown
// ticks every second once started; each tick reads the clock afresh, so the
// time left is always the deadline minus the clock's reading. The first tick
// past the deadline submits the answers without asking.
//
// An exam is submitted at most once at a time: `submit` and `autoSubmit` do
// nothing while a submission is under way, and nothing at all once one has
// succeeded.
class ExamSessionModel : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;
    // A short, single-choice or true/false answer is one text; a multi-choice
    // answer the ticked texts in the order they were ticked.
    using AnswerValue = std::variant<QString, QStringList>;
    enum class TimerTone { green, amber, red };

    static constexpr int tickMs = 1000;
    // The share of the time that must have passed before a submission by hand.
    static constexpr double manualSubmitShare = 0.3;

    static constexpr qint64 defaultDurationMinutes = 60;
    // No exam runs longer than an exam's duration can mean (a week): a larger
    // duration (or one below 0) from the server is held to this range, so the
    // deadline is always a real time.
    static constexpr qint64 maxDurationMinutes = qint64(Exam::minutes.most);
    // The deadline of an exam loaded at `loadedAt`: its duration in minutes
    // later, 60 minutes when it has none.
    static QDateTime deadlineFor(const Exam& exam, const QDateTime& loadedAt)
    {
        const qint64 minutes = qBound(qint64(0), exam.duration().value_or(defaultDurationMinutes), maxDurationMinutes);
        return loadedAt.addSecs(minutes * 60);
    }

    ExamSessionModel(const QString& examId, const QList<CourseQuestion>& questions, const QDateTime& endTime,
                Clock now = {}, QObject* parent = nullptr);

    // The countdown's one-second timer; tests call tick() themselves.
    void startCountdown();
    bool isCountingDown() const { return m_timer.isActive(); }
    void tick();

    const QString& examId() const { return m_examId; }
    const QList<CourseQuestion>& questions() const { return m_questions; }
    int questionCount() const { return int(m_questions.size()); }
    QDateTime endTime() const { return m_endTime; }

    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index);

    // The deadline minus the time the run started, and the time left as of
    // the last tick (never negative once ticked), in milliseconds.
    qint64 totalMs() const { return m_totalMs; }
    qint64 remainingMs() const { return m_remainingMs; }
    bool canSubmitManually() const;
    // The time left as a share of the whole, 0 to 1; 0 when the whole is under a second.
    double timeFraction() const;
    TimerTone timerTone() const;
    // "59:59", "1:29:59", "00:05".
    static QString formatDuration(qint64 ms);
    QString remainingText() const { return formatDuration(m_remainingMs); }

    // Answered questions as a share of all, 0 without questions.
    double completion() const;
    int answeredCount() const;
    bool isAnswered(int index) const;
    std::optional<AnswerValue> answer(const QString& questionId) const;
    QString writtenAnswer(const QString& questionId) const;
    bool isChosen(const QString& questionId, const QString& option) const;
    // Ignored while a submission is under way.
    void setWrittenAnswer(const QString& questionId, const QString& text);
    void choose(const QString& questionId, const QString& option);
    void toggle(const QString& questionId, const QString& option);
    // One entry per question, in exam order, as the submission sends them.
    QList<ExamAnswer> answersToSend() const;

    bool isSubmitting() const { return m_isSubmitting; }
    bool hasSubmitted() const { return m_submitted; }
    // Sends the answers unless a submission is under way or done; true when
    // this call started one.
    bool submit();
    // The submission at the deadline: the same, without any rule.
    bool autoSubmit() { return submit(); }

    // Where the math insertion " \( TeX \) " puts `tex` into `text`: over the
    // selection from `start` to `end`, or at the end when either is negative
    // (a field that never had the cursor). None for an empty formula.
    struct Insertion {
        QString text;
        int cursor;
    };
    static std::optional<Insertion> insertMath(const QString& text, int start, int end, const QString& tex);

Q_SIGNALS:
    // What the getters return changed (the answers, the current question,
    // whether a submission runs, whether a manual submission is allowed).
    void changed();
    // The time left changed (every tick): only the timer bar shows it.
    void ticked();
    void submitted();
    void submitFailed(const QString& message);

private:
    void setSubmitting(bool submitting);

    QString m_examId;
    QList<CourseQuestion> m_questions;
    QDateTime m_endTime;
    Clock m_now;
    QHash<QString, AnswerValue> m_answers;
    qint64 m_totalMs = 0;
    qint64 m_remainingMs = 0;
    int m_currentIndex = 0;
    bool m_isSubmitting = false;
    bool m_submitted = false;
    QTimer m_timer;
    ExamsClient m_client;
};
