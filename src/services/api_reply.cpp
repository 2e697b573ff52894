/*
 * Decodes a finished ApiResponse into an ApiResult, always in the same order: a request that got
 * no answer, then a status outside the rules' accepted list, then the body's shape. body parses
 * the whole JSON, listText cuts an array into the text of its entries, objectText only checks that
 * the body is an object and keeps its bytes, and done never reads an accepted body. Every refusal
 * goes through one helper, which either takes a message from the body loosely or, with
 * decodeFirst, insists on a JSON object whose message is text.
 */
#include "services/api_reply.h"

namespace ApiReply {

std::optional<QString> message(const QByteArray& body)
{
    const auto object = Json::parseObject(body);
    // A body that is not a JSON object gives no message rather than an error.
    if (!object)
        return std::nullopt;
    return Json::text(*object, QLatin1String("message"));
}

namespace {

// A request that got no answer: refused before it was sent, or unreachable.
ApiError failureOf(const ApiResponse& response)
{
    // notSent marks a path refused before sending; any other failure is reported as unreachable
    // with the transport's text.
    return response.notSent ? ApiError::notSent(response.error) : ApiError::unreachable(response.error);
}

// A reply whose status is not accepted. Decoding first, it must be the
// server's JSON object with a `message` that is text, or none.
ApiError refusal(const ApiResponse& response, const ReplyRules& rules)
{
    const int status = response.statusCode;
    // Without decodeFirst any body is accepted: a missing or malformed message just leaves the
    // refusal without one.
    if (!rules.decodeFirst)
        return ApiError::refused(status, message(response.body));
    const auto decoded = Json::parse(response.body);
    if (!decoded)
        return ApiError::unreadable(QStringLiteral("the reply is not JSON"), status);
    if (!decoded->isMap())
        return ApiError::unreadable(QStringLiteral("the reply is not a JSON object"), status);
    const JsonValue text = decoded->toMap().value(QLatin1String("message"));
    // A missing or null message is still a plain refusal, e.g. status 403 with body {} gives
    // refused(403) with no message.
    if (text.isUndefined() || text.isNull())
        return ApiError::refused(status);
    // A message of any other type, such as a number, makes the refusal unreadable but keeps its
    // status.
    if (!text.isString())
        return ApiError::unreadable(QStringLiteral("the reply's message is not text"), status);
    return ApiError::refused(status, text.toString());
}

} // namespace

ApiResult<JsonValue> body(const ApiResponse& response, const ReplyRules& rules)
{
    // The failure check comes first, so a status is only judged on a reply that actually arrived.
    if (response.failed())
        return ApiResult<JsonValue>::failure(failureOf(response));
    if (!rules.accepted.contains(response.statusCode))
        return ApiResult<JsonValue>::failure(refusal(response, rules));
    const auto decoded = Json::parse(response.body);
    if (!decoded)
        return ApiResult<JsonValue>::failure(ApiError::unreadable(QStringLiteral("the reply is not JSON"), response.statusCode));
    return ApiResult<JsonValue>::success(*decoded);
}

ApiResult<Json::ListText> listText(const ApiResponse& response, const ReplyRules& rules)
{
    if (response.failed())
        return ApiResult<Json::ListText>::failure(failureOf(response));
    if (!rules.accepted.contains(response.statusCode))
        return ApiResult<Json::ListText>::failure(refusal(response, rules));
    // cutList splits the array into the text of each entry without building records; its outcome
    // tells a body that is not JSON from JSON that is not an array.
    Json::ListText list = Json::cutList(response.body);
    switch (list.outcome) {
    case Json::ListText::Outcome::notJson:
        return ApiResult<Json::ListText>::failure(ApiError::unreadable(QStringLiteral("the reply is not JSON"), response.statusCode));
    case Json::ListText::Outcome::notList:
        return ApiResult<Json::ListText>::failure(
            ApiError::unreadable(QStringLiteral("the reply is not a JSON list"), response.statusCode));
    case Json::ListText::Outcome::list:
        break;
    }
    return ApiResult<Json::ListText>::success(std::move(list));
}

ApiResult<Json::ObjectText> objectText(const ApiResponse& response, const ReplyRules& rules)
{
    if (response.failed())
        return ApiResult<Json::ObjectText>::failure(failureOf(response));
    if (!rules.accepted.contains(response.statusCode))
        return ApiResult<Json::ObjectText>::failure(refusal(response, rules));
    // Json::check only classifies the body's top-level kind; an array and any other JSON value are
    // both rejected as not an object.
    switch (Json::check(response.body)) {
    case Json::Kind::notJson:
        return ApiResult<Json::ObjectText>::failure(ApiError::unreadable(QStringLiteral("the reply is not JSON"), response.statusCode));
    case Json::Kind::list:
    case Json::Kind::other:
        return ApiResult<Json::ObjectText>::failure(
            ApiError::unreadable(QStringLiteral("the reply is not a JSON object"), response.statusCode));
    case Json::Kind::object:
        break;
    }
    Json::ObjectText object;
    // The object view is taken from object.text, not from response.body, so it points into the
    // bytes that the ObjectText itself holds, trimmed of surrounding whitespace.
    object.text = response.body;
    object.object = QByteArrayView(object.text).trimmed();
    return ApiResult<Json::ObjectText>::success(std::move(object));
}

ApiResult<Done> done(const ApiResponse& response, const ReplyRules& rules)
{
    if (response.failed())
        return ApiResult<Done>::failure(failureOf(response));
    if (!rules.accepted.contains(response.statusCode))
        return ApiResult<Done>::failure(refusal(response, rules));
    // The body is not looked at: an accepted status alone means success.
    return ApiResult<Done>::success(Done{});
}

} // namespace ApiReply
