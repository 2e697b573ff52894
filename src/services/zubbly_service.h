#pragma once

#include "core/async/result.h"
#include "core/async/task.h"
#include "domain/records/assistant_message.h"
#include "domain/records/assistant_profile.h"
#include "services/deepseek/deepseek_request.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The outcome of one question to the math assistant.
struct ZubblyResult {
    // What the assistant sheet shows and speaks: the model's answer, the
    // daily-limit notice or a suspension notice.
    QString text;
    // False exactly when the student is suspended (before or by this question).
    bool allowed = true;
    // The end of the suspension; present exactly when `allowed` is false.
    std::optional<QDateTime> banUntil;

    bool operator==(const ZubblyResult&) const = default;
};

// The math assistant "Zubbly": answers a student's math doubts through DeepSeek
// and enforces its rules, at most ten answered doubts per local calendar day
// and a seven-day suspension for a question the model classes as not
// mathematical. It keeps each user's recent conversation.
//
// Everything it keeps lives in the key-value store under keys that end with
// the user id ("guest_student" when nobody is signed in); the server knows
// nothing of it. The service itself holds only its clock: the current local
// time, which decides the day of the count, the suspension's end and the time
// of messages (tests move it across midnight and past a suspension).
//
// The store operations are synchronous, as the store is; only `askZubbly`
// waits for the network.
class ZubblyService {
public:
    using Clock = std::function<QDateTime()>;

    static constexpr int dailyLimit = 10;
    static constexpr int storedHistoryLimit = 30;
    static constexpr int sentHistoryLimit = 10;
    static constexpr qint64 banSeconds = 7 * 24 * 60 * 60;
    static constexpr int maxTokens = 1000;
    // An answer holds at most 1,000 tokens, a few thousand characters: a
    // longer one (a hostile or broken service) is cut to this where it enters.
    static constexpr qsizetype answerChars = 8000;
    static const QString guestUserId;

    // `now` gives the current local time; the system clock by default.
    explicit ZubblyService(Clock now = {});

    QDateTime now() const { return m_now(); }

    // Answers `question` (already trimmed), `history` being the conversation
    // before it. A suspended student gets the suspension notice and a student
    // with ten doubts today the daily-limit notice; neither sends anything.
    // Otherwise the question goes to DeepSeek; a mathematical one is counted,
    // any other suspends the student for seven days. Fails, counting nothing,
    // when the request cannot be made, the status is not 200 ("Zubbly AI
    // server response error: " and the status) or the reply has no text
    // content. The count or the suspension is stored even when the caller has
    // stopped waiting.
    Task<Result<ZubblyResult>> askZubbly(const QList<AssistantMessage>& history, const QString& question,
                                         const AssistantProfile& profile, const QString& userId) const;

    // Keeps the last 30 entries of `messages` as the user's history.
    void saveHistory(const QString& userId, const QList<AssistantMessage>& messages) const;
    // The stored history; empty when there is none or it cannot be read (an
    // entry that is not an object of texts spoils the whole list).
    QList<AssistantMessage> loadHistory(const QString& userId) const;
    void clearHistory(const QString& userId) const;

    // Today's count of answered doubts; 0 when none is stored.
    int getDailyCount(const QString& userId) const;
    // Adds one to today's count and returns the new count.
    int incrementDailyCount(const QString& userId) const;

    // Suspends the user until exactly seven days (604800 seconds) from now and
    // returns that end.
    QDateTime applySevenDayBan(const QString& userId) const;
    // The end of the user's suspension while it lies in the future. A
    // suspension that has ended is removed; a stored end that cannot be read
    // counts as none and stays stored.
    std::optional<QDateTime> getBanExpiry(const QString& userId) const;

    // The system prompt for the student of `profile`, ended by a line break.
    static QString systemPrompt(const AssistantProfile& profile);
    // The chat-completions request for `question` after `history`: the system
    // prompt, the last ten entries of the history, the question.
    static DeepSeekRequest request(const QList<AssistantMessage>& history, const QString& question,
                                   const AssistantProfile& profile);
    // A date as notices write it: day/month/year without leading zeros (5/3/2026).
    static QString noticeDate(const QDate& date);

private:
    static QString historyKey(const QString& userId);
    QString todayKey(const QString& userId) const;
    static QString banKey(const QString& userId);

    // The model's answer: its text, cut to `answerChars`, and whether the
    // question was mathematical.
    struct ModelAnswer {
        QString text;
        bool mathematical = true;
    };
    // The answer that `response` holds, or the failure's text; a pure function
    // of the reply, run off the UI thread. It lets go of each step's text once
    // the next is read from it (a reply of 30 MB is held about twice, not
    // five times).
    static Result<ModelAnswer> readAnswer(DeepSeekResponse response);
    // What a question comes to once the model has answered it: counts it, or
    // suspends the student.
    ZubblyResult settle(const ModelAnswer& answer, const QString& userId) const;

    Clock m_now;
};
