#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The sign-in screen: e-mail and password, signed in through AuthProvider.
class LoginScreen : public QWidget {
    Q_OBJECT

public:
    explicit LoginScreen(QWidget* parent = nullptr);

private:
    void submit();
    void updateLoading();

    QLineEdit* m_email;
    QLineEdit* m_password;
    QPushButton* m_signIn;
    QLabel* m_error;
};
