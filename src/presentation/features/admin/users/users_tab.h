#pragma once

#include "domain/records/user_record.h"

#include <QWidget>

class ManagementTabBar;
class QPushButton;
class UserRoleList;

// The administrator's page of accounts: a tab per role ("Students",
// "Tutors", "Mentors", "Admins"), the visible one holding a UserRoleList,
// and a floating "Add Student" (or Tutor, Mentor, Admin) button. Changes go
// to the UserBloc provided above the page; its success shows a green bar and
// reloads the list from page 1, its failure a red one. Deleting asks for the
// account's name to be typed.
class UsersTab : public QWidget {
    Q_OBJECT

public:
    explicit UsersTab(QWidget* parent = nullptr);

    // The role values in tab order, and the word of each add button.
    static const QStringList& roles();
    static QString addLabel(int tab);

    int currentTab() const;
    void showTab(int tab);
    int refreshKey() const { return m_refreshKey; }
    // The list of the visible tab.
    UserRoleList* roleList() const { return m_list; }
    QPushButton* addButton() const { return m_add; }

    void showAddUserDialog(const QString& role);
    void showEditUserDialog(const UserRecord& user);
    void confirmDelete(const QString& id, const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showList(int tab);
    void triggerRefresh();
    void placeAddButton();
    void listenToStore();

    ManagementTabBar* m_tabs;
    QWidget* m_area;
    UserRoleList* m_list = nullptr;
    QPushButton* m_add;
    int m_refreshKey = 0;
    bool m_listening = false;
};
