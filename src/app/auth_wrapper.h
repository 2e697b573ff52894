#pragma once

#include <QWidget>

class QStackedLayout;

// The root screen: the splash while start-up runs (the automatic sign-in and
// at least 2500 ms), then the sign-in screen or the home screen of the
// signed-in user's role, swapped in place whenever the sign-in notifier says
// so. A rebuild that leads to the same screen keeps it, with its state.
// Signing out also closes every page pushed above the root and ends the
// user's session (AppScope::endSession).
class AuthWrapper : public QWidget {
    Q_OBJECT

public:
    static constexpr int minimumSplashMs = 2500;

    enum class Route { Splash, SignIn, AdminHome, TutorHome, MentorHome, StudentHome };
    Q_ENUM(Route)

    explicit AuthWrapper(QWidget* parent = nullptr);

    // Shortens the splash of roots created later. Only tools that render
    // screens use it; the application always waits minimumSplashMs.
    static void setMinimumSplashDuration(int milliseconds);

    bool isInitialized() const { return m_isInitialized; }
    Route route() const { return m_route; }
    QWidget* currentScreen() const { return m_screen; }

Q_SIGNALS:
    void routeChanged(AuthWrapper::Route route);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void startUp();
    // Once per run, right after start-up: offers a newer desktop build if the server has one.
    void checkForUpdates();
    void rebuild();
    // After sign-out: closes every pushed page and forgets the user's data
    // (the session's stores and the fetched pictures).
    void endSession();
    Route routeFor() const;
    QWidget* createScreen(Route route);

    QStackedLayout* m_stack;
    QWidget* m_screen = nullptr;
    Route m_route = Route::Splash;
    bool m_isInitialized = false;
    bool m_startUpScheduled = false;

    static int s_minimumSplashMs;
};
