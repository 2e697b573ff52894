#pragma once

#include "core/async/result.h"
#include "core/json/json.h"
#include "services/api_service.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

// The value of a request that answers nothing but its status.
using Done = std::monostate;

// How a resource client reads a reply: which statuses mean success, and the
// texts of a failure, worded as each screen shows them.
struct ReplyRules {
    // Statuses that count as success.
    QList<int> accepted = {200};
    // Shown when the status is not accepted and the reply carries no `message`.
    QString failure;
    // Shown when the server could not be reached or the reply could not be
    // read; given the error's own text. By default "Error: " and that text.
    std::function<QString(const QString&)> error = [](const QString& what) { return QStringLiteral("Error: ") + what; };
    // Whether the body is decoded before the status is looked at, so that an
    // undecodable failure reply counts as an error rather than a failure.
    bool decodeFirst = false;
    // Whether a failure reply's `message` is shown in place of `failure`.
    bool readMessage = true;
    // Put before the failure text, the reply's `message` or `failure`
    // ("Failed to upload: " and the message); not before an error text.
    QString failurePrefix;

    static ReplyRules expecting(QList<int> accepted, QString failure)
    {
        ReplyRules rules;
        rules.accepted = std::move(accepted);
        rules.failure = std::move(failure);
        return rules;
    }
    ReplyRules& withError(QString text)
    {
        error = [text = std::move(text)](const QString&) { return text; };
        return *this;
    }
    ReplyRules& ignoringMessage()
    {
        readMessage = false;
        return *this;
    }
    ReplyRules& decodingFirst()
    {
        decodeFirst = true;
        return *this;
    }
    ReplyRules& prefixingFailure(QString prefix)
    {
        failurePrefix = std::move(prefix);
        return *this;
    }
};

// The one decoding step of every resource client.
namespace ApiReply {

// The reply's `message` when its body is a JSON object whose `message` is text.
std::optional<QString> message(const QByteArray& body);

// Accepted status and a JSON body; otherwise the failure text the rules give.
Result<JsonValue> body(const ApiResponse& response, const ReplyRules& rules);
// Accepted status; the body is not read.
Result<Done> done(const ApiResponse& response, const ReplyRules& rules);
// Accepted status and a JSON object body, read as record R.
template <typename R>
Result<R> record(const ApiResponse& response, const ReplyRules& rules)
{
    const Result<JsonValue> value = body(response, rules);
    if (!value.ok())
        return Result<R>::failure(value.error());
    if (!value.value().isMap())
        return Result<R>::failure(rules.error(QStringLiteral("the reply is not a JSON object")));
    return Result<R>::success(R(value.value().toMap()));
}
// Accepted status and a JSON array body, each entry read as record R.
template <typename R>
Result<QList<R>> list(const ApiResponse& response, const ReplyRules& rules)
{
    const Result<JsonValue> value = body(response, rules);
    if (!value.ok())
        return Result<QList<R>>::failure(value.error());
    if (!value.value().isArray())
        return Result<QList<R>>::failure(rules.error(QStringLiteral("the reply is not a JSON list")));
    QList<R> records;
    for (const JsonValue& entry : value.value().toArray())
        records.append(R(entry.toMap()));
    return Result<QList<R>>::success(std::move(records));
}

} // namespace ApiReply
