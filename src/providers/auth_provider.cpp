#include "providers/auth_provider.h"

#include "platform/environment.h"
#include "platform/key_value_store.h"
#include "platform/stored_token.h"

#include <QDebug>

namespace {

QString userKeyName() { return QString::fromLatin1(AuthProvider::userKey); }

const QString networkError = QStringLiteral("Network error");

// A refusal reads as the server's message, else the fallback; anything else
// as a network error.
const FailureWording signingIn{.refusal = QStringLiteral("Login failed"),
                               .error = QStringLiteral("Network error: please check connection")};
const FailureWording sendingToken{.refusal = QStringLiteral("Failed to send reset token"), .error = networkError};
const FailureWording resetting{.refusal = QStringLiteral("Failed to reset password"), .error = networkError};
// Only what went wrong on the way is logged; a refusal has nothing to report.
const FailureWording fetchingProfile{.readsMessage = false, .errorPrefix = QString()};

} // namespace

AuthProvider::AuthProvider(QObject* parent) : ChangeNotifier(parent) {}

std::optional<UserRole> AuthProvider::userRole() const { return m_user ? m_user->role() : std::nullopt; }
std::optional<QString> AuthProvider::userId() const { return m_user ? m_user->id() : std::nullopt; }
std::optional<QString> AuthProvider::userName() const { return m_user ? m_user->name() : std::nullopt; }
std::optional<QString> AuthProvider::userEmail() const { return m_user ? m_user->email() : std::nullopt; }

void AuthProvider::setLoading(bool value)
{
    m_isLoading = value;
    notifyListeners();
}

// Every operation is kept by the provider (Task::keptBy): the screen that
// asked may be destroyed by the outcome (a sign-in swaps the sign-in screen
// for the home screen) or closed meanwhile (back from "Forgot Password?"),
// and the loading flag and the stored sign-in are settled all the same.

Task<std::optional<QString>> AuthProvider::login(const QString& email, const QString& password)
{
    setLoading(true);
    return m_client.login(email, password).then(this, [this](const ApiResult<SignInReply>& reply) {
        if (!reply.ok()) {
            setLoading(false);
            return Task<std::optional<QString>>::ready(signingIn.of(reply.error()));
        }
        m_token = reply.value().token();
        m_user = reply.value().user();
        // The user is stored as the server sent it ("null" when it sent none).
        const QByteArray userText = m_user ? m_user->toJson() : QByteArray("null");
        return Environment::instance()
            .storedToken()
            .write(*m_token)
            .then(this,
                  [this, userText] {
                      Environment::instance().keyValueStore().setString(userKeyName(), QString::fromUtf8(userText));
                      notifyListeners();
                      return fetchProfile();
                  })
            .then(this, [this] {
                setLoading(false);
                return std::optional<QString>();
            });
    }).keptBy(this);
}

Task<std::optional<QString>> AuthProvider::withLoading(const Task<ApiResult<Done>>& request,
                                                       const FailureWording& wording)
{
    setLoading(true);
    return request
        .then(this, [this, wording](const ApiResult<Done>& result) {
            setLoading(false);
            return result.ok() ? std::optional<QString>() : std::optional(wording.of(result.error()));
        })
        .keptBy(this);
}

Task<std::optional<QString>> AuthProvider::forgotPassword(const QString& email)
{
    return withLoading(m_client.forgotPassword(email), sendingToken);
}

Task<std::optional<QString>> AuthProvider::resetPassword(const QString& email, const QString& token,
                                                         const QString& newPassword)
{
    return withLoading(m_client.resetPassword(email, token, newPassword), resetting);
}

Task<void> AuthProvider::logout()
{
    m_token.reset();
    m_user.reset();
    m_profile.reset();
    return Environment::instance()
        .storedToken()
        .remove()
        .then(this, [this] {
            Environment::instance().keyValueStore().remove(userKeyName());
            notifyListeners();
        })
        .keptBy(this);
}

Task<bool> AuthProvider::tryAutoLogin()
{
    return Environment::instance().storedToken().read().then(this, [this](const std::optional<QString>& token) {
        const auto storedUser = Environment::instance().keyValueStore().getString(userKeyName());
        if (!token || !storedUser)
            return false;
        // A stored user that cannot be read counts as no stored sign-in;
        // the text "null" restores the token without a user record.
        const auto user = Json::parse(storedUser->toUtf8());
        if (!user || !(user->isMap() || user->isNull()))
            return false;
        m_token = *token;
        m_user = user->isMap() ? std::optional(UserRecord(user->toMap())) : std::nullopt;
        notifyListeners();
        fetchProfile();
        return true;
    }).keptBy(this);
}

Task<void> AuthProvider::fetchProfile()
{
    if (!m_token)
        return Task<void>::ready();
    const QString requestedFor = *m_token;
    return m_client.fetchProfile().then(this, [this, requestedFor](const ApiResult<UserProfile>& profile) {
        if (!profile.ok()) {
            if (const QString error = fetchingProfile.of(profile.error()); !error.isEmpty())
                qDebug().noquote() << "Error fetching profile: " + error;
            return;
        }
        // Signed out (or in as someone else) meanwhile: the profile is not theirs.
        if (m_token != requestedFor)
            return;
        m_profile = profile.value();
        notifyListeners();
    }).keptBy(this);
}
