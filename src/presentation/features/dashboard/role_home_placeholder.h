#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

// A home screen that so far shows only the role, who is signed in, the theme
// switch and the sign-out (with its confirmation).
class RoleHomePlaceholder : public QWidget {
    Q_OBJECT

public:
    RoleHomePlaceholder(const QString& roleTitle, QWidget* parent);

protected:
    void requestSignOut();
    // Adds a button above the sign-out that runs `run`.
    void addAction(const QString& text, const QString& objectName, std::function<void()> run);

private:
    void updateUser();

    QLabel* m_user;
    QVBoxLayout* m_actions;
};
