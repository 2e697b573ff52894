#pragma once

#include "widgets/home_shell.h"

#include <QPointer>

class AppScope;
class AdminSideMenu;

// The administrator's home. It holds the statistics store and the four
// administration stores for every page below it (each created when a page
// first reads it, and closed with the home), shows the platform's figures,
// and leads to the console's pages: beside a side menu in a window wider
// than 900 pixels, through the pushed AdminConsoleScreen in a narrower one.
// The page chosen in the menu survives a switch between the two, and so does
// the page itself with what it read: kept hidden while the window is narrow.
class AdminStatsDashboard : public HomeShell {
    Q_OBJECT

public:
    enum Page { stats, users, courses, batches, desktopUpload, pageCount };

    explicit AdminStatsDashboard(QWidget* parent = nullptr);

    int selectedIndex() const { return m_selectedIndex; }
    // Shows the page `index` of the menu (in a wide window).
    void select(int index);
    bool isWide() const { return isLaidOutWide(); }

    // Opens the console (the narrow layout's "ENTER ADMIN CONSOLE").
    void openConsole();
    // Asks the sign-out question and signs out on "Logout".
    void requestSignOut();

protected:
    void changeEvent(QEvent* event) override;
    void layoutChanged(bool wide) override;

private:
    ScreenTitleBar* appBar();
    QWidget* narrowPage();
    void showSelectedPage();
    // Takes the wide layout's page out of the content area and hides it.
    void keepPage();
    QWidget* createPage(int index);
    void toggleTheme();
    void openMessages();

    AppScope* m_scope;
    int m_selectedIndex = 0;
    QPointer<QWidget> m_page;   // the wide layout's page, of the menu's `m_pageIndex`
    int m_pageIndex = -1;
    AdminSideMenu* m_menu;
};
