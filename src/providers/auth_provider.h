#pragma once

#include "core/async/task.h"
#include "core/state/change_notifier.h"
#include "domain/records/user_record.h"
#include "services/auth_client.h"

#include <QString>

#include <optional>

// Who is signed in: the bearer token, the user record of the sign-in reply,
// the profile from the server and a loading flag. The application root routes
// on the token and the role; home screens read the user and the profile.
class AuthProvider : public ChangeNotifier {
    Q_OBJECT

public:
    static constexpr auto userKey = "auth_user";

    explicit AuthProvider(QObject* parent = nullptr);

    const std::optional<QString>& token() const { return m_token; }
    const std::optional<UserRecord>& user() const { return m_user; }
    const std::optional<UserProfile>& profile() const { return m_profile; }
    bool isLoading() const { return m_isLoading; }

    std::optional<UserRole> userRole() const;
    std::optional<QString> userId() const;
    std::optional<QString> userName() const;
    std::optional<QString> userEmail() const;

    // Each gives none on success, else the text to show.
    Task<std::optional<QString>> login(const QString& email, const QString& password);
    Task<std::optional<QString>> forgotPassword(const QString& email);
    Task<std::optional<QString>> resetPassword(const QString& email, const QString& token, const QString& newPassword);

    Task<void> logout();
    // True when a stored sign-in was restored.
    Task<bool> tryAutoLogin();
    Task<void> fetchProfile();

private:
    void setLoading(bool value);
    Task<std::optional<QString>> withLoading(const Task<ApiResult<Done>>& request, const FailureWording& wording);

    AuthClient m_client;
    std::optional<QString> m_token;
    std::optional<UserRecord> m_user;
    std::optional<UserProfile> m_profile;
    bool m_isLoading = false;
};
