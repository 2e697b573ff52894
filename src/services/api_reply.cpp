#include "services/api_reply.h"

namespace ApiReply {

std::optional<QString> message(const QByteArray& body)
{
    const auto object = Json::parseObject(body);
    if (!object)
        return std::nullopt;
    return Json::text(*object, QLatin1String("message"));
}

namespace {

// The text of a reply whose status is not accepted. Decoding first, the
// reply is read as the server's JSON object: a body of another kind, or a
// `message` that is not text, cannot be read and counts as an error.
QString failureText(const ApiResponse& response, const ReplyRules& rules, const std::optional<JsonValue>& decoded)
{
    if (!rules.readMessage)
        return rules.failurePrefix + rules.failure;
    if (!rules.decodeFirst)
        return rules.failurePrefix + message(response.body).value_or(rules.failure);
    if (!decoded || !decoded->isMap())
        return rules.error(QStringLiteral("the reply is not a JSON object"));
    const JsonValue text = decoded->toMap().value(QLatin1String("message"));
    if (text.isUndefined() || text.isNull())
        return rules.failurePrefix + rules.failure;
    if (!text.isString())
        return rules.error(QStringLiteral("the reply's message is not text"));
    return rules.failurePrefix + text.toString();
}

} // namespace

Result<JsonValue> body(const ApiResponse& response, const ReplyRules& rules)
{
    if (response.failed())
        return Result<JsonValue>::failure(rules.error(response.error));
    const auto decoded = Json::parse(response.body);
    if (rules.decodeFirst && !decoded)
        return Result<JsonValue>::failure(rules.error(QStringLiteral("the reply is not JSON")));
    if (!rules.accepted.contains(response.statusCode))
        return Result<JsonValue>::failure(failureText(response, rules, decoded));
    if (!decoded)
        return Result<JsonValue>::failure(rules.error(QStringLiteral("the reply is not JSON")));
    return Result<JsonValue>::success(*decoded);
}

Result<Done> done(const ApiResponse& response, const ReplyRules& rules)
{
    if (response.failed())
        return Result<Done>::failure(rules.error(response.error));
    std::optional<JsonValue> decoded;
    if (rules.decodeFirst) {
        decoded = Json::parse(response.body);
        if (!decoded)
            return Result<Done>::failure(rules.error(QStringLiteral("the reply is not JSON")));
    }
    if (!rules.accepted.contains(response.statusCode))
        return Result<Done>::failure(failureText(response, rules, decoded));
    return Result<Done>::success(Done{});
}

} // namespace ApiReply
