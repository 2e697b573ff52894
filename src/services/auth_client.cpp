#include "services/auth_client.h"

const QString AuthClient::networkErrorOnLogin = QStringLiteral("Network error: please check connection");
const QString AuthClient::networkError = QStringLiteral("Network error");

Task<Result<SignInReply>> AuthClient::login(const QString& email, const QString& password)
{
    const auto rules = ReplyRules::expecting({200}, QStringLiteral("Login failed")).withError(networkErrorOnLogin).decodingFirst();
    const JsonObject body{{QStringLiteral("email"), email}, {QStringLiteral("password"), password}};
    return readRecord<SignInReply>(ApiService::post(QStringLiteral("/auth/login"), body), rules)
        .then(this, [](const Result<SignInReply>& reply) {
            if (!reply.ok())
                return reply;
            // A sign-in without a token (or with a user of another kind) is no sign-in.
            const JsonValue user = reply.value().json().value(QLatin1String("user"));
            const bool userReadable = user.isMap() || user.isNull() || user.isUndefined();
            if (reply.value().token().value_or(QString()).isEmpty() || !userReadable)
                return Result<SignInReply>::failure(networkErrorOnLogin);
            return reply;
        });
}

Task<Result<UserProfile>> AuthClient::fetchProfile()
{
    auto rules = ReplyRules::expecting({200}, QString()).ignoringMessage();
    rules.error = [](const QString& what) { return what; };
    return readRecord<UserProfile>(ApiService::get(QStringLiteral("/auth/profile")), rules);
}

Task<Result<Done>> AuthClient::forgotPassword(const QString& email)
{
    const auto rules =
        ReplyRules::expecting({200}, QStringLiteral("Failed to send reset token")).withError(networkError).decodingFirst();
    return readDone(ApiService::post(QStringLiteral("/auth/forgot-password"), {{QStringLiteral("email"), email}}), rules);
}

Task<Result<Done>> AuthClient::resetPassword(const QString& email, const QString& token, const QString& newPassword)
{
    const auto rules =
        ReplyRules::expecting({200}, QStringLiteral("Failed to reset password")).withError(networkError).decodingFirst();
    const JsonObject body{{QStringLiteral("email"), email},
                          {QStringLiteral("token"), token},
                          {QStringLiteral("newPassword"), newPassword}};
    return readDone(ApiService::post(QStringLiteral("/auth/reset-password"), body), rules);
}
