#pragma once

#include "core/state/change_notifier.h"

// Whether the dark theme is on. Not stored: every run starts light.
class ThemeProvider : public ChangeNotifier {
    Q_OBJECT

public:
    explicit ThemeProvider(QObject* parent = nullptr);

    bool isDarkMode() const { return m_isDarkMode; }

    // Sets the theme (it does not flip it), tells the host window, notifies.
    void toggleTheme(bool value);

private:
    void syncWindowTitleBar(bool value);

    bool m_isDarkMode = false;
};
