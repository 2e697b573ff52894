#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

// The host window's native channel "com.korvani.app/window".
//
// invokeMethod() answers the calls the client makes of the window it runs in.
// "updateTheme" ({"isDark": bool}) makes the title bar follow the theme: on
// Windows it switches the title bar of every top-level window between dark
// and light; on other systems the window manager owns the title bar and the
// call answers without doing anything.
class HostWindowChannel : public QObject {
    Q_OBJECT

public:
    static constexpr auto name = "com.korvani.app/window";

    using QObject::QObject;

    // Carries out the call; returns false with `error` set when it failed.
    bool invokeMethod(const QString& method, const QVariantMap& arguments, QString* error = nullptr);

Q_SIGNALS:
    // Every call, as made (observed by tests and by windows created later).
    void methodInvoked(const QString& method, const QVariantMap& arguments);

private:
    bool m_isDark = false;
};
