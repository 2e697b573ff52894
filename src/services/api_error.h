#pragma once

#include "core/async/result.h"

#include <QString>

#include <optional>

// What became of a request that did not succeed, as the one decoding step
// (ApiReply) found it. A client reports it; the screen or store that shows the
// failure words it, once, with its own texts (FailureWording).
struct ApiError {
    enum class Kind {
        // No answer: no connection, a link that broke, a redirect refused, a
        // reply too large or a server that stopped answering.
        unreachable,
        // The server answered with a status the call does not accept.
        refused,
        // The server answered, but the reply could not be read as the call reads it.
        unreadable,
        // Nothing was sent: a value placed in the request's path (an empty
        // id, "." or "..") would have made it name another address.
        notSent,
    };

    Kind kind = Kind::unreachable;
    // refused: the status; unreadable: the status of the reply, 0 when none is known.
    int status = 0;
    // refused: the server's `message`, when the reply carried one as text.
    std::optional<QString> message;
    // unreachable: the transport's text; unreadable: what could not be read
    // ("the reply is not JSON"); notSent: why ("the id \"..\" is not valid").
    QString detail;

    static ApiError unreachable(QString transportText) { return {Kind::unreachable, 0, std::nullopt, std::move(transportText)}; }
    static ApiError refused(int status, std::optional<QString> message = std::nullopt)
    {
        return {Kind::refused, status, std::move(message), {}};
    }
    static ApiError unreadable(QString what, int status = 0) { return {Kind::unreadable, status, std::nullopt, std::move(what)}; }
    static ApiError notSent(QString why) { return {Kind::notSent, 0, std::nullopt, std::move(why)}; }

    bool isUnreachable() const { return kind == Kind::unreachable; }
    bool isRefused() const { return kind == Kind::refused; }
    bool isUnreadable() const { return kind == Kind::unreadable; }
    bool isNotSent() const { return kind == Kind::notSent; }

    // The error as a log line or a test's failure reads it ("refused (404): Not found");
    // never shown to the user, who reads a FailureWording's text.
    QString debugText() const;

    bool operator==(const ApiError&) const = default;
};

// What a resource client returns: the value, or what went wrong.
template <typename T>
using ApiResult = Result<T, ApiError>;

// The texts with which a screen or store words an ApiError, given once where
// the failure is shown:
//
//     const FailureWording saving{.refusal = QStringLiteral("Failed to save question"),
//                                 .errorPrefix = QStringLiteral("Network error saving question: ")};
//     showMessage(saving.of(result.error()));
//
// A refusal reads as `prefix` and the server's `message` (or `refusal` when
// it carried none, or when the message is not read); an unreachable server,
// an unreadable reply or a request that was not sent as `errorPrefix` and the
// error's detail, or as `error` when that is given.
struct FailureWording {
    QString refusal;
    QString prefix;
    bool readsMessage = true;
    QString errorPrefix = QStringLiteral("Error: ");
    std::optional<QString> error;

    QString of(const ApiError& failure) const;

    // The result with its error worded.
    template <typename T>
    Result<T> of(const ApiResult<T>& result) const
    {
        return result.ok() ? Result<T>::success(result.value()) : Result<T>::failure(of(result.error()));
    }
};
