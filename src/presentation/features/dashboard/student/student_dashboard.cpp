/*
 * Hosts the student's home: a title bar with three action buttons, a side menu, and a content area
 * that changes with the window's width, plus a floating assistant button kept in the bottom-right
 * corner. When the window is wide, the menu's index picks a page through pageOf. A batch screen
 * opened by navigateToScreen stands in place of that page until its close callback runs. When the
 * window is narrow, only the overview scrolls, and the other screens are pushed on the Navigator.
 * layoutChanged rebuilds the content on each switch, and renderContent swaps pages. The first
 * showEvent fetches the summary and profile and then follows profile changes.
 */
#include "presentation/features/dashboard/student/student_dashboard.h"

#include "core/app_scope.h"
#include "presentation/features/assistant/ask_zubbly_dialog.h"
#include "presentation/features/dashboard/student/student_destinations.h"
#include "presentation/features/dashboard/student/student_detailed_attendance_screen.h"
#include "presentation/features/dashboard/student/student_overview_page.h"
#include "presentation/features/dashboard/student/student_payments_screen.h"
#include "presentation/features/dashboard/student/student_performance_screen.h"
#include "presentation/features/dashboard/student/student_settings_screen.h"
#include "presentation/features/dashboard/student/student_side_menu.h"
#include "presentation/features/dashboard/student_dashboard_bloc.h"
#include "providers/auth_provider.h"
#include "widgets/icon_button.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/sign_out_confirmation.h"
#include "widgets/screen_title_bar.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/themed_label.h"
#include "widgets/zubbly_avatar.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

// The extended floating button: the assistant's face and "Ask Zubbly" on indigo.
class AskZubblyButton : public QAbstractButton {
public:
    explicit AskZubblyButton(QWidget* parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("askZubbly"));
        setText(QStringLiteral("Ask Zubbly"));
        setCursor(Qt::PointingHandCursor);
        setFont(AppFonts::font(FontTokens::strongText));
        auto* avatar = new ZubblyAvatar(24, false, this);
        avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Placed here and again in resizeEvent, because the height it centres on only becomes the
        // hint's 52 pixels once resize below runs.
        avatar->move(Spacing::md, (height() - 24) / 2);
        m_avatar = avatar;
        resize(sizeHint());
    }

    QSize sizeHint() const override
    {
        // Width is the left margin, the 24-pixel avatar, a gap, the text and a right margin. The
        // height of 52 includes 3 pixels under the face where the shadow shows.
        return {Spacing::md + 24 + Spacing::xs + QFontMetrics(font()).horizontalAdvance(text()) + Spacing::lg, 52};
    }

protected:
    void resizeEvent(QResizeEvent*) override { m_avatar->move(Spacing::md, (height() - 24) / 2); }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(AppColors::shadow, 0.25));
        // The shadow is the whole rect pulled in 2 pixels at the sides and 4 at the top. The face
        // stops 3 pixels above the bottom, so the shadow's lower edge shows as a drop.
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 4, -2, 0), Radius::lg, Radius::lg);
        // Pressed wins over hovered, which wins over the resting colour.
        painter.setBrush(isDown() ? AppColors::primaryDeep : underMouse() ? AppColors::primaryHover : AppColors::primary);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -3), Radius::lg, Radius::lg);
        painter.setPen(AppColors::onAccent);
        painter.setFont(font());
        // Text starts right after the avatar and its gap, and is centred in the face's height
        // rather than the whole widget's.
        painter.drawText(QRect(Spacing::md + 24 + Spacing::xs, 0, width(), height() - 3), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    QWidget* m_avatar;
};

StudentDashboard::StudentDashboard(QWidget* parent)
    : HomeShell({.background = Background::backdrop, .measure = Measure::window, .contentName = QStringLiteral("contentArea")},
                parent),
      m_menu(new StudentSideMenu), m_askZubbly(new AskZubblyButton(this))
{
    setObjectName(QStringLiteral("studentDashboard"));
    connect(m_askZubbly, &QAbstractButton::clicked, this, [this] { AskZubblyDialog::show(this); });
    connect(m_menu, &StudentSideMenu::indexChosen, this, &StudentDashboard::selectIndex);
    connect(m_menu, &StudentSideMenu::signOutRequested, this, &StudentDashboard::handleLogout);
    setBars(appBar(), m_menu);
}

// The stores and the signed-in user are reached through the window, so once on screen.
void StudentDashboard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The guard keeps the fetches and the connection to the first show only; a later show skips
    // them, so the profile signal is never connected twice.
    if (m_attached)
        return;
    m_attached = true;
    AppScope::read<StudentDashboardBloc>(this).add(FetchStudentDashboardSummary{});
    // Once the screen is shown, refresh the profile.
    QTimer::singleShot(0, this, [this] { AppScope::read<AuthProvider>(this).fetchProfile(); });
    connect(&AppScope::read<AuthProvider>(this), &ChangeNotifier::changed, this, &StudentDashboard::profileChanged);
    followWidth();
}

QWidget* StudentDashboard::contentPage() const
{
    // Null when narrow, where the content is only the overview scroll built in layoutChanged.
    if (!isLaidOutWide())
        return nullptr;
    // An open batch screen counts as the page while it stands in for the menu's choice.
    return m_embeddedScreen ? m_embeddedScreen.data() : m_page;
}

void StudentDashboard::resizeEvent(QResizeEvent* event)
{
    HomeShell::resizeEvent(event);
    placeAssistantButton();
}

void StudentDashboard::placeAssistantButton()
{
    m_askZubbly->resize(m_askZubbly->sizeHint());
    // Kept md pixels in from the bottom-right corner and raised, so content added after it does
    // not cover it.
    m_askZubbly->move(width() - m_askZubbly->width() - Spacing::md, height() - m_askZubbly->height() - Spacing::md);
    m_askZubbly->raise();
}

void StudentDashboard::layoutChanged(bool wide)
{
    // The embedded screen outlives the layout: kept hidden while the window is narrow.
    if (m_embeddedScreen) {
        m_embeddedScreen->hide();
        // Moving it onto the dashboard keeps it alive while the content is rebuilt; it stays
        // hidden until renderContent adds it back.
        m_embeddedScreen->setParent(this);
        m_embeddedScreen->hide();
    }
    // Deleting a null m_page does nothing, so the first switch needs no check.
    delete m_page;
    m_page = nullptr;
    if (wide) {
        renderContent();
    } else {
        m_page = overviewScroll(QMargins(Spacing::md, Spacing::xs, Spacing::md, 88));
        content()->addWidget(m_page);
    }
    placeAssistantButton();
}

ScreenTitleBar* StudentDashboard::appBar()
{
    auto* bar = new ScreenTitleBar(QStringLiteral("Dashboard"));
    bar->setObjectName(QStringLiteral("dashboardBar"));
    // Each action takes a screen factory, so every click builds a fresh screen to push.
    const auto addAction = [this, bar](AppIcon icon, const QString& name, const QString& tip, auto open) {
        auto* button = new IconButton(icon, IconButton::regular, tip);
        button->setObjectName(name);
        button->setIconColor(std::nullopt);
        connect(button, &QAbstractButton::clicked, this, [this, open] { Navigator::of(this).push(open()); });
        bar->addAction(button);
    };
    addAction(AppIcon::chatBubble, QStringLiteral("openMessages"), QStringLiteral("Messages"),
              [] { return StudentDestinations::chatList(false); });
    addAction(AppIcon::calendar, QStringLiteral("openSchedules"), QStringLiteral("Schedules"),
              [] { return StudentDestinations::schedules(false); });
    addAction(AppIcon::settings, QStringLiteral("openSettings"), QStringLiteral("Settings"),
              [] { return static_cast<QWidget*>(new StudentSettingsScreen(false)); });
    return bar;
}

QWidget* StudentDashboard::overviewScroll(const QMargins& margins)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("overviewScroll"));
    Look::setSurface(scroll, Surface::clear);
    scroll->setFrameShape(QFrame::NoFrame);
    // A resizable widget keeps the holder as wide as the viewport, and with horizontal scrolling
    // off, only vertical scrolling is left.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget;
    Look::setSurface(holder, Surface::clear);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(margins);
    holderLayout->addWidget(new StudentOverviewPage(*this, this));
    scroll->setWidget(holder);
    return scroll;
}

void StudentDashboard::renderContent()
{
    // The narrow layout keeps its single overview, so nothing here applies to it.
    if (!isLaidOutWide())
        return;
    m_menu->setSelectedIndex(m_selectedIndex);
    if (m_page) {
        m_page->hide();
        // deleteLater rather than delete, so a page whose own handler led here is not destroyed
        // while that handler still runs.
        m_page->deleteLater();
        m_page = nullptr;
    }
    if (m_embeddedScreen) {
        // The batch screen takes the page's place, while the menu still marks m_selectedIndex.
        content()->addWidget(m_embeddedScreen);
        m_embeddedScreen->show();
        return;
    }
    m_page = pageOf(m_selectedIndex);
    content()->addWidget(m_page);
    placeAssistantButton();
}

QWidget* StudentDashboard::pageOf(int index)
{
    switch (index) {
    case schedules:
        return StudentDestinations::schedules(true);
    case messages:
        return StudentDestinations::chatList(true);
    case performance:
        return new StudentPerformanceScreen(true, this);
    case payments:
        return new StudentPaymentsScreen(true, this);
    case settings:
        return new StudentSettingsScreen(true, this);
    case learningPath: {
        const auto& profile = AppScope::read<AuthProvider>(this).profile();
        // A missing profile is treated the same as one with no batches.
        const JsonArray batches = profile ? profile->batches() : JsonArray();
        if (batches.isEmpty()) {
            m_learningPathBatch.clear();
            auto* none = new ThemedLabel(QStringLiteral("No batches assigned."), TextTone::text60);
            none->setObjectName(QStringLiteral("noBatches"));
            none->setFont(AppFonts::font(FontTokens::pageMessage));
            none->setAlignment(Qt::AlignCenter);
            return none;
        }
        const BatchRecord first(batches.first().toMap());
        // The first batch's JSON is remembered so profileChanged can tell whether the page must be
        // rebuilt.
        m_learningPathBatch = QString::fromUtf8(first.toJson());
        return StudentDestinations::learningPath(first, true);
    }
    case assignments:
        return StudentDestinations::assignments(true);
    case overview:
    default:
        return overviewScroll(QMargins(Spacing::xl, Spacing::xl, Spacing::xl, 88));
    }
}

void StudentDashboard::profileChanged()
{
    // The learning path page follows the profile: its first batch, or "No batches assigned.".
    if (!isLaidOutWide() || m_embeddedScreen || m_selectedIndex != learningPath)
        return;
    const auto& profile = AppScope::read<AuthProvider>(this).profile();
    const JsonArray batches = profile ? profile->batches() : JsonArray();
    const QString first = batches.isEmpty() ? QString() : QString::fromUtf8(Json::write(batches.first()));
    // Rebuilds only when the first batch's text differs, so a profile refresh carrying the same
    // batch leaves the page as it is.
    if (first != m_learningPathBatch)
        renderContent();
}

void StudentDashboard::selectIndex(int index)
{
    m_selectedIndex = index;
    // Choosing from the menu closes any open batch screen first, so the chosen page replaces it.
    if (m_embeddedScreen) {
        m_embeddedScreen->hide();
        m_embeddedScreen->deleteLater();
        m_embeddedScreen = nullptr;
    }
    renderContent();
}

void StudentDashboard::navigateToScreen(const QString& key, const BatchRecord& batch)
{
    if (isWide()) {
        // The close callback holds a QPointer, so it does nothing if the dashboard is gone or the
        // screen was already closed.
        QPointer<StudentDashboard> self(this);
        QWidget* screen = StudentDestinations::batchScreen(key, batch, true, [self] {
            if (!self || !self->m_embeddedScreen)
                return;
            self->m_embeddedScreen->hide();
            self->m_embeddedScreen->deleteLater();
            self->m_embeddedScreen = nullptr;
            self->renderContent();
        });
        // When batchScreen gives nothing for this key, the current content is left as it was.
        if (!screen)
            return;
        // An open screen is replaced; deleteLater lets it finish whatever call led here.
        if (m_embeddedScreen)
            m_embeddedScreen->deleteLater();
        m_embeddedScreen = screen;
        renderContent();
        return;
    }
    // Narrow windows push the screen instead, with no close callback, since the Navigator handles
    // going back.
    if (QWidget* screen = StudentDestinations::batchScreen(key, batch, false, {}))
        Navigator::of(this).push(screen);
}

void StudentDashboard::showAssignments()
{
    // Wide windows switch the menu's page, and narrow ones push the full screen; the same split
    // holds for showPerformance and showPayments.
    if (isWide())
        selectIndex(assignments);
    else
        Navigator::of(this).push(StudentDestinations::assignments(false));
}

void StudentDashboard::showPerformance()
{
    if (isWide())
        selectIndex(performance);
    else
        Navigator::of(this).push(new StudentPerformanceScreen(false));
}

void StudentDashboard::showPayments()
{
    if (isWide())
        selectIndex(payments);
    else
        Navigator::of(this).push(new StudentPaymentsScreen(false));
}

void StudentDashboard::openAttendanceDetails(const AttendanceSummary& summary)
{
    // Pushed in both layouts, since no menu page exists for attendance details.
    Navigator::of(this).push(new StudentDetailedAttendanceScreen(summary));
}

void StudentDashboard::handleLogout()
{
    SignOutConfirmation::ask(this).then(this, [this](const std::optional<bool>& confirmed) {
        // An empty answer counts as no; only an explicit true signs the user out.
        if (confirmed.value_or(false))
            AppScope::read<AuthProvider>(this).logout();
    });
}
