/*
 * Tests AuthProvider's sign-in, password recovery, restore from storage and sign-out against a
 * local TestHttpServer. init builds a fresh server, a TestEnvironment pointed at its base URL, and
 * then the provider, and cleanup tears them down in reverse, so each test starts with empty stores
 * and no recorded requests. Canned replies are registered per method and path with on(), and
 * helpers count and find the recorded requests and read the token back from the secret store. Each
 * operation returns a task that finishes() waits on, while background profile fetches are awaited
 * with QTRY_VERIFY or by waiting for server requests. Counting the ChangeNotifier::changed signal
 * checks when and how often listeners are told.
 */
#include "platform/environment.h"
#include "core/json/json.h"
#include "platform/key_value_store.h"
#include "platform/secret_store.h"
#include "providers/auth_provider.h"
#include "support/settle.h"
#include "support/task_wait.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Keys are method and path joined by one space, the same form requestsTo and lastRequestTo build
// from recorded requests.
const QString loginPath = QStringLiteral("POST /api/auth/login");
const QString profilePath = QStringLiteral("GET /api/auth/profile");
// The generic login failure text, shared by unreadable replies, unusable 200 replies and a refused
// connection.
const QString networkErrorOnLogin = QStringLiteral("Network error: please check connection");

// Turns a data column into an expectation: an invalid QVariant means absent, anything else means
// its text.
std::optional<QString> optionalText(const QVariant& value)
{
    return value.isValid() ? std::optional(value.toString()) : std::nullopt;
}

} // namespace

class AuthProviderTest : public QObject {
    Q_OBJECT

private:
    // Rebuilt in init for every test, so no reply rule or recorded request carries over.
    std::unique_ptr<TestHttpServer> m_server;
    // Built from the server's base URL; rows that need a refused connection replace it with one
    // built from a closed URL.
    std::unique_ptr<TestEnvironment> m_environment;
    std::unique_ptr<AuthProvider> m_auth;

    KeyValueStore& store() { return m_environment->keyValueStore(); }

    // Returns the token stored under auth_token in the secret store, or nullopt when none is
    // stored, as the comparisons with std::nullopt expect.
    std::optional<QString> storedSecret()
    {
        return readNow(m_environment->secretStore().read(QStringLiteral("auth_token")));
    }

    int requestsTo(const QString& methodAndPath) const
    {
        int count = 0;
        for (const auto& request : m_server->requests())
            count += QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path == methodAndPath;
        return count;
    }

    // Walks from the newest request back, so the most recent match is returned; nullptr when
    // nothing matches.
    const TestHttpServer::Request* lastRequestTo(const QString& methodAndPath) const
    {
        const auto& requests = m_server->requests();
        for (auto request = requests.crbegin(); request != requests.crend(); ++request) {
            if (QString::fromLatin1(request->method) + QLatin1Char(' ') + request->path == methodAndPath)
                return &*request;
        }
        return nullptr;
    }

    // Stores a sign-in as a previous run left it: the token in the secret
    // storage and the user text in the key-value store.
    void storeSignIn(const QString& token, const QString& userText)
    {
        // The secret write is a task; finishes waits for it before the user text goes into the
        // key-value store.
        QVERIFY(finishes(m_environment->secretStore().write(QStringLiteral("auth_token"), token)));
        store().setString(QStringLiteral("auth_user"), userText);
    }

    // Restores the stored sign-in and waits for the background profile fetch.
    void signInFromStore(const QString& token, const QString& userText)
    {
        storeSignIn(token, userText);
        // tryAutoLogin finishes before the profile arrives, so the profile is awaited separately
        // by polling.
        const auto restored = m_auth->tryAutoLogin();
        QVERIFY(finishes(restored));
        QVERIFY(restored.result());
        QTRY_VERIFY(m_auth->profile().has_value());
    }

    // Neither the secret nor any key-value entry may be written; on failure the leftover keys are
    // printed.
    void verifyNothingStored()
    {
        QCOMPARE(storedSecret(), std::nullopt);
        QVERIFY2(store().keys().isEmpty(), qPrintable(store().keys().join(QLatin1Char(','))));
    }

private Q_SLOTS:
    // Order matters: the environment needs the server's URL, and the provider is made last, once
    // the environment exists.
    void init()
    {
        m_server = std::make_unique<TestHttpServer>();
        m_environment = std::make_unique<TestEnvironment>(m_server->baseUrl());
        m_auth = std::make_unique<AuthProvider>();
    }

    // Destroys in the reverse order of init, so the provider goes before the environment and the
    // server.
    void cleanup()
    {
        m_auth.reset();
        m_environment.reset();
        m_server.reset();
    }

    void loginFailureGivesTheTextToShow_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("expected");

        const QByteArray json = "application/json";
        // A text message from the server is returned as it is.
        QTest::newRow("401 with message") << 401 << QByteArray(R"({"message":"Invalid email or password"})") << json
                                          << false << QStringLiteral("Invalid email or password");
        // An empty or non-JSON body falls back to the network error text, whatever the status.
        QTest::newRow("401 empty body") << 401 << QByteArray() << json << false << networkErrorOnLogin;
        QTest::newRow("500 html page") << 500 << QByteArray("<html><body>Internal Server Error</body></html>")
                                       << QByteArray("text/html") << false << networkErrorOnLogin;
        // A JSON object without a message gives the plain failure text, unlike the bodies that
        // cannot be read at all.
        QTest::newRow("403 without message") << 403 << QByteArray("{}") << json << false << QStringLiteral("Login failed");
        // A message of the wrong type is treated like an unreadable body, not like a missing
        // message.
        QTest::newRow("401 message not text") << 401 << QByteArray(R"({"message":42})") << json << false
                                              << networkErrorOnLogin;
        QTest::newRow("401 array body") << 401 << QByteArray(R"(["Invalid"])") << json << false << networkErrorOnLogin;
        // Even a 200 reply fails when the token is missing, empty or not text, or when the user is
        // present but not an object.
        QTest::newRow("200 without token") << 200 << QByteArray(R"({"user":{"id":"u1","role":"TUTOR"}})") << json
                                           << false << networkErrorOnLogin;
        QTest::newRow("200 empty token") << 200 << QByteArray(R"({"token":"","user":{"id":"u1"}})") << json << false
                                         << networkErrorOnLogin;
        QTest::newRow("200 token not text") << 200 << QByteArray(R"({"token":12345,"user":{"id":"u1"}})") << json
                                            << false << networkErrorOnLogin;
        QTest::newRow("200 user not an object") << 200 << QByteArray(R"({"token":"tok","user":"u1"})") << json
                                                << false << networkErrorOnLogin;
        // Status and body are unused here; a refused connection ends with the same network error
        // text.
        QTest::newRow("refused connection") << 0 << QByteArray() << json << true << networkErrorOnLogin;
    }

    void loginFailureGivesTheTextToShow()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, refused);
        QFETCH(QString, expected);

        // The new environment points requests at a closed URL so the connection is refused, and no
        // rule is registered on the server.
        if (refused)
            m_environment = std::make_unique<TestEnvironment>(TestHttpServer::closedBaseUrl());
        else
            m_server->on(loginPath, {status, body, contentType});

        const auto login = m_auth->login(QStringLiteral("student@example.org"), QStringLiteral("wrong"));
        // Loading is set as soon as login is called, before any reply.
        QVERIFY(m_auth->isLoading());
        QVERIFY(finishes(login));
        // The result is the text to show; nullopt means success, as the sign-in test shows.
        QCOMPARE(login.result(), std::optional(expected));

        QVERIFY(!m_auth->isLoading());
        QVERIFY(!m_auth->token());
        QVERIFY(!m_auth->user());
        verifyNothingStored();
        // A failed login never goes on to fetch the profile.
        QCOMPARE(requestsTo(profilePath), 0);
    }

    void loginSignsInBeforeTheProfileArrives()
    {
        // The user's keys are not in sorted order: they are stored as sent.
        const QByteArray user = R"({"role":"TUTOR","id":"u1","name":"Tia","email":"tia@example.org","grade":8})";
        // The reply is built around the exact user bytes, so the later toJson comparison shows
        // they are kept unchanged.
        m_server->on(loginPath, {200, R"({"token":"tok-1","user":)" + user + "}"});
        // The extra number holds this reply back, which lets the state between sign-in and profile
        // be seen.
        m_server->on(profilePath, {200, R"({"id":"u1","name":"Tia Profile","batches":[]})", "application/json", 400});

        // A snapshot taken at each changed signal: whether a token was held, whether loading was
        // on, and how many profile requests the server had seen by then.
        struct Heard {
            bool tokenHeld;
            bool loading;
            int profileRequests;
        };
        QList<Heard> heard;
        QObject listener;
        // The listener object scopes the connection to this test; the lambda captures by
        // reference, so it must not outlive heard.
        connect(m_auth.get(), &ChangeNotifier::changed, &listener, [&] {
            heard.append({m_auth->token().has_value(), m_auth->isLoading(), requestsTo(profilePath)});
        });

        const auto login = m_auth->login(QStringLiteral("tia@example.org"), QStringLiteral("s3cret pass"));

        // The profile reply is held back: sign-in is not over until it arrives.
        QVERIFY(m_server->waitForRequests(2));
        QCOMPARE(requestsTo(profilePath), 1);
        QVERIFY(m_auth->isLoading());
        QVERIFY(!login.isFinished());
        QVERIFY(m_auth->token());
        QVERIFY(!m_auth->profile());

        QVERIFY(finishes(login));
        QCOMPARE(login.result(), std::nullopt);
        QVERIFY(!m_auth->isLoading());

        // The login body carries only the email and the password, in this key order.
        QCOMPARE(m_server->requests().first().body,
                 QByteArray(R"({"email":"tia@example.org","password":"s3cret pass"})"));
        QCOMPARE(lastRequestTo(profilePath)->header("Authorization"), QByteArray("Bearer tok-1"));

        // Listeners heard the signed-in state, still loading, before the profile was asked for.
        const auto signedIn = std::find_if(heard.cbegin(), heard.cend(), [](const Heard& h) { return h.tokenHeld; });
        QVERIFY(signedIn != heard.cend());
        // The first signed-in notice came before any profile request, so listeners see the token
        // before the profile is asked for.
        QCOMPARE(signedIn->profileRequests, 0);
        QVERIFY(signedIn->loading);
        // The first notice is the start of loading, the last is the end of loading with the token
        // held.
        QVERIFY(heard.first().loading && !heard.first().tokenHeld);
        QVERIFY(!heard.last().loading && heard.last().tokenHeld);

        QCOMPARE(m_auth->token(), QStringLiteral("tok-1"));
        QCOMPARE(m_auth->user()->toJson(), user);
        QCOMPARE(m_auth->profile()->name(), QStringLiteral("Tia Profile"));
        // The role text TUTOR maps to UserRole::tutor.
        QCOMPARE(m_auth->userRole(), UserRole::tutor);

        // The token is in the secret storage only; the user text in the key-value store.
        QCOMPARE(storedSecret(), QStringLiteral("tok-1"));
        QVERIFY(!store().contains(QStringLiteral("auth_token")));
        QCOMPARE(store().getString(QStringLiteral("auth_user")).value_or(QString()).toUtf8(), user);

        // A new run restores it.
        AuthProvider nextRun;
        const auto restored = nextRun.tryAutoLogin();
        QVERIFY(finishes(restored));
        QVERIFY(restored.result());
        QCOMPARE(nextRun.user()->toJson(), user);
    }

    void loginReplyWithoutUserIsRestorable()
    {
        m_server->on(loginPath, {200, R"({"token":"tok-2"})"});
        const auto login = m_auth->login(QStringLiteral("x@example.org"), QStringLiteral("pw"));
        QVERIFY(finishes(login));
        QCOMPARE(login.result(), std::nullopt);
        QCOMPARE(m_auth->token(), QStringLiteral("tok-2"));
        QVERIFY(!m_auth->user());
        // A reply without a user is still a success, and the user is stored as the JSON text null.
        QCOMPARE(store().getString(QStringLiteral("auth_user")), QStringLiteral("null"));

        // Unlike a missing auth_user entry, which blocks restoring, the stored null lets the token
        // come back with no user.
        AuthProvider nextRun;
        const auto restored = nextRun.tryAutoLogin();
        QVERIFY(finishes(restored));
        QVERIFY(restored.result());
        QCOMPARE(nextRun.token(), QStringLiteral("tok-2"));
        QVERIFY(!nextRun.user());
    }

    void passwordRecoveryGivesTheTextToShow_data()
    {
        QTest::addColumn<bool>("reset");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QVariant>("expected");

        // Every case is added once for forgot and once for reset; only the fallback text differs
        // between them.
        for (const bool reset : {false, true}) {
            const char* name = reset ? "reset" : "forgot";
            const QString fallback = reset ? QStringLiteral("Failed to reset password")
                                           : QStringLiteral("Failed to send reset token");
            // A 200 reply gives no text to show, which is the success case.
            QTest::addRow("%s: 200", name) << reset << 200 << QByteArray(R"({"message":"sent"})") << QVariant();
            QTest::addRow("%s: 404 with message", name)
                << reset << 404 << QByteArray(R"({"message":"User not found"})") << QVariant(QStringLiteral("User not found"));
            QTest::addRow("%s: 400 without message", name) << reset << 400 << QByteArray("{}") << QVariant(fallback);
            // An empty body is a network error even with status 200, while a JSON object without a
            // message gives the fallback.
            QTest::addRow("%s: 200 empty body", name)
                << reset << 200 << QByteArray() << QVariant(QStringLiteral("Network error"));
            QTest::addRow("%s: 500 empty body", name)
                << reset << 500 << QByteArray() << QVariant(QStringLiteral("Network error"));
            // A message that is an object counts as unreadable, not as missing.
            QTest::addRow("%s: 400 message not text", name)
                << reset << 400 << QByteArray(R"({"message":{"text":"x"}})") << QVariant(QStringLiteral("Network error"));
        }
    }

    void passwordRecoveryGivesTheTextToShow()
    {
        QFETCH(bool, reset);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QVariant, expected);

        const QString path = reset ? QStringLiteral("POST /api/auth/reset-password")
                                   : QStringLiteral("POST /api/auth/forgot-password");
        m_server->on(path, {status, body});
        // The arguments become the email, token and newPassword fields of the body checked below.
        const auto result = reset ? m_auth->resetPassword(QStringLiteral("sam@example.org"), QStringLiteral("482913"),
                                                          QStringLiteral("n3w secret"))
                                  : m_auth->forgotPassword(QStringLiteral("sam@example.org"));
        QVERIFY(m_auth->isLoading());
        QVERIFY(finishes(result));
        QCOMPARE(result.result(), optionalText(expected));
        QVERIFY(!m_auth->isLoading());

        // Exactly one request: password recovery never starts a profile fetch.
        QCOMPARE(m_server->requests().size(), 1);
        QCOMPARE(m_server->lastRequest().body,
                 reset ? QByteArray(R"({"email":"sam@example.org","token":"482913","newPassword":"n3w secret"})")
                       : QByteArray(R"({"email":"sam@example.org"})"));
        // The reset code is no sign-in.
        QVERIFY(!m_auth->token());
        verifyNothingStored();
    }

    void passwordRecoveryWithoutConnectionIsANetworkError()
    {
        // With the closed URL, both calls fail at the connection.
        m_environment = std::make_unique<TestEnvironment>(TestHttpServer::closedBaseUrl());
        const auto forgot = m_auth->forgotPassword(QStringLiteral("sam@example.org"));
        const auto reset = m_auth->resetPassword(QStringLiteral("sam@example.org"), QStringLiteral("1"), QStringLiteral("2"));
        // Both tasks run at the same time, and loading is off once both have ended.
        QVERIFY(finishes(forgot) && finishes(reset));
        QCOMPARE(forgot.result(), QStringLiteral("Network error"));
        QCOMPARE(reset.result(), QStringLiteral("Network error"));
        QVERIFY(!m_auth->isLoading());
    }

    void tryAutoLoginRestoresAndFetchesTheProfileInTheBackground()
    {
        // The id comes from _id here; userId reads _id when id is absent, as the getter rows show.
        const QByteArray user = R"({"_id":"s1","role":"STUDENT"})";
        storeSignIn(QStringLiteral("tok-s"), QString::fromUtf8(user));
        m_server->on(profilePath, {200, R"({"id":"s1","grade":7})", "application/json", 300});
        QSignalSpy notified(m_auth.get(), &ChangeNotifier::changed);

        const auto restored = m_auth->tryAutoLogin();
        QVERIFY(finishes(restored));
        QVERIFY(restored.result());
        // One notice for the restore itself; the profile's arrival adds the second.
        QCOMPARE(notified.count(), 1);
        QCOMPARE(m_auth->token(), QStringLiteral("tok-s"));
        QCOMPARE(m_auth->user()->toJson(), user);
        QCOMPARE(m_auth->userId(), QStringLiteral("s1"));
        QVERIFY(!m_auth->profile()); // not waited for
        // Restoring does not turn on loading, unlike login.
        QVERIFY(!m_auth->isLoading());

        QTRY_VERIFY(m_auth->profile().has_value());
        // The number 7 in the profile reply is read back as the text 7.
        QCOMPARE(m_auth->profile()->grade(), QStringLiteral("7"));
        QCOMPARE(notified.count(), 2);
        QCOMPARE(m_server->lastRequest().header("Authorization"), QByteArray("Bearer tok-s"));
    }

    void tryAutoLoginReadsWhatIsStored_data()
    {
        QTest::addColumn<QVariant>("secret");     // invalid: absent
        QTest::addColumn<QVariant>("plainToken"); // "auth_token" in the key-value store
        QTest::addColumn<QVariant>("storedUser");
        QTest::addColumn<QVariant>("expectedToken"); // invalid: not restored
        QTest::addColumn<bool>("userHeld");

        const QVariant none;
        const QVariant user(QStringLiteral(R"({"id":"u1","role":"MENTOR"})"));
        // A token with no auth_user entry is not restored.
        QTest::newRow("token without user") << QVariant(QStringLiteral("tok")) << none << none << none << false;
        QTest::newRow("user without token") << none << none << user << none << false;
        // An auth_token in the key-value store is used when the secret store has none.
        QTest::newRow("token only in the plain store") << none << QVariant(QStringLiteral("plain")) << user
                                                       << QVariant(QStringLiteral("plain")) << true;
        QTest::newRow("secret wins over the plain store")
            << QVariant(QStringLiteral("secret")) << QVariant(QStringLiteral("plain")) << user
            << QVariant(QStringLiteral("secret")) << true;
        // The text null restores the token without a user.
        QTest::newRow("user text null") << QVariant(QStringLiteral("tok")) << none << QVariant(QStringLiteral("null"))
                                        << QVariant(QStringLiteral("tok")) << false;
        // User text that does not parse, or parses to something other than an object or null,
        // blocks the whole restore.
        QTest::newRow("user not JSON") << QVariant(QStringLiteral("tok")) << none << QVariant(QStringLiteral("{\"id\":"))
                                       << none << false;
        QTest::newRow("user a JSON text") << QVariant(QStringLiteral("tok")) << none
                                          << QVariant(QStringLiteral("\"u1\"")) << none << false;
    }

    void tryAutoLoginReadsWhatIsStored()
    {
        QFETCH(QVariant, secret);
        QFETCH(QVariant, plainToken);
        QFETCH(QVariant, storedUser);
        QFETCH(QVariant, expectedToken);
        QFETCH(bool, userHeld);

        if (secret.isValid())
            QVERIFY(finishes(m_environment->secretStore().write(QStringLiteral("auth_token"), secret.toString())));
        if (plainToken.isValid())
            store().setString(QStringLiteral("auth_token"), plainToken.toString());
        if (storedUser.isValid())
            store().setString(QStringLiteral("auth_user"), storedUser.toString());
        // A profile rule is set for every row; only rows that restore a token may use it.
        m_server->on(profilePath, {200, R"({"id":"u1"})"});
        QSignalSpy notified(m_auth.get(), &ChangeNotifier::changed);

        const auto restored = m_auth->tryAutoLogin();
        QVERIFY(finishes(restored));
        // The task's result says whether a sign-in was restored.
        QCOMPARE(restored.result(), expectedToken.isValid());
        QCOMPARE(m_auth->token(), optionalText(expectedToken));
        QCOMPARE(m_auth->user().has_value(), userHeld);

        if (expectedToken.isValid()) {
            QVERIFY(m_server->waitForRequests(1));
            QCOMPARE(m_server->lastRequest().header("Authorization"), "Bearer " + expectedToken.toString().toUtf8());
            QTRY_VERIFY(m_auth->profile().has_value());
        } else {
            // A round trip to the server first, so any request the provider had sent would be
            // recorded before the empty check.
            QVERIFY(roundTrip(m_server->origin()));
            QCOMPARE(notified.count(), 0);
            QVERIFY(m_server->requests().isEmpty());
        }
    }

    void logoutForgetsTheSignInAndNothingElse()
    {
        storeSignIn(QStringLiteral("tok"), QStringLiteral(R"({"id":"u1","role":"STUDENT"})"));
        // An auth_token entry in the plain store must also go on logout.
        store().setString(QStringLiteral("auth_token"), QStringLiteral("left by an older client"));
        // An unrelated key, which logout must keep.
        store().setBool(QStringLiteral("is_assessment_test_completed"), true);
        m_server->on(profilePath, {200, R"({"id":"u1"})"});
        const auto restored = m_auth->tryAutoLogin();
        QVERIFY(finishes(restored) && restored.result());
        QTRY_VERIFY(m_auth->profile().has_value());
        // Requests seen so far, to show that logout sends none.
        const qsizetype requestsBefore = m_server->requests().size();

        QSignalSpy notified(m_auth.get(), &ChangeNotifier::changed);
        const auto logout = m_auth->logout();
        QVERIFY(finishes(logout));
        QVERIFY(roundTrip(m_server->origin()));

        // Logout notifies listeners exactly once.
        QCOMPARE(notified.count(), 1);
        QVERIFY(!m_auth->token());
        QVERIFY(!m_auth->user());
        QVERIFY(!m_auth->profile());
        QCOMPARE(storedSecret(), std::nullopt);
        QVERIFY(!store().contains(QStringLiteral("auth_token")));
        QVERIFY(!store().contains(QStringLiteral("auth_user")));
        QCOMPARE(store().getBool(QStringLiteral("is_assessment_test_completed")), true);
        QCOMPARE(m_server->requests().size(), requestsBefore);

        // Nothing is left to restore, and later requests carry no token.
        AuthProvider nextRun;
        const auto again = nextRun.tryAutoLogin();
        QVERIFY(finishes(again));
        // Both stores were cleared, so there is nothing to restore.
        QVERIFY(!again.result());
    }

    void profileArrivingAfterSignOutIsDropped()
    {
        storeSignIn(QStringLiteral("tok"), QStringLiteral(R"({"id":"u1"})"));
        m_server->on(profilePath, {200, R"({"id":"u1","name":"Previous user"})", "application/json", 300});
        // Spies on the shared network manager to learn when the delayed profile reply has come
        // back.
        QSignalSpy replies(&Environment::instance().network(), &QNetworkAccessManager::finished);

        const auto restored = m_auth->tryAutoLogin();
        QVERIFY(finishes(restored) && restored.result());
        // The profile request is already in flight when logout runs.
        QVERIFY(m_server->waitForRequests(1));
        QVERIFY(finishes(m_auth->logout()));

        // Waits up to five seconds for the late reply, then settles before checking that it was
        // dropped.
        QVERIFY(replies.wait(5000));
        settle();
        QVERIFY(!m_auth->token());
        QVERIFY(!m_auth->profile());
    }

    void gettersReadTextOnly_data()
    {
        QTest::addColumn<QString>("storedUser");
        QTest::addColumn<QVariant>("id");
        QTest::addColumn<QVariant>("role");
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QVariant>("email");

        const QVariant none;
        // When both id and _id are present, id wins.
        QTest::newRow("id and _id") << QStringLiteral(R"({"_id":"b","id":"a","role":"ADMIN","name":"Ann","email":"a@x"})")
                                    << QVariant(QStringLiteral("a")) << QVariant(QStringLiteral("ADMIN"))
                                    << QVariant(QStringLiteral("Ann")) << QVariant(QStringLiteral("a@x"));
        QTest::newRow("_id only") << QStringLiteral(R"({"_id":"b"})") << QVariant(QStringLiteral("b")) << none << none
                                  << none;
        // Values that are not text read as absent rather than being converted; each field is read
        // on its own, so id still comes through.
        QTest::newRow("fields not text") << QStringLiteral(R"({"id":"a","role":["ADMIN"],"name":null,"email":5})")
                                         << QVariant(QStringLiteral("a")) << none << none << none;
        // A numeric role is absent too, unlike the profile's grade, which is turned into text.
        QTest::newRow("role a number") << QStringLiteral(R"({"id":"a","role":1})") << QVariant(QStringLiteral("a"))
                                       << none << none << none;
        // The null user restores a token with every getter empty.
        QTest::newRow("no user") << QStringLiteral("null") << none << none << none << none;
    }

    void gettersReadTextOnly()
    {
        QFETCH(QString, storedUser);
        QFETCH(QVariant, id);
        QFETCH(QVariant, role);
        QFETCH(QVariant, name);
        QFETCH(QVariant, email);

        storeSignIn(QStringLiteral("tok"), storedUser);
        const auto restored = m_auth->tryAutoLogin();
        QVERIFY(finishes(restored) && restored.result());
        QCOMPARE(m_auth->userId(), optionalText(id));
        const std::optional<QString> roleText = optionalText(role);
        // roleText is asked of the user only when one is held.
        QCOMPARE(m_auth->user() ? m_auth->user()->roleText() : std::nullopt, roleText);
        // userRole is the role text mapped by UserRoles::fromText, and absent when there is no
        // text.
        QCOMPARE(m_auth->userRole(), roleText ? std::optional(UserRoles::fromText(*roleText)) : std::nullopt);
        QCOMPARE(m_auth->userName(), optionalText(name));
        QCOMPARE(m_auth->userEmail(), optionalText(email));
    }

    void fetchProfileWhileSignedOutSendsNothing()
    {
        QSignalSpy notified(m_auth.get(), &ChangeNotifier::changed);
        // With no token the task is already finished on return, and no request goes out.
        const auto fetch = m_auth->fetchProfile();
        QVERIFY(fetch.isFinished());
        QVERIFY(roundTrip(m_server->origin()));
        QVERIFY(m_server->requests().isEmpty());
        QCOMPARE(notified.count(), 0);
    }

    void unusableProfileReplyChangesNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // A non-200 status is ignored even when the body holds a valid record.
        QTest::newRow("500 with a record") << 500 << QByteArray(R"({"id":"u1","name":"Other"})");
        // An expired-token reply does not sign the user out: the token stays.
        QTest::newRow("401 expired token") << 401 << QByteArray(R"({"message":"Not authorized, token failed"})");
        QTest::newRow("200 array") << 200 << QByteArray(R"([{"name":"Other"}])");
        QTest::newRow("200 not JSON") << 200 << QByteArray("<html></html>");
    }

    void unusableProfileReplyChangesNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);

        // A usable profile comes first, so there is something that must survive the bad reply.
        m_server->on(profilePath, {200, R"({"id":"u1","name":"First"})"});
        signInFromStore(QStringLiteral("tok"), QStringLiteral(R"({"id":"u1"})"));
        const UserProfile profile = *m_auth->profile();

        // This replaces the rule for the same path, so the next fetch gets the unusable reply.
        m_server->on(profilePath, {status, body});
        QSignalSpy notified(m_auth.get(), &ChangeNotifier::changed);
        const auto fetch = m_auth->fetchProfile();
        QVERIFY(finishes(fetch));
        // Two requests: the restore's profile fetch and this one.
        QCOMPARE(m_server->requests().size(), 2);
        QCOMPARE(m_auth->profile(), profile);
        QCOMPARE(notified.count(), 0);
        QCOMPARE(m_auth->token(), QStringLiteral("tok"));
    }
};

// Builds a main without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(AuthProviderTest)
#include "tst_auth_provider.moc"
