/*
 * Sets up the application window. It takes ownership of the scope by making it a Qt child and
 * fixes the title, locale and sizes. It applies the theme now and again on every theme change. It
 * then fills itself with a navigator whose first page is a new root screen.
 */
#include "app/learning_platform_app.h"

#include "app/after_first_frame.h"
#include "app/auth_wrapper.h"
#include "core/app_scope.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_theme.h"
#include "providers/theme_provider.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLocale>
#include <QPropertyAnimation>
#include <QVBoxLayout>

LearningPlatformApp::LearningPlatformApp(std::unique_ptr<AppScope> scope, QWidget* parent)
    : QWidget(parent), m_scope(scope.release())
{
    // Released from the unique_ptr and parented here, so Qt deletes it with the window. It must be
    // a child before read<ThemeProvider> below, which finds it through the parents.
    m_scope->setParent(this);
    setWindowTitle(QStringLiteral("Korvani math learning"));
    // The icon is drawn from its SVG, which the first frame does not need.
    afterFirstFrame(*this, [this] { setWindowIcon(QIcon(QStringLiteral(":/images/logo.svg"))); });
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    resize(1280, 800);
    setMinimumSize(360, 560);

    auto& theme = AppScope::read<ThemeProvider>(this);
    connect(&theme, &ChangeNotifier::changed, this, [this] { applyTheme(true); });
    // No fade at construction, since nothing has been shown yet.
    applyTheme(false);

    m_navigator = new Navigator(new AuthWrapper, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
}

void LearningPlatformApp::applyTheme(bool animate)
{
    const bool dark = AppScope::read<ThemeProvider>(this).isDarkMode();
    const ThemeData theme = dark ? AppTheme::darkTheme() : AppTheme::lightTheme();

    // Cross-fade: lay a picture of the old look over the window and fade it out.
    QLabel* snapshot = nullptr;
    // A snapshot is only taken when the window is on screen, with an old look to fade from.
    if (animate && isVisible()) {
        snapshot = new QLabel(this);
        // Grabbed before applyToApplication restyles, so the label on top hides the change until
        // it fades.
        snapshot->setPixmap(grab());
        snapshot->setGeometry(rect());
        snapshot->show();
        snapshot->raise();
    }

    AppTheme::applyToApplication(theme);

    if (snapshot) {
        auto* opacity = new QGraphicsOpacityEffect(snapshot);
        snapshot->setGraphicsEffect(opacity);
        auto* fade = new QPropertyAnimation(opacity, "opacity", snapshot);
        fade->setDuration(themeAnimationMs);
        fade->setStartValue(1.0);
        fade->setEndValue(0.0);
        // The label owns the effect and the animation, so deleting it at the end frees all three.
        connect(fade, &QPropertyAnimation::finished, snapshot, &QObject::deleteLater);
        fade->start();
    }
}
