#pragma once

#include <QWidget>

class AppScope;
class AdminSideMenu;

// The administrator's home. It holds the statistics store and the four
// administration stores for every page below it (each created when a page
// first reads it, and closed with the home), shows the platform's figures,
// and leads to the console's pages: beside a side menu in a window wider
// than 900 pixels, through the pushed AdminConsoleScreen in a narrower one.
// The page chosen in the menu survives a switch between the two.
class AdminStatsDashboard : public QWidget {
    Q_OBJECT

public:
    // Wider than this (strictly): the side menu.
    static constexpr int wideFrom = 900;

    enum Page { stats, users, courses, batches, desktopUpload, pageCount };

    explicit AdminStatsDashboard(QWidget* parent = nullptr);

    int selectedIndex() const { return m_selectedIndex; }
    // Shows the page `index` of the menu (in a wide window).
    void select(int index);
    bool isWide() const { return m_wide.value_or(false); }

    // Opens the console (the narrow layout's "ENTER ADMIN CONSOLE").
    void openConsole();
    // Asks the sign-out question and signs out on "Logout".
    void requestSignOut();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyWidth();
    QWidget* wideLayout();
    QWidget* narrowLayout();
    void showSelectedPage();
    void toggleTheme();
    void openMessages();

    AppScope* m_scope;
    int m_selectedIndex = 0;
    std::optional<bool> m_wide;
    QWidget* m_body = nullptr;
    AdminSideMenu* m_menu = nullptr;
    QWidget* m_content = nullptr;
};
