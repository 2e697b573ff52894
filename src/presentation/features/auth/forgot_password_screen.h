#pragma once

#include "presentation/features/auth/recovery_screen.h"

class PrimaryButton;
class TextField;

// The first step of resetting a forgotten password: asks for the account's
// e-mail address and has the server issue a reset code for it. On success
// this page gives way to the reset-password screen (the page is replaced, so
// backing out of that one returns to the sign-in screen); on failure the
// reason shows in the red box.
class ForgotPasswordScreen : public RecoveryScreen {
    Q_OBJECT

public:
    explicit ForgotPasswordScreen(QWidget* parent = nullptr);

private:
    void submit();

    TextField* m_email;
    PrimaryButton* m_send;
};
