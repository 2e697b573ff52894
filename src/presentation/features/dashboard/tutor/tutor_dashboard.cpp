/*
 * Builds the tutor's home on HomeShell: an app bar with chat, schedules and sign-out buttons, a
 * side menu, and a content area that shows one page at a time. The menu index picks the page. The
 * overview page is built once and only hidden when another page replaces it, while the schedules,
 * messages and assignments pages are built anew each time and deleted when left. In wide mode, the
 * question bank, assessments and syllabus are embedded in the content area through a factory. In
 * narrow mode, these and the app bar's actions are pushed as full screens through the Navigator.
 * Every change of index, embedding or width goes through renderContent.
 */
#include "presentation/features/dashboard/tutor/tutor_dashboard.h"

#include "core/app_scope.h"
#include "presentation/features/dashboard/staff/staff_destinations.h"
#include "presentation/features/dashboard/tutor/tutor_overview_page.h"
#include "presentation/features/dashboard/tutor/tutor_side_menu.h"
#include "providers/auth_provider.h"
#include "widgets/icon_button.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/sign_out_confirmation.h"
#include "widgets/screen_title_bar.h"
#include "widgets/theme/colors.h"

#include <QTimer>
#include <QVBoxLayout>

// The menu is created in the initializer list so that its signals can be connected and it can be
// handed to setBars in the body.
TutorDashboard::TutorDashboard(QWidget* parent)
    : HomeShell({.background = Background::page, .contentName = QStringLiteral("tutorContent")}, parent),
      m_menu(new TutorSideMenu)
{
    setObjectName(QStringLiteral("tutorDashboard"));
    connect(m_menu, &TutorSideMenu::indexChosen, this, &TutorDashboard::selectIndex);
    connect(m_menu, &TutorSideMenu::questionBankChosen, this, &TutorDashboard::openQuestionBank);
    connect(m_menu, &TutorSideMenu::assessmentsChosen, this, &TutorDashboard::openAssessments);
    connect(m_menu, &TutorSideMenu::signOutChosen, this, &TutorDashboard::handleLogout);
    setBars(appBar(), m_menu);
}

void TutorDashboard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // showEvent runs on every show. The early return makes followWidth and the profile refresh
    // happen only on the first one.
    if (m_attached)
        return;
    // The pages read the application's holders, so they are built once the
    // dashboard is in the window.
    m_attached = true;
    followWidth();
    // Once the dashboard is shown (and only if it still is), refresh the profile.
    QTimer::singleShot(0, this, [this] { AppScope::read<AuthProvider>(this).fetchProfile(); });
}

ScreenTitleBar* TutorDashboard::appBar()
{
    auto* bar = new ScreenTitleBar(QStringLiteral("Tutor Dashboard"));
    bar->setObjectName(QStringLiteral("tutorAppBar"));
    auto* chat = new IconButton(AppIcon::chat, IconButton::regular, QStringLiteral("Messages"));
    chat->setObjectName(QStringLiteral("openChat"));
    // The app bar's chat and schedules buttons always push a full screen, passing false. The
    // menu's pages are built with true inside the content area.
    connect(chat, &QAbstractButton::clicked, this, [this] { push(StaffDestinations::chatList(false)); });
    auto* calendar = new IconButton(AppIcon::calendar, IconButton::regular, QStringLiteral("Schedules"));
    calendar->setObjectName(QStringLiteral("openSchedules"));
    connect(calendar, &QAbstractButton::clicked, this, [this] { push(StaffDestinations::schedules(false)); });
    auto* signOut = new IconButton(AppIcon::logout, IconButton::regular, QStringLiteral("Sign Out"));
    signOut->setObjectName(QStringLiteral("signOut"));
    signOut->setIconColor(AppColors::error);
    connect(signOut, &QAbstractButton::clicked, this, &TutorDashboard::handleLogout);
    bar->addAction(chat);
    bar->addAction(calendar);
    bar->addAction(signOut);
    return bar;
}

// Any switch between wide and narrow re-renders the content. For example, an embedded page is
// replaced by the menu page when the window turns narrow, because embedding requires isWide.
void TutorDashboard::layoutChanged(bool) { renderContent(); }

TutorOverviewPage* TutorDashboard::overviewPage() const
{
    // Returns null unless the overview is the page currently shown.
    return m_page && m_page == m_overview ? m_overview.data() : nullptr;
}

// Three indices get a fresh page on every call. Any other index, including unknown ones, falls to
// the single shared overview.
QWidget* TutorDashboard::pageOf(int index)
{
    switch (index) {
    case schedules:
        return StaffDestinations::schedules(true);
    case messages:
        return StaffDestinations::chatList(true);
    case assignments:
        return StaffDestinations::managedAssignments();
    default:
        // Built and connected only once. Later calls reuse it, so the handlers are never connected
        // twice.
        if (!m_overview) {
            m_overview = new TutorOverviewPage(isWide());
            connect(m_overview, &TutorOverviewPage::quickActionChosen, this, [this](const QString& label) {
                // A quick-action label that matches none of these four does nothing.
                if (label == QLatin1String("Question Bank"))
                    openQuestionBank();
                else if (label == QLatin1String("Assessments"))
                    openAssessments();
                else if (label == QLatin1String("Schedules"))
                    showSchedules();
                else if (label == QLatin1String("Assignments"))
                    showAssignments();
            });
            connect(m_overview, &TutorOverviewPage::exploreSyllabus, this, &TutorDashboard::exploreSyllabus);
            connect(m_overview, &TutorOverviewPage::batchActionChosen, this, &TutorDashboard::openBatchScreen);
            // It stays in the content area, hidden while another page is shown.
            content()->addWidget(m_overview);
        }
        // Refreshed on each call because the width mode may have changed while the overview was
        // hidden.
        m_overview->setWide(isWide());
        return m_overview;
    }
}

void TutorDashboard::renderContent()
{
    m_menu->setSelectedIndex(m_selectedIndex);
    // A factory kept while the window is narrow is ignored, not cleared. If the window turns wide
    // again, the embedded page is built anew from the same factory.
    const bool embedding = isWide() && m_embedded;
    const bool overviewShown = !embedding && m_selectedIndex != schedules && m_selectedIndex != messages
                               && m_selectedIndex != assignments;
    // The overview stays as it is; every other page opens anew.
    if (overviewShown && m_page && m_page == m_overview) {
        m_overview->setWide(isWide());
        return;
    }
    if (m_page) {
        m_page->hide();
        // The overview is only hidden. Every other page is taken out of the content area and
        // deleted later, which is why those pages are rebuilt on return.
        if (m_page != m_overview) {
            content()->removeWidget(m_page);
            m_page->deleteLater();
        }
    }
    // The factory receives a back callback that clears the embedding and shows the selected
    // index's page again.
    QWidget* page = embedding ? m_embedded([this] { clearEmbedded(); }) : pageOf(m_selectedIndex);
    // The overview was added to the content area when pageOf created it, so it is not added a
    // second time.
    if (page != m_overview)
        content()->addWidget(page);
    page->show();
    m_page = page;
}

// Choosing a menu index always drops any embedded page.
void TutorDashboard::selectIndex(int index)
{
    m_selectedIndex = index;
    m_embedded = nullptr;
    renderContent();
}

// The selected index stays as it was, so clearing the embedding returns to the same menu page.
void TutorDashboard::embed(EmbeddedFactory factory)
{
    m_embedded = std::move(factory);
    renderContent();
}

void TutorDashboard::clearEmbedded()
{
    m_embedded = nullptr;
    renderContent();
}

void TutorDashboard::push(QWidget* screen) { Navigator::of(this).push(screen); }

void TutorDashboard::openQuestionBank()
{
    // Wide embeds the question bank with a back callback. Narrow pushes it as its own screen.
    if (isWideNow())
        embed([](std::function<void()> onBack) { return StaffDestinations::questionBank(true, std::move(onBack)); });
    else
        push(StaffDestinations::questionBank(false));
}

void TutorDashboard::openAssessments()
{
    if (isWideNow())
        embed([](std::function<void()> onBack) { return StaffDestinations::assessments(true, std::move(onBack)); });
    else
        push(StaffDestinations::assessments(false));
}

void TutorDashboard::showSchedules()
{
    // In wide mode, the schedules page is shown through the menu index, so the menu highlights it.
    if (isWideNow())
        selectIndex(schedules);
    else
        push(StaffDestinations::schedules(false));
}

void TutorDashboard::showAssignments()
{
    if (isWideNow())
        selectIndex(assignments);
    else   // a page of its own with a back arrow, as the other narrow actions are
        push(StaffDestinations::managedAssignmentsPage());
}

void TutorDashboard::exploreSyllabus(const BatchRecord& batch)
{
    // The batch is captured by value in the factory, so each rebuild of the embedded page uses the
    // same record.
    if (isWideNow())
        embed([batch](std::function<void()> onBack) { return StaffDestinations::learningPath(batch, true, std::move(onBack)); });
    else
        push(StaffDestinations::learningPath(batch, false));
}

// Always pushes a screen, whatever the width. The labels are the ones TutorBatchCard emits, and
// any other label is ignored.
void TutorDashboard::openBatchScreen(const QString& label, const BatchRecord& batch)
{
    if (label == QLatin1String("Worksheets"))
        push(StaffDestinations::worksheets(batch));
    else if (label == QLatin1String("Notes"))
        push(StaffDestinations::notes(batch));
    else if (label == QLatin1String("Exams"))
        push(StaffDestinations::exams(batch));
    else if (label == QLatin1String("Tutorials"))
        push(StaffDestinations::tutorials(batch));
    else if (label == QLatin1String("Performances"))
        push(StaffDestinations::performances(batch));
}

void TutorDashboard::handleLogout()
{
    // Logs out only when the reply is an explicit true. An empty optional or false leaves the
    // session as it is.
    SignOutConfirmation::ask(this).then(this, [this](const std::optional<bool>& logout) {
        if (logout.value_or(false))
            AppScope::read<AuthProvider>(this).logout();
    });
}
