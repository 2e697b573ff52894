#pragma once

#include "domain/records/user_record.h"
#include "services/api_client.h"

// The "/auth" resource: sign-in, the profile and password recovery. Failures
// are worded as the sign-in and recovery screens show them.
class AuthClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    static const QString networkErrorOnLogin; // "Network error: please check connection"
    static const QString networkError;        // "Network error"

    // POST "/auth/login". Status 200 with a token: the reply. Another status:
    // its `message`, else "Login failed". A reply that cannot be read (not
    // JSON, a message that is not text, a 200 without a token or with a user
    // that is not an object) or no connection: the network-error text.
    Task<Result<SignInReply>> login(const QString& email, const QString& password);

    // GET "/auth/profile". A failure's text is empty for a status other than
    // 200 (nothing to report), else says what went wrong.
    Task<Result<UserProfile>> fetchProfile();

    // POST "/auth/forgot-password" and "/auth/reset-password": done on 200,
    // else the reply's `message` or the fallback text, or "Network error".
    Task<Result<Done>> forgotPassword(const QString& email);
    Task<Result<Done>> resetPassword(const QString& email, const QString& token, const QString& newPassword);
};
