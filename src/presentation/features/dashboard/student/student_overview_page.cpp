/*
 * Builds the student's overview page: a welcome card with the student's name and sweets count,
 * then a body holding the attendance summary and the quick-action grid. The page listens to the
 * auth provider and to the dashboard bloc. renderUser refreshes the name and sweets on either
 * signal. renderBody rebuilds the whole body only when the profile appears or disappears, and
 * renderSummary rebuilds just the summary for each bloc state. Every navigation goes back through
 * the StudentDashboard reference; a quick action that needs a batch asks for one first, and skips
 * the choice when the profile has exactly one.
 */
#include "presentation/features/dashboard/student/student_overview_page.h"

#include "core/app_scope.h"
#include "core/text/outside_text.h"
#include "presentation/features/dashboard/student/batch_choice_sheet.h"
#include "presentation/features/dashboard/student/overview_widgets.h"
#include "presentation/features/dashboard/student/record_widgets.h"
#include "presentation/features/dashboard/student/student_dashboard.h"
#include "presentation/features/dashboard/student_dashboard_bloc.h"
#include "providers/auth_provider.h"
#include "widgets/async_view.h"
#include "widgets/card.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/themed_label.h"
#include "widgets/tinted_icon.h"
#include "widgets/zubbly_avatar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One tile of the quick-action grid. A non-empty batchKey is handed to navigateToScreen and must
// match a key accepted by StudentDestinations::batchScreen.
struct QuickAction {
    QString label;
    AppIcon icon;
    QColor color;
    QString batchKey;   // empty: not a batch screen
};

// Built once on first use. The order here is the tile order, and each label is also the lookup key
// in runQuickAction, so labels must be distinct.
const QList<QuickAction>& quickActionList()
{
    static const QList<QuickAction> actions = {
        {QStringLiteral("Worksheets"), AppIcon::libraryBooks, AppColors::blue, QStringLiteral("Worksheets")},
        {QStringLiteral("Notes"), AppIcon::note, AppColors::amber, QStringLiteral("notes")},
        {QStringLiteral("Exams"), AppIcon::quiz, AppColors::error, QStringLiteral("exams")},
        {QStringLiteral("Tutorials"), AppIcon::playCircle, AppColors::materialPink, QStringLiteral("tutorials")},
        {QStringLiteral("Assignments"), AppIcon::assignment, AppColors::secondary, {}},
        {QStringLiteral("Learning Path"), AppIcon::openBook, AppColors::emerald, QStringLiteral("learning_path")},
        {QStringLiteral("Performance"), AppIcon::barChart, AppColors::violet, {}},
        {QStringLiteral("Payments"), AppIcon::payment, AppColors::orange, {}},
    };
    return actions;
}

// "Present: 18" with its dot.
QWidget* statRow(const QString& label, const QString& value, const QColor& color)
{
    // A coloured dot, the label with ": " appended in a muted tone, then the value in strong text,
    // all pushed to the left.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::xs);
    layout->addWidget(new Dot(color, 10));
    auto* name = RecordWidgets::text(label + QStringLiteral(": "), FontTokens::detail);
    static_cast<ThemedLabel*>(name)->setTone(TextTone::text70);
    layout->addWidget(name);
    layout->addWidget(RecordWidgets::text(value, FontTokens::strongText));
    layout->addStretch();
    return row;
}

} // namespace

// m_body wraps a fresh content widget that stays empty until a profile exists; the name label
// starts empty and is filled by renderUser.
StudentOverviewPage::StudentOverviewPage(StudentDashboard& dashboard, QWidget* parent)
    : QWidget(parent), m_dashboard(dashboard), m_name(new ThemedLabel(QString())), m_sweets(new QLabel),
      m_body(new AsyncView(new QWidget))
{
    setObjectName(QStringLiteral("studentOverview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::lg);

    // The welcome card.
    QVBoxLayout* welcomeColumn = nullptr;
    Card* welcome = RecordWidgets::glassCard(&welcomeColumn, Spacing::lg);
    auto* welcomeRow = new QHBoxLayout;
    welcomeRow->setSpacing(Spacing::md);
    welcomeRow->addWidget(new TintedIcon(AppIcon::school, AppColors::primary, 56));
    auto* greeting = new QVBoxLayout;
    greeting->setSpacing(Spacing::xxs);
    auto* welcomeBack = new ThemedLabel(QStringLiteral("Welcome back,"), TextTone::text60);
    welcomeBack->setFont(AppFonts::font(TextRole::body));
    greeting->addWidget(welcomeBack);
    m_name->setObjectName(QStringLiteral("studentName"));
    m_name->setFont(AppFonts::font(FontTokens::cardHeadline));
    greeting->addWidget(m_name);
    welcomeRow->addLayout(greeting, 1);
    m_sweets->setObjectName(QStringLiteral("sweetsCounter"));
    // Plain text, so the candy and a count from the summary are never read as rich text.
    m_sweets->setTextFormat(Qt::PlainText);
    m_sweets->setFont(withColourEmoji(AppFonts::font(FontTokens::cardScore)));
    Look::setTextColor(m_sweets, AppColors::amber);
    welcomeRow->addWidget(m_sweets);
    welcomeColumn->addLayout(welcomeRow);
    layout->addWidget(welcome);

    // A small spinner below the welcome card until the profile is there.
    m_body->setObjectName(QStringLiteral("overviewBody"));
    // Until the profile arrives, m_body shows a 32-pixel spinner set Spacing::xxl below the
    // welcome card.
    m_body->setSizedByShownState(true);
    m_body->setLoadingPlaceholder({.spinnerSize = 32, .top = Spacing::xxl});
    (new QVBoxLayout(m_body->content()))->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_body);
    layout->addStretch();

    auto& auth = AppScope::read<AuthProvider>(this);
    connect(&auth, &ChangeNotifier::changed, this, [this] {
        // Signed out: the root is replacing the dashboard, and the session's stores are gone.
        if (!AppScope::read<AuthProvider>(this).token())
            return;
        renderUser();
        // The body is rebuilt only when the profile's presence flips. Other auth changes, such as
        // a new name, only refresh the welcome card.
        if (AppScope::read<AuthProvider>(this).profile().has_value() != m_hasProfile)
            renderBody();
    });
    // A new bloc state updates the sweets and the summary but keeps the body and its grid as they
    // are.
    connect(&AppScope::read<StudentDashboardBloc>(this), &BlocBase::stateChanged, this, [this] {
        renderUser();
        renderSummary();
    });
    // The first render uses whatever the providers hold at construction.
    renderUser();
    renderBody();
}

void StudentOverviewPage::renderUser()
{
    const auto name = AppScope::read<AuthProvider>(this).userName();
    // Falls back to "Student" when there is no name; a name is cut to lineChars.
    m_name->setText(name ? OutsideText::cut(*name, OutsideText::lineChars) : QStringLiteral("Student"));
    const StudentDashboardState& state = AppScope::read<StudentDashboardBloc>(this).state();
    // Sweets by state: loaded shows the candy followed by the summary's totalSweets, an error
    // shows "🍬 0", and any other state clears the label.
    if (const auto* loaded = std::get_if<StudentDashboardLoaded>(&state))
        m_sweets->setText(QStringLiteral("🍬 ") + loaded->summary.totalSweets());
    else if (std::holds_alternative<StudentDashboardError>(state))
        m_sweets->setText(QStringLiteral("🍬 0"));
    else
        m_sweets->clear();
    // An empty label is hidden, so while loading the welcome row shows no counter.
    m_sweets->setVisible(!m_sweets->text().isEmpty());
}

void StudentOverviewPage::renderBody()
{
    // Deleting the old content also destroys the summary view, summary and grid inside it, so
    // those pointers are cleared too. Deleting null on the first call does nothing.
    delete m_bodyContent;
    m_bodyContent = nullptr;
    m_summaryView = nullptr;
    m_summary = nullptr;
    m_grid = nullptr;
    // Stored for the auth listener's comparison, so the next rebuild happens only on a flip.
    m_hasProfile = AppScope::read<AuthProvider>(this).profile().has_value();
    if (!m_hasProfile) {
        m_body->showLoading();
        return;
    }
    m_bodyContent = new QWidget;
    auto* layout = new QVBoxLayout(m_bodyContent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::lg);
    // The summary: a glass card with a spinner while it loads, a line of
    // text when it failed.
    m_summaryView = new AsyncView(new QWidget);
    m_summaryView->setObjectName(QStringLiteral("summaryView"));
    m_summaryView->setSizedByShownState(true);
    // While loading, a card-shaped placeholder 220 pixels tall with a 28-pixel spinner holds the
    // summary's place.
    m_summaryView->setLoadingPlaceholder({.spinnerSize = 28, .cardHeight = 220});
    // A failed load shows as a single line of text instead of a full error block.
    m_summaryView->setErrorAsLine();
    (new QVBoxLayout(m_summaryView->content()))->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_summaryView);
    layout->addWidget(RecordWidgets::text(QStringLiteral("Quick Actions"), fontStyleOf(TextRole::heading)));
    layout->addWidget(buildQuickActions());
    // Filled for the current bloc state before the body is shown, so a state already loaded
    // appears at once.
    renderSummary();
    m_body->content()->layout()->addWidget(m_bodyContent);
    m_body->showContent();
}

void StudentOverviewPage::renderSummary()
{
    // Null until a profile exists, so bloc changes before then are ignored; renderBody calls this
    // once it has built the view.
    if (!m_summaryView)
        return;
    // Built anew for each state; what a failure or a load replaces goes.
    delete m_summary;
    m_summary = nullptr;
    const StudentDashboardState& state = AppScope::read<StudentDashboardBloc>(this).state();
    if (const auto* error = std::get_if<StudentDashboardError>(&state)) {
        // The bloc's message is cut to pageChars before it is shown.
        m_summaryView->showError(OutsideText::cut(error->message, OutsideText::pageChars));
    } else if (const auto* loaded = std::get_if<StudentDashboardLoaded>(&state)) {
        m_summary = buildSummary(loaded->summary);
        m_summaryView->content()->layout()->addWidget(m_summary);
        m_summaryView->showContent();
    } else {
        m_summaryView->showLoading();
    }
}

QWidget* StudentOverviewPage::buildSummary(const AttendanceSummary& summary)
{
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("summarySection"));
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::md);
    // The assignments preview's tap goes to the dashboard, which chooses embedding or pushing by
    // width.
    layout->addWidget(new ActiveAssignmentsPreview([this] { m_dashboard.showAssignments(); }, this));

    auto* header = new QHBoxLayout;
    header->addWidget(RecordWidgets::text(QStringLiteral("Attendance Overview"), fontStyleOf(TextRole::heading)));
    header->addStretch();
    auto* details = new QPushButton(QStringLiteral("Details"));
    details->setObjectName(QStringLiteral("attendanceDetails"));
    Look::setButton(details, ButtonVariant::text, ButtonShape::compact);
    // The summary is captured by value, so Details opens exactly what this section shows. A newer
    // state rebuilds the section, and its button with it.
    connect(details, &QPushButton::clicked, this, [this, summary] { m_dashboard.openAttendanceDetails(summary); });
    header->addWidget(details);
    layout->addLayout(header);

    QVBoxLayout* cardColumn = nullptr;
    Card* card = RecordWidgets::glassCard(&cardColumn, Spacing::lg);
    card->setObjectName(QStringLiteral("attendanceCard"));
    auto* row = new QHBoxLayout;
    row->setSpacing(Spacing::xl);
    // The ring takes the same percentage the detailed page rounds for its pill.
    auto* ring = new AttendanceRing(summary.percentage());
    ring->setObjectName(QStringLiteral("attendanceRing"));
    row->addWidget(ring);
    auto* stats = new QVBoxLayout;
    stats->setSpacing(Spacing::xs);
    stats->addWidget(statRow(QStringLiteral("Present"), OutsideText::cut(summary.present(), OutsideText::lineChars), AppColors::success));
    stats->addWidget(statRow(QStringLiteral("Absent"), OutsideText::cut(summary.absent(), OutsideText::lineChars), AppColors::error));
    stats->addWidget(statRow(QStringLiteral("Leave"), OutsideText::cut(summary.leave(), OutsideText::lineChars), AppColors::amber));
    auto* streak = new QWidget;
    streak->setObjectName(QStringLiteral("streakChip"));
    auto* streakRow = new QHBoxLayout(streak);
    streakRow->setContentsMargins(0, Spacing::xxs, 0, 0);
    streakRow->setSpacing(Spacing::xxs);
    auto* flame = new TintedIcon(AppIcon::flame, AppColors::orange, 28);
    streakRow->addWidget(flame);
    // The streak value is cut to lineChars, then " days streak" is appended, for example "5 days
    // streak".
    auto* streakText = RecordWidgets::coloredText(OutsideText::cut(summary.streak(), OutsideText::lineChars) + QStringLiteral(" days streak"),
                                                  FontTokens::compactLabel, AppColors::orange);
    streakText->setObjectName(QStringLiteral("streakText"));
    streakRow->addWidget(streakText);
    streakRow->addStretch();
    stats->addWidget(streak);
    row->addLayout(stats, 1);
    cardColumn->addLayout(row);
    layout->addWidget(card);
    return section;
}

QWidget* StudentOverviewPage::buildQuickActions()
{
    m_grid = new QuickActionGrid;
    m_grid->setObjectName(QStringLiteral("quickActions"));
    // One tile per list entry, in list order; m_grid is kept so it is cleared with the body.
    for (const QuickAction& action : quickActionList()) {
        auto* tile = new QuickActionTile(action.label, action.icon, action.color);
        tile->setObjectName(QStringLiteral("quickAction ") + action.label);
        // Only the label is captured; runQuickAction looks the action up again by that label.
        connect(tile, &QuickActionTile::clicked, this, [this, label = action.label] { runQuickAction(label); });
        m_grid->addTile(tile);
    }
    return m_grid;
}

void StudentOverviewPage::runQuickAction(const QString& label)
{
    // A linear search over the fixed list; a label that is not found does nothing.
    for (const QuickAction& action : quickActionList()) {
        if (action.label != label)
            continue;
        // A batch key wins. Otherwise three labels map to dashboard calls, and any other label
        // does nothing.
        if (!action.batchKey.isEmpty())
            chooseBatchFor(action.batchKey);
        else if (label == QLatin1String("Assignments"))
            m_dashboard.showAssignments();
        else if (label == QLatin1String("Performance"))
            m_dashboard.showPerformance();
        else if (label == QLatin1String("Payments"))
            m_dashboard.showPayments();
        return;
    }
}

void StudentOverviewPage::chooseBatchFor(const QString& key)
{
    const auto& profile = AppScope::read<AuthProvider>(this).profile();
    // No profile is treated like an empty batch list, so the "not assigned" message shows instead
    // of a choice.
    const JsonArray batches = profile ? profile->batches() : JsonArray();
    if (batches.isEmpty()) {
        MessageBar::show(this, QStringLiteral("You are not assigned to any batches."), AppColors::orange);
        return;
    }
    // With exactly one batch the sheet is skipped and that batch opens at once.
    if (batches.size() == 1) {
        m_dashboard.navigateToScreen(key, BatchRecord(batches.first().toMap()));
        return;
    }
    // The choice completes later, so the QPointer lets the callback skip a dashboard that has
    // since been destroyed. An empty optional, meaning no batch was picked, also does nothing.
    QPointer<StudentDashboard> dashboard(&m_dashboard);
    BatchChoiceSheet::choose(&m_dashboard, JsonRecord::listOf<BatchRecord>(batches))
        .then(&m_dashboard, [dashboard, key](const std::optional<BatchRecord>& batch) {
            if (batch && dashboard)
                dashboard->navigateToScreen(key, *batch);
        });
}
