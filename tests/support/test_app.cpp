/*
 * Builds and tears down one test's application. The constructor picks a back-end from
 * Options::backend (a scripted loopback server, the local node back-end, or a closed port) and
 * points a TestEnvironment at that back-end's base URL; openWindow or openPageHost then build a
 * window on that environment. Both open calls close any earlier window first, and the window and
 * navigator pointer are replaced and cleared together. window(), root() and navigator() stop the
 * run with qFatal when nothing fitting is open. The sign-in helpers chain these steps and return
 * false at the first one that fails, so a QVERIFY can report it.
 */
#include "support/test_app.h"

#include "app/learning_platform_app.h"
#include "app/root_scope.h"
#include "core/app_scope.h"
#include "core/async/worker_threads.h"
#include "platform/memory_secret_store.h"
#include "platform/secret_store.h"
#include "providers/auth_provider.h"
#include "support/child.h"
#include "support/task_wait.h"
#include "widgets/navigation/navigator.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

// Delegates with no secret store and no back-end variables; the Options constructor fills in the
// in-memory store.
TestApp::TestApp(Backend backend) : TestApp(Options{backend, nullptr, {}}) {}

TestApp::TestApp(Options options)
{
    // Each case sets m_apiBaseUrl. With unreachable, both servers stay null, so server() and
    // localBackend() stop the run.
    switch (options.backend) {
    case Backend::scripted:
        m_server = std::make_unique<TestHttpServer>();
        m_apiBaseUrl = m_server->baseUrl();
        break;
    case Backend::local:
        m_localBackend = std::make_unique<DevServer>(options.localBackendEnvironment);
        m_apiBaseUrl = m_localBackend->baseUrl();
        break;
    case Backend::unreachable:
        m_apiBaseUrl = TestHttpServer::closedBaseUrl();
        break;
    }
    // With no store given, the environment gets an in-memory one, so it always has secret storage.
    if (!options.secrets)
        options.secrets = std::make_unique<MemorySecretStore>();
    // Made after the switch so it carries the base URL chosen there.
    m_environment = std::make_unique<TestEnvironment>(m_apiBaseUrl, std::move(options.secrets));
}

TestApp::~TestApp()
{
    // The window goes first, then the worker threads stop, then the environment is reset. The
    // servers are members destroyed after this body, so they outlive all three.
    m_window.reset();
    // Nothing of this test runs on a worker thread once the test ends.
    WorkerThreads::stopAll();
    m_environment.reset();
}

// findExecutable returns an empty string when node is not on the search path.
bool TestApp::canRunLocalBackend() { return !QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty(); }

QString TestApp::backendProblem()
{
    // Only a local back-end can report a problem; with the scripted or unreachable back-end this
    // is always empty.
    if (m_localBackend && !m_localBackend->isRunning())
        return QStringLiteral("the local back-end did not start:\n") + m_localBackend->output();
    return {};
}

TestHttpServer& TestApp::server()
{
    if (!m_server)
        qFatal("this TestApp has no scripted server");
    return *m_server;
}

DevServer& TestApp::localBackend()
{
    if (!m_localBackend)
        qFatal("this TestApp has no local back-end");
    return *m_localBackend;
}

QString TestApp::apiBaseUrl() const { return m_apiBaseUrl; }

bool TestApp::openWindow(QSize size, const std::function<void(AuthWrapper&)>& beforeShow)
{
    closeWindow();
    auto window = std::make_unique<LearningPlatformApp>(createRootScope());
    // The navigator is taken while the concrete type is still at hand; m_window holds only a
    // QWidget.
    m_navigator = &window->navigator();
    m_window = std::move(window);
    // Runs before show(), so the callback sees the root screen before its first frame. root()
    // already works because m_window is set.
    if (beforeShow)
        beforeShow(root());
    return show(size);
}

bool TestApp::openPageHost(QSize size)
{
    closeWindow();
    m_window = std::make_unique<QWidget>();
    // Parented to the window, so the root scope lives as long as the window and is destroyed with
    // it.
    createRootScope().release()->setParent(m_window.get());
    // Made without a parent. The layout below reparents it into the window, so m_navigator does
    // not own it.
    m_navigator = new Navigator(new QLabel(QStringLiteral("first page")));
    auto* layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
    return show(size);
}

bool TestApp::show(QSize size)
{
    m_window->resize(size);
    m_window->show();
    // False when the window is not exposed within QTest's default wait.
    return QTest::qWaitForWindowExposed(m_window.get());
}

void TestApp::closeWindow()
{
    // Cleared before the window goes, because the navigator dies with the window.
    m_navigator = nullptr;
    m_window.reset();
}

QWidget& TestApp::window() const
{
    if (!m_window)
        qFatal("no window is open: call openWindow() or openPageHost() first");
    return *m_window;
}

AuthWrapper& TestApp::root() const
{
    auto* root = window().findChild<AuthWrapper*>();
    if (!root)
        qFatal("this window has no root screen: it was opened with openPageHost()");
    return *root;
}

Navigator& TestApp::navigator() const
{
    // Called only for its check: with no window open it stops the run, so m_navigator is never
    // dereferenced while null.
    window();
    return *m_navigator;
}

AuthProvider& TestApp::auth() const { return AppScope::read<AuthProvider>(&window()); }

bool TestApp::waitForRoute(AuthWrapper::Route route, int timeoutMs) const
{
    const AuthWrapper& wrapper = root();
    // Polls while running the event loop, until the route matches or timeoutMs passes.
    return QTest::qWaitFor([&] { return wrapper.route() == route; }, timeoutMs);
}

Task<QVariant> TestApp::push(QWidget* page)
{
    Task<QVariant> result = navigator().push(page);
    // Lets the pushed page lay out before the test inspects it. The task is returned, not awaited.
    QCoreApplication::processEvents();
    return result;
}

bool TestApp::signIn(const QString& email, const QString& password)
{
    const auto login = auth().login(email, password);
    // Success means the login finished and its result holds no value; any value there counts as a
    // failed sign-in.
    return finishes(login) && !login.result().has_value();
}

bool TestApp::signInSeeded(const QString& who)
{
    return signIn(who + QStringLiteral("@korvani.test"), who + QStringLiteral("123")) && auth().token().has_value();
}

bool TestApp::openPageHostAs(const QString& who, QSize size)
{
    return openPageHost(size) && signInSeeded(who);
}

bool TestApp::openWindowAs(const QString& who, QSize size)
{
    using Route = AuthWrapper::Route;
    const QHash<QString, Route> homes{{QStringLiteral("student"), Route::StudentHome},
                                      {QStringLiteral("tutor"), Route::TutorHome},
                                      {QStringLiteral("mentor"), Route::MentorHome},
                                      {QStringLiteral("admin"), Route::AdminHome}};
    // A name outside the four seeded users stops the run instead of returning false.
    if (!homes.contains(who))
        qFatal("no seeded user %s", qPrintable(who));
    // Sign-in waits for the SignIn route, and each step runs only when the one before succeeded.
    return openWindow(size) && waitForRoute(Route::SignIn) && signInSeeded(who) && waitForRoute(homes.value(who));
}

bool TestApp::answerSignOut(QWidget* home, const QString& answer)
{
    QAbstractButton* control = nullptr;
    // The assignment inside the lambda leaves control on whichever name is shown, trying "signOut"
    // first, for up to 5 seconds.
    const bool shownControl = QTest::qWaitFor([&] {
        return (control = shown<QAbstractButton>(home, QStringLiteral("signOut")))
               || (control = shown<QAbstractButton>(home, QStringLiteral("signOutRow")));
    }, 5000);
    if (!shownControl)
        return false;
    QTest::mouseClick(control, Qt::LeftButton);
    QDialog* dialog = waitForShown<QDialog>(window(), QStringLiteral("signOutConfirmation"));
    // `answer` is the object name of a push button inside the confirmation dialog.
    auto* button = dialog ? dialog->findChild<QPushButton*>(answer) : nullptr;
    if (!button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    // Guarded, because the dialog may be deleted as it closes; either deletion or hiding counts as
    // closed.
    const QPointer<QDialog> confirmation = dialog;
    return QTest::qWaitFor([&] { return !confirmation || !confirmation->isVisible(); }, 5000);
}

void TestApp::scriptSignIn(const QString& role)
{
    // For example, "TUTOR" yields ,"role":"TUTOR"; an empty role adds no role key at all.
    const QByteArray roleKey = role.isEmpty() ? QByteArray() : R"(,"role":")" + role.toLatin1() + '"';
    const QByteArray user = R"({"_id":"u1","id":"u1","name":"Test User","email":"user@korvani.test")" + roleKey + "}";
    server().on(QStringLiteral("POST /api/auth/login"), {200, R"({"token":"t-1","user":)" + user + "}"});
    server().on(QStringLiteral("GET /api/auth/profile"), {200, R"({"id":"u1","name":"Test User","batches":[]})"});
}
