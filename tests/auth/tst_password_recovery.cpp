/*
 * Tests the forgot-password and reset-password screens against a test HTTP server, mostly one page
 * at a time on a bare page host, and once through the real window against a local back-end. Free
 * helpers find a page's named fields and buttons, type into a field either as key presses or as
 * one insertion, and read the red box through a cast to RecoveryScreen. Each test pushes a page
 * onto the navigator and presses its button. It then checks the field messages, the exact request
 * body the server recorded, the red box, the button's busy state and where the navigator ends up.
 * The last test follows the full road and proves that the new password works only exactly as
 * typed.
 */
#include "app/auth_wrapper.h"
#include "core/json/json.h"
#include "presentation/features/auth/forgot_password_screen.h"
#include "presentation/features/auth/reset_password_screen.h"
#include "providers/auth_provider.h"
#include "support/child.h"
#include "support/settle.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "support/widget_input.h"
#include "widgets/icon_button.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/primary_button.h"
#include "widgets/text_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

// Method-and-path keys the server uses to script answers and to report requests.
const QString forgotPath = QStringLiteral("POST /api/auth/forgot-password");
const QString resetPath = QStringLiteral("POST /api/auth/reset-password");
// The code the local back-end is set up to issue in forgotToResetToSignIn, also looked for in that
// back-end's output.
const QString resetCode = QStringLiteral("246810");

// Both look the widget up by object name under the page on each call.
TextField* field(const QWidget* page, const QString& name) { return child<TextField>(page, name); }
PrimaryButton* button(const QWidget* page, const QString& name) { return child<PrimaryButton>(page, name); }

void type(const QWidget* page, const QString& name, const QString& text)
{
    QLineEdit* edit = field(page, name)->lineEdit();
    edit->clear();
    // Keys for plain ASCII; anything else arrives as pasted text would.
    bool ascii = true;
    // Any code point at or above 0x80 clears the flag, so "élève" is inserted in one piece. An
    // empty text counts as ASCII and leaves the field cleared.
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii)
        QTest::keyClicks(edit, text);
    else
        edit->insert(text);
}

// A page that is not a recovery screen yields a marker rather than an empty string, so an expected
// empty message cannot match by accident.
QString errorBoxText(const QWidget* page)
{
    const auto* screen = qobject_cast<const RecoveryScreen*>(page);
    return screen ? screen->errorMessage() : QStringLiteral("<not a recovery screen>");
}

} // namespace

// Resetting a forgotten password: the forgot-password and reset-password
// screens, their field rules, and the whole road against the local back-end.
class PasswordRecoveryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emailRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");

        const QString invalid = QStringLiteral("Please enter a valid email address");
        QTest::newRow("empty") << QString() << QStringLiteral("Please enter your email");
        QTest::newRow("plain") << QStringLiteral("student@korvani.test") << QString();
        QTest::newRow("two-letter ending") << QStringLiteral("a@b.co") << QString();
        QTest::newRow("four-letter ending") << QStringLiteral("a@b.info") << QString();
        QTest::newRow("one-letter ending") << QStringLiteral("a@b.c") << invalid;
        QTest::newRow("five-letter ending") << QStringLiteral("a@b.games") << invalid;
        QTest::newRow("dots before the @ and dotted parts after it")
            << QStringLiteral("first.last@mail.example.org") << QString();
        QTest::newRow("capitals") << QStringLiteral("First.Last@Example.COM") << QString();
        QTest::newRow("hyphens") << QStringLiteral("jo-ann@my-school.edu") << QString();
        QTest::newRow("leading blank") << QStringLiteral(" student@korvani.test") << invalid;
        QTest::newRow("trailing blank") << QStringLiteral("student@korvani.test ") << invalid;
        QTest::newRow("only blanks") << QStringLiteral("   ") << invalid;
        QTest::newRow("no dot after the @") << QStringLiteral("student@localhost") << invalid;
        QTest::newRow("plus sign") << QStringLiteral("a+b@example.org") << invalid;
        QTest::newRow("two @") << QStringLiteral("a@@example.org") << invalid;
        QTest::newRow("letter outside ASCII") << QStringLiteral("\u00e9l\u00e8ve@example.org") << invalid;
    }

    // The rule as the form applies it: the message under the field, and a
    // request only for an address that passes.
    void emailRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);

        // No init here: each test builds its own TestApp, and openPageHost gives a navigator
        // without the auth wrapper's routes.
        TestApp app;
        QVERIFY(app.openPageHost());
        // Every request is refused with a 404, so a passing row ends with that message in the red
        // box.
        app.server().on(forgotPath, {404, R"({"message":"No account found with that email"})"});
        QWidget* page = app.open(new ForgotPasswordScreen);

        type(page, QStringLiteral("email"), typed);
        QCOMPARE(field(page, QStringLiteral("email"))->text(), typed);
        // Enter does not submit.
        QTest::keyClick(field(page, QStringLiteral("email"))->lineEdit(), Qt::Key_Return);
        // A round trip first, so the empty list means Enter sent nothing.
        QVERIFY(roundTrip(app.server().origin()));
        QVERIFY(app.server().requests().isEmpty());

        click(button(page, QStringLiteral("sendCode")));
        QCOMPARE(field(page, QStringLiteral("email"))->errorText(), message);
        if (message.isEmpty()) {
            QVERIFY(app.server().waitForRequests(1));
            // Compared byte for byte with Json::write output, so the screen's body must use the
            // same key order and formatting. Passing rows have no blanks, so the typed text is
            // what is sent.
            QCOMPARE(app.server().requestsTo(forgotPath).first().body,
                     Json::write(JsonObject{{QStringLiteral("email"), typed}}));
            QTRY_COMPARE(errorBoxText(page), QStringLiteral("No account found with that email"));
        } else {
            QVERIFY(roundTrip(app.server().origin()));
            QVERIFY(app.server().requests().isEmpty());
            // A rule failure shows under the field only and leaves the red box empty.
            QCOMPARE(errorBoxText(page), QString());
        }
    }

    // The code is checked for emptiness as typed, but for length after trimming. Six blanks are
    // not empty, yet trim to length 0, so they get "exactly 6 digits", not "Please enter". "
    // 123456 " trims to 6 and passes. Only length is checked, so "abcdef" passes. The password
    // needs at least 6 characters, and the confirmation must equal it exactly, blanks included. A
    // mismatch is reported even when the password itself is missing.
    void resetFormRules_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QStringList>("messages"); // code, new password, confirmation
        QTest::addColumn<QString>("sentToken");    // empty: nothing is sent

        const QString none;
        QTest::newRow("all empty") << none << none << none
                                   << QStringList{QStringLiteral("Please enter the 6-digit code"),
                                                  QStringLiteral("Please enter your new password"),
                                                  QStringLiteral("Please confirm your new password")}
                                   << none;
        QTest::newRow("five characters") << QStringLiteral("12345") << QStringLiteral("secret1")
                                         << QStringLiteral("secret1")
                                         << QStringList{QStringLiteral("Code must be exactly 6 digits"), none, none} << none;
        QTest::newRow("seven characters") << QStringLiteral("1234567") << QStringLiteral("secret1")
                                          << QStringLiteral("secret1")
                                          << QStringList{QStringLiteral("Code must be exactly 6 digits"), none, none} << none;
        QTest::newRow("six blanks") << QStringLiteral("      ") << QStringLiteral("secret1") << QStringLiteral("secret1")
                                    << QStringList{QStringLiteral("Code must be exactly 6 digits"), none, none} << none;
        QTest::newRow("six letters pass") << QStringLiteral("abcdef") << QStringLiteral("secret1")
                                          << QStringLiteral("secret1") << QStringList{none, none, none}
                                          << QStringLiteral("abcdef");
        QTest::newRow("blanks round the code are not sent")
            << QStringLiteral("  123456 ") << QStringLiteral("secret1") << QStringLiteral("secret1")
            << QStringList{none, none, none} << QStringLiteral("123456");
        QTest::newRow("five-character password")
            << QStringLiteral("123456") << QStringLiteral("12345") << QStringLiteral("12345")
            << QStringList{none, QStringLiteral("Password must be at least 6 characters"), none} << none;
        QTest::newRow("six-character password") << QStringLiteral("123456") << QStringLiteral("abc123")
                                                << QStringLiteral("abc123") << QStringList{none, none, none}
                                                << QStringLiteral("123456");
        QTest::newRow("confirmation missing")
            << QStringLiteral("123456") << QStringLiteral("secret1") << none
            << QStringList{none, none, QStringLiteral("Please confirm your new password")} << none;
        QTest::newRow("confirmation differs")
            << QStringLiteral("123456") << QStringLiteral("secret1") << QStringLiteral("secret2")
            << QStringList{none, none, QStringLiteral("Passwords do not match")} << none;
        QTest::newRow("confirmation without the password's blanks")
            << QStringLiteral("123456") << QStringLiteral(" secret1 ") << QStringLiteral("secret1")
            << QStringList{none, none, QStringLiteral("Passwords do not match")} << none;
        QTest::newRow("password missing, confirmation typed")
            << QStringLiteral("123456") << none << QStringLiteral("secret1")
            << QStringList{none, QStringLiteral("Please enter your new password"), QStringLiteral("Passwords do not match")}
            << none;
    }

    void resetFormRules()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QStringList, messages);
        QFETCH(QString, sentToken);

        TestApp app;
        QVERIFY(app.openPageHost());
        // Every reset is refused with a 400, so a passing row ends in the red box rather than
        // leaving the page.
        app.server().on(resetPath, {400, R"({"message":"Invalid or expired reset code"})"});
        // The address given here is the one the screen shows read-only and sends as "email".
        QWidget* page = app.open(new ResetPasswordScreen(QStringLiteral("student@korvani.test")));

        type(page, QStringLiteral("code"), code);
        type(page, QStringLiteral("newPassword"), password);
        type(page, QStringLiteral("confirmPassword"), confirmation);
        click(button(page, QStringLiteral("resetPassword")));

        // Gathered in the same order as the messages column: code, new password, confirmation.
        const QStringList shown{field(page, QStringLiteral("code"))->errorText(),
                                field(page, QStringLiteral("newPassword"))->errorText(),
                                field(page, QStringLiteral("confirmPassword"))->errorText()};
        QCOMPARE(shown, messages);
        if (sentToken.isEmpty()) {
            QVERIFY(roundTrip(app.server().origin()));
            QVERIFY(app.server().requests().isEmpty());
            return;
        }
        QVERIFY(app.server().waitForRequests(1));
        // The password exactly as typed, the code and the address trimmed.
        QCOMPARE(app.server().requestsTo(resetPath).first().body,
                 Json::write(JsonObject{{QStringLiteral("email"), QStringLiteral("student@korvani.test")},
                                        {QStringLiteral("token"), sentToken},
                                        {QStringLiteral("newPassword"), password}}));
        // A refusal: the server's message in the red box, every field keeps its text.
        QTRY_COMPARE(errorBoxText(page), QStringLiteral("Invalid or expired reset code"));
        QCOMPARE(field(page, QStringLiteral("code"))->text(), code);
        QCOMPARE(field(page, QStringLiteral("newPassword"))->text(), password);
        QCOMPARE(field(page, QStringLiteral("confirmPassword"))->text(), confirmation);
        // A refusal keeps the reset page on top.
        QCOMPARE(app.navigator().currentPage(), page);
    }

    // A JSON message from the server is shown as is. A JSON body without a message gets each
    // screen's own fallback. A body that is not JSON and a lost connection both show "Network
    // error". When refused is true, nothing listens and status and body go unused.
    void refusalsAndLostConnectionsShowInTheRedBox_data()
    {
        QTest::addColumn<bool>("refused"); // nothing listens at the address
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("forgotMessage");
        QTest::addColumn<QString>("resetMessage");

        QTest::newRow("server message") << false << 400 << QByteArray(R"({"message":"Too many requests"})")
                                        << QStringLiteral("Too many requests") << QStringLiteral("Too many requests");
        QTest::newRow("no message") << false << 500 << QByteArray("{}") << QStringLiteral("Failed to send reset token")
                                    << QStringLiteral("Failed to reset password");
        QTest::newRow("not JSON") << false << 502 << QByteArray("<html>Bad Gateway</html>")
                                  << QStringLiteral("Network error") << QStringLiteral("Network error");
        QTest::newRow("no connection") << true << 0 << QByteArray() << QStringLiteral("Network error")
                                       << QStringLiteral("Network error");
    }

    void refusalsAndLostConnectionsShowInTheRedBox()
    {
        QFETCH(bool, refused);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, forgotMessage);
        QFETCH(QString, resetMessage);

        // The unreachable back-end has no scripted answers, so routes are set only for the
        // scripted one.
        TestApp app(refused ? TestApp::Backend::unreachable : TestApp::Backend::scripted);
        QVERIFY(app.openPageHost());
        if (!refused) {
            app.server().on(forgotPath, {status, body});
            app.server().on(resetPath, {status, body});
        }

        QWidget* forgot = app.open(new ForgotPasswordScreen);
        type(forgot, QStringLiteral("email"), QStringLiteral("student@korvani.test"));
        click(button(forgot, QStringLiteral("sendCode")));
        QTRY_COMPARE(errorBoxText(forgot), forgotMessage);
        QCOMPARE(app.navigator().currentPage(), forgot);
        QCOMPARE(field(forgot, QStringLiteral("email"))->text(), QStringLiteral("student@korvani.test"));
        // After the failure the page, its text and its button are usable again.
        QVERIFY(button(forgot, QStringLiteral("sendCode"))->isEnabled());

        // The reset page is pushed over the forgot page, which stays because its request failed.
        QWidget* reset = app.open(new ResetPasswordScreen(QStringLiteral("student@korvani.test")));
        type(reset, QStringLiteral("code"), QStringLiteral("123456"));
        type(reset, QStringLiteral("newPassword"), QStringLiteral("secret1"));
        type(reset, QStringLiteral("confirmPassword"), QStringLiteral("secret1"));
        click(button(reset, QStringLiteral("resetPassword")));
        QTRY_COMPARE(errorBoxText(reset), resetMessage);
        QCOMPARE(app.navigator().currentPage(), reset);
    }

    // While the request runs the button is disabled with its spinner, and
    // presses go nowhere; afterwards it is back.
    void buttonShowsTheLoadingFlag()
    {
        TestApp app;
        QVERIFY(app.openPageHost());
        // The 400 ms delay keeps the request open while loading is checked and the extra presses
        // are tried.
        app.server().on(forgotPath, {400, R"({"message":"Slow refusal"})", "application/json", 400});
        QWidget* page = app.open(new ForgotPasswordScreen);
        PrimaryButton* send = button(page, QStringLiteral("sendCode"));

        type(page, QStringLiteral("email"), QStringLiteral("student@korvani.test"));
        click(send);
        // Both the shared auth provider and the button report loading as soon as the click
        // returns.
        QVERIFY(app.auth().isLoading());
        QVERIFY(send->isLoading());
        QVERIFY(!send->isEnabled());
        QVERIFY(send->text().isEmpty());
        click(send);
        send->click();

        QTRY_COMPARE(errorBoxText(page), QStringLiteral("Slow refusal"));
        QVERIFY(!send->isLoading());
        QVERIFY(send->isEnabled());
        QCOMPARE(send->text(), QStringLiteral("Send Verification Code"));
        // Read after the answer, so the two extra presses would have been counted had they sent
        // anything.
        QCOMPARE(app.server().requestsTo(forgotPath).size(), 1);
    }

    void eyeShowsAndHidesBothPasswords()
    {
        // No request is made here, so a back-end that cannot be reached is enough.
        TestApp app(TestApp::Backend::unreachable);
        QVERIFY(app.openPageHost());
        QWidget* page = app.open(new ResetPasswordScreen(QStringLiteral("student@korvani.test")));
        auto* eye = child<IconButton>(page, QStringLiteral("togglePasswordVisibility"));
        QLineEdit* password = field(page, QStringLiteral("newPassword"))->lineEdit();
        QLineEdit* confirmation = field(page, QStringLiteral("confirmPassword"))->lineEdit();
        // The confirmation field has no eye of its own; the single eye switches both fields
        // together.
        QVERIFY(!field(page, QStringLiteral("confirmPassword"))->trailingWidget());

        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(confirmation->echoMode(), QLineEdit::Password);
        QCOMPARE(eye->icon(), AppIcon::eyeOff);
        click(eye);
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        QCOMPARE(confirmation->echoMode(), QLineEdit::Normal);
        QCOMPARE(eye->icon(), AppIcon::eye);
        click(eye);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(confirmation->echoMode(), QLineEdit::Password);
        QCOMPARE(eye->icon(), AppIcon::eyeOff);

        // The address is shown and cannot be edited.
        TextField* email = field(page, QStringLiteral("email"));
        QCOMPARE(email->text(), QStringLiteral("student@korvani.test"));
        QVERIFY(email->lineEdit()->isReadOnly());
    }

    // Sent code, then back from the reset-password screen: straight to the
    // page under the forgot-password screen, which gave way to it.
    void backFromTheResetScreenSkipsTheForgotScreen()
    {
        TestApp app;
        QVERIFY(app.openPageHost());
        // A successful send is what replaces the forgot page with the reset page.
        app.server().on(forgotPath, {200, R"({"message":"Reset code sent to your email"})"});
        QWidget* first = app.navigator().currentPage();
        // A QPointer, so the forgot page's destruction after it is replaced can be observed.
        QPointer<QWidget> forgot = app.open(new ForgotPasswordScreen);

        type(forgot, QStringLiteral("email"), QStringLiteral("student@korvani.test"));
        click(button(forgot, QStringLiteral("sendCode")));
        QTRY_VERIFY(qobject_cast<ResetPasswordScreen*>(app.navigator().currentPage()));
        QCOMPARE(app.navigator().depth(), 2);
        // QTRY because the replaced page is destroyed later, not inside the click.
        QTRY_VERIFY(forgot.isNull());

        click(child<IconButton>(app.navigator().currentPage(), QStringLiteral("back")));
        // Back pops the reset page straight to the first page, since the forgot page is no longer
        // underneath.
        QCOMPARE(app.navigator().depth(), 1);
        QCOMPARE(app.navigator().currentPage(), first);
    }

    // Success closes every page above the first, however many there are.
    void successReturnsToTheFirstPage()
    {
        TestApp app;
        QVERIFY(app.openPageHost());
        app.server().on(resetPath, {200, R"({"message":"Password reset successful"})"});
        QWidget* first = app.navigator().currentPage();
        // Two plain pages put the reset page at depth 4, to show that success pops all the way to
        // depth 1.
        app.open(new QLabel(QStringLiteral("another page")));
        app.open(new QLabel(QStringLiteral("and another")));
        QWidget* reset = app.open(new ResetPasswordScreen(QStringLiteral("student@korvani.test")));

        type(reset, QStringLiteral("code"), QStringLiteral("123456"));
        type(reset, QStringLiteral("newPassword"), QStringLiteral("secret1"));
        type(reset, QStringLiteral("confirmPassword"), QStringLiteral("secret1"));
        click(button(reset, QStringLiteral("resetPassword")));
        QTRY_COMPARE(app.navigator().depth(), 1);
        QCOMPARE(app.navigator().currentPage(), first);
        // The success message is shown on the window's message bar after the pages close.
        QVERIFY(MessageBar::current(&app.window()));
        QCOMPARE(MessageBar::current(&app.window())->text(),
                 QStringLiteral("Password reset successfully! Please sign in with your new password."));
    }

    // The whole road in the real window against the local back-end: an
    // unknown address, the code sent, a wrong code, the right one, back to
    // the sign-in screen, and signing in with the new password.
    void forgotToResetToSignIn()
    {
        // The local back-end is started with an environment entry that sets the reset code it
        // issues to resetCode.
        LOCAL_BACKEND_APP(app, {QStringLiteral("KORVANI_DEV_RESET_CODE"), resetCode});
        QVERIFY(app.openWindow());
        QVERIFY(app.waitForRoute(AuthWrapper::Route::SignIn));
        AuthWrapper* root = &app.root();
        Navigator& navigator = app.navigator();
        QWidget& window = app.window();

        // From the sign-in screen's link.
        click(child<QAbstractButton>(root->currentScreen(), QStringLiteral("forgotPassword")));
        QWidget* forgot = navigator.currentPage();
        QVERIFY(qobject_cast<ForgotPasswordScreen*>(forgot));
        QCOMPARE(navigator.depth(), 2);

        // An address with no account gets the back-end's refusal in the red box.
        type(forgot, QStringLiteral("email"), QStringLiteral("nobody@korvani.test"));
        click(button(forgot, QStringLiteral("sendCode")));
        QTRY_COMPARE(errorBoxText(forgot), QStringLiteral("No account found with that email"));

        // The retry clears the red box before its request is answered.
        type(forgot, QStringLiteral("email"), QStringLiteral("student@korvani.test"));
        click(button(forgot, QStringLiteral("sendCode")));
        // Checked at once: the box is cleared synchronously on the press, and the button is
        // already busy.
        QCOMPARE(errorBoxText(forgot), QString());
        QVERIFY(button(forgot, QStringLiteral("sendCode"))->isLoading());

        QTRY_VERIFY(qobject_cast<ResetPasswordScreen*>(navigator.currentPage()));
        QWidget* reset = navigator.currentPage();
        QCOMPARE(navigator.depth(), 2); // replaced, not covered
        QVERIFY(MessageBar::current(&window));
        QCOMPARE(MessageBar::current(&window)->text(),
                 QStringLiteral("If the email exists, a reset code was logged to backend logs."));
        QCOMPARE(MessageBar::current(&window)->background(), QColor::fromRgba(0xFF6366F1));
        QCOMPARE(field(reset, QStringLiteral("email"))->text(), QStringLiteral("student@korvani.test"));
        // The back-end writes the code it issued to its output; QTRY because that output arrives
        // asynchronously.
        QTRY_VERIFY(app.localBackend().output().contains(QStringLiteral("password reset code for student@korvani.test: ") + resetCode));

        // A wrong code: the server's message, the fields keep their text.
        const QString newPassword = QStringLiteral("new pass ");
        type(reset, QStringLiteral("code"), QStringLiteral("111111"));
        type(reset, QStringLiteral("newPassword"), newPassword);
        type(reset, QStringLiteral("confirmPassword"), newPassword);
        click(button(reset, QStringLiteral("resetPassword")));
        QTRY_COMPARE(errorBoxText(reset), QStringLiteral("Invalid or expired reset code"));
        QCOMPARE(field(reset, QStringLiteral("newPassword"))->text(), newPassword);
        QCOMPARE(navigator.currentPage(), reset);

        // The right code, typed with blanks round it.
        type(reset, QStringLiteral("code"), QStringLiteral(" ") + resetCode + QStringLiteral(" "));
        click(button(reset, QStringLiteral("resetPassword")));
        // Cleared at once again, before the answer arrives.
        QCOMPARE(errorBoxText(reset), QString());
        QTRY_COMPARE(navigator.depth(), 1);
        // The route is still the sign-in route, so the recovery pages sat above it and closing
        // them lands back on sign-in.
        QCOMPARE(root->route(), AuthWrapper::Route::SignIn);
        QCOMPARE(MessageBar::current(&window)->text(),
                 QStringLiteral("Password reset successfully! Please sign in with your new password."));
        QCOMPARE(MessageBar::current(&window)->background(), MessageBar::successColor());

        // The new password, blanks and all, is the one the server now holds.
        auto& auth = app.auth();
        // The previous password, sent straight through the auth provider, is now refused.
        const auto old = auth.login(QStringLiteral("student@korvani.test"), QStringLiteral("student123"));
        QVERIFY(finishes(old));
        QCOMPARE(old.result(), QStringLiteral("Invalid email or password"));
        // Without its trailing blank the new password is refused too, so neither screen nor server
        // trims it.
        const auto trimmed = auth.login(QStringLiteral("student@korvani.test"), newPassword.trimmed());
        QVERIFY(finishes(trimmed));
        QCOMPARE(trimmed.result(), QStringLiteral("Invalid email or password"));
        // The exact text signs in: no error message, and the wrapper moves on to the student home
        // route.
        const auto signIn = auth.login(QStringLiteral("student@korvani.test"), newPassword);
        QVERIFY(finishes(signIn));
        QCOMPARE(signIn.result(), std::nullopt);
        QCOMPARE(root->route(), AuthWrapper::Route::StudentHome);
    }
};

// Creates the application and runs each private slot; the moc include is needed because the
// Q_OBJECT class lives in this file.
QTEST_MAIN(PasswordRecoveryTest)
#include "tst_password_recovery.moc"
