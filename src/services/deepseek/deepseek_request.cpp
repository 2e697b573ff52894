/*
 * Turns a DeepSeekRequest into its JSON body, and reads a reply in three steps: read checks the
 * status and that the body is a JSON object, content takes the first choice's text, and
 * contentObject parses that text as an object.
 */
#include "services/deepseek/deepseek_request.h"

#include "services/api_reply.h"
#include "services/deepseek/deepseek_client.h"

JsonObject DeepSeekRequest::toJson() const
{
    // Each message becomes one role/content object in list order, so the system message stays
    // ahead of the user's question.
    JsonArray turns;
    for (const DeepSeekMessage& message : messages)
        turns.append(JsonObject{{QStringLiteral("role"), message.role}, {QStringLiteral("content"), message.content}});
    JsonObject body{
        {QStringLiteral("model"), QLatin1String(model)},
        {QStringLiteral("messages"), turns},
        {QStringLiteral("response_format"), JsonObject{{QStringLiteral("type"), QStringLiteral("json_object")}}},
        {QStringLiteral("temperature"), temperature},
    };
    // Only presence is tested, so a maxTokens of 0 is still sent.
    if (maxTokens)
        body.insert(QStringLiteral("max_tokens"), *maxTokens);
    return body;
}

namespace DeepSeekReply {

const QString notAnObject = QStringLiteral("The reply is not a JSON object");

ApiResult<JsonObject> read(const DeepSeekResponse& response)
{
    // The body was decoded as UTF-8, as the decoding step reads it.
    const ApiResponse reply{response.statusCode, response.body.toUtf8(), response.error, "application/json"};
    // Only status 200 passes; another status, a transport error or a body that is not a JSON
    // object comes back as an ApiError whose kind tells which.
    return ApiReply::record<JsonObject>(reply, ReplyRules::expecting({200}));
}

Result<QString> content(const JsonObject& reply)
{
    const JsonValue choices = reply.value(QLatin1String("choices"));
    if (!choices.isArray() || choices.toArray().isEmpty())
        return Result<QString>::failure(QStringLiteral("The reply holds no choices"));
    // Only the first choice is read; any further choices are ignored.
    const JsonValue message = choices.toArray().at(0).toMap().value(QLatin1String("message"));
    const JsonValue text = message.toMap().value(QLatin1String("content"));
    if (!text.isString())
        return Result<QString>::failure(QStringLiteral("The reply's message content is not text"));
    return Result<QString>::success(text.toString());
}

Result<JsonObject> contentObject(const JsonObject& reply)
{
    const Result<QString> text = content(reply);
    if (!text.ok())
        return Result<JsonObject>::failure(text.error());
    // The model's JSON arrives as a string inside the reply's JSON, so the text is encoded back to
    // UTF-8 and parsed a second time.
    const auto object = Json::parseObject(text.value().toUtf8());
    if (!object)
        return Result<JsonObject>::failure(QStringLiteral("The reply's content is not a JSON object"));
    return Result<JsonObject>::success(*object);
}

} // namespace DeepSeekReply
