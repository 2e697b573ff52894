/*
 * Runs the math assistant. It keeps each user's chat history, daily count and suspension end in
 * the shared key-value store, builds the chat request from the profile and recent history, and
 * reads and settles the model's answer. askZubbly checks for a suspension, then the daily count,
 * and posts the request only when both pass. The reply is parsed by readAnswer on a background
 * thread; settle then counts a mathematical answer or stores a seven-day ban. Keys are built from
 * the user id, and the daily key also includes today's date from the injected clock, so a new day
 * starts a fresh count without any reset.
 */
#include "services/zubbly_service.h"

#include "core/async/background.h"
#include "core/text/outside_text.h"
#include "platform/environment.h"
#include "platform/key_value_store.h"
#include "services/deepseek/deepseek_client.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QStringList>

const QString ZubblyService::guestUserId = QStringLiteral("guest_student");

namespace {

// Every read and write goes through the key-value store of Environment::instance().
KeyValueStore& store() { return Environment::instance().keyValueStore(); }

void logError(const QString& operation, const QString& error)
{
    // noquote keeps the joined message unquoted in the debug output.
    qDebug().noquote() << operation + error;
}

const QString loadingHistoryError = QStringLiteral("Error loading Zubbly chat history: ");

// The failure of a question whose answer did not come, was refused or cannot be read.
QString failureText(const ApiError& error)
{
    // Maps each failure kind to the text the caller sees. A refused reply shows its status (503
    // gives "...error: 503"); unreachable and unsent requests pass their detail through; an
    // unreadable reply gives DeepSeekReply::notAnObject.
    switch (error.kind) {
    case ApiError::Kind::refused:
        return QStringLiteral("Zubbly AI server response error: %1").arg(error.status);
    case ApiError::Kind::unreachable:
    case ApiError::Kind::notSent:
        return error.detail;
    case ApiError::Kind::unreadable:
        return DeepSeekReply::notAnObject;
    }
    // Reached only for a kind value outside the listed cases.
    return error.detail;
}

} // namespace

// A null clock falls back to QDateTime::currentDateTime, so m_now can always be called.
ZubblyService::ZubblyService(Clock now) : m_now(now ? std::move(now) : Clock(&QDateTime::currentDateTime)) {}

QString ZubblyService::noticeDate(const QDate& date)
{
    // Day, month and year are written as plain numbers, so single-digit days and months get no
    // leading zero.
    return QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year());
}

QString ZubblyService::historyKey(const QString& userId) { return QStringLiteral("zubbly_history_") + userId; }

QString ZubblyService::todayKey(const QString& userId) const
{
    // The date comes from the injected clock, so each calendar day has its own key and a new day
    // reads 0; keys from earlier days are not removed here.
    return QStringLiteral("zubbly_daily_") + userId + QLatin1Char('_') + now().date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString ZubblyService::banKey(const QString& userId) { return QStringLiteral("zubbly_ban_") + userId; }

// The history

void ZubblyService::saveHistory(const QString& userId, const QList<AssistantMessage>& messages) const
{
    // Keeps the newest storedHistoryLimit entries. With 45 messages, mid(15) keeps the last 30;
    // with fewer than 30, qMax makes the start 0 and all are kept.
    const QList<AssistantMessage> kept = messages.mid(qMax(0, int(messages.size()) - storedHistoryLimit));
    store().setString(historyKey(userId), QString::fromUtf8(Json::write(JsonRecord::arrayOf(kept))));
}

QList<AssistantMessage> ZubblyService::loadHistory(const QString& userId) const
{
    const std::optional<QString> stored = store().getString(historyKey(userId));
    // A missing or empty value simply means no history; it is not logged as an error.
    if (!stored || stored->isEmpty())
        return {};
    const std::optional<JsonArray> entries = Json::parseArray(stored->toUtf8());
    if (!entries) {
        logError(loadingHistoryError, QStringLiteral("the stored history is not a JSON array"));
        return {};
    }
    QList<AssistantMessage> messages;
    for (const JsonValue& entry : *entries) {
        // Every entry must be an object whose fields are all strings; a single bad entry discards
        // the whole list instead of returning part of it.
        if (!entry.isMap()) {
            logError(loadingHistoryError, QStringLiteral("an entry is not an object"));
            return {};
        }
        for (const auto& field : entry.toMap()) {
            if (!field.second.isString()) {
                logError(loadingHistoryError, QStringLiteral("the entry field \"%1\" is not text").arg(field.first.toString()));
                return {};
            }
        }
        messages.append(AssistantMessage(entry.toMap()));
    }
    return messages;
}

void ZubblyService::clearHistory(const QString& userId) const { store().remove(historyKey(userId)); }

// The daily count

int ZubblyService::getDailyCount(const QString& userId) const { return store().getInt(todayKey(userId)).value_or(0); }

int ZubblyService::incrementDailyCount(const QString& userId) const
{
    const QString key = todayKey(userId);
    const int count = store().getInt(key).value_or(0) + 1;
    store().setInt(key, count);
    return count;
}

// The suspension

QDateTime ZubblyService::applySevenDayBan(const QString& userId) const
{
    // The end is now plus 604800 seconds from the injected clock, stored as text that getBanExpiry
    // reads back with Qt::ISODateWithMs.
    const QDateTime end = now().addSecs(banSeconds);
    store().setString(banKey(userId), AssistantMessage::isoLocalText(end));
    return end;
}

std::optional<QDateTime> ZubblyService::getBanExpiry(const QString& userId) const
{
    const QString key = banKey(userId);
    const std::optional<QString> stored = store().getString(key);
    if (!stored || stored->isEmpty())
        return std::nullopt;
    const QDateTime end = QDateTime::fromString(*stored, Qt::ISODateWithMs);
    // An unreadable end is logged, treated as no ban and left in the store; only an expired end is
    // removed.
    if (!end.isValid()) {
        logError(QStringLiteral("Error checking ban expiry: "),
                 QStringLiteral("the stored end \"%1\" is not a date-time").arg(*stored));
        return std::nullopt;
    }
    // A time before the end still counts as banned. At or after the end, the key is removed so
    // later calls find nothing to parse.
    if (now() < end)
        return end;
    store().remove(key);
    return std::nullopt;
}

// The request

QString ZubblyService::systemPrompt(const AssistantProfile& profile)
{
    // The prompt asks the model for a JSON object with is_math_related and reply, which readAnswer
    // parses; the lines are joined with newlines and end with one.
    const QString name = profile.name();
    const QString grade = profile.grade();
    return QStringList{
               QStringLiteral("You are \"Zubbly\", a super friendly, encouraging, and intelligent AI math robot and tutor "
                              "for Korvani Math Academy."),
               QStringLiteral("You are talking to ") + name + QStringLiteral(", a student in Grade ") + grade
                   + QLatin1Char('.'),
               QString(),
               QStringLiteral("STUDENT PROFILE & MEMORY CONTEXT:"),
               QStringLiteral("- Student Name: ") + name,
               QStringLiteral("- Email: ") + profile.email(),
               QStringLiteral("- Grade Level: Grade ") + grade,
               QStringLiteral("- Enrolled Courses / Batches: ") + profile.batchesText(),
               QString(),
               QStringLiteral("STRICT ACADEMY CONTENT POLICY & CLASSIFICATION:"),
               QStringLiteral("You MUST return your response in a valid JSON object format with two fields:"),
               QStringLiteral("{"),
               QStringLiteral("  \"is_math_related\": boolean (true if question is about mathematics, geometry, algebra, "
                              "STEM, school study doubts, or greeting Zubbly; false if question is off-topic non-math like "
                              "movies, entertainment, sports, general chatter, politics, or inappropriate content),"),
               QStringLiteral("  \"reply\": string (Your friendly explanation or your warning message)"),
               QStringLiteral("}"),
               QString(),
               QStringLiteral("RULES:"),
               QStringLiteral("1. If \"is_math_related\" is false:"),
               QStringLiteral("   Provide a polite warning in \"reply\" stating: \"Warning: Zubbly is strictly for "
                              "Mathematics and study doubts! Non-math questions violate Korvani policy.\""),
               QStringLiteral("2. If \"is_math_related\" is true:"),
               QStringLiteral("   - Always address ") + name + QStringLiteral(" naturally."),
               QStringLiteral("   - Explain at Grade ") + grade
                   + QStringLiteral(" level with simple step-by-step math breakdowns."),
               QStringLiteral("   - Be friendly as Zubbly the AI Robot 🤖!"),
               QStringLiteral("   - Keep responses concise (2 to 4 paragraphs max) with clear Markdown for equations."),
           }
               .join(QLatin1Char('\n'))
        + QLatin1Char('\n');
}

DeepSeekRequest ZubblyService::request(const QList<AssistantMessage>& history, const QString& question,
                                       const AssistantProfile& profile)
{
    DeepSeekRequest request;
    // The system prompt always comes first and the question always comes last.
    request.messages.append({QStringLiteral("system"), systemPrompt(profile)});
    // Only the newest sentHistoryLimit entries are sent: with 25 entries, mid(15) sends the last
    // 10. Each entry's role comes from isFromUser.
    for (const AssistantMessage& entry : history.mid(qMax(0, int(history.size()) - sentHistoryLimit)))
        request.messages.append(
            {entry.isFromUser() ? QStringLiteral("user") : QStringLiteral("assistant"), entry.text()});
    request.messages.append({QStringLiteral("user"), question});
    request.maxTokens = maxTokens;
    return request;
}

// A question

Result<ZubblyService::ModelAnswer> ZubblyService::readAnswer(DeepSeekResponse response)
{
    using Outcome = Result<ModelAnswer>;
    // The response is cleared right after it is read, and the block scope then ends reply and
    // text, so only the UTF-8 content outlives this block.
    QByteArray content;   // the message's content, as UTF-8
    {
        const ApiResult<JsonObject> reply = DeepSeekReply::read(response);
        response = {};
        if (!reply.ok())
            return Outcome::failure(failureText(reply.error()));
        const Result<QString> text = DeepSeekReply::content(reply.value());
        if (!text.ok())
            return Outcome::failure(text.error());
        content = text.value().toUtf8();
    }
    ModelAnswer answer;
    std::optional<QString> replied;
    // When the content is a JSON object, its flag and reply are used. A missing flag, or content
    // that is not JSON, leaves mathematical true, so such an answer is counted rather than banned.
    if (const std::optional<JsonObject> object = Json::parseObject(content)) {
        const AssistantReply parsed(*object);
        if (const std::optional<bool> flag = parsed.isMathRelated())
            answer.mathematical = *flag;
        if (const std::optional<QString> text = parsed.reply())
            replied = OutsideText::cut(text->trimmed(), answerChars);
    }
    // Without a reply field, the content itself.
    answer.text = replied ? *replied : OutsideText::cut(QString::fromUtf8(content).trimmed(), answerChars);
    return Outcome::success(answer);
}

ZubblyResult ZubblyService::settle(const ModelAnswer& answer, const QString& userId) const
{
    // A mathematical answer is counted and passed through unchanged; any other answer stores a ban
    // and gets the notice appended.
    if (answer.mathematical) {
        incrementDailyCount(userId);
        return {answer.text, true, std::nullopt};
    }
    const QDateTime end = applySevenDayBan(userId);
    // The answer is cut to answerChars minus the notice's size, so answer and notice together stay
    // within answerChars.
    const QString notice = QStringLiteral("\n\n⛔ WARNING: Non-math questions violate policy. Your chat access has been suspended "
                                          "for 7 days (until ")
        + noticeDate(end.date()) + QStringLiteral(").");
    // The notice is never what a long answer pushes out.
    return {OutsideText::cut(answer.text, answerChars - notice.size()) + notice, false, end};
}

Task<Result<ZubblyResult>> ZubblyService::askZubbly(const QList<AssistantMessage>& history, const QString& question,
                                                    const AssistantProfile& profile, const QString& userId) const
{
    using Outcome = Result<ZubblyResult>;
    // A current ban short-circuits into a ready task with allowed false and the end date; nothing
    // is sent and nothing is counted.
    if (const std::optional<QDateTime> end = getBanExpiry(userId)) {
        return Task<Outcome>::ready(Outcome::success(
            {QStringLiteral("⛔ Chat Access Suspended: Zubbly is strictly for Mathematics doubts. Your access has been "
                            "locked until ")
                 + noticeDate(end->date()) + QLatin1Char('.'),
             false, end}));
    }
    // Checked after the ban, so a suspended student sees the suspension notice. At 10 or more, a
    // ready notice with allowed true and no end is returned.
    if (getDailyCount(userId) >= dailyLimit) {
        return Task<Outcome>::ready(Outcome::success(
            {QStringLiteral("⚠️ Daily limit of 10 doubts reached for today! Please come back tomorrow to ask more "
                            "doubts. 🤖⚡"),
             true, std::nullopt}));
    }

    // The answer is settled on a context that outlives the caller, so the
    // count or the suspension is stored even when nobody waits any more. The
    // reply (up to the size limit of a reply) is read off the UI thread; the
    // store is written on it.
    Promise<Outcome> outcome;
    // Both continuations run with the network object as their context.
    QObject* network = &Environment::instance().network();
    DeepSeekClient::post(request(history, question, profile))
        .then(network, [](const DeepSeekResponse& response) {
            // Parsing moves to a background task on readingThreads, and its result feeds the next
            // step.
            return inBackground([response]() mutable { return readAnswer(std::move(response)); }, readingThreads());
        })
        .then(network, [service = *this, userId, outcome](const Result<ModelAnswer>& answer) {
            // A failed read finishes the promise with the failure text and counts nothing.
            if (!answer.ok())
                return outcome.finish(Outcome::failure(answer.error()));
            outcome.finish(Outcome::success(service.settle(answer.value(), userId)));
        });
    return outcome.task();
}
