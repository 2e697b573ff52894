#pragma once

#include <QWidget>

#include <memory>

#include "core/app_scope.h"
class Navigator;

// The application window: it owns the root holders, puts the light or the
// dark theme in effect (never the system's), and shows the navigation stack
// whose first page is the root screen, AuthWrapper.
class LearningPlatformApp : public QWidget {
    Q_OBJECT

public:
    static constexpr int themeAnimationMs = 200;

    explicit LearningPlatformApp(std::unique_ptr<AppScope> scope, QWidget* parent = nullptr);

    Navigator& navigator() const { return *m_navigator; }

private:
    void applyTheme(bool animate);

    AppScope* m_scope;
    Navigator* m_navigator;
};
