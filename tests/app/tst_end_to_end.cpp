#include "app/auth_wrapper.h"
#include "platform/environment.h"
#include "platform/key_value_store.h"
#include "platform/stored_token.h"
#include "presentation/features/auth/forgot_password_screen.h"
#include "providers/auth_provider.h"
#include "support/child.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "support/widget_input.h"
#include "widgets/primary_button.h"
#include "widgets/text_field.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// The whole client in its real window: start-up, sign-in as a tutor, the
// tutor's home screen with the profile from the server, and sign-out; every
// role signing in through the form, out, and in again; and a sign-in after
// leaving "Forgot Password?" while its request ran.
namespace {

using Route = AuthWrapper::Route;

void signInThroughTheForm(TestApp& app, const QString& email, const QString& password)
{
    QWidget* screen = app.root().currentScreen();
    child<TextField>(screen, QStringLiteral("emailField"))->lineEdit()->setText(email);
    child<TextField>(screen, QStringLiteral("passwordField"))->lineEdit()->setText(password);
    QTest::mouseClick(child<QWidget>(screen, QStringLiteral("signIn")), Qt::LeftButton);
}

// Through the home screen's own sign-out and its confirmation.
bool signOutThroughTheHomeScreen(TestApp& app)
{
    // The administrator's wide home has it in its side menu.
    QWidget* screen = app.root().currentScreen();
    auto* row = screen->findChild<QAbstractButton*>(QStringLiteral("signOutRow"));
    QTest::mouseClick(row && row->isVisible() ? row : child<QAbstractButton>(screen, QStringLiteral("signOut")),
                      Qt::LeftButton);
    QDialog* dialog = waitForShown<QDialog>(app.window());
    return (clickButton(dialog, QStringLiteral("Sign Out")) || clickButton(dialog, QStringLiteral("Logout")))
           && app.waitForRoute(Route::SignIn);
}

// The sign-in screen on show takes a press: nothing is loading and its
// button does not spin.
bool signInScreenIsReady(TestApp& app)
{
    return QTest::qWaitFor([&] {
        QWidget* screen = app.root().currentScreen();
        auto* button = screen ? screen->findChild<PrimaryButton*>(QStringLiteral("signIn")) : nullptr;
        return button && !button->isLoading() && !app.auth().isLoading();
    });
}

} // namespace

class EndToEndTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tutorSignsInAndOut()
    {

        LOCAL_BACKEND_APP(app);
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

    // The sign-in screen that sends the form is replaced by the home screen
    // before the sign-in has finished; the sign-in finishes all the same, so
    // the next sign-in screen takes the next user.
    void everyRoleSignsInOutAndInAgain_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<Route>("home");
        QTest::newRow("student") << "student@korvani.test" << "student123" << Route::StudentHome;
        QTest::newRow("tutor") << "tutor@korvani.test" << "tutor123" << Route::TutorHome;
        QTest::newRow("mentor") << "mentor@korvani.test" << "mentor123" << Route::MentorHome;
        QTest::newRow("administrator") << "admin@korvani.test" << "admin123" << Route::AdminHome;
    }

    void everyRoleSignsInOutAndInAgain()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(Route, home);

        LOCAL_BACKEND_APP(app);
        QVERIFY(app.openWindow());
        QVERIFY(app.waitForRoute(Route::SignIn));
        for (int round = 1; round <= 2; ++round) {
            QVERIFY2(signInScreenIsReady(app), qPrintable(QStringLiteral("round %1").arg(round)));
            signInThroughTheForm(app, email, password);
            QVERIFY2(app.waitForRoute(home), qPrintable(QStringLiteral("round %1").arg(round)));
            QTRY_VERIFY(app.auth().profile().has_value());
            QTRY_VERIFY(!app.auth().isLoading());
            QVERIFY(signOutThroughTheHomeScreen(app));
        }
        QVERIFY(signInScreenIsReady(app));
    }

    // Back from the recovery screen while its request runs: the screen is
    // gone when the answer comes, and signing in works.
    void signInAfterLeavingARecoveryThatWasRunning()
    {
        TestApp app;
        app.server().on(QStringLiteral("POST /api/auth/forgot-password"), {200, R"({"message":"sent"})", "application/json", 400});
        app.server().on(QStringLiteral("POST /api/auth/login"),
                        {200, R"({"token":"t-1","user":{"id":"u1","role":"TUTOR","name":"Tia","email":"tia@example.org"}})"});
        QVERIFY(app.openWindow());
        QVERIFY(app.waitForRoute(Route::SignIn));

        QTest::mouseClick(child<QWidget>(app.root().currentScreen(), QStringLiteral("forgotPassword")), Qt::LeftButton);
        QPointer<ForgotPasswordScreen> screen;
        QTRY_VERIFY((screen = app.window().findChild<ForgotPasswordScreen*>()));
        child<TextField>(screen, QStringLiteral("email"))->lineEdit()->setText(QStringLiteral("tia@example.org"));
        QTest::mouseClick(child<QWidget>(screen, QStringLiteral("sendCode")), Qt::LeftButton);
        QVERIFY(app.auth().isLoading());
        QTest::mouseClick(child<QWidget>(screen, QStringLiteral("back")), Qt::LeftButton);
        QTRY_VERIFY(!screen);
        QTRY_COMPARE(app.server().requestsTo(QStringLiteral("POST /api/auth/forgot-password")).size(), 1);

        QVERIFY(signInScreenIsReady(app));
        signInThroughTheForm(app, QStringLiteral("tia@example.org"), QStringLiteral("secret"));
        QVERIFY(app.waitForRoute(Route::TutorHome));
    }
};

QTEST_MAIN(EndToEndTest)
#include "tst_end_to_end.moc"
