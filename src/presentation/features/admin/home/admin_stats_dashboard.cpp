/*
 * Builds the administrator's home on HomeShell. It has an app bar with theme, Messages and Sign
 * Out buttons, a side menu of five pages, and a content area that depends on the window's width.
 * layoutChanged decides what that area shows: the menu's selected page when wide, a statistics
 * page with the console button when narrow. The wide page lives in m_page, with its menu index in
 * m_pageIndex. It is reused, hidden, across narrow spells, unless another page is chosen meanwhile
 * or the console is opened. The menu's signals and the bar's buttons lead to the same slots.
 */
#include "presentation/features/admin/home/admin_stats_dashboard.h"

#include "core/app_scope.h"
#include "presentation/features/admin/home/admin_console_screen.h"
#include "presentation/features/admin/home/admin_side_menu.h"
#include "presentation/features/admin/home/admin_stats_bloc.h"
#include "presentation/features/admin/home/admin_stats_page.h"
#include "presentation/features/admin/home/console_pages.h"
#include "presentation/features/admin/stores/admin_stores.h"
#include "presentation/features/chat/screens/chat_list_screen.h"
#include "providers/auth_provider.h"
#include "providers/theme_provider.h"
#include "widgets/layout_items.h"
#include "widgets/icon_button.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/sign_out_confirmation.h"
#include "widgets/screen_title_bar.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"

#include <QEvent>
#include <QVBoxLayout>

AdminStatsDashboard::AdminStatsDashboard(QWidget* parent)
    : HomeShell({.background = Background::page, .contentName = QStringLiteral("adminContent")}, parent),
      m_scope(new AppScope(this)),
      m_menu(new AdminSideMenu({{QStringLiteral("Dashboard Stats"), AppIcon::dashboard},
                                {QStringLiteral("Users"), AppIcon::people},
                                {QStringLiteral("Courses"), AppIcon::closedBook},
                                {QStringLiteral("Batches"), AppIcon::classroom},
                                {QStringLiteral("Desktop Upload"), AppIcon::desktop}}))
{
    setObjectName(QStringLiteral("adminStatsDashboard"));
    // The statistics are loaded as soon as a page reads their store.
    m_scope->provide<AdminStatsBloc>([] {
        auto bloc = std::make_unique<AdminStatsBloc>();
        bloc->add(FetchAdminStats{});
        return bloc;
    });
    AdminStores::provide(*m_scope);
    connect(m_menu, &AdminSideMenu::pageChosen, this, &AdminStatsDashboard::select);
    connect(m_menu, &AdminSideMenu::themeToggled, this, &AdminStatsDashboard::toggleTheme);
    connect(m_menu, &AdminSideMenu::messagesChosen, this, &AdminStatsDashboard::openMessages);
    connect(m_menu, &AdminSideMenu::signOutChosen, this, &AdminStatsDashboard::requestSignOut);
    setBars(appBar(), m_menu);
    followWidth();
}

ScreenTitleBar* AdminStatsDashboard::appBar()
{
    auto* bar = new ScreenTitleBar(QStringLiteral("Admin Dashboard"));
    bar->setObjectName(QStringLiteral("adminAppBar"));
    // The button shows the theme a press would switch to: a sun in a dark theme, a moon in a light
    // one.
    const bool dark = ThemeContextExtension(this).isDark();
    auto* theme = new IconButton(dark ? AppIcon::lightMode : AppIcon::darkMode, IconButton::regular, QStringLiteral("Toggle Theme"));
    theme->setObjectName(QStringLiteral("toggleTheme"));
    connect(theme, &QAbstractButton::clicked, this, &AdminStatsDashboard::toggleTheme);
    auto* messages = new IconButton(AppIcon::chat, IconButton::regular, QStringLiteral("Messages"));
    messages->setObjectName(QStringLiteral("messages"));
    connect(messages, &QAbstractButton::clicked, this, &AdminStatsDashboard::openMessages);
    auto* signOut = new IconButton(AppIcon::logout, IconButton::regular, QStringLiteral("Sign Out"));
    signOut->setObjectName(QStringLiteral("signOut"));
    signOut->setIconColor(AppColors::error);
    connect(signOut, &QAbstractButton::clicked, this, &AdminStatsDashboard::requestSignOut);
    // The actions are added in the order theme, Messages, Sign Out.
    for (QWidget* action : {static_cast<QWidget*>(theme), static_cast<QWidget*>(messages), static_cast<QWidget*>(signOut)})
        bar->addAction(action);
    return bar;
}

// Wide: the page chosen in the menu; narrow: the statistics with "ENTER ADMIN CONSOLE".
// The wide layout's page is kept, hidden, while the window is narrow and comes
// back when it widens, with what it has read.
void AdminStatsDashboard::layoutChanged(bool wide)
{
    if (wide) {
        showSelectedPage();
        return;
    }
    // The wide page is taken out and hidden before the content is cleared, so that widening can
    // show it again.
    keepPage();
    LayoutItems::clear(content());
    // Puts the toggle button's sun or moon in step with the current theme when the narrow layout
    // is built.
    if (auto* button = findChild<IconButton*>(QStringLiteral("toggleTheme")))
        button->setIcon(ThemeContextExtension(this).isDark() ? AppIcon::lightMode : AppIcon::darkMode);
    // A new narrow page is made each time; it subscribes to the statistics store as it is built.
    content()->addWidget(narrowPage());
}

void AdminStatsDashboard::keepPage()
{
    if (!m_page)
        return;
    content()->removeWidget(m_page);
    m_page->hide();
}

QWidget* AdminStatsDashboard::narrowPage()
{
    // The holder gets its parent at once, so the statistics page made inside it can find the scope
    // while it is being built.
    auto* holder = new QWidget(contentArea());
    auto* page = new AdminStatsPage(true, holder);
    connect(page, &AdminStatsPage::openConsole, this, &AdminStatsDashboard::openConsole);
    auto* margins = new QVBoxLayout(holder);
    margins->setContentsMargins(Spacing::md, Spacing::xs, Spacing::md, 0);
    margins->addWidget(page);
    return holder;
}

void AdminStatsDashboard::select(int index)
{
    // The index is kept even while narrow, so the next wide layout shows the page chosen last.
    m_selectedIndex = index;
    if (isLaidOutWide())
        showSelectedPage();
}

void AdminStatsDashboard::showSelectedPage()
{
    m_menu->setSelectedIndex(m_selectedIndex);
    QLayout* area = content();
    // The page is reused only if it is the one selected. For example, m_page of index 2 with index
    // 2 selected is shown again; if index 3 was chosen, the old page is deleted and a new one is
    // built.
    const bool kept = m_page && m_pageIndex == m_selectedIndex;
    // A reused page is pulled out of the layout first, so clearing the area leaves it alive.
    if (kept)
        keepPage();
    LayoutItems::clear(area);
    if (!kept) {
        if (m_page)
            m_page->deleteLater();
        m_page = createPage(m_selectedIndex);
        m_page->setParent(contentArea());
        m_pageIndex = m_selectedIndex;
    }
    area->addWidget(m_page);
    // show is needed because keepPage hid the page.
    m_page->show();
}

QWidget* AdminStatsDashboard::createPage(int index)
{
    switch (index) {
    case stats: {
        auto* holder = new QWidget(contentArea());   // the page reads the scope as it is made
        auto* margins = new QVBoxLayout(holder);
        margins->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, 0);
        margins->addWidget(new AdminStatsPage(false, holder));
        return holder;
    }
    case users:
        // Every console page here gets Spacing::xl, unlike the console screen, which passes 0 or
        // Spacing::md.
        return ConsolePages::create(ConsolePages::Page::users, Spacing::xl);
    case courses:
        return ConsolePages::create(ConsolePages::Page::courses, Spacing::xl);
    case batches:
        return ConsolePages::create(ConsolePages::Page::batches, Spacing::xl);
    case desktopUpload:
        return ConsolePages::create(ConsolePages::Page::desktopUpload, Spacing::xl);
    default:
        return new QWidget;   // any other index shows nothing
    }
}

void AdminStatsDashboard::openConsole()
{
    // The console's pages answer the stores' changes from now on: the wide
    // layout's page, kept hidden, would answer them a second time.
    if (m_page) {
        m_page->deleteLater();
        // With m_page null, the next wide layout builds a fresh page, even though m_pageIndex
        // still names the old one.
        m_page = nullptr;
    }
    Navigator::of(this).push(new AdminConsoleScreen);
}

void AdminStatsDashboard::toggleTheme()
{
    auto& theme = AppScope::read<ThemeProvider>(this);
    // Switches to the opposite of the current mode.
    theme.toggleTheme(!theme.isDarkMode());
}

void AdminStatsDashboard::changeEvent(QEvent* event)
{
    // The narrow bar's sun or moon follows the theme.
    if (event->type() == QEvent::PaletteChange) {
        if (auto* button = findChild<IconButton*>(QStringLiteral("toggleTheme")))
            button->setIcon(ThemeContextExtension(this).isDark() ? AppIcon::lightMode : AppIcon::darkMode);
    }
    QWidget::changeEvent(event);
}

void AdminStatsDashboard::openMessages() { Navigator::of(this).push(new ChatListScreen(false)); }

void AdminStatsDashboard::requestSignOut()
{
    // A dismissed question (no value) and a false answer both leave the user signed in.
    SignOutConfirmation::ask(this).then(this, [this](const std::optional<bool>& logout) {
        if (logout.value_or(false))
            AppScope::read<AuthProvider>(this).logout();
    });
}
