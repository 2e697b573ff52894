#pragma once

#include <QPixmap>
#include <QString>

class AuthWrapper;
class LearningPlatformApp;

// Drives the application window into a screen for the renderer: stores a
// signed-in user before start-up, shows the window, ends start-up without the
// minimum splash time, clicks buttons, and takes the picture.
class ScreenDriver {
public:
    explicit ScreenDriver(LearningPlatformApp& window);

    LearningPlatformApp& window() const { return m_window; }
    // The application root (the navigator's first page).
    AuthWrapper& root() const;

    // Stores a token and a user of `role` ("STUDENT", "TUTOR", "MENTOR",
    // "ADMIN"), so that start-up signs that user in. Call before show().
    void signIn(const QString& role);

    // Shows the window; the first frame starts start-up. Further calls do nothing.
    void show();

    // Shows the window and lets start-up end at once, without the minimum
    // splash time; returns once the root has left the splash.
    void finishStartUp();

    // Clicks the button with `objectName` on the window (aborts when there is none).
    void click(const QString& objectName);

    // Processes events for `milliseconds`, then until none are pending.
    void settle(int milliseconds);

    // The window as it looks, with the child windows on show (dialogs)
    // painted over it at their places.
    QPixmap grab() const;

private:
    LearningPlatformApp& m_window;
    bool m_shown = false;
};
