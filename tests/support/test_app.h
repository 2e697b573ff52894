#pragma once

#include "app/auth_wrapper.h"
#include "core/async/task.h"
#include "platform/secret_store.h"
#include "providers/auth_provider.h"
#include "support/dev_server.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"
#include "widgets/navigation/navigator.h"

#include <QHash>
#include <QSize>
#include <QTest>
#include <QVariant>

#include <functional>
#include <memory>

// One test's application: a back-end on loopback, a throw-away environment
// pointed at it, and the real window built as main() builds it. The window is
// built only by openWindow(), so a test can store a sign-in first; everything
// goes when the fixture goes, the window first.
//
//     TestApp app;                                    // a scripted TestHttpServer
//     app.server().on(QStringLiteral("POST /api/auth/login"), {401, R"({"message":"No"})"});
//     QVERIFY(app.openWindow());
//     QVERIFY(app.waitForRoute(AuthWrapper::Route::SignIn));
//
// A test against the local back-end (devserver/) starts with one line that
// skips it where node is missing and fails it where the back-end does not
// come up; the page host and a seeded user's sign-in follow:
//
//     LOCAL_BACKEND_APP(app);   // or LOCAL_BACKEND_APP(app, {QStringLiteral("KORVANI_DEV_RESET_CODE"), code})
//     QVERIFY(app.openPageHostAs(QStringLiteral("tutor"), {1280, 800}));
//
// A screen tested on its own goes on the bare page host instead:
//
//     TestApp app;
//     app.scriptSignIn(QStringLiteral("TUTOR"));
//     QVERIFY(app.openPageHost());
//     QVERIFY(app.signIn(QStringLiteral("tutor@korvani.test"), QStringLiteral("x")));
//     auto* screen = app.open(new ExamManagementScreen(batch));
class TestApp {
public:
    enum class Backend {
        scripted,      // a TestHttpServer the test scripts
        local,         // the local back-end, devserver/, in a node process
        unreachable,   // an address nothing listens on: connections are refused
    };

    struct Options {
        Backend backend = Backend::scripted;
        // Secret storage for the run; in memory when none is given.
        std::unique_ptr<SecretStore> secrets;
        // Variables for the local back-end (KORVANI_DEV_RESET_CODE, ...).
        QHash<QString, QString> localBackendEnvironment;
    };

    explicit TestApp(Backend backend = Backend::scripted);
    explicit TestApp(Options options);
    ~TestApp();

    // Whether node is there to run the local back-end at all; tests that
    // need it skip without it.
    static bool canRunLocalBackend();
    // Empty when the back-end is up; else what went wrong (the local
    // back-end's output when it did not start).
    QString backendProblem();

    TestHttpServer& server();       // Backend::scripted only
    DevServer& localBackend();      // Backend::local only
    QString apiBaseUrl() const;
    TestEnvironment& environment() { return *m_environment; }

    // Builds the window, shows it at `size` and waits until it is on screen;
    // a window opened before is closed first, as at a restart. `beforeShow`
    // sees the root screen before its first frame.
    [[nodiscard]] bool openWindow(QSize size = {1280, 800}, const std::function<void(AuthWrapper&)>& beforeShow = {});
    // For screens tested on their own: a window with the root holders and a
    // navigator whose first page is a blank one, without the root screen and
    // its start-up (no splash, no update check).
    [[nodiscard]] bool openPageHost(QSize size = {800, 900});
    void closeWindow();
    QWidget& window() const;
    AuthWrapper& root() const;   // openWindow() only
    Navigator& navigator() const;
    AuthProvider& auth() const;
    // Waits until the root screen shows `route`.
    [[nodiscard]] bool waitForRoute(AuthWrapper::Route route, int timeoutMs = 15000) const;

    // Pushes `page` onto the navigator and lets it lay out; returns the page.
    template <typename Page>
    Page* open(Page* page)
    {
        push(page);
        return page;
    }
    // Pushes `page`; the task gives what the page closes with.
    Task<QVariant> push(QWidget* page);
    // Signs in through the window's sign-in notifier; true once signed in.
    [[nodiscard]] bool signIn(const QString& email, const QString& password);
    // Signs in one of the local back-end's seeded users ("student", "tutor",
    // "mentor", "admin": <who>@korvani.test with the password <who>123);
    // true once signed in with a token.
    [[nodiscard]] bool signInSeeded(const QString& who);
    // The page host at `size` with a seeded user of the local back-end
    // signed in; false when either fails.
    [[nodiscard]] bool openPageHostAs(const QString& who, QSize size = {800, 900});
    // The whole program at `size` as a seeded user of the local back-end
    // sees it: the window opened, the sign-in screen reached, the user
    // signed in and the role's home on screen; false when any step fails.
    [[nodiscard]] bool openWindowAs(const QString& who, QSize size = {1280, 800});
    // Signs out through a home screen as its user does: clicks the sign-out
    // control shown under `home` (named "signOut" or "signOutRow") and
    // answers the confirmation with `answer` ("cancel" or "logout"); true
    // once the confirmation has closed.
    [[nodiscard]] bool answerSignOut(QWidget* home, const QString& answer);
    // Scripts the scripted server's sign-in for a user of `role` ("TUTOR";
    // empty for a user without a role): the reply's user and token, and a
    // profile.
    void scriptSignIn(const QString& role);

private:
    bool show(QSize size);

    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<DevServer> m_localBackend;
    QString m_apiBaseUrl;
    std::unique_ptr<TestEnvironment> m_environment;
    std::unique_ptr<QWidget> m_window;
    Navigator* m_navigator = nullptr;
};

// Declares `app`, a TestApp on the local back-end started with the
// variables given (none; name and value pairs, each in braces; or a
// QHash<QString, QString>); skips
// the test where node is missing and fails it where the back-end does not
// start. Used at the start of a test function.
#define LOCAL_BACKEND_APP(app, ...)                                                                         \
    if (!TestApp::canRunLocalBackend())                                                                      \
        QSKIP("node is not installed: the local back-end (devserver/) cannot run");                          \
    TestApp app(TestApp::Options{TestApp::Backend::local, nullptr, QHash<QString, QString>{__VA_ARGS__}});   \
    QVERIFY2(app.backendProblem().isEmpty(), qPrintable(app.backendProblem()))
