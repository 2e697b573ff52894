#pragma once

#include "core/async/result.h"
#include "core/json/json_record.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// A member of a chat, or the sender of a message: `_id` and `name`, each
// none when missing.
class ChatPerson : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    std::optional<QString> id() const { return optionalText(QLatin1String("_id")); }
    std::optional<QString> name() const { return optionalText(QLatin1String("name")); }
    // `_id` (or `id` when `_id` is missing or null) as text, a number
    // written as digits; empty otherwise.
    QString idText() const;
};

// One message of a chat, from a message list or the socket.
//
// Strict: read() accepts only an object with text `_id`, `chat` and
// `content`, an object `sender` and a `createdAt` that reads as an ISO-8601
// date-time, and says what is wrong otherwise. The time is parsed once, here.
class ChatMessage : public JsonRecord {
public:
    ChatMessage() = default;

    static Result<ChatMessage> read(const JsonValue& value);
    // Every element read, or the first that is not a message (with its position).
    static Result<QList<ChatMessage>> readList(const JsonArray& array);

    QString id() const { return text(QLatin1String("_id")); }
    QString chat() const { return text(QLatin1String("chat")); }
    ChatPerson sender() const { return ChatPerson(object(QLatin1String("sender"))); }
    QString content() const { return text(QLatin1String("content")); }
    QDateTime createdAt() const { return m_createdAt; }

    bool operator==(const ChatMessage&) const = default;

private:
    ChatMessage(JsonObject json, QDateTime createdAt) : JsonRecord(std::move(json)), m_createdAt(std::move(createdAt)) {}

    QDateTime m_createdAt;
};

// The last message of a chat as the chat list carries it. Loose: a missing
// or unreadable field reads as none.
class ChatLatestMessage : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    std::optional<QString> content() const { return optionalText(QLatin1String("content")); }
    // None when `createdAt` is missing or no ISO-8601 date-time.
    std::optional<QDateTime> createdAt() const;
};

// A conversation of the signed-in user, from the chat list.
//
// Strict: read() accepts only an object with text `_id` and `type`, `name`
// text or none, `participants` a list of people or none, `latestMessage` and
// `batch` objects or none, and `unreadCounts` an object or none whose entry
// for the current user, if any, is an integer. The unread count is the
// current user's, fixed when the chat is read.
class Chat : public JsonRecord {
public:
    Chat() = default;

    static Result<Chat> read(const JsonValue& value, const QString& currentUserId);
    // Every element read, or the first that is not a chat (with its position).
    static Result<QList<Chat>> readList(const JsonArray& array, const QString& currentUserId);

    QString id() const { return text(QLatin1String("_id")); }
    QString type() const { return text(QLatin1String("type")); }
    bool isDirect() const { return type() == u"direct"; }
    bool isGroup() const { return type() == u"group"; }
    std::optional<QString> name() const { return optionalText(QLatin1String("name")); }
    QList<ChatPerson> participants() const { return records<ChatPerson>(QLatin1String("participants")); }
    std::optional<ChatLatestMessage> latestMessage() const;
    qint64 unreadCount() const { return m_unreadCount; }

    // What the chat is called for `userId`: a direct chat by its first
    // member other than that user ("Unknown" when there is none, or it has no
    // name), any other chat by its name ("Chat" without one).
    QString displayName(const QString& userId) const;

    bool operator==(const Chat&) const = default;

private:
    Chat(JsonObject json, qint64 unreadCount) : JsonRecord(std::move(json)), m_unreadCount(unreadCount) {}

    qint64 m_unreadCount = 0;
};

namespace ChatTimes {

// An ISO-8601 date-time ("2024-05-01T15:07:00.000Z", with or without a zone);
// none when the text is not one.
std::optional<QDateTime> parse(const QString& text);

// "hh:mm a" in local time, in US English ("03:07 PM"); empty for none.
QString format(const std::optional<QDateTime>& time);

} // namespace ChatTimes
