#pragma once

#include "presentation/features/auth/recovery_screen.h"

class IconButton;
class PrimaryButton;
class TextField;

// The second step of resetting a forgotten password: the reset code sent for
// `email` and the new password, twice. On success every page above the first
// one closes, which shows the sign-in screen again, with a green message; on
// failure the reason shows in the red box and every field keeps its text.
class ResetPasswordScreen : public RecoveryScreen {
    Q_OBJECT

public:
    explicit ResetPasswordScreen(const QString& email, QWidget* parent = nullptr);

    bool isPasswordObscured() const { return m_obscurePassword; }

private:
    void submit();
    void setPasswordObscured(bool obscured);

    TextField* m_email;
    TextField* m_code;
    TextField* m_password;
    TextField* m_confirmPassword;
    IconButton* m_eye;
    PrimaryButton* m_reset;
    bool m_obscurePassword = true;
};
