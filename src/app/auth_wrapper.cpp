/*
 * Drives the root screen through its routes. The constructor shows the splash. The first paint
 * connects to the sign-in notifier and queues startUp, which waits for both the automatic sign-in
 * and the minimum splash time before marking the root initialized. From then on every notifier
 * change calls rebuild. It derives the route from the token and the role and swaps the screen only
 * when the route differs. It ends the session when a signed-in screen gives way to sign-in.
 */
#include "app/auth_wrapper.h"

#include "core/app_scope.h"
#include "widgets/navigation/navigator.h"
#include "presentation/features/admin/home/admin_stats_dashboard.h"
#include "presentation/features/auth/login_screen.h"
#include "presentation/features/auth/splash_screen_content.h"
#include "presentation/features/auth/update_check.h"
#include "presentation/features/auth/update_dialog.h"
#include "presentation/features/dashboard/mentor/mentor_dashboard.h"
#include "presentation/features/dashboard/student/student_dashboard.h"
#include "presentation/features/dashboard/tutor/tutor_dashboard.h"
#include "providers/auth_provider.h"
#include "widgets/network_image_loader.h"
#include "widgets/shared_logo.h"

#include <QStackedLayout>
#include <QTimer>

#include <memory>

AuthWrapper::AuthWrapper(QWidget* parent) : QWidget(parent), m_stack(new QStackedLayout(this))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_screen = createScreen(Route::Splash);
    m_stack->addWidget(m_screen);
}

// Static, so setMinimumSplashDuration affects every startUp that runs after the call.
int AuthWrapper::s_minimumSplashMs = AuthWrapper::minimumSplashMs;

void AuthWrapper::setMinimumSplashDuration(int milliseconds) { s_minimumSplashMs = milliseconds; }

void AuthWrapper::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // Start-up begins once the first frame, with the splash, is on screen.
    if (!m_startUpScheduled) {
        // Set first so that later repaints only draw and never connect or schedule again.
        m_startUpScheduled = true;
        connect(&AppScope::read<AuthProvider>(this), &ChangeNotifier::changed, this, &AuthWrapper::rebuild);
        // Queued so the paint pass that shows the splash finishes before start-up work begins.
        QTimer::singleShot(0, this, &AuthWrapper::startUp);
    }
}

void AuthWrapper::startUp()
{
    // Wait for both the automatic sign-in and the minimum splash time.
    auto pending = std::make_shared<int>(2);
    // Both callbacks share the counter, which starts at 2. The one that brings it to 0 runs the
    // rest, so a sign-in done at 800 ms still waits for the splash's 2500 ms.
    auto finishOne = [this, pending] {
        if (--*pending > 0)
            return;
        m_isInitialized = true;
        rebuild();
        checkForUpdates();
    };
    // The sign-in outcome itself is ignored; routeFor reads the token afterwards.
    AppScope::read<AuthProvider>(this).tryAutoLogin().then(this, [finishOne](bool) { finishOne(); });
    delay(s_minimumSplashMs, this).then(this, finishOne);
}

void AuthWrapper::checkForUpdates()
{
    // Not waited for; the offer opens over whatever the root shows by then.
    auto* client = new UpdatesClient(this);
    // The client is a child of the root and is deleted once the check has answered.
    UpdateCheck::run(this, *client).then(this, [this, client](const std::optional<UpdateOffer>& update) {
        client->deleteLater();
        if (update)
            UpdateDialog::open(this, *update);
    });
}

AuthWrapper::Route AuthWrapper::routeFor() const
{
    // Until start-up completes the splash stays, whatever the notifier reports.
    if (!m_isInitialized)
        return Route::Splash;
    const auto& auth = AppScope::read<AuthProvider>(this);
    if (!auth.token())
        return Route::SignIn;
    // No role, or one the client does not know, gets the student's home.
    switch (auth.userRole().value_or(UserRole::unknown)) {
    case UserRole::admin:
        return Route::AdminHome;
    case UserRole::tutor:
        return Route::TutorHome;
    case UserRole::mentor:
        return Route::MentorHome;
    case UserRole::student:
    case UserRole::unknown:
        return Route::StudentHome;
    }
    // Reached only for a role value outside the enumerators listed above.
    return Route::StudentHome;
}

void AuthWrapper::endSession()
{
    // With no navigator above the root, only the session and the picture cache are cleared.
    if (Navigator* navigator = Navigator::find(this))
        navigator->popToFirst();
    AppScope::of(this).endSession();
    NetworkImageLoader::instance().clearCache();
}

void AuthWrapper::rebuild()
{
    const Route next = routeFor();
    if (next == m_route)
        return;
    // Splash to SignIn is the first route after start-up, not a sign-out, so only a signed-in
    // screen turning into sign-in ends the session.
    const bool signedOut = next == Route::SignIn && m_route != Route::Splash;
    if (signedOut)
        endSession();
    QWidget* old = m_screen;
    m_route = next;
    m_screen = createScreen(next);
    m_stack->addWidget(m_screen);
    m_stack->setCurrentWidget(m_screen);
    // Started while both the old and the new screen still exist, before the old one leaves the
    // stack.
    SharedLogoFlight::start(old, m_screen, this);
    m_stack->removeWidget(old);
    old->deleteLater();
    Q_EMIT routeChanged(next);
}

QWidget* AuthWrapper::createScreen(Route route)
{
    // Screens are created as children of the root so that they reach the
    // holders from their constructors.
    switch (route) {
    case Route::Splash:
        return new SplashScreenContent(this);
    case Route::SignIn:
        return new LoginScreen(this);
    case Route::AdminHome:
        return new AdminStatsDashboard(this);
    case Route::TutorHome:
        return new TutorDashboard(this);
    case Route::MentorHome:
        return new MentorDashboard(this);
    case Route::StudentHome:
        return new StudentDashboard(this);
    }
    Q_UNREACHABLE();
}
