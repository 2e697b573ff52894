/*
 * Drives the sign-in screen in the real application window against a test HTTP server, and each
 * test sets up the server's login answer before opening the window. Every test function gets a new
 * TestApp from init, which cleanup destroys, and opens the window itself through openWindow.
 * Helpers find the screen's named children by object name, fill the two fields and read back the
 * login requests the server recorded. Each test types and presses, then checks what the screen
 * shows and what reached the server. Data-driven cases pin the field rules and the width at which
 * the layout switches.
 */
#include "app/auth_wrapper.h"
#include "app/learning_platform_app.h"
#include "core/app_scope.h"
#include "platform/environment.h"
#include "core/json/json.h"
#include "widgets/navigation/navigator.h"
#include "platform/key_value_store.h"
#include "platform/memory_secret_store.h"
#include "presentation/features/auth/login_screen.h"
#include "presentation/features/exams/taking/assessment_taking_screen.h"
#include "providers/auth_provider.h"
#include "support/child.h"
#include "support/animation_clock.h"
#include "support/settle.h"
#include "support/test_app.h"
#include "widgets/circle_logo.h"
#include "widgets/error_box.h"
#include "widgets/icon_button.h"
#include "widgets/primary_button.h"
#include "widgets/spinner.h"
#include "widgets/text_field.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Method and path in one string, the key the test server uses both to script an answer and to
// report the requests it received.
const QString loginPath = QStringLiteral("POST /api/auth/login");

} // namespace

// Test functions run as private slots, each between init and cleanup, so none of them sees
// another's stored data, server script or window.
class LoginScreenTest : public QObject {
    Q_OBJECT

private:
    // networkFailureIsShownInTheBox swaps this for an app whose back-end cannot be reached; every
    // other test keeps the one made in init.
    std::unique_ptr<TestApp> m_app;
    // A QPointer, so it turns null if the screen is destroyed; only openWindow sets it, so every
    // helper below needs openWindow to have succeeded first.
    QPointer<LoginScreen> m_screen;

    // The real window, started with nothing stored, on its sign-in screen.
    [[nodiscard]] bool openWindow(QSize size = {1280, 800})
    {
        // Waits up to 10 s for the auth wrapper to reach the sign-in route; either step failing
        // returns false, which the caller's QVERIFY turns into a failed test.
        if (!m_app->openWindow(size) || !m_app->waitForRoute(AuthWrapper::Route::SignIn, 10000))
            return false;
        // qobject_cast gives null when the current screen is not a LoginScreen, and the return
        // below then reports failure.
        m_screen = qobject_cast<LoginScreen*>(m_app->root().currentScreen());
        return m_screen;
    }

    // Each accessor searches the screen's children by object name on every call, so no pointer is
    // kept across a layout switch or a new window.
    TextField* email() const { return child<TextField>(m_screen, QStringLiteral("emailField")); }
    TextField* password() const { return child<TextField>(m_screen, QStringLiteral("passwordField")); }
    PrimaryButton* signIn() const { return child<PrimaryButton>(m_screen, QStringLiteral("signIn")); }
    ErrorBox* errorBox() const { return child<ErrorBox>(m_screen, QStringLiteral("errorBox")); }
    QWidget* placementEntry() const { return child<QWidget>(m_screen, QStringLiteral("startAssessment")); }

    // Sets the text directly, without key events; fieldRules shows that this alone shows no rule
    // message.
    void fill(const QString& emailText, const QString& passwordText)
    {
        email()->lineEdit()->setText(emailText);
        password()->lineEdit()->setText(passwordText);
    }

    // The count of these is how tests prove that a press sent nothing or exactly one request.
    QList<TestHttpServer::Request> loginRequests() const { return m_app->server().requestsTo(loginPath); }

    // Scripts a 401 with a JSON body holding the message. The message is spliced in unescaped, so
    // it must contain no quote or backslash. delayMs holds the answer back so the screen can be
    // checked while the request is in flight.
    void failSignInWith(const QByteArray& message, int delayMs = 0)
    {
        m_app->server().on(loginPath, {401, R"({"message":")" + message + R"("})", "application/json", delayMs});
    }

private Q_SLOTS:
    // Zero minimum splash time, so openWindow reaches the sign-in route without waiting out the
    // splash.
    void initTestCase() { AuthWrapper::setMinimumSplashDuration(0); }

    void init() { m_app = std::make_unique<TestApp>(); }
    void cleanup() { m_app.reset(); }

    // An empty expected message means none is shown. A row passes the rules only when both
    // messages are empty. The rows pin the email rule: the ending after the last dot has two to
    // four letters (".t" and ".tests" fail, ".in" and ".info" pass), and surrounding whitespace
    // fails. Dots, hyphens and underscores are allowed before the @, even first or last. A plus
    // sign, a non-ASCII letter, a second @ or an @ with no dot after it fails.
    void fieldRules_data()
    {
        QTest::addColumn<QString>("emailText");
        QTest::addColumn<QString>("passwordText");
        QTest::addColumn<QString>("emailMessage");
        QTest::addColumn<QString>("passwordMessage");

        const QString enterEmail = QStringLiteral("Please enter your email");
        const QString invalidEmail = QStringLiteral("Please enter a valid email address");
        const QString enterPassword = QStringLiteral("Please enter your password");
        const QString pass = QStringLiteral("secret");

        QTest::newRow("both empty") << QString() << QString() << enterEmail << enterPassword;
        QTest::newRow("password empty") << QStringLiteral("student@korvani.test") << QString() << QString() << enterPassword;
        QTest::newRow("valid") << QStringLiteral("student@korvani.test") << pass << QString() << QString();
        QTest::newRow("one-letter ending") << QStringLiteral("student@korvani.t") << pass << invalidEmail << QString();
        QTest::newRow("two-letter ending") << QStringLiteral("student@korvani.in") << pass << QString() << QString();
        QTest::newRow("four-letter ending") << QStringLiteral("student@korvani.info") << pass << QString() << QString();
        QTest::newRow("five-letter ending") << QStringLiteral("student@korvani.tests") << pass << invalidEmail << QString();
        QTest::newRow("leading space") << QStringLiteral(" student@korvani.test") << pass << invalidEmail << QString();
        QTest::newRow("trailing space") << QStringLiteral("student@korvani.test ") << pass << invalidEmail << QString();
        QTest::newRow("trailing line break") << QStringLiteral("student@korvani.test\n") << pass << invalidEmail
                                             << QString();
        QTest::newRow("only spaces") << QStringLiteral("   ") << pass << invalidEmail << QString();
        QTest::newRow("dot before @, dotted parts after")
            << QStringLiteral("first.last@mail.korvani.co.uk") << pass << QString() << QString();
        QTest::newRow("capitals") << QStringLiteral("First.Last@Korvani.TEST") << pass << QString() << QString();
        QTest::newRow("hyphens and underscores") << QStringLiteral("a-b_c@my-school.org") << pass << QString()
                                                 << QString();
        QTest::newRow("hyphen starts the name") << QStringLiteral("-x.@a.io") << pass << QString() << QString();
        QTest::newRow("no dot after @") << QStringLiteral("student@korvani") << pass << invalidEmail << QString();
        QTest::newRow("two @") << QStringLiteral("student@@korvani.test") << pass << invalidEmail << QString();
        QTest::newRow("plus sign") << QStringLiteral("a+b@korvani.test") << pass << invalidEmail << QString();
        QTest::newRow("letter outside ASCII") << QStringLiteral("jos\u00E9@korvani.test") << pass << invalidEmail
                                              << QString();
        // The password is neither trimmed nor checked for content; only an empty one fails, and
        // the request must carry it unchanged.
        QTest::newRow("password of spaces, kept as typed") << QStringLiteral("student@korvani.test")
                                                           << QStringLiteral("  pass word ") << QString() << QString();
    }

    void fieldRules()
    {
        QFETCH(QString, emailText);
        QFETCH(QString, passwordText);
        QFETCH(QString, emailMessage);
        QFETCH(QString, passwordMessage);

        // Every row scripts the same refusal, so a row that passes ends with that message on
        // screen, proving its request went out and came back.
        failSignInWith("Invalid email or password");
        QVERIFY(openWindow());
        fill(emailText, passwordText);
        // Rules are not applied while typing.
        QCOMPARE(email()->errorText(), QString());
        QCOMPARE(password()->errorText(), QString());

        QTest::mouseClick(signIn(), Qt::LeftButton);
        // Compared at once, without QTRY, so the rules must run synchronously inside the click.
        QCOMPARE(email()->errorText(), emailMessage);
        QCOMPARE(password()->errorText(), passwordMessage);

        const bool passes = emailMessage.isEmpty() && passwordMessage.isEmpty();
        if (!passes) {
            // A full round trip to the server is awaited first, so an empty request list means
            // nothing was sent, not that a request is still on its way.
            QVERIFY(roundTrip(m_app->server().origin()));
            QVERIFY(loginRequests().isEmpty());
            // A rejected press must also leave the shared auth provider, looked up through the app
            // scope from the screen, not loading.
            QVERIFY(!AppScope::read<AuthProvider>(m_screen).isLoading());
            return;
        }
        QTRY_COMPARE(loginRequests().size(), 1);
        const auto body = Json::parseObject(loginRequests().first().body);
        QVERIFY(body);
        // The address is sent trimmed. No passing row has surrounding whitespace, though, so here
        // trimmed always equals typed.
        QCOMPARE(body->value(QLatin1String("email")).toString(), emailText.trimmed());
        QCOMPARE(body->value(QLatin1String("password")).toString(), passwordText);
        QTRY_COMPARE(m_screen->errorMessage(), std::optional<QString>(QStringLiteral("Invalid email or password")));
    }

    void errorBoxIsShownClearedAndShownAgain()
    {
        // The 200 ms delay keeps the second attempt unanswered long enough to check, at 190, that
        // the box stays empty after the request has arrived.
        failSignInWith("Invalid email or password", 200);
        QVERIFY(openWindow());
        QVERIFY(!m_screen->errorMessage());
        QVERIFY(errorBox()->isHidden());

        fill(QStringLiteral("student@korvani.test"), QStringLiteral("wrong"));
        {
            AnimationClock time;   // the shake's time is the test's
            QTest::mouseClick(signIn(), Qt::LeftButton);
            QTRY_VERIFY(m_screen->errorMessage().has_value());
            QCOMPARE(*m_screen->errorMessage(), QStringLiteral("Invalid email or password"));
            QVERIFY(errorBox()->isVisible());
            QVERIFY(errorBox()->isShaking());
            // The shake must have registered with the test-driven clock before time is advanced,
            // otherwise the advances below would move nothing.
            QVERIFY(time.waitForStarted());
            // The shake lasts 400 ms.
            time.advanceMs(ErrorBox::shakeMs / 2);
            QVERIFY(errorBox()->isShaking());
            // The second half reaches shakeMs exactly, at which point the shake must be over.
            time.advanceMs(ErrorBox::shakeMs / 2);
            QVERIFY(!errorBox()->isShaking());
        }
        // The fields keep what was typed.
        QCOMPARE(email()->text(), QStringLiteral("student@korvani.test"));
        QCOMPARE(password()->text(), QStringLiteral("wrong"));

        // A press whose rules fail leaves the box as it is and sends nothing.
        password()->lineEdit()->clear();
        QTest::mouseClick(signIn(), Qt::LeftButton);
        // The rule message shows under the field, while the red box keeps the earlier server
        // message and the request count stays at 1.
        QCOMPARE(password()->errorText(), QStringLiteral("Please enter your password"));
        QCOMPARE(m_screen->errorMessage(), std::optional<QString>(QStringLiteral("Invalid email or password")));
        QCOMPARE(loginRequests().size(), 1);

        // The next valid press clears the box before the new attempt...
        password()->lineEdit()->setText(QStringLiteral("still wrong"));
        QTest::mouseClick(signIn(), Qt::LeftButton);
        // Checked without waiting, so a press that passes the rules clears the box synchronously,
        // before its request is sent.
        QVERIFY(!m_screen->errorMessage());
        QVERIFY(errorBox()->isHidden());
        QCOMPARE(password()->errorText(), QString());
        QTRY_COMPARE(loginRequests().size(), 2);
        QVERIFY(!m_screen->errorMessage());

        // ...whose failure shows it anew, shaking again.
        QTRY_VERIFY(m_screen->errorMessage().has_value());
        QCOMPARE(*m_screen->errorMessage(), QStringLiteral("Invalid email or password"));
        // Shaking again without any time advanced: each new failure restarts the shake.
        QVERIFY(errorBox()->isShaking());
    }

    void networkFailureIsShownInTheBox()
    {
        // The default app is destroyed before the unreachable one is built, so two apps never
        // exist at once.
        m_app.reset();
        m_app = std::make_unique<TestApp>(TestApp::Backend::unreachable);
        QVERIFY(openWindow());
        fill(QStringLiteral("student@korvani.test"), QStringLiteral("secret"));
        QTest::mouseClick(signIn(), Qt::LeftButton);
        // A failed connection gets its own fixed message rather than a server message.
        QTRY_COMPARE(m_screen->errorMessage(),
                     std::optional<QString>(QStringLiteral("Network error: please check connection")));
        QVERIFY(!signIn()->isLoading());
        QVERIFY(signIn()->isEnabled());
    }

    void pressesWhileSigningInAreIgnored()
    {
        // The 600 ms delay keeps the request open while the extra presses below are tried.
        failSignInWith("Invalid email or password", 600);
        QVERIFY(openWindow());
        fill(QStringLiteral("student@korvani.test"), QStringLiteral("secret"));

        QTest::mouseClick(signIn(), Qt::LeftButton);
        // The button shows its spinner instead of its label and takes no presses.
        QVERIFY(signIn()->isLoading());
        QVERIFY(!signIn()->isEnabled());
        QCOMPARE(signIn()->text(), QString());
        auto* spinner = signIn()->findChild<Spinner*>();
        QVERIFY(spinner && spinner->isVisible() && spinner->isTurning());

        // Three kinds of press (mouse, a direct click() and Space). The count is read only after
        // the answer has arrived, so any extra request they caused would be counted.
        QTest::mouseClick(signIn(), Qt::LeftButton);
        signIn()->click();
        QTest::keyClick(signIn(), Qt::Key_Space);
        QVERIFY(m_app->server().waitForRequests(1));
        QTRY_VERIFY(m_screen->errorMessage().has_value());
        QCOMPARE(loginRequests().size(), 1);

        QVERIFY(!signIn()->isLoading());
        QVERIFY(signIn()->isEnabled());
        QCOMPARE(signIn()->text(), QStringLiteral("Sign In"));
        // The spinner found while loading is checked again, now hidden.
        QVERIFY(!spinner->isVisible());
    }

    void enterInAFieldDoesNotSubmit()
    {
        failSignInWith("Invalid email or password");
        QVERIFY(openWindow());
        fill(QStringLiteral("student@korvani.test"), QStringLiteral("secret"));
        // Both Return and the keypad's Enter, in each field in turn.
        for (TextField* field : {email(), password()}) {
            field->lineEdit()->setFocus();
            QTest::keyClick(field->lineEdit(), Qt::Key_Return);
            QTest::keyClick(field->lineEdit(), Qt::Key_Enter);
        }
        // Nor with empty fields: no rule runs.
        fill(QString(), QString());
        QTest::keyClick(email()->lineEdit(), Qt::Key_Return);
        // A full round trip first, so no request can still be on its way when the list is checked.
        QVERIFY(roundTrip(m_app->server().origin()));
        QVERIFY(loginRequests().isEmpty());
        QCOMPARE(email()->errorText(), QString());
        QCOMPARE(password()->errorText(), QString());
        QVERIFY(!m_screen->errorMessage());
    }

    // 900 px is still narrow and 901 is wide, so the form switches strictly above 900.
    void widthDecidesTheForm_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("cardWidth");

        QTest::newRow("800") << 800 << false << LoginScreen::narrowCardWidth;
        QTest::newRow("900 is narrow") << 900 << false << LoginScreen::narrowCardWidth;
        QTest::newRow("901 is wide") << 901 << true << LoginScreen::wideCardWidth;
        QTest::newRow("1280") << 1280 << true << LoginScreen::wideCardWidth;
    }

    void widthDecidesTheForm()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        QFETCH(int, cardWidth);

        // Opened at the other form first, so that the switch itself is tested.
        QVERIFY(openWindow(QSize(wide ? 700 : 1200, 900)));
        // The screen follows the window's new size asynchronously, hence the QTRY below.
        m_app->window().resize(width, 900);
        QTRY_COMPARE(m_screen->width(), width);
        QCOMPARE(m_screen->isWide(), wide);

        auto* header = child<QWidget>(m_screen, QStringLiteral("brandHeader"));
        auto* card = child<QWidget>(m_screen, QStringLiteral("loginCard"));
        auto* brand = child<QWidget>(m_screen, QStringLiteral("brandColumn"));
        auto* form = child<QWidget>(m_screen, QStringLiteral("formColumn"));
        QCOMPARE(header->isVisible(), wide);
        QTRY_COMPARE(card->width(), cardWidth);
        // Flushes pending layout requests so the children's geometry is final before it is
        // compared.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (wide) {
            // The brand beside the form, 5 parts to 6.
            QCOMPARE(brand->y(), form->y());
            QVERIFY(brand->geometry().right() < form->x());
            // Brand to form is 5:6, cross-multiplied with a tolerance of 36, which is 6 px on the
            // brand's width. With a form 600 wide the brand should be 500: at 503, |3018 − 3000| =
            // 18 passes, and at 506 the difference is 36 and fails.
            QVERIFY(qAbs(brand->width() * 6 - form->width() * 5) < 6 * 6);
        } else {
            // Narrow: the brand is stacked above the form, and both span the card's full width.
            QVERIFY2(brand->geometry().bottom() < form->y(),
                     qPrintable(QStringLiteral("brand %1+%2, form at %3").arg(brand->y()).arg(brand->height()).arg(form->y())));
            QCOMPARE(brand->width(), card->width());
            QCOMPARE(form->width(), card->width());
        }
    }

    void placementEntryDisappearsOnceTheTestIsFinished()
    {
        QVERIFY(openWindow());
        auto& navigator = m_app->navigator();
        QVERIFY(placementEntry()->isVisible());
        QVERIFY(!m_screen->isAssessmentCompleted());

        // Left through the registration form's "Back": no result, and the flag is not read again,
        // even if it was set meanwhile.
        QTest::mouseClick(static_cast<QAbstractButton*>(placementEntry()), Qt::LeftButton);
        QCOMPARE(navigator.depth(), 2);
        QVERIFY(qobject_cast<AssessmentTakingScreen*>(navigator.currentPage()));
        // The flag is set while the assessment page is on top, to show that leaving without a
        // result does not read it again.
        m_app->environment().keyValueStore().setBool(QString::fromLatin1(LoginScreen::assessmentCompletedKey), true);
        QTest::mouseClick(child<QPushButton>(navigator.currentPage(), QStringLiteral("registrationBack")), Qt::LeftButton);
        QCOMPARE(navigator.depth(), 1);
        QVERIFY(placementEntry()->isVisible());

        // Closed with true: the flag is read again and the entry goes.
        QTest::mouseClick(static_cast<QAbstractButton*>(placementEntry()), Qt::LeftButton);
        QCOMPARE(navigator.depth(), 2);
        // Popping with true is the result that makes the screen read the stored flag again.
        navigator.pop(true);
        QTRY_VERIFY(m_screen->isAssessmentCompleted());
        QVERIFY(!placementEntry()->isVisible());
        QVERIFY(!child<QWidget>(m_screen, QStringLiteral("newStudentDivider"))->isVisible());

        // After a restart (a new store over the same file), it stays hidden from the start.
        const QString storeFile = m_app->environment().keyValueStore().filePath();
        m_app->closeWindow();
        // Same settings, a new key-value store over the same file, and a new in-memory secret
        // store, so the flag can only come from the file.
        Environment::instance().configure(Environment::instance().settings(), std::make_unique<KeyValueStore>(storeFile),
                                          std::make_unique<MemorySecretStore>());
        QVERIFY(openWindow());
        QVERIFY(m_screen->isAssessmentCompleted());
        QVERIFY(!placementEntry()->isVisible());
    }

    void unreadableFlagLeavesTheEntry()
    {
        // A string under a bool key cannot be read as true, so the flag counts as not completed
        // and the entry stays.
        m_app->environment().keyValueStore().setString(QString::fromLatin1(LoginScreen::assessmentCompletedKey),
                                                 QStringLiteral("maybe"));
        QVERIFY(openWindow());
        QVERIFY(!m_screen->isAssessmentCompleted());
        QVERIFY(placementEntry()->isVisible());
    }

    void eyeButtonShowsAndHidesThePassword()
    {
        QVERIFY(openWindow());
        auto* eye = child<IconButton>(m_screen, QStringLiteral("passwordVisibility"));
        QCOMPARE(password()->lineEdit()->echoMode(), QLineEdit::Password);
        // The icon shows the closed eye while the password is masked, and the open eye while it is
        // shown.
        QCOMPARE(eye->icon(), AppIcon::eyeOff);
        QTest::mouseClick(eye, Qt::LeftButton);
        QCOMPARE(password()->lineEdit()->echoMode(), QLineEdit::Normal);
        QCOMPARE(eye->icon(), AppIcon::eye);
        QTest::mouseClick(eye, Qt::LeftButton);
        QCOMPARE(password()->lineEdit()->echoMode(), QLineEdit::Password);
        QCOMPARE(eye->icon(), AppIcon::eyeOff);
    }

    void forgotPasswordOpensItsPage()
    {
        QVERIFY(openWindow());
        QTest::mouseClick(child<QAbstractButton>(m_screen, QStringLiteral("forgotPassword")), Qt::LeftButton);
        QCOMPARE(m_app->navigator().depth(), 2);
        // Compared by class name, so the forgot-password screen's type is not needed here.
        QCOMPARE(m_app->navigator().currentPage()->metaObject()->className(), "ForgotPasswordScreen");
    }

    void logoFliesFromTheSplash()
    {
        QVERIFY(openWindow());
        // Right after the swap, the sign-in screen's logo waits for the flying copy.
        auto* logo = child<CircleLogo>(m_screen, QStringLiteral("appLogo"));
        // Right after the splash hands over, the sign-in logo stays concealed. sharedLogoRect must
        // already give the flight a non-empty target.
        QVERIFY(logo->isConcealed());
        QVERIFY(!m_screen->sharedLogoRect().isEmpty());
        // Allows the flight's own duration plus one second for the logo to appear.
        QTRY_VERIFY_WITH_TIMEOUT(!logo->isConcealed(), SharedLogoFlight::durationMs + 1000);
    }
};

// Creates the application and runs every private slot in order, with init and cleanup around each;
// the moc include is needed because the Q_OBJECT class lives in this file.
QTEST_MAIN(LoginScreenTest)
#include "tst_login_screen.moc"
