#include "presentation/features/auth/login_screen.h"

#include "core/app_scope.h"
#include "core/theme/app_fonts.h"
#include "providers/auth_provider.h"
#include "widgets/app_logo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

LoginScreen::LoginScreen(QWidget* parent)
    : QWidget(parent), m_email(new QLineEdit), m_password(new QLineEdit), m_signIn(new QPushButton(QStringLiteral("Sign In"))),
      m_error(new QLabel)
{
    setAutoFillBackground(true);
    auto* title = new QLabel(QStringLiteral("Welcome back"));
    title->setFont(AppFonts::spaceGrotesk(28, QFont::Bold));
    title->setAlignment(Qt::AlignCenter);

    m_email->setPlaceholderText(QStringLiteral("Email"));
    m_password->setPlaceholderText(QStringLiteral("Password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: #FF5252;"));
    m_error->hide();

    auto* form = new QWidget;
    form->setMaximumWidth(400);
    auto* formLayout = new QVBoxLayout(form);
    formLayout->setSpacing(14);
    formLayout->addWidget(new AppLogo(96), 0, Qt::AlignHCenter);
    formLayout->addWidget(title);
    formLayout->addSpacing(8);
    formLayout->addWidget(m_email);
    formLayout->addWidget(m_password);
    formLayout->addWidget(m_error);
    formLayout->addWidget(m_signIn);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(form, 0, Qt::AlignHCenter);
    layout->addStretch();

    connect(m_signIn, &QPushButton::clicked, this, &LoginScreen::submit);
    connect(&AppScope::read<AuthProvider>(this), &ChangeNotifier::changed, this, &LoginScreen::updateLoading);
}

void LoginScreen::submit()
{
    auto& auth = AppScope::read<AuthProvider>(this);
    if (auth.isLoading())
        return;
    m_error->hide();
    auth.login(m_email->text().trimmed(), m_password->text()).then(this, [this](const std::optional<QString>& error) {
        if (error) {
            m_error->setText(*error);
            m_error->show();
        }
    });
}

void LoginScreen::updateLoading()
{
    const bool loading = AppScope::read<AuthProvider>(this).isLoading();
    m_signIn->setEnabled(!loading);
    m_signIn->setText(loading ? QStringLiteral("Signing in…") : QStringLiteral("Sign In"));
}
