/*
 * Holds the dark-mode flag and mirrors every change to the host window's title bar; if the host
 * cannot be told, the failure is only logged and the flag still changes.
 */
#include "providers/theme_provider.h"

#include "platform/environment.h"
#include "platform/host_window_channel.h"

#include <QDebug>

ThemeProvider::ThemeProvider(QObject* parent) : ChangeNotifier(parent)
{
    // Tells the host window the light theme at start, matching the flag's initial false.
    syncWindowTitleBar(false);
}

void ThemeProvider::toggleTheme(bool value)
{
    m_isDarkMode = value;
    syncWindowTitleBar(value);
    notifyListeners();
}

void ThemeProvider::syncWindowTitleBar(bool value)
{
    QString error;
    if (!Environment::instance().hostWindow().invokeMethod(QStringLiteral("updateTheme"),
                                                           {{QStringLiteral("isDark"), value}}, &error))
        qDebug().noquote() << "Failed to sync window title bar: " + error;
}
