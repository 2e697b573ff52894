#pragma once

#include "widgets/menu_row.h"

#include <QList>
#include <QWidget>

// The administration's side menu in a wide window, 260 pixels wide: the
// header, one row per page (a press selects it), and below them the theme
// row, "Messages" and "Sign Out".
class AdminSideMenu : public QWidget {
    Q_OBJECT

public:
    static constexpr int width = 260;

    // `pages`: the label and icon of each page, in index order.
    AdminSideMenu(const QList<std::pair<QString, AppIcon>>& pages, QWidget* parent = nullptr);

    void setSelectedIndex(int index);

Q_SIGNALS:
    void pageChosen(int index);
    void themeToggled();
    void messagesChosen();
    void signOutChosen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateThemeRow();

    MenuRow::Look m_look;
    QList<MenuRow*> m_pages;
    MenuRow* m_theme;
};
