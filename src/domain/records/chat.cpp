#include "domain/records/chat.h"

#include <QLocale>
#include <QTimeZone>

namespace {

bool isNone(const JsonValue& value) { return value.isUndefined() || value.isNull(); }

// Why `key` of `object` is not text, or empty when it is.
QString requireText(const JsonObject& object, QLatin1String key)
{
    const JsonValue value = object.value(key);
    if (value.isString())
        return {};
    return isNone(value) ? QStringLiteral("\"%1\" is missing").arg(key) : QStringLiteral("\"%1\" is not text").arg(key);
}

// Why `key` is neither missing, null nor of kind `isKind`, or empty.
template <typename IsKind>
QString kindProblem(const JsonObject& object, QLatin1String key, IsKind isKind, const char* kind)
{
    const JsonValue value = object.value(key);
    if (isNone(value) || isKind(value))
        return {};
    return QStringLiteral("\"%1\" is not %2").arg(key, QLatin1String(kind));
}

QString personProblem(const JsonValue& person)
{
    if (!person.isMap())
        return QStringLiteral("is not an object");
    const JsonObject object = person.toMap();
    const auto isText = [](const JsonValue& value) { return value.isString(); };
    for (const QLatin1String key : {QLatin1String("_id"), QLatin1String("name")}) {
        if (QString problem = kindProblem(object, key, isText, "text"); !problem.isEmpty())
            return problem;
    }
    return {};
}

template <typename Record, typename Read>
Result<QList<Record>> readAll(const JsonArray& array, Read read)
{
    QList<Record> records;
    records.reserve(array.size());
    for (qsizetype n = 0; n < array.size(); ++n) {
        Result<Record> record = read(array.at(n));
        if (!record.ok())
            return Result<QList<Record>>::failure(QStringLiteral("%1 (item %2 of %3)").arg(record.error()).arg(n + 1).arg(array.size()));
        records.append(record.value());
    }
    return Result<QList<Record>>::success(std::move(records));
}

} // namespace

QString ChatPerson::idText() const
{
    return textOf(isNone(value(QLatin1String("_id"))) ? QLatin1String("id") : QLatin1String("_id"));
}

Result<ChatMessage> ChatMessage::read(const JsonValue& value)
{
    const auto invalid = [](const QString& problem) { return Result<ChatMessage>::failure(QStringLiteral("Invalid message: ") + problem); };
    if (!value.isMap())
        return invalid(QStringLiteral("not an object"));
    const JsonObject object = value.toMap();
    for (const QLatin1String key : {QLatin1String("_id"), QLatin1String("chat"), QLatin1String("content"), QLatin1String("createdAt")}) {
        if (QString problem = requireText(object, key); !problem.isEmpty())
            return invalid(problem);
    }
    const JsonValue sender = object.value(QLatin1String("sender"));
    if (!sender.isMap())
        return invalid(isNone(sender) ? QStringLiteral("\"sender\" is missing") : QStringLiteral("\"sender\" is not an object"));
    const std::optional<QDateTime> createdAt = ChatTimes::parse(object.value(QLatin1String("createdAt")).toString());
    if (!createdAt)
        return invalid(QStringLiteral("\"createdAt\" is not a date-time"));
    return Result<ChatMessage>::success(ChatMessage(object, *createdAt));
}

Result<QList<ChatMessage>> ChatMessage::readList(const JsonArray& array)
{
    return readAll<ChatMessage>(array, [](const JsonValue& value) { return read(value); });
}

std::optional<QDateTime> ChatLatestMessage::createdAt() const
{
    const std::optional<QString> text = optionalText(QLatin1String("createdAt"));
    return text ? ChatTimes::parse(*text) : std::nullopt;
}

Result<Chat> Chat::read(const JsonValue& value, const QString& currentUserId)
{
    const auto invalid = [](const QString& problem) { return Result<Chat>::failure(QStringLiteral("Invalid chat: ") + problem); };
    if (!value.isMap())
        return invalid(QStringLiteral("not an object"));
    const JsonObject object = value.toMap();
    for (const QLatin1String key : {QLatin1String("_id"), QLatin1String("type")}) {
        if (QString problem = requireText(object, key); !problem.isEmpty())
            return invalid(problem);
    }
    const auto isText = [](const JsonValue& v) { return v.isString(); };
    const auto isObject = [](const JsonValue& v) { return v.isMap(); };
    const auto isList = [](const JsonValue& v) { return v.isArray(); };
    for (QString problem : {kindProblem(object, QLatin1String("name"), isText, "text"),
                            kindProblem(object, QLatin1String("participants"), isList, "a list"),
                            kindProblem(object, QLatin1String("latestMessage"), isObject, "an object"),
                            kindProblem(object, QLatin1String("batch"), isObject, "an object"),
                            kindProblem(object, QLatin1String("unreadCounts"), isObject, "an object")}) {
        if (!problem.isEmpty())
            return invalid(problem);
    }
    const JsonArray participants = object.value(QLatin1String("participants")).toArray();
    for (qsizetype n = 0; n < participants.size(); ++n) {
        if (QString problem = personProblem(participants.at(n)); !problem.isEmpty())
            return invalid(QStringLiteral("participant %1 %2").arg(n + 1).arg(problem));
    }
    qint64 unreadCount = 0;
    const JsonValue count = object.value(QLatin1String("unreadCounts")).toMap().value(currentUserId);
    if (count.isInteger())
        unreadCount = count.toInteger();
    else if (!isNone(count))
        return invalid(QStringLiteral("the unread count is not a whole number"));
    return Result<Chat>::success(Chat(object, unreadCount));
}

Result<QList<Chat>> Chat::readList(const JsonArray& array, const QString& currentUserId)
{
    return readAll<Chat>(array, [&](const JsonValue& value) { return read(value, currentUserId); });
}

std::optional<ChatLatestMessage> Chat::latestMessage() const
{
    const JsonValue latest = value(QLatin1String("latestMessage"));
    return latest.isMap() ? std::optional(ChatLatestMessage(latest.toMap())) : std::nullopt;
}

QString Chat::displayName(const QString& userId) const
{
    if (type() != u"direct")
        return name().value_or(QStringLiteral("Chat"));
    for (const ChatPerson& person : participants()) {
        if (person.id() != userId)
            return person.name().value_or(QStringLiteral("Unknown"));
    }
    return QStringLiteral("Unknown");
}

namespace ChatTimes {

std::optional<QDateTime> parse(const QString& text)
{
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid()) {
        // A space for the "T", as many servers write it.
        const qsizetype space = text.indexOf(u' ');
        if (space == 10)
            time = QDateTime::fromString(QString(text).replace(space, 1, u'T'), Qt::ISODateWithMs);
    }
    return time.isValid() ? std::optional(time) : std::nullopt;
}

QString format(const std::optional<QDateTime>& time)
{
    if (!time)
        return {};
    static const QLocale usEnglish(QLocale::English, QLocale::UnitedStates);
    return usEnglish.toString(time->toLocalTime(), QStringLiteral("hh:mm AP"));
}

} // namespace ChatTimes
