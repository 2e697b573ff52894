#include "presentation/features/dashboard/tutor/tutor_dashboard.h"

#include "core/app_scope.h"
#include "presentation/features/dashboard/staff/staff_dashboard_rules.h"
#include "presentation/features/dashboard/staff/staff_destinations.h"
#include "presentation/features/dashboard/tutor/tutor_overview_page.h"
#include "presentation/features/dashboard/tutor/tutor_side_menu.h"
#include "providers/auth_provider.h"
#include "widgets/backdrop.h"
#include "widgets/icon_button.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/sign_out_confirmation.h"
#include "widgets/screen_title_bar.h"
#include "widgets/theme/colors.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

TutorDashboard::TutorDashboard(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tutorDashboard"));
}

void TutorDashboard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_attached)
        return;
    // The pages read the application's holders, so they are built once the
    // dashboard is in the window.
    m_attached = true;
    build();
    applyWidth();
    // Once the dashboard is shown (and only if it still is), refresh the profile.
    QTimer::singleShot(0, this, [this] { AppScope::read<AuthProvider>(this).fetchProfile(); });
}

void TutorDashboard::paintEvent(QPaintEvent*) { paintBackdrop(this, Backdrop::page); }

void TutorDashboard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyWidth();
}

// Both layouts at once: the app bar above, the side menu at the left, the
// content area in the rest; the width shows one of the first two.
void TutorDashboard::build()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_appBar = new ScreenTitleBar(QStringLiteral("Tutor Dashboard"));
    m_appBar->setObjectName(QStringLiteral("tutorAppBar"));
    auto* chat = new IconButton(AppIcon::chat, IconButton::regular, QStringLiteral("Messages"));
    chat->setObjectName(QStringLiteral("openChat"));
    connect(chat, &QAbstractButton::clicked, this, [this] { push(StaffDestinations::chatList(false)); });
    auto* calendar = new IconButton(AppIcon::calendar, IconButton::regular, QStringLiteral("Schedules"));
    calendar->setObjectName(QStringLiteral("openSchedules"));
    connect(calendar, &QAbstractButton::clicked, this, [this] { push(StaffDestinations::schedules(false)); });
    auto* signOut = new IconButton(AppIcon::logout, IconButton::regular, QStringLiteral("Sign Out"));
    signOut->setObjectName(QStringLiteral("signOut"));
    signOut->setIconColor(AppColors::error);
    connect(signOut, &QAbstractButton::clicked, this, &TutorDashboard::handleLogout);
    m_appBar->addAction(chat);
    m_appBar->addAction(calendar);
    m_appBar->addAction(signOut);
    column->addWidget(m_appBar);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_menu = new TutorSideMenu;
    connect(m_menu, &TutorSideMenu::indexChosen, this, &TutorDashboard::selectIndex);
    connect(m_menu, &TutorSideMenu::questionBankChosen, this, &TutorDashboard::openQuestionBank);
    connect(m_menu, &TutorSideMenu::assessmentsChosen, this, &TutorDashboard::openAssessments);
    connect(m_menu, &TutorSideMenu::signOutChosen, this, &TutorDashboard::handleLogout);
    row->addWidget(m_menu);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("tutorContent"));
    m_content = new QVBoxLayout(content);
    m_content->setContentsMargins(0, 0, 0, 0);
    row->addWidget(content, 1);
    column->addLayout(row, 1);
    content->show();   // built while the dashboard is being shown: shown at once, not at the next turn
}

void TutorDashboard::applyWidth()
{
    if (!m_attached)
        return;
    const bool wide = StaffDashboardRules::isWide(width());
    if (m_wide == wide)
        return;
    m_wide = wide;
    m_appBar->setVisible(!wide);
    m_menu->setVisible(wide);
    renderContent();
}

TutorOverviewPage* TutorDashboard::overviewPage() const
{
    return m_page && m_page == m_overview ? m_overview.data() : nullptr;
}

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
        if (!m_overview) {
            m_overview = new TutorOverviewPage(isWide());
            connect(m_overview, &TutorOverviewPage::quickActionChosen, this, [this](const QString& label) {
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
            m_content->addWidget(m_overview);
        }
        m_overview->setWide(isWide());
        return m_overview;
    }
}

void TutorDashboard::renderContent()
{
    m_menu->setSelectedIndex(m_selectedIndex);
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
        if (m_page != m_overview) {
            m_content->removeWidget(m_page);
            m_page->deleteLater();
        }
    }
    QWidget* page = embedding ? m_embedded([this] { clearEmbedded(); }) : pageOf(m_selectedIndex);
    if (page != m_overview)
        m_content->addWidget(page);
    page->show();
    m_page = page;
}

void TutorDashboard::selectIndex(int index)
{
    m_selectedIndex = index;
    m_embedded = nullptr;
    renderContent();
}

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
    if (StaffDashboardRules::isWide(width()))
        embed([](std::function<void()> onBack) { return StaffDestinations::questionBank(true, std::move(onBack)); });
    else
        push(StaffDestinations::questionBank(false));
}

void TutorDashboard::openAssessments()
{
    if (StaffDashboardRules::isWide(width()))
        embed([](std::function<void()> onBack) { return StaffDestinations::assessments(true, std::move(onBack)); });
    else
        push(StaffDestinations::assessments(false));
}

void TutorDashboard::showSchedules()
{
    if (StaffDashboardRules::isWide(width()))
        selectIndex(schedules);
    else
        push(StaffDestinations::schedules(false));
}

void TutorDashboard::showAssignments()
{
    if (StaffDashboardRules::isWide(width()))
        selectIndex(assignments);
    else   // a page of its own with a back arrow, as the other narrow actions are
        push(StaffDestinations::managedAssignmentsPage());
}

void TutorDashboard::exploreSyllabus(const BatchRecord& batch)
{
    if (StaffDashboardRules::isWide(width()))
        embed([batch](std::function<void()> onBack) { return StaffDestinations::learningPath(batch, true, std::move(onBack)); });
    else
        push(StaffDestinations::learningPath(batch, false));
}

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
    SignOutConfirmation::ask(this).then(this, [this](const std::optional<bool>& logout) {
        if (logout.value_or(false))
            AppScope::read<AuthProvider>(this).logout();
    });
}
