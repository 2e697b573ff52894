#pragma once

#include "core/json/json_record.h"

#include <QDateTime>

// One entry of the math assistant's conversation, as the history keeps it: an
// object of three texts, `sender` ("user" for the student's question, "zubbly"
// for everything shown as the assistant's), `text` and `time` (local
// ISO-8601 date-time without a zone).
class AssistantMessage : public JsonRecord {
public:
    static constexpr auto userSender = "user";
    static constexpr auto zubblySender = "zubbly";

    using JsonRecord::JsonRecord;
    AssistantMessage(const QString& sender, const QString& text, const QDateTime& time)
        : JsonRecord(JsonObject{{QStringLiteral("sender"), sender},
                                {QStringLiteral("text"), text},
                                {QStringLiteral("time"), isoLocalText(time)}})
    {
    }

    QString sender() const { return JsonRecord::text(QLatin1String("sender")); }
    QString text() const { return JsonRecord::text(QLatin1String("text")); }
    QString time() const { return JsonRecord::text(QLatin1String("time")); }
    bool isFromUser() const { return sender() == QLatin1String(userSender); }
    void setText(const QString& text) { set(QLatin1String("text"), text); }

    // A local date-time as ISO-8601 text without a zone, to the millisecond
    // ("2026-03-05T14:03:07.120").
    static QString isoLocalText(const QDateTime& time)
    {
        return time.toLocalTime().toString(Qt::ISODateWithMs);
    }
};

// The JSON object the model is asked to put in its reply's content.
class AssistantReply : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // Present unless the field is missing or null. Only the JSON value true
    // means mathematics: false, the text "true", a number or anything else
    // does not.
    std::optional<bool> isMathRelated() const
    {
        const JsonValue field = value(QLatin1String("is_math_related"));
        if (field.isUndefined() || field.isNull())
            return std::nullopt;
        return field.isTrue();
    }

    // The answer's text (a number or boolean written as text, a list or
    // object as JSON); none when the field is missing or null.
    std::optional<QString> reply() const
    {
        const JsonValue field = value(QLatin1String("reply"));
        if (field.isUndefined() || field.isNull())
            return std::nullopt;
        return Json::textOf(field, QString::fromUtf8(Json::write(field)));
    }
};
