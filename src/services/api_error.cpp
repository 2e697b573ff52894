/*
 * Turns an ApiError into text in two ways, each switching on the error's kind: debugText for logs
 * and tests, and FailureWording::of for what the user reads.
 */
#include "services/api_error.h"

QString ApiError::debugText() const
{
    switch (kind) {
    case Kind::unreachable:
        return QStringLiteral("unreachable: ") + detail;
    case Kind::refused:
        return QStringLiteral("refused (%1)").arg(status) + (message ? QStringLiteral(": ") + *message : QString());
    case Kind::unreadable:
        return QStringLiteral("unreadable (%1): ").arg(status) + detail;
    case Kind::notSent:
        return QStringLiteral("not sent: ") + detail;
    }
    return {};
}

QString FailureWording::of(const ApiError& failure) const
{
    switch (failure.kind) {
    case ApiError::Kind::refused:
        // With readsMessage false, or with no message from the server, the fixed refusal text
        // follows the prefix.
        return prefix + (readsMessage && failure.message ? *failure.message : refusal);
    case ApiError::Kind::unreachable:
    case ApiError::Kind::unreadable:
    case ApiError::Kind::notSent:
        // A given `error` replaces the whole text; otherwise errorPrefix is followed by the
        // detail, e.g. "Error: " plus the transport's text.
        return error ? *error : errorPrefix + failure.detail;
    }
    return {};
}
