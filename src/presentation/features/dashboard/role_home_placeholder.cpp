/*
 * Builds a minimal role home: a vertically centred column with the logo, the role title, a line
 * naming the signed-in user, a dark-mode switch, the buttons subclasses add and a sign-out button.
 * The user line follows the auth holder through its change signal, the switch writes to the theme
 * holder, and sign-out logs out only after confirmation. Subclasses call addAction, which puts
 * each button in m_actions between the switch and the sign-out, in call order.
 */
#include "presentation/features/dashboard/role_home_placeholder.h"

#include "core/app_scope.h"
#include "core/text/outside_text.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/metrics.h"
#include "providers/auth_provider.h"
#include "providers/theme_provider.h"
#include "widgets/app_logo.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

RoleHomePlaceholder::RoleHomePlaceholder(const QString& roleTitle, QWidget* parent)
    : QWidget(parent), m_user(new QLabel), m_actions(new QVBoxLayout)
{
    // Fills the background from the palette so whatever lies beneath the page does not show
    // through.
    setAutoFillBackground(true);
    auto* title = new QLabel(roleTitle);
    title->setObjectName(QStringLiteral("roleTitle"));
    title->setFont(AppFonts::font(FontTokens::homeTitle));
    title->setAlignment(Qt::AlignCenter);
    m_user->setObjectName(QStringLiteral("userLine"));
    m_user->setTextFormat(Qt::PlainText);   // the name and address come from the server
    m_user->setAlignment(Qt::AlignCenter);

    auto& theme = AppScope::read<ThemeProvider>(this);
    auto* darkMode = new QCheckBox(QStringLiteral("Dark mode"));
    // The switch is set before its toggled signal is connected, so this initial state does not
    // call toggleTheme.
    darkMode->setChecked(theme.isDarkMode());
    connect(darkMode, &QCheckBox::toggled, this, [this](bool on) { AppScope::read<ThemeProvider>(this).toggleTheme(on); });

    auto* signOut = new QPushButton(QStringLiteral("Sign Out"));
    signOut->setObjectName(QStringLiteral("signOut"));
    connect(signOut, &QPushButton::clicked, this, &RoleHomePlaceholder::requestSignOut);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(Spacing::md);
    layout->addStretch();
    layout->addWidget(new AppLogo(72), 0, Qt::AlignHCenter);
    layout->addWidget(title);
    layout->addWidget(m_user);
    layout->addWidget(darkMode, 0, Qt::AlignHCenter);
    layout->addLayout(m_actions);
    layout->addWidget(signOut, 0, Qt::AlignHCenter);
    layout->addStretch();

    // updateUser runs once now and again on every change the auth holder announces.
    connect(&AppScope::read<AuthProvider>(this), &ChangeNotifier::changed, this, &RoleHomePlaceholder::updateUser);
    updateUser();
}

void RoleHomePlaceholder::updateUser()
{
    const auto& auth = AppScope::read<AuthProvider>(this);
    const QString name = auth.userName().value_or(QString());
    const QString email = auth.userEmail().value_or(QString());
    // With no name the line is the email alone; otherwise it is the name, a middle dot and the
    // email, each passed through cut on its own.
    m_user->setText(name.isEmpty() ? OutsideText::cut(email, OutsideText::lineChars)
                                   : OutsideText::cut(name, OutsideText::lineChars) + QStringLiteral(" · ")
                                         + OutsideText::cut(email, OutsideText::lineChars));
}

void RoleHomePlaceholder::addAction(const QString& text, const QString& objectName, std::function<void()> run)
{
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    // run is moved into the lambda, so each button owns its own copy of the callback.
    connect(button, &QPushButton::clicked, this, [run = std::move(run)] { run(); });
    m_actions->addWidget(button, 0, Qt::AlignHCenter);
}

void RoleHomePlaceholder::requestSignOut()
{
    Dialogs::confirm(this, {QStringLiteral("Sign Out"), QStringLiteral("Are you sure you want to sign out?"),
                            QStringLiteral("Sign Out"), QStringLiteral("Cancel"), true})
        .then(this, [this](bool confirmed) {
            // Only a confirmed answer logs out; cancelling leaves the user signed in.
            if (confirmed)
                AppScope::read<AuthProvider>(this).logout();
        });
}
