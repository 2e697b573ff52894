/*
 * Builds the mentor's home page and keeps it in step with the signed-in user. The constructor sets
 * up the title bar buttons, the greeting card and a StaffBatchList whose cards come from makeCard.
 * Nothing is read from the auth holder until the first showEvent, which connects its change signal
 * to render and asks for a fresh profile on the next turn of the event loop. render updates the
 * greeting name on every call but rebuilds the batch list only when the profile differs from the
 * last one shown. A card's button label goes through openBatchScreen to a pushed screen, and
 * sign-out asks for confirmation first.
 */
#include "presentation/features/dashboard/mentor/mentor_dashboard.h"

#include "core/app_scope.h"
#include "core/text/outside_text.h"
#include "presentation/features/dashboard/mentor/mentor_batch_card.h"
#include "presentation/features/dashboard/staff/staff_batch_list.h"
#include "presentation/features/dashboard/staff/staff_dashboard_rules.h"
#include "presentation/features/dashboard/staff/staff_destinations.h"
#include "presentation/features/dashboard/staff/staff_widgets.h"
#include "providers/auth_provider.h"
#include "widgets/entry_effect.h"
#include "widgets/icon_button.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/sign_out_confirmation.h"
#include "widgets/screen_title_bar.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/themed_label.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The home's blocks come in fading while they rise 24 pixels into place.
EntryEffect::Motion entrance(int delayMs)
{
    return {.ms = 400, .delayMs = delayMs, .slideBy = {0, 24}, .fadeEases = true};
}
// The welcome card enters at once and the cards 200 ms later, so the greeting leads; makeCard
// gives this entrance only to cards whose index is below StaffBatchList::firstCards.
constexpr int cardDelayMs = 200;

// The rounded box that says there are no batches: dark slate or white.
class NoBatchesBox : public QWidget {
public:
    NoBatchesBox()
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(Spacing::xl, Spacing::xxl, Spacing::xl, Spacing::xxl);
        auto* text = new ThemedLabel(QStringLiteral("No batches currently assigned to you."), TextTone::text60);
        text->setFont(AppFonts::font(FontTokens::pageMessage));
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        column->addWidget(text);
    }

protected:
    // Paints only the rounded background, since the label paints itself; the surface colour is
    // looked up from the theme on every paint rather than stored.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), Radius::lg, Radius::lg);
        painter.fillPath(shape, ThemeContextExtension(this).surface());
    }
};

} // namespace

// The list's card factory captures this and calls makeCard, so every card is wired to this
// dashboard. m_name is created here and handed to WelcomeCard, which styles it; render only sets
// its text.
MentorDashboard::MentorDashboard(QWidget* parent)
    : PageScaffold({.title = QStringLiteral("Mentor Dashboard"), .background = Background::page,
                    .maxWidth = StaffDashboardRules::mentorColumnWidth, .sideMargin = Spacing::md, .scrolls = true},
                   parent),
      m_name(new ThemedLabel(QString())),
      m_batches(new StaffBatchList({.spinnerColor = AppColors::emerald,
                                    .makeEmptyBox = [] { return new NoBatchesBox; },
                                    .makeCard = [this](const BatchRecord& batch, int index) {
                                        return makeCard(batch, index);
                                    }}))
{
    setObjectName(QStringLiteral("mentorDashboard"));
    ScreenTitleBar* bar = titleBar();
    bar->setObjectName(QStringLiteral("mentorAppBar"));
    bar->setBack({});   // the root's home: nothing lies below it
    bar->setTitleAlignment(Qt::AlignCenter);
    auto* chat = new IconButton(AppIcon::chat, IconButton::regular, QStringLiteral("Messages"));
    chat->setObjectName(QStringLiteral("openChat"));
    connect(chat, &QAbstractButton::clicked, this, [this] { Navigator::of(this).push(StaffDestinations::chatList(false)); });
    auto* calendar = new IconButton(AppIcon::calendar, IconButton::regular, QStringLiteral("Schedules"));
    calendar->setObjectName(QStringLiteral("openSchedules"));
    connect(calendar, &QAbstractButton::clicked, this,
            [this] { Navigator::of(this).push(StaffDestinations::schedules(false)); });
    auto* signOut = new IconButton(AppIcon::logout, IconButton::regular, QStringLiteral("Sign Out"));
    signOut->setObjectName(QStringLiteral("signOut"));
    signOut->setIconColor(AppColors::error);
    connect(signOut, &QAbstractButton::clicked, this, &MentorDashboard::handleLogout);
    bar->addAction(chat);
    bar->addAction(calendar);
    bar->addAction(signOut);

    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("mentorColumn"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, Spacing::md, 0, Spacing::xl);
    column->setSpacing(Spacing::md);
    auto* welcome = new WelcomeCard(AppColors::emerald, m_name);
    column->addWidget(welcome);
    EntryEffect::play(welcome, entrance(0));

    auto* heading = new ThemedLabel(QStringLiteral("My Class Schedules"));
    heading->setFont(AppFonts::font(TextRole::heading));
    column->addSpacing(Spacing::xs);
    column->addWidget(heading);
    column->addWidget(m_batches);
    column->addStretch();
    setBody(page);
    scrollArea()->setObjectName(QStringLiteral("mentorScroll"));
}

// Each show passes through QWidget::showEvent, but only the first one connects and renders;
// m_attached stops later shows from connecting render again, which would run it several times per
// change.
void MentorDashboard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_attached)
        return;
    // What the page shows comes from the application's holders, read once it is in the window.
    m_attached = true;
    connect(&AppScope::read<AuthProvider>(this), &ChangeNotifier::changed, this, &MentorDashboard::render);
    render();
    // Once the dashboard is shown (and only if it still is), refresh the profile.
    QTimer::singleShot(0, this, [this] { AppScope::read<AuthProvider>(this).fetchProfile(); });
}

void MentorDashboard::render()
{
    const auto& auth = AppScope::read<AuthProvider>(this);
    const QString name = auth.userName().value_or(QString());
    // An absent or empty user name falls back to "Mentor", so the greeting is never blank.
    m_name->setText(OutsideText::cut(name.isEmpty() ? QStringLiteral("Mentor") : name, OutsideText::lineChars));
    const auto& profile = auth.profile();
    // On the first call both the profile and m_shownProfile can be empty; without m_rendered the
    // check would return early and the list would never show its spinner. After that, an auth
    // change that leaves the profile equal, such as a name-only change, keeps the existing cards
    // instead of rebuilding them.
    if (m_rendered && profile == m_shownProfile)
        return;
    m_rendered = true;
    m_shownProfile = profile;
    // batchesOf gives nullopt while there is no profile, so the list shows its spinner until one
    // arrives.
    m_batches->setBatches(StaffDashboardRules::batchesOf(profile));
}

// The cast to MentorBatchCard holds because makeCard is the only factory the list is given.
QList<MentorBatchCard*> MentorDashboard::cards() const { return m_batches->cards<MentorBatchCard>(); }

QWidget* MentorDashboard::makeCard(const BatchRecord& batch, int index)
{
    auto* card = new MentorBatchCard(batch);
    // The card pointer is captured and its batch is read at click time; this is the context
    // object, so the connection ends with the dashboard.
    connect(card, &MentorBatchCard::actionChosen, this,
            [this, card](const QString& label) { openBatchScreen(label, card->batch()); });
    if (index < StaffBatchList::firstCards)
        EntryEffect::play(card, entrance(cardDelayMs));
    return card;
}

void MentorDashboard::openBatchScreen(const QString& label, const BatchRecord& batch)
{
    QWidget* screen = nullptr;
    // Labels are matched exactly against the five texts a card emits; any other label leaves
    // screen null and nothing is pushed.
    if (label == QLatin1String("Worksheets"))
        screen = StaffDestinations::worksheets(batch);
    else if (label == QLatin1String("Notes"))
        screen = StaffDestinations::notes(batch);
    else if (label == QLatin1String("Exams"))
        screen = StaffDestinations::exams(batch);
    else if (label == QLatin1String("Tutorials"))
        screen = StaffDestinations::tutorials(batch);
    else if (label == QLatin1String("Question Bank"))   // the whole bank: the batch is not passed
        screen = StaffDestinations::questionBank(false);
    if (screen)
        Navigator::of(this).push(screen);
}

void MentorDashboard::handleLogout()
{
    SignOutConfirmation::ask(this).then(this, [this](const std::optional<bool>& logout) {
        // An empty answer counts the same as false: only an explicit true signs out.
        if (logout.value_or(false))
            AppScope::read<AuthProvider>(this).logout();
    });
}
