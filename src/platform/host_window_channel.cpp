/*
 * Handles the window channel's method calls. updateTheme records the dark flag and, on Windows,
 * sets the title-bar attribute of each top-level window that has a native handle. Any other method
 * fails with an error text.
 */
#include "platform/host_window_channel.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef Q_OS_WIN
#include <dwmapi.h>
#include <windows.h>
#endif

namespace {

void applyTitleBarTheme(bool isDark)
{
#ifdef Q_OS_WIN
    constexpr DWORD useImmersiveDarkMode = 20; // DWMWA_USE_IMMERSIVE_DARK_MODE
    const BOOL value = isDark ? TRUE : FALSE;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        // Windows without a native handle yet are skipped, since winId() would create one.
        if (window->handle())
            DwmSetWindowAttribute(reinterpret_cast<HWND>(window->winId()), useImmersiveDarkMode, &value, sizeof value);
    }
#else
    Q_UNUSED(isDark);
#endif
}

} // namespace

bool HostWindowChannel::invokeMethod(const QString& method, const QVariantMap& arguments, QString* error)
{
    // Emitted before the method is handled, so observers also see methods that fail.
    Q_EMIT methodInvoked(method, arguments);
    if (method == QLatin1String("updateTheme")) {
        // A missing isDark value converts to false, which gives the light title bar.
        m_isDark = arguments.value(QStringLiteral("isDark")).toBool();
        applyTitleBarTheme(m_isDark);
        return true;
    }
    if (error)
        *error = QStringLiteral("MissingPluginException(No implementation found for method %1 on channel %2)")
                     .arg(method, QString::fromLatin1(name));
    return false;
}
