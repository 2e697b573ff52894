/*
 * Collects the emailed reset code and a new password for a fixed email address, checks each field,
 * and asks the auth provider to reset the password. Each field's validator runs when submit calls
 * TextField::validateAll, and the confirmation's validator reads the password field at that
 * moment. The eye button flips one flag that hides or shows both password fields together. The
 * provider's answer arrives later through a continuation tied to this screen. It either fills the
 * error box or shows a success message and returns to the first page.
 */
#include "presentation/features/auth/reset_password_screen.h"

#include "widgets/theme/metrics.h"
#include "core/app_scope.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "providers/auth_provider.h"
#include "widgets/icon_button.h"
#include "widgets/primary_button.h"
#include "widgets/text_field.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Both limits also appear, spelled out, in the messages below, so changing a limit means changing
// its message too.
constexpr int codeLength = 6;
constexpr int minimumPasswordLength = 6;

std::optional<QString> checkCode(const QString& text)
{
    // Empty text is tested before trimming, so text made only of blanks falls through to the
    // length test; for example, "  12345 " trims to 5 characters and gets the length message.
    if (text.isEmpty())
        return QStringLiteral("Please enter the 6-digit code");
    // Only the length counts; letters pass as well as digits.
    if (text.trimmed().size() != codeLength)
        return QStringLiteral("Code must be exactly 6 digits");
    return std::nullopt;
}

std::optional<QString> checkNewPassword(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("Please enter your new password");
    // Counts the text exactly as typed, blanks included, which matches what submit sends.
    if (text.size() < minimumPasswordLength)
        return QStringLiteral("Password must be at least 6 characters");
    return std::nullopt;
}

} // namespace

ResetPasswordScreen::ResetPasswordScreen(const QString& email, QWidget* parent)
    : RecoveryScreen(Emblem::lockOpen, QStringLiteral("Define New Password"), QString(), parent),
      m_email(new TextField(QStringLiteral("Email Address"))), m_code(new TextField(QStringLiteral("6-Digit Code"))),
      m_password(new TextField(QStringLiteral("New Password"))),
      m_confirmPassword(new TextField(QStringLiteral("Confirm Password"))), m_eye(new IconButton(AppIcon::eyeOff)),
      m_reset(new PrimaryButton(QStringLiteral("Reset Password")))
{
    m_email->setObjectName(QStringLiteral("email"));
    m_email->setLeadingIcon(AppIcon::email);
    m_email->setText(email);
    // Both the field and its line edit are read-only and out of the focus chain, so the email
    // given to the constructor is the one submitted.
    m_email->lineEdit()->setReadOnly(true);
    m_email->setFocusPolicy(Qt::NoFocus);
    m_email->lineEdit()->setFocusPolicy(Qt::NoFocus);

    m_code->setObjectName(QStringLiteral("code"));
    m_code->setLeadingIcon(AppIcon::pin);
    m_code->lineEdit()->setInputMethodHints(Qt::ImhPreferNumbers);
    m_code->setValidator(&checkCode);

    m_password->setObjectName(QStringLiteral("newPassword"));
    m_password->setLeadingIcon(AppIcon::lock);
    m_password->setValidator(&checkNewPassword);
    m_eye->setObjectName(QStringLiteral("togglePasswordVisibility"));
    m_eye->setToolTip(QStringLiteral("Show password"));
    m_password->setTrailingWidget(m_eye);

    m_confirmPassword->setObjectName(QStringLiteral("confirmPassword"));
    m_confirmPassword->setLeadingIcon(AppIcon::lock);
    m_confirmPassword->setValidator([this](const QString& text) -> std::optional<QString> {
        if (text.isEmpty())
            return QStringLiteral("Please confirm your new password");
        // Compares, untrimmed, against the password field's text at validation time, so a password
        // edited after the confirmation is caught on the next submit.
        if (text != m_password->text())
            return QStringLiteral("Passwords do not match");
        return std::nullopt;
    });
    // Brings the echo mode, eye icon and tooltip in line with the starting flag.
    setPasswordObscured(true);

    m_reset->setObjectName(QStringLiteral("resetPassword"));
    setSubmitButton(m_reset);

    form()->addWidget(m_email);
    form()->addWidget(m_code);
    form()->addWidget(m_password);
    form()->addWidget(m_confirmPassword);
    form()->addSpacing(Spacing::xs);
    form()->addWidget(m_reset);

    connect(m_eye, &IconButton::clicked, this, [this] { setPasswordObscured(!m_obscurePassword); });
    connect(m_reset, &PrimaryButton::clicked, this, &ResetPasswordScreen::submit);
}

void ResetPasswordScreen::setPasswordObscured(bool obscured)
{
    m_obscurePassword = obscured;
    const QLineEdit::EchoMode mode = obscured ? QLineEdit::Password : QLineEdit::Normal;
    m_password->lineEdit()->setEchoMode(mode);
    m_confirmPassword->lineEdit()->setEchoMode(mode);
    // The crossed-out eye while hidden, the open eye while shown.
    m_eye->setIcon(obscured ? AppIcon::eyeOff : AppIcon::eye);
    m_eye->setToolTip(obscured ? QStringLiteral("Show password") : QStringLiteral("Hide password"));
}

void ResetPasswordScreen::submit()
{
    auto& auth = AppScope::read<AuthProvider>(this);
    // A request already in flight blocks a second one; the email field is left out of validation
    // because it cannot be edited.
    if (auth.isLoading() || !TextField::validateAll({m_code, m_password, m_confirmPassword}))
        return;
    // Clears the error from an earlier attempt before the new request starts.
    showError(std::nullopt);

    // The password is sent exactly as typed; its blanks belong to it.
    auth.resetPassword(m_email->text().trimmed(), m_code->text().trimmed(), m_password->text())
        .then(this, [this](const std::optional<QString>& error) {
            if (error) {
                showError(error);
                return;
            }
            MessageBar::showSuccess(this, QStringLiteral("Password reset successfully! Please sign in with your new password."));
            // The success message is raised with this screen as context before the pop.
            Navigator::of(this).popToFirst();
        });
}
