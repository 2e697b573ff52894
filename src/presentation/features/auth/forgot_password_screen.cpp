/*
 * Builds the first recovery page on the shared recovery frame: one e-mail field checked by the
 * shared e-mail rule, and a send button that the frame marks as its loading button. Submitting
 * asks AuthProvider to issue a reset code. A reported error goes to the frame's red box. Success
 * shows a notice and replaces this page with the reset-password screen for the same address.
 */
#include "presentation/features/auth/forgot_password_screen.h"

#include "core/app_scope.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "presentation/features/auth/email_rule.h"
#include "presentation/features/auth/reset_password_screen.h"
#include "providers/auth_provider.h"
#include "widgets/primary_button.h"
#include "widgets/text_field.h"

#include <QLineEdit>
#include <QVBoxLayout>

ForgotPasswordScreen::ForgotPasswordScreen(QWidget* parent)
    : RecoveryScreen(Emblem::lockReset, QStringLiteral("Reset Password"),
                     QStringLiteral("Enter your email address and we will send you a 6-digit code to reset your password."),
                     parent),
      m_email(new TextField(QStringLiteral("Email Address"))), m_send(new PrimaryButton(QStringLiteral("Send Verification Code")))
{
    m_email->setObjectName(QStringLiteral("email"));
    m_email->setLeadingIcon(AppIcon::email);
    m_email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
    // submit() calls validate(), which uses this rule, so empty or malformed text is stopped
    // before any request.
    m_email->setValidator(&EmailRule::check);

    m_send->setObjectName(QStringLiteral("sendCode"));
    setSubmitButton(m_send);

    form()->addWidget(m_email);
    form()->addSpacing(Spacing::xs);
    form()->addWidget(m_send);

    connect(m_send, &PrimaryButton::clicked, this, &ForgotPasswordScreen::submit);
}

void ForgotPasswordScreen::submit()
{
    // Presses are ignored while any auth request runs. The old error is cleared only once the
    // field passes.
    auto& auth = AppScope::read<AuthProvider>(this);
    if (auth.isLoading() || !m_email->validate())
        return;
    showError(std::nullopt);

    const QString email = m_email->text().trimmed();
    auth.forgotPassword(email).then(this, [this, email](const std::optional<QString>& error) {
        if (error) {
            showError(error);
            return;
        }
        MessageBar::show(this, QStringLiteral("If the email exists, a reset code was logged to backend logs."), AppColors::primary);
        // The new screen is given the address that was just accepted, so the user does not retype
        // it.
        Navigator::of(this).pushReplacement(new ResetPasswordScreen(email));
    });
}
