#pragma once

#include "core/json/json.h"
#include "services/api_error.h"
#include "services/api_service.h"

#include <QList>
#include <QString>

#include <optional>
#include <type_traits>
#include <variant>

// The value of a request that answers nothing but its status.
using Done = std::monostate;

// How a resource client reads a reply. Only reading: the words of a failure
// belong to the screen or store that shows it (FailureWording).
struct ReplyRules {
    // Statuses that count as success; any other is a refusal.
    QList<int> accepted = {200};
    // Whether a refusal's body is decoded before its status is reported: a
    // refusal that is not the server's JSON object, or whose `message` is not
    // text, is then unreadable rather than refused. Otherwise a refusal is
    // refused, with the `message` its body carries as text, if any. An
    // accepted reply's body is read only by the calls that read one.
    bool decodeFirst = false;

    static ReplyRules expecting(QList<int> accepted)
    {
        ReplyRules rules;
        rules.accepted = std::move(accepted);
        return rules;
    }
    ReplyRules& decodingFirst()
    {
        decodeFirst = true;
        return *this;
    }
};

// The one decoding step of every reply: a server that could not be reached,
// a refusal, a reply that cannot be read, or the value.
namespace ApiReply {

// The reply's `message` when its body is a JSON object whose `message` is text.
std::optional<QString> message(const QByteArray& body);

// Accepted status and a JSON body.
ApiResult<JsonValue> body(const ApiResponse& response, const ReplyRules& rules);
// Accepted status; the body of an accepted reply is not read.
ApiResult<Done> done(const ApiResponse& response, const ReplyRules& rules);
// Accepted status and a JSON object body, checked and kept as its text, unread.
ApiResult<Json::ObjectText> objectText(const ApiResponse& response, const ReplyRules& rules);
// Accepted status and a JSON object body, read as record R: a record that can
// be made over text keeps the body and reads it when it is first read (a large
// one member by member, read ahead here: JsonRecord::readAhead), any other is
// built from the body at once.
template <typename R>
ApiResult<R> record(const ApiResponse& response, const ReplyRules& rules)
{
    if constexpr (std::is_constructible_v<R, const QByteArray&, QByteArrayView>) {
        const ApiResult<Json::ObjectText> checked = objectText(response, rules);
        if (!checked.ok())
            return ApiResult<R>::failure(checked.error());
        R read(checked.value().text, checked.value().object);
        read.readAhead();
        return ApiResult<R>::success(std::move(read));
    } else {
        const ApiResult<JsonValue> value = body(response, rules);
        if (!value.ok())
            return ApiResult<R>::failure(value.error());
        if (!value.value().isMap())
            return ApiResult<R>::failure(ApiError::unreadable(QStringLiteral("the reply is not a JSON object"), response.statusCode));
        return ApiResult<R>::success(R(value.value().toMap()));
    }
}
// Accepted status and a JSON array body, checked and cut into the text of
// each entry, unread.
ApiResult<Json::ListText> listText(const ApiResponse& response, const ReplyRules& rules);
// Accepted status and a JSON array body, each entry read as record R: each
// object is kept as its text and read when the record is first read (a large
// one is read ahead here; an entry that is not an object is an empty record,
// so positions stay as sent).
template <typename R>
ApiResult<QList<R>> list(const ApiResponse& response, const ReplyRules& rules)
{
    const ApiResult<Json::ListText> cut = listText(response, rules);
    if (!cut.ok())
        return ApiResult<QList<R>>::failure(cut.error());
    const Json::ListText& list = cut.value();
    QList<R> records;
    records.reserve(list.elements.size());
    for (const QByteArrayView element : list.elements) {
        records.append(element.startsWith('{') ? R(list.text, element) : R(JsonObject()));
        records.back().readAhead();
    }
    return ApiResult<QList<R>>::success(std::move(records));
}

} // namespace ApiReply
