#pragma once

#include "domain/records/user_record.h"
#include "services/api_client.h"

// The "/auth" resource: sign-in, the profile and password recovery. The
// sign-in and recovery replies are the server's JSON whatever their status:
// a refusal that is not a JSON object, or whose `message` is not text, is
// unreadable.
class AuthClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    // POST "/auth/login": status 200 with a token. A 200 reply without a
    // token, or with a user that is not an object, is unreadable.
    Task<ApiResult<SignInReply>> login(const QString& email, const QString& password);

    // GET "/auth/profile".
    Task<ApiResult<UserProfile>> fetchProfile();

    // POST "/auth/forgot-password" and "/auth/reset-password": status 200 with a JSON body.
    Task<ApiResult<Done>> forgotPassword(const QString& email);
    Task<ApiResult<Done>> resetPassword(const QString& email, const QString& token, const QString& newPassword);

private:
    Task<ApiResult<Done>> postForDone(const QString& path, const JsonObject& body);
};
