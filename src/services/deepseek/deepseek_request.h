#pragma once

#include "core/async/result.h"
#include "core/json/json.h"
#include "services/api_error.h"

#include <QList>
#include <QString>

#include <optional>

// One turn of a chat-completions conversation: "system", "user" or "assistant".
struct DeepSeekMessage {
    QString role;
    QString content;

    bool operator==(const DeepSeekMessage&) const = default;
};

// A DeepSeek chat-completions request in JSON reply mode: the model answers
// with one JSON object as the first choice's message content.
struct DeepSeekRequest {
    static constexpr auto model = "deepseek-chat";

    QList<DeepSeekMessage> messages; // the system message first, the user's question last
    double temperature = 0.7;
    std::optional<int> maxTokens;    // not sent when absent

    // The body: `model`, `messages`, `response_format`, `temperature`, then
    // `max_tokens` when given, in that order.
    JsonObject toJson() const;
};

struct DeepSeekResponse;

// Reading a reply of the DeepSeek service.
namespace DeepSeekReply {

// What the service answered, through the one decoding step of every reply
// (ApiReply): status 200 with a JSON object, or what went wrong.
ApiResult<JsonObject> read(const DeepSeekResponse& response);

// The text of a decoding failure that is neither a refusal nor an unreachable
// service: the reply is not the JSON object it should be.
extern const QString notAnObject;

// The text of `choices`[0].`message`.`content`; a failure naming what is
// missing when the reply is not of that shape or the content is not text.
Result<QString> content(const JsonObject& reply);

// The content parsed as the JSON object the reply mode promises; a failure
// when it is not a JSON object.
Result<JsonObject> contentObject(const JsonObject& reply);

} // namespace DeepSeekReply
