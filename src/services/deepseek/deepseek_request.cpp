#include "services/deepseek/deepseek_request.h"

JsonObject DeepSeekRequest::toJson() const
{
    JsonArray turns;
    for (const DeepSeekMessage& message : messages)
        turns.append(JsonObject{{QStringLiteral("role"), message.role}, {QStringLiteral("content"), message.content}});
    JsonObject body{
        {QStringLiteral("model"), QLatin1String(model)},
        {QStringLiteral("messages"), turns},
        {QStringLiteral("response_format"), JsonObject{{QStringLiteral("type"), QStringLiteral("json_object")}}},
        {QStringLiteral("temperature"), temperature},
    };
    if (maxTokens)
        body.insert(QStringLiteral("max_tokens"), *maxTokens);
    return body;
}

namespace DeepSeekReply {

Result<QString> content(const QString& body)
{
    const auto reply = Json::parseObject(body.toUtf8());
    if (!reply)
        return Result<QString>::failure(QStringLiteral("The reply is not a JSON object"));
    const JsonValue choices = reply->value(QLatin1String("choices"));
    if (!choices.isArray() || choices.toArray().isEmpty())
        return Result<QString>::failure(QStringLiteral("The reply holds no choices"));
    const JsonValue message = choices.toArray().at(0).toMap().value(QLatin1String("message"));
    const JsonValue text = message.toMap().value(QLatin1String("content"));
    if (!text.isString())
        return Result<QString>::failure(QStringLiteral("The reply's message content is not text"));
    return Result<QString>::success(text.toString());
}

Result<JsonObject> contentObject(const QString& body)
{
    const Result<QString> text = content(body);
    if (!text.ok())
        return Result<JsonObject>::failure(text.error());
    const auto object = Json::parseObject(text.value().toUtf8());
    if (!object)
        return Result<JsonObject>::failure(QStringLiteral("The reply's content is not a JSON object"));
    return Result<JsonObject>::success(*object);
}

} // namespace DeepSeekReply
