/*
 * Qt Test suite that drives the real application window through start-up, sign-in, sign-out and
 * theme changes, and checks which screen AuthWrapper shows and when. Each test starts a fresh
 * TestApp with a scripted server and a secret store. It may store a token and user first, then
 * shows the window and records every routeChanged signal in m_routes. FirstPaint starts a clock at
 * the wrapper's first paint, so timing checks count from the first frame. SlowSecretStore holds
 * each read until unlock(), so a test can prove the splash waits for the store. init runs before
 * every test and cleanup after it, so no state leaks from one test to the next.
 */
#include "app/after_first_frame.h"
#include "app/auth_wrapper.h"
#include "app/learning_platform_app.h"
#include "core/app_scope.h"
#include "platform/key_value_store.h"
#include "platform/memory_secret_store.h"
#include "presentation/features/academic/schedules_bloc.h"
#include "presentation/features/chat/chat_bloc.h"
#include "presentation/features/dashboard/student_dashboard_bloc.h"
#include "presentation/features/dashboard/student_payments_bloc.h"
#include "presentation/features/dashboard/student_performance_bloc.h"
#include "providers/auth_provider.h"
#include "providers/theme_provider.h"
#include "support/child.h"
#include "support/settle.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "support/widget_input.h"
#include "widgets/navigation/navigator.h"
#include "widgets/writing_pad/writing_pad_widget.h"

#include <QApplication>
#include <QAbstractButton>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

namespace {

using Route = AuthWrapper::Route;

// A credential store whose reads answer only when the test lets them, like
// a keyring that has to be unlocked first.
class SlowSecretStore : public SecretStore {
public:
    // The value is taken from the in-memory store at the moment of the read, but the returned task
    // finishes only when unlock() runs the held closure, so a write made after the read is not
    // seen by it.
    Task<std::optional<QString>> read(const QString& key) override
    {
        Promise<std::optional<QString>> promise;
        const std::optional<QString> value = m_values.read(key).result();
        // m_answered is set before the promise finishes, so anything that runs because of the
        // answer already sees answered() as true.
        m_held.append([this, promise, value] {
            m_answered = true;
            promise.finish(value);
        });
        return promise.task();
    }
    // Answers the reads asked so far.
    void unlock()
    {
        // The list is emptied before the answers run, so a read asked while answering is held for
        // the next unlock() instead of joining this loop.
        const QList<std::function<void()>> held = std::exchange(m_held, {});
        for (const auto& answer : held)
            answer();
    }
    // Writes and removals pass straight through and finish as the memory store does; only reads
    // wait, which is why storeSignIn's write completes at once.
    Task<void> write(const QString& key, const QString& value) override { return m_values.write(key, value); }
    Task<void> remove(const QString& key) override { return m_values.remove(key); }

    bool answered() const { return m_answered; }

private:
    MemorySecretStore m_values;
    QList<std::function<void()>> m_held;
    bool m_answered = false;
};

// Notes when a widget is first painted.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* widget) { widget->installEventFilter(this); }

    // An unstarted QElapsedTimer is invalid, so its validity doubles as the painted flag, and
    // elapsed() gives milliseconds since the first paint.
    bool seen() const { return m_clock.isValid(); }
    qint64 elapsed() const { return m_clock.elapsed(); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Only the first paint starts the clock; later paints leave it running from that first
        // frame.
        if (event->type() == QEvent::Paint && !m_clock.isValid())
            m_clock.start();
        // Returning false lets the paint go on to the widget, so watching never changes what is
        // drawn.
        return false;
    }

private:
    QElapsedTimer m_clock;
};

} // namespace

class AuthWrapperTest : public QObject {
    Q_OBJECT

private:
    // Owns the whole application; resetting it tears down the window, the scope and the scripted
    // server.
    std::unique_ptr<TestApp> m_app;
    // Points into the window owned by m_app, so it is only valid while m_app holds that
    // application and is cleared in cleanup.
    AuthWrapper* m_wrapper = nullptr;
    std::unique_ptr<FirstPaint> m_firstPaint;
    // Only signals after the connection made in showWindow are recorded, so the initial Splash
    // route never appears here.
    QList<Route> m_routes; // every change of screen, in order

    // A fresh application whose secrets live in `secrets` (in memory when none).
    void startApp(std::unique_ptr<SecretStore> secrets = nullptr)
    {
        // The old application is destroyed before the new one is built, so the two never exist at
        // the same time.
        m_app.reset();
        m_app = std::make_unique<TestApp>(TestApp::Options{TestApp::Backend::scripted, std::move(secrets), {}});
        // Every application answers the profile request by default; a test that needs another
        // profile registers its own answer afterwards.
        m_app->server().on(QStringLiteral("GET /api/auth/profile"), {200, R"({"id":"u1","name":"Profile Name","batches":[]})"});
    }

    void storeSignIn(const QString& userText)
    {
        // The token goes to the secret store and the user JSON to the key-value store; start-up
        // restores the sign-in from these two, and the token text is later checked in the
        // Authorization header.
        QVERIFY(finishes(m_app->environment().secretStore().write(QStringLiteral("auth_token"), QStringLiteral("stored-token"))));
        m_app->environment().keyValueStore().setString(QStringLiteral("auth_user"), userText);
    }

    // Builds the real window as main() does and shows it.
    void showWindow()
    {
        const bool shown = m_app->openWindow({1280, 800}, [this](AuthWrapper& root) {
            m_wrapper = &root;
            // The connection is made inside the build callback, so a route change that happens
            // right after the window opens is still recorded.
            connect(m_wrapper, &AuthWrapper::routeChanged, this, [this](Route route) { m_routes.append(route); });
            m_firstPaint = std::make_unique<FirstPaint>(m_wrapper);
        });
        QVERIFY(shown);
        // Waiting for the first paint gives elapsed() a starting point for every timing check that
        // follows.
        QTRY_VERIFY(m_firstPaint->seen());
    }

    AppScope& scope() { return AppScope::of(&m_app->window()); }
    AuthProvider& auth() { return m_app->auth(); }
    // Screens are compared by class name, so the tests need no headers for the screens themselves.
    QByteArray screenClass() const { return m_wrapper->currentScreen()->metaObject()->className(); }

    // Waits generously for the end of start-up: this is behaviour, not speed.
    void waitForStartUp() { QTRY_VERIFY_WITH_TIMEOUT(m_wrapper->isInitialized(), 15000); }

private Q_SLOTS:
    void init()
    {
        startApp();
        // The test object lives across all test functions, so the recorded routes must be cleared
        // for each one.
        m_routes.clear();
    }

    void cleanup()
    {
        // The paint watcher goes first, then the application; m_wrapper is cleared last because it
        // pointed into that application.
        m_firstPaint.reset();
        m_app.reset();
        m_wrapper = nullptr;
    }

    // afterFirstFrame must not run before the window is shown, must run exactly once after the
    // first full paint pass, and must not run again on later paints.
    void workWaitsForTheWholeFirstFrame()
    {
        QWidget window;
        window.resize(200, 100);
        auto* child = new QWidget(&window);
        // The child fills the window's bottom-right corner, 50 by 50 at (100, 50) in a 200 by 100
        // window, so it is painted in the same first pass as its parent.
        child->setGeometry(100, 50, 50, 50);
        FirstPaint childPainted(child);
        int runs = 0;
        bool childWasPainted = false;
        afterFirstFrame(window, [&] {
            ++runs;
            childWasPainted = childPainted.seen();
        });
        // Processing events before show() proves the callback does not fire on its own.
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(runs, 1);
        // It ran after the whole pass, the child's paint included.
        QVERIFY(childWasPainted);
        // repaint() paints synchronously, so a callback hooked to every paint would already have
        // run a second time here.
        window.repaint();
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
    }

    void windowGetsItsIconAfterTheFirstFrame()
    {
        bool iconBeforeShow = false;
        QVERIFY(m_app->openWindow({1280, 800}, [this, &iconBeforeShow](AuthWrapper&) {
            // The callback runs while the window is being built, before the icon is set, so the
            // icon must still be null there.
            iconBeforeShow = !m_app->window().windowIcon().isNull();
        }));
        QVERIFY(!iconBeforeShow);
        QTRY_VERIFY(!m_app->window().windowIcon().isNull());
        QCOMPARE(m_app->window().windowTitle(), QStringLiteral("Korvani math learning"));
    }

    void nothingStoredShowsTheSplashThenTheSignInScreen()
    {
        showWindow();
        QCOMPARE(m_wrapper->route(), Route::Splash);
        QCOMPARE(screenClass(), QByteArray("SplashScreenContent"));

        // Stays -1 if no route change is seen, which would fail the comparison below.
        qint64 switchedAt = -1;
        QObject listener;
        // The listener object limits this connection to this test, and the lambda records the time
        // since first paint at the moment of the switch.
        connect(m_wrapper, &AuthWrapper::routeChanged, &listener, [&] { switchedAt = m_firstPaint->elapsed(); });
        QTRY_COMPARE_WITH_TIMEOUT(screenClass(), QByteArray("LoginScreen"), 15000);
        // The splash stays its full time, counted from the first frame: the
        // first change of screen, the only one, comes no earlier, however
        // slowly the machine ran meanwhile.
        QVERIFY2(switchedAt >= AuthWrapper::minimumSplashMs, qPrintable(QString::number(switchedAt)));
        QCOMPARE(m_wrapper->route(), Route::SignIn);
        QCOMPARE(m_routes, QList<Route>{Route::SignIn});
        QVERIFY(!auth().token());

        // Only the two notifiers exist; no store was looked up.
        QVERIFY(scope().isCreated<AuthProvider>());
        QVERIFY(scope().isCreated<ThemeProvider>());
        QVERIFY(!scope().isCreated<ChatBloc>());
        QVERIFY(!scope().isCreated<StudentDashboardBloc>());
        QVERIFY(!scope().isCreated<StudentPerformanceBloc>());
        QVERIFY(!scope().isCreated<StudentPaymentsBloc>());
        QVERIFY(!scope().isCreated<SchedulesBloc>());
        // Signed out, the only request is the update check that follows the splash.
        for (const auto& request : m_app->server().requests())
            QCOMPARE(request.method + ' ' + request.path.toUtf8(), QByteArray("GET /api/updates/windows"));
    }

    // Role matching is exact: lower-case "admin" and a missing role both open the student home.
    void storedSignInOpensTheRoleHome_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<Route>("route");
        QTest::addColumn<QByteArray>("screen");

        QTest::newRow("ADMIN") << QStringLiteral(R"({"id":"a","role":"ADMIN"})") << Route::AdminHome
                               << QByteArray("AdminStatsDashboard");
        QTest::newRow("TUTOR") << QStringLiteral(R"({"id":"t","role":"TUTOR"})") << Route::TutorHome
                               << QByteArray("TutorDashboard");
        QTest::newRow("MENTOR") << QStringLiteral(R"({"id":"m","role":"MENTOR"})") << Route::MentorHome
                                << QByteArray("MentorDashboard");
        QTest::newRow("STUDENT") << QStringLiteral(R"({"id":"s","role":"STUDENT"})") << Route::StudentHome
                                 << QByteArray("StudentDashboard");
        QTest::newRow("admin in lower case") << QStringLiteral(R"({"id":"a","role":"admin"})") << Route::StudentHome
                                             << QByteArray("StudentDashboard");
        QTest::newRow("no role") << QStringLiteral(R"({"id":"x"})") << Route::StudentHome
                                 << QByteArray("StudentDashboard");
    }

    void storedSignInOpensTheRoleHome()
    {
        QFETCH(QString, user);
        QFETCH(Route, route);
        QFETCH(QByteArray, screen);

        storeSignIn(user);
        showWindow();

        // Restored at once, yet the splash stays for its full time.
        QTRY_VERIFY(auth().token().has_value());
        // The token is restored, yet the route is still Splash because the minimum splash time has
        // not passed.
        QCOMPARE(m_wrapper->route(), Route::Splash);

        waitForStartUp();
        QCOMPARE(m_wrapper->route(), route);
        QCOMPARE(screenClass(), screen);
        QCOMPARE(m_routes, QList<Route>{route});
        // The profile loads in the background with the stored token.
        QVERIFY(m_app->server().waitForRequests(1));
        QCOMPARE(m_app->server().requests().first().header("Authorization"), QByteArray("Bearer stored-token"));
        QTRY_VERIFY(auth().profile().has_value());

        // Only the student home creates its dashboard store; no other role does.
        const bool studentHome = route == Route::StudentHome;
        QCOMPARE(scope().isCreated<StudentDashboardBloc>(), studentHome);
        QVERIFY(!scope().isCreated<ChatBloc>());
        QVERIFY(!scope().isCreated<StudentPerformanceBloc>());
        QVERIFY(!scope().isCreated<StudentPaymentsBloc>());
        QVERIFY(!scope().isCreated<SchedulesBloc>());
    }

    void slowSecretStoreKeepsTheSplashUntilItAnswers()
    {
        auto slow = std::make_unique<SlowSecretStore>();
        SlowSecretStore* secrets = slow.get();
        startApp(std::move(slow));
        storeSignIn(QStringLiteral(R"({"id":"t","role":"TUTOR"})"));

        bool answeredAtSwitch = false;
        showWindow();
        QObject listener;
        // Connected after showWindow, so it records whether the store had answered at the moment
        // the one route change happens.
        connect(m_wrapper, &AuthWrapper::routeChanged, &listener, [&] { answeredAtSwitch = secrets->answered(); });

        // Past the minimum splash time, the store has not answered yet.
        QTest::qWait(int(qMax<qint64>(0, AuthWrapper::minimumSplashMs + 500 - m_firstPaint->elapsed())));
        QVERIFY(!secrets->answered());
        QCOMPARE(m_wrapper->route(), Route::Splash);

        secrets->unlock();
        QTRY_COMPARE_WITH_TIMEOUT(m_wrapper->route(), Route::TutorHome, 15000);
        QVERIFY(answeredAtSwitch);
        // A single change, straight from the splash to the tutor home, with no sign-in screen in
        // between.
        QCOMPARE(m_routes, QList<Route>{Route::TutorHome});
    }

    void signingOutShowsTheSignInScreenAtOnce()
    {
        storeSignIn(QStringLiteral(R"({"id":"t","role":"TUTOR","name":"Tia"})"));
        showWindow();
        waitForStartUp();
        QCOMPARE(m_wrapper->route(), Route::TutorHome);

        // Through the home screen's own sign-out (its side menu's row in a wide window) and its confirmation.
        QAbstractButton* signOut = waitForShown<QAbstractButton>(*m_wrapper->currentScreen(), QStringLiteral("signOutRow"));
        QVERIFY(signOut);
        QTest::mouseClick(signOut, Qt::LeftButton);
        QDialog* dialog = waitForShown<QDialog>(m_app->window());
        QVERIFY(dialog);
        // The confirmation dialog's "logout" button completes the sign-out.
        click(child<QPushButton>(dialog, QStringLiteral("logout")));

        // The memory store answers at once, so the screen changes without the splash.
        QTRY_COMPARE(m_wrapper->route(), Route::SignIn);
        QCOMPARE(screenClass(), QByteArray("LoginScreen"));
        QCOMPARE(m_routes, (QList<Route>{Route::TutorHome, Route::SignIn}));
        QVERIFY(!auth().token());

        // And it stays there: no splash and no second start-up.
        QVERIFY(roundTrip(m_app->server().origin()));
        QCOMPARE(m_routes, (QList<Route>{Route::TutorHome, Route::SignIn}));
    }

    // The next user of the window sees nothing of the previous one: pages
    // pushed above the root close, the user's stores start afresh, and an
    // answer still on its way to the old store lands nowhere.
    void signingOutEndsTheSession()
    {
        // This answer is registered with an extra value, 600, and is the one the test later waits
        // for as a late answer.
        m_app->server().on(QStringLiteral("GET /api/schedules/my-attendance-summary"),
                     {200, R"({"present":9,"total":10})", "application/json", 600});
        storeSignIn(QStringLiteral(R"({"id":"s","role":"STUDENT","name":"Sam"})"));
        showWindow();
        waitForStartUp();
        QCOMPARE(m_wrapper->route(), Route::StudentHome);
        QVERIFY(scope().isCreated<StudentDashboardBloc>());
        // QPointer turns null when the store is destroyed, which is how its destruction is checked
        // below.
        QPointer<StudentDashboardBloc> store = &scope().get<StudentDashboardBloc>();
        // Loading means the attendance request has gone out and is still pending.
        QTRY_VERIFY(std::holds_alternative<StudentDashboardLoading>(store->state()));
        // Two pushes make the navigator three deep; sign-out must bring it back to one.
        m_app->push(new QWidget);
        m_app->push(new QWidget);

        QVERIFY(finishes(auth().logout()));
        QTRY_COMPARE(m_wrapper->route(), Route::SignIn);
        QCOMPARE(m_app->navigator().depth(), 1);
        QVERIFY(!store); // destroyed with its pending request
        QVERIFY(!scope().isCreated<StudentDashboardBloc>());
        // The old answer is out and has had its chance to land.
        QVERIFY(m_app->server().waitForLateAnswers());
        QVERIFY(!scope().isCreated<StudentDashboardBloc>());
        // get() builds a new store, which starts in the Initial state, so the late answer did not
        // reach it.
        QVERIFY(std::holds_alternative<StudentDashboardInitial>(scope().get<StudentDashboardBloc>().state()));
    }

    void signingInSwapsInTheHomeAndKeepsItWhileLoading()
    {
        m_app->server().on(QStringLiteral("POST /api/auth/login"),
                     {200, R"({"token":"fresh","user":{"id":"m","role":"MENTOR"}})"});
        // The profile answer carries an extra value, 300, so the test can look at the screen while
        // the profile is still loading.
        m_app->server().on(QStringLiteral("GET /api/auth/profile"), {200, R"({"id":"m","name":"Mo"})", "application/json", 300});
        showWindow();
        QTRY_COMPARE_WITH_TIMEOUT(m_wrapper->route(), Route::SignIn, 15000);

        const auto login = auth().login(QStringLiteral("mo@example.org"), QStringLiteral("pw"));
        // The home screen is shown while the profile is still on its way.
        QTRY_COMPARE(m_wrapper->route(), Route::MentorHome);
        // The home is already shown while the profile is still loading.
        QVERIFY(auth().isLoading());
        const QPointer<QWidget> home = m_wrapper->currentScreen();
        QVERIFY(finishes(login));
        QCOMPARE(login.result(), std::nullopt);
        // When loading ends, the same home widget stays; it is not rebuilt.
        QCOMPARE(m_wrapper->currentScreen(), home.data());
        QCOMPARE(m_routes, (QList<Route>{Route::SignIn, Route::MentorHome}));
    }

    void switchingTheThemeKeepsTheScreen()
    {
        showWindow();
        QTRY_COMPARE_WITH_TIMEOUT(m_wrapper->route(), Route::SignIn, 15000);
        const QPointer<QWidget> screen = m_wrapper->currentScreen();
        // The first line edit on the sign-in screen is taken as the email field; its typed text
        // must survive the theme change.
        auto* email = screen->findChild<QLineEdit*>();
        QVERIFY(email);
        email->setText(QStringLiteral("typed@example.org"));

        AppScope::read<ThemeProvider>(&m_app->window()).toggleTheme(true);
        // Waits out the theme animation with a 100 ms margin before checking.
        QTest::qWait(LearningPlatformApp::themeAnimationMs + 100);
        QVERIFY(screen);
        QCOMPARE(m_wrapper->currentScreen(), screen.data());
        QCOMPARE(email->text(), QStringLiteral("typed@example.org"));
        QCOMPARE(m_routes, QList<Route>{Route::SignIn});
        // A window colour with lightness below 128 shows the dark palette was applied to the whole
        // application.
        QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 128);

        AppScope::read<ThemeProvider>(&m_app->window()).toggleTheme(false);
        // Checked straight away, with no wait, so the screen must be kept from the moment the
        // theme is toggled.
        QCOMPARE(m_wrapper->currentScreen(), screen.data());
    }
};

// Runs each private slot as a test, with init before and cleanup after each one; the moc include
// supplies the Q_OBJECT code for this class.
QTEST_MAIN(AuthWrapperTest)
#include "tst_auth_wrapper.moc"
