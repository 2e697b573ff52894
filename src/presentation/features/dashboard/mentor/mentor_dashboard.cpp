#include "presentation/features/dashboard/mentor/mentor_dashboard.h"

#include "core/app_scope.h"
#include "core/text/outside_text.h"
#include "presentation/features/dashboard/mentor/mentor_batch_card.h"
#include "presentation/features/dashboard/staff/entrance.h"
#include "presentation/features/dashboard/staff/staff_batch_list.h"
#include "presentation/features/dashboard/staff/staff_dashboard_rules.h"
#include "presentation/features/dashboard/staff/staff_destinations.h"
#include "presentation/features/dashboard/staff/staff_widgets.h"
#include "providers/auth_provider.h"
#include "widgets/backdrop.h"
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

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int entranceMs = 400;
constexpr int cardDelayMs = 200;

// The rounded box that says there are no batches: dark slate or white.
class NoBatchesBox : public QWidget {
public:
    NoBatchesBox()
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(Spacing::xl, Spacing::xxl, Spacing::xl, Spacing::xxl);
        auto* text = new ThemedLabel(QStringLiteral("No batches currently assigned to you."), TextTone::text60);
        text->setFont(AppFonts::font(FontTokens::statusMessage));
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        column->addWidget(text);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), Radius::lg, Radius::lg);
        painter.fillPath(shape, ThemeContextExtension(this).surface());
    }
};

// Holds `column` in its middle, at most 1000 pixels wide, with a margin of
// at least 16 pixels on each side.
class CentredColumn : public QWidget {
public:
    explicit CentredColumn(QWidget* column) : m_layout(new QHBoxLayout(this))
    {
        m_layout->addWidget(column);
        place(width());
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        place(event->size().width());
        QWidget::resizeEvent(event);
    }

private:
    void place(int width)
    {
        const int side = std::max<int>(Spacing::md, (width - StaffDashboardRules::mentorColumnWidth) / 2);
        m_layout->setContentsMargins(side, Spacing::md, std::max<int>(Spacing::md, width - side - StaffDashboardRules::mentorColumnWidth),
                                     Spacing::xl);
    }

    QHBoxLayout* m_layout;
};

} // namespace

MentorDashboard::MentorDashboard(QWidget* parent)
    : QWidget(parent), m_column(new QWidget), m_name(new ThemedLabel(QString())),
      m_batches(new StaffBatchList({.spinnerColor = AppColors::emerald,
                                    .makeEmptyBox = [] { return new NoBatchesBox; },
                                    .makeCard = [this](const BatchRecord& batch, int index) {
                                        return makeCard(batch, index);
                                    }}))
{
    setObjectName(QStringLiteral("mentorDashboard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new ScreenTitleBar(QStringLiteral("Mentor Dashboard"));
    bar->setObjectName(QStringLiteral("mentorAppBar"));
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
    layout->addWidget(bar);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("mentorScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Look::setSurface(scroll, Surface::clear);
    layout->addWidget(scroll, 1);
    auto* page = new CentredColumn(m_column);
    Look::setSurface(page, Surface::clear);
    m_column->setObjectName(QStringLiteral("mentorColumn"));
    scroll->setWidget(page);

    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::md);
    auto* welcome = new WelcomeCard(AppColors::emerald, m_name);
    column->addWidget(welcome);
    Entrance::play(welcome, entranceMs, 0);

    auto* heading = new ThemedLabel(QStringLiteral("My Class Schedules"));
    heading->setFont(AppFonts::font(TextRole::heading));
    column->addSpacing(Spacing::xs);
    column->addWidget(heading);
    column->addWidget(m_batches);
    column->addStretch();
}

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

void MentorDashboard::paintEvent(QPaintEvent*) { paintBackdrop(this, Backdrop::page); }

void MentorDashboard::render()
{
    const auto& auth = AppScope::read<AuthProvider>(this);
    const QString name = auth.userName().value_or(QString());
    m_name->setText(OutsideText::cut(name.isEmpty() ? QStringLiteral("Mentor") : name, OutsideText::lineChars));
    const auto& profile = auth.profile();
    if (m_rendered && profile == m_shownProfile)
        return;
    m_rendered = true;
    m_shownProfile = profile;
    m_batches->setBatches(StaffDashboardRules::batchesOf(profile));
}

QList<MentorBatchCard*> MentorDashboard::cards() const { return m_batches->cards<MentorBatchCard>(); }

QWidget* MentorDashboard::makeCard(const BatchRecord& batch, int index)
{
    auto* card = new MentorBatchCard(batch);
    connect(card, &MentorBatchCard::actionChosen, this,
            [this, card](const QString& label) { openBatchScreen(label, card->batch()); });
    if (index < StaffBatchList::firstCards)
        Entrance::play(card, entranceMs, cardDelayMs);
    return card;
}

void MentorDashboard::openBatchScreen(const QString& label, const BatchRecord& batch)
{
    QWidget* screen = nullptr;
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
        if (logout.value_or(false))
            AppScope::read<AuthProvider>(this).logout();
    });
}
