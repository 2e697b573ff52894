#pragma once

#include "core/async/result.h"
#include "core/json/json.h"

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

// The reply of a request answered with status 200.
namespace DeepSeekReply {

// The text of `choices`[0].`message`.`content`; a failure naming what is
// missing when the body is not JSON or not of that shape, or the content is
// not text.
Result<QString> content(const QString& body);

// The content parsed as the JSON object the reply mode promises; a failure
// when it is not a JSON object.
Result<JsonObject> contentObject(const QString& body);

} // namespace DeepSeekReply
