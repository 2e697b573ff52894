#pragma once

#include <QWidget>

class QLabel;

// A home screen that so far shows only the role, who is signed in, the theme
// switch and the sign-out (with its confirmation).
class RoleHomePlaceholder : public QWidget {
    Q_OBJECT

public:
    RoleHomePlaceholder(const QString& roleTitle, QWidget* parent);

protected:
    void requestSignOut();

private:
    void updateUser();

    QLabel* m_user;
};
