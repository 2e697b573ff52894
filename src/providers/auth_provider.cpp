#include "providers/auth_provider.h"

#include "core/environment.h"
#include "core/json/json.h"
#include "core/json/ordered_json_object.h"
#include "platform/key_value_store.h"
#include "services/api_service.h"
#include "services/stored_token.h"

#include <QDebug>
#include <QJsonDocument>

namespace {

const QString networkErrorOnLogin = QStringLiteral("Network error: please check connection");
const QString networkError = QStringLiteral("Network error");

QString userKeyName() { return QString::fromLatin1(AuthProvider::userKey); }

// The `message` of a failure reply. Unreadable when the body is not a JSON
// object or its message is not text: the caller then reports a network error,
// as it does for any reply it cannot decode.
struct FailureMessage {
    bool readable = false;
    std::optional<QString> message;
};

FailureMessage failureMessage(const QByteArray& body)
{
    const auto decoded = Json::decode(body);
    if (!decoded || !decoded->isObject())
        return {};
    const QJsonValue message = decoded->toObject().value(QStringLiteral("message"));
    if (message.isUndefined() || message.isNull())
        return {true, std::nullopt};
    if (!message.isString())
        return {};
    return {true, message.toString()};
}

} // namespace

AuthProvider::AuthProvider(QObject* parent) : ChangeNotifier(parent) {}

std::optional<QString> AuthProvider::userText(const QString& key) const
{
    if (!m_user)
        return std::nullopt;
    return Json::text(*m_user, key);
}

std::optional<QString> AuthProvider::userRole() const { return userText(QStringLiteral("role")); }

std::optional<QString> AuthProvider::userId() const
{
    if (auto id = userText(QStringLiteral("id")))
        return id;
    return userText(QStringLiteral("_id"));
}

std::optional<QString> AuthProvider::userName() const { return userText(QStringLiteral("name")); }
std::optional<QString> AuthProvider::userEmail() const { return userText(QStringLiteral("email")); }

void AuthProvider::setLoading(bool value)
{
    m_isLoading = value;
    notifyListeners();
}

Task<std::optional<QString>> AuthProvider::login(const QString& email, const QString& password)
{
    Promise<std::optional<QString>> promise;
    setLoading(true);
    ApiService::post(QStringLiteral("/auth/login"), {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}})
        .then(this, [this, promise](const ApiResponse& response) {
            auto fail = [this, promise](const QString& text) {
                setLoading(false);
                promise.finish(text);
            };
            if (response.failed())
                return fail(networkErrorOnLogin);

            const auto decoded = Json::decode(response.body);
            if (!decoded)
                return fail(networkErrorOnLogin);

            if (response.statusCode != 200) {
                const FailureMessage failure = failureMessage(response.body);
                if (!failure.readable)
                    return fail(networkErrorOnLogin);
                return fail(failure.message.value_or(QStringLiteral("Login failed")));
            }

            const QJsonObject reply = decoded->toObject();
            const auto token = Json::text(reply, QStringLiteral("token"));
            const QJsonValue user = reply.value(QStringLiteral("user"));
            if (!decoded->isObject() || !token || !(user.isObject() || user.isNull() || user.isUndefined()))
                return fail(networkErrorOnLogin);

            m_token = *token;
            m_user = user.isObject() ? std::optional(user.toObject()) : std::nullopt;
            Environment::instance().storedToken().write(*token).then(this, [this, promise, user] {
                Environment::instance().keyValueStore().setString(userKeyName(), QString::fromUtf8(Json::encode(user)));
                notifyListeners();
                fetchProfile().then(this, [this, promise] {
                    setLoading(false);
                    promise.finish(std::nullopt);
                });
            });
        });
    return promise.task();
}

Task<std::optional<QString>> AuthProvider::requestWithMessage(const QString& path, const OrderedJsonObject& body,
                                                              const QString& fallback)
{
    Promise<std::optional<QString>> promise;
    setLoading(true);
    ApiService::post(path, body).then(this, [this, promise, fallback](const ApiResponse& response) {
        std::optional<QString> result = networkError;
        if (!response.failed() && Json::decode(response.body)) {
            if (response.statusCode == 200) {
                result.reset();
            } else if (const FailureMessage failure = failureMessage(response.body); failure.readable) {
                result = failure.message.value_or(fallback);
            }
        }
        setLoading(false);
        promise.finish(result);
    });
    return promise.task();
}

Task<std::optional<QString>> AuthProvider::forgotPassword(const QString& email)
{
    return requestWithMessage(QStringLiteral("/auth/forgot-password"), {{QStringLiteral("email"), email}},
                              QStringLiteral("Failed to send reset token"));
}

Task<std::optional<QString>> AuthProvider::resetPassword(const QString& email, const QString& token,
                                                         const QString& newPassword)
{
    return requestWithMessage(QStringLiteral("/auth/reset-password"),
                              {{QStringLiteral("email"), email},
                               {QStringLiteral("token"), token},
                               {QStringLiteral("newPassword"), newPassword}},
                              QStringLiteral("Failed to reset password"));
}

Task<void> AuthProvider::logout()
{
    Promise<void> promise;
    m_token.reset();
    m_user.reset();
    m_profile.reset();
    Environment::instance().storedToken().remove().then(this, [this, promise] {
        Environment::instance().keyValueStore().remove(userKeyName());
        notifyListeners();
        promise.finish();
    });
    return promise.task();
}

Task<bool> AuthProvider::tryAutoLogin()
{
    Promise<bool> promise;
    Environment::instance().storedToken().read().then(this, [this, promise](const std::optional<QString>& token) {
        const auto storedUser = Environment::instance().keyValueStore().getString(userKeyName());
        if (!token || !storedUser) {
            promise.finish(false);
            return;
        }
        // A stored user that cannot be read counts as no stored sign-in;
        // the text "null" restores the token without a user record.
        const auto user = Json::decode(storedUser->toUtf8());
        if (!user || !(user->isObject() || user->isNull())) {
            promise.finish(false);
            return;
        }
        m_token = *token;
        m_user = user->isObject() ? std::optional(user->toObject()) : std::nullopt;
        notifyListeners();
        fetchProfile();
        promise.finish(true);
    });
    return promise.task();
}

Task<void> AuthProvider::fetchProfile()
{
    if (!m_token)
        return Task<void>::ready();
    Promise<void> promise;
    const QString requestedFor = *m_token;
    ApiService::get(QStringLiteral("/auth/profile")).then(this, [this, promise, requestedFor](const ApiResponse& response) {
        if (response.failed()) {
            qDebug().noquote() << "Error fetching profile: " + response.error;
        } else if (m_token != requestedFor) {
            // Signed out (or in as someone else) meanwhile: the profile is not theirs.
        } else if (response.statusCode == 200) {
            if (const auto profile = Json::decodeObject(response.body)) {
                m_profile = *profile;
                notifyListeners();
            } else {
                qDebug().noquote() << "Error fetching profile: the reply is not a JSON object";
            }
        }
        promise.finish();
    });
    return promise.task();
}
