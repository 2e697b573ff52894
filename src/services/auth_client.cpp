/*
 * Sends the sign-in, profile and password-recovery requests. login and postForDone read their
 * replies themselves to add checks beyond the status: login rejects a 200 that lacks a token or
 * carries a non-object user, and postForDone needs the body to decode before counting the call as
 * done.
 */
#include "services/auth_client.h"

Task<ApiResult<SignInReply>> AuthClient::login(const QString& email, const QString& password)
{
    const JsonObject body{{QStringLiteral("email"), email}, {QStringLiteral("password"), password}};
    return readReply(ApiService::post(QStringLiteral("/auth/login"), body), [](const ApiResponse& response) {
            const ApiResult<SignInReply> reply =
                ApiReply::record<SignInReply>(response, ReplyRules::expecting({200}).decodingFirst());
            if (!reply.ok())
                return reply;
            // A sign-in without a token (or with a user of another kind) is no sign-in.
            const JsonValue user = reply.value().json().value(QLatin1String("user"));
            // A missing or null user is accepted; only a present value of another type, such as
            // text or an array, makes the reply unreadable.
            const bool userReadable = user.isMap() || user.isNull() || user.isUndefined();
            // An absent token and an empty one are treated alike through value_or, so {"token":
            // ""} fails as "the reply has no token"; the token is checked before the user.
            if (reply.value().token().value_or(QString()).isEmpty())
                return ApiResult<SignInReply>::failure(ApiError::unreadable(QStringLiteral("the reply has no token"), 200));
            if (!userReadable)
                return ApiResult<SignInReply>::failure(ApiError::unreadable(QStringLiteral("the reply's user is not an object"), 200));
            return reply;
        });
}

Task<ApiResult<UserProfile>> AuthClient::fetchProfile()
{
    return readRecord<UserProfile>(ApiService::get(QStringLiteral("/auth/profile")), ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> AuthClient::postForDone(const QString& path, const JsonObject& body)
{
    return readReply(ApiService::post(path, body), [](const ApiResponse& response) {
            // The decoded value is discarded; it is asked for only so that a 200 whose body does
            // not decode fails instead of counting as done.
            const ApiResult<JsonValue> reply = ApiReply::body(response, ReplyRules::expecting({200}).decodingFirst());
            return reply.ok() ? ApiResult<Done>::success(Done{}) : ApiResult<Done>::failure(reply.error());
        });
}

Task<ApiResult<Done>> AuthClient::forgotPassword(const QString& email)
{
    return postForDone(QStringLiteral("/auth/forgot-password"), {{QStringLiteral("email"), email}});
}

Task<ApiResult<Done>> AuthClient::resetPassword(const QString& email, const QString& token, const QString& newPassword)
{
    return postForDone(QStringLiteral("/auth/reset-password"), {{QStringLiteral("email"), email},
                                                                {QStringLiteral("token"), token},
                                                                {QStringLiteral("newPassword"), newPassword}});
}
