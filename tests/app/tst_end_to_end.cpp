#include "app/auth_wrapper.h"
#include "platform/environment.h"
#include "platform/key_value_store.h"
#include "providers/auth_provider.h"
#include "platform/stored_token.h"
#include "support/task_wait.h"
#include "support/test_app.h"

#include <QTest>

// The whole client against the local back-end: start-up, sign-in as a tutor,
// the tutor's home screen with the profile from the server, and sign-out.
class EndToEndTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tutorSignsInAndOut()
    {
        if (!TestApp::canRunLocalBackend())
            QSKIP("node is not installed: the local back-end (devserver/) cannot run");

        TestApp app(TestApp::Backend::local);
        QVERIFY2(app.backendProblem().isEmpty(), qPrintable(app.backendProblem()));
        QVERIFY(app.openWindow());
        QVERIFY(app.waitForRoute(AuthWrapper::Route::SignIn));
        AuthWrapper* wrapper = &app.root();
        QCOMPARE(wrapper->currentScreen()->metaObject()->className(), "LoginScreen");

        auto& auth = app.auth();
        const auto wrong = auth.login(QStringLiteral("tutor@korvani.test"), QStringLiteral("not-the-password"));
        QVERIFY(finishes(wrong));
        QCOMPARE(wrong.result(), QStringLiteral("Invalid email or password"));
        QCOMPARE(wrapper->route(), AuthWrapper::Route::SignIn);

        const auto login = auth.login(QStringLiteral("tutor@korvani.test"), QStringLiteral("tutor123"));
        QVERIFY(finishes(login));
        QCOMPARE(login.result(), std::nullopt);
        QCOMPARE(wrapper->route(), AuthWrapper::Route::TutorHome);
        QCOMPARE(wrapper->currentScreen()->metaObject()->className(), "TutorDashboard");
        QCOMPARE(auth.userRole(), UserRole::tutor);
        // The profile came from the server with the token it issued.
        QVERIFY(auth.profile());
        QCOMPARE(auth.profile()->name(), QStringLiteral("Ravi Tutor"));
        QVERIFY(!auth.profile()->batches().isEmpty());

        const auto logout = auth.logout();
        QVERIFY(finishes(logout));
        QCOMPARE(wrapper->route(), AuthWrapper::Route::SignIn);
        QCOMPARE(wrapper->currentScreen()->metaObject()->className(), "LoginScreen");
        const auto token = Environment::instance().storedToken().read();
        QVERIFY(finishes(token));
        QCOMPARE(token.result(), std::nullopt);
        QVERIFY(!app.environment().keyValueStore().contains(QStringLiteral("auth_user")));
    }
};

QTEST_MAIN(EndToEndTest)
#include "tst_end_to_end.moc"
