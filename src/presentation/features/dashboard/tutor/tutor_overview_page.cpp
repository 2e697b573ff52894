/*
 * Builds the tutor's overview inside a vertical scroll area: a welcome card with the name and a
 * batch-count chip, a heading over a grid of four quick-action tiles, and a heading over a
 * StaffBatchList of batch cards. Nothing reads the profile until the first show; from then on
 * AuthProvider's changed signal reruns render, which redraws only when the profile differs from
 * the last one shown. Tile clicks, a card's explore button and a card's action buttons become the
 * page's own signals, each carrying a label or the card's batch. StaffActionGrid places its tiles
 * by hand and answers height-for-width, so the page's layout gives it exactly the rows it needs.
 */
#include "presentation/features/dashboard/tutor/tutor_overview_page.h"

#include "core/app_scope.h"
#include "core/text/outside_text.h"
#include "presentation/features/dashboard/staff/staff_batch_list.h"
#include "presentation/features/dashboard/staff/staff_dashboard_rules.h"
#include "presentation/features/dashboard/staff/staff_widgets.h"
#include "presentation/features/dashboard/tutor/tutor_batch_card.h"
#include "providers/auth_provider.h"
#include "widgets/entry_effect.h"
#include "widgets/icon_view.h"
#include "widgets/info_chip.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using namespace StaffDashboardRules;

// The home's blocks come in fading while they rise 24 pixels into place.
EntryEffect::Motion tutorEntrance(int delayMs)
{
    return {.ms = 500, .delayMs = delayMs, .slideBy = {0, 24}, .fadeEases = true};
}
// Delay added between consecutive blocks and cards: the four blocks of the page start at 0, 80,
// 160 and 240 ms.
constexpr int staggerMs = 80;

// The glass box that says there are no batches, with an empty-class icon.
QWidget* noBatchesBox()
{
    // Made anew on each call, because it is handed to StaffBatchList as the makeEmptyBox factory;
    // it starts its entrance at once, with no stagger.
    auto* box = new GlassPanel;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(Spacing::xl, Spacing::xxl, Spacing::xl, Spacing::xxl);
    column->setSpacing(Spacing::sm);
    auto* icon = new IconView(AppIcon::groupOff, 48);
    icon->setTone(TextTone::text54);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* text = new ThemedLabel(QStringLiteral("No batches assigned yet."), TextTone::text60);
    text->setFont(AppFonts::font(FontTokens::pageMessage));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    EntryEffect::play(box, tutorEntrance(0));
    return box;
}

} // namespace

StaffActionGrid::StaffActionGrid(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("quickActions"));
    // The height follows the width, so an enclosing layout asks heightForWidth instead of relying
    // on a fixed height hint.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    const struct {
        QString label;
        AppIcon icon;
        QColor color;
    } tiles[] = {
        {QStringLiteral("Question Bank"), AppIcon::libraryBooks, AppColors::amber},
        {QStringLiteral("Assessments"), AppIcon::assessment, AppColors::violet},
        {QStringLiteral("Schedules"), AppIcon::calendar, AppColors::primary},
        {QStringLiteral("Assignments"), AppIcon::assignment, AppColors::blue},
    };
    // Tiles are created in array order, which is also their reading order in the grid; each click
    // emits chosen with the tile's label, captured by value so it outlives the local array.
    for (const auto& tile : tiles) {
        auto* button = new StaffActionTile(tile.label, tile.icon, tile.color, this);
        button->setObjectName(QStringLiteral("quickAction ") + tile.label);
        connect(button, &QAbstractButton::clicked, this, [this, label = tile.label] { Q_EMIT chosen(label); });
        m_tiles.append(button);
    }
}

int StaffActionGrid::columns() const { return quickActionColumns(width()); }

int StaffActionGrid::heightForWidth(int width) const
{
    // Rows round up: the four tiles take (4 + 2 - 1) / 2 = 2 rows with two columns and (4 + 4 - 1)
    // / 4 = 1 row with four. The tile width shares what is left after the gaps between columns,
    // the height divides it by the aspect, and gaps are added only between rows.
    const int columns = quickActionColumns(width);
    const int rows = (int(m_tiles.size()) + columns - 1) / columns;
    const double tile = (width - (columns - 1) * quickActionGap) / double(columns);
    return int(rows * tile / quickActionAspect + (rows - 1) * quickActionGap);
}

// The hint is the height the grid would need at a reference width of 720 pixels.
QSize StaffActionGrid::sizeHint() const { return {720, heightForWidth(720)}; }

void StaffActionGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A tile's left and right edges come from the same formula, for its own column and the next
    // one, so rounding can change a tile's width by a pixel but never opens or overlaps the gaps.
    const int columns = this->columns();
    const double tileWidth = (width() - (columns - 1) * quickActionGap) / double(columns);
    const int tileHeight = int(tileWidth / quickActionAspect);
    for (int i = 0; i < m_tiles.size(); ++i) {
        const int column = i % columns;
        const int row = i / columns;
        const int left = int(column * (tileWidth + quickActionGap));
        const int right = int((column + 1) * (tileWidth + quickActionGap) - quickActionGap);
        m_tiles[i]->setGeometry(left, row * (tileHeight + quickActionGap), right - left, tileHeight);
    }
    // The column count depends on the width, so a resize can change the row count; updateGeometry
    // makes the enclosing layout ask heightForWidth again instead of keeping a stale height.
    if (heightForWidth(width()) != height())
        updateGeometry();
}

// The batch list receives the amber spinner colour, the empty-box factory and a card factory that
// calls back into makeCard, so every card it builds gets this page's width mode and signal wiring.
TutorOverviewPage::TutorOverviewPage(bool isWide, QWidget* parent)
    : QWidget(parent), m_wide(isWide), m_name(new ThemedLabel(QString())), m_grid(new StaffActionGrid),
      m_batches(new StaffBatchList({.spinnerColor = AppColors::amber,
                                    .makeEmptyBox = noBatchesBox,
                                    .makeCard = [this](const BatchRecord& batch, int index) {
                                        return makeCard(batch, index);
                                    }}))
{
    setObjectName(QStringLiteral("tutorOverview"));
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("overviewScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Look::setSurface(scroll, Surface::clear);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    auto* content = new QWidget;
    Look::setSurface(content, Surface::clear);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(pagePadding, pagePadding, pagePadding, pagePadding);
    column->setSpacing(Spacing::md);

    // The welcome card.
    auto* welcome = new WelcomeCard(AppColors::amber, m_name);
    // The welcome row is kept so render can append the batch-count chip to it and later swap that
    // chip in place.
    m_welcomeRow = welcome->row();
    column->addWidget(welcome);

    QWidget* quickHeading = heading(QStringLiteral("Quick Actions"));
    column->addSpacing(Spacing::xs);
    column->addWidget(quickHeading);
    column->addWidget(m_grid);
    connect(m_grid, &StaffActionGrid::chosen, this, &TutorOverviewPage::quickActionChosen);
    QWidget* batchesHeading = heading(QStringLiteral("My Batches"));
    column->addSpacing(Spacing::xs);
    column->addWidget(batchesHeading);
    column->addWidget(m_batches);
    column->addStretch();
    scroll->setWidget(content);

    int delay = 0;
    // Only these four blocks are staggered here; the batch cards get their own entrance in
    // makeCard, timed by their index.
    for (QWidget* part : {static_cast<QWidget*>(welcome), quickHeading, static_cast<QWidget*>(m_grid), batchesHeading}) {
        EntryEffect::play(part, tutorEntrance(delay));
        delay += staggerMs;
    }
}

void TutorOverviewPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The guard makes the connection once, however often the page is hidden and shown again.
    if (m_attached)
        return;
    // The page reads the profile once it is on the window: it is built before it is placed there.
    m_attached = true;
    connect(&AppScope::read<AuthProvider>(this), &ChangeNotifier::changed, this, &TutorOverviewPage::render);
    render();
}

QWidget* TutorOverviewPage::heading(const QString& text)
{
    auto* label = new ThemedLabel(text);
    label->setFont(AppFonts::font(TextRole::heading));
    return label;
}

void TutorOverviewPage::render()
{
    const auto& profile = AppScope::read<AuthProvider>(this).profile();
    // m_rendered forces the first pass even when the stored profile already equals the incoming
    // one; later passes stop here when nothing changed, so a repeated changed signal rebuilds
    // nothing.
    if (m_rendered && profile == m_shownProfile)
        return;
    m_rendered = true;
    m_shownProfile = profile;
    m_name->setText(OutsideText::cut(tutorName(profile), OutsideText::lineChars));
    const auto batches = batchesOf(profile);
    // A missing batch list counts as zero batches. The chip is rebuilt only when its text would
    // change: the first time it is appended to the welcome row, afterwards the new chip takes the
    // old one's place there.
    const QString count = batchCount(batches ? batches->size() : 0);
    if (!m_count || m_count->text() != count) {
        auto* chip = new InfoChip(count, AppColors::amber, AppIcon::classroom);
        chip->setObjectName(QStringLiteral("batchCount"));
        if (m_count) {
            delete m_welcomeRow->replaceWidget(m_count, chip);   // the old item is ours to delete
            // The old chip is deleted on a later pass of the event loop rather than at once.
            m_count->deleteLater();
        } else {
            m_welcomeRow->addWidget(chip, 0, Qt::AlignVCenter);
        }
        m_count = chip;
    }
    // The list receives the batches on every render that passes the profile check, a missing list
    // included.
    m_batches->setBatches(batches);
}

// Lists only the cards the batch list has built so far, typed as TutorBatchCard.
QList<TutorBatchCard*> TutorOverviewPage::cards() const { return m_batches->cards<TutorBatchCard>(); }

QWidget* TutorOverviewPage::makeCard(const BatchRecord& batch, int index)
{
    // The card takes the page's current width mode, so cards built after a setWide already match
    // it.
    auto* card = new TutorBatchCard(batch, m_wide);
    // Both connections read card->batch() when the signal fires, so the emitted batch is that
    // card's own; the card is captured by pointer.
    connect(card, &TutorBatchCard::exploreSyllabus, this, [this, card] { Q_EMIT exploreSyllabus(card->batch()); });
    connect(card, &TutorBatchCard::actionChosen, this,
            [this, card](const QString& label) { Q_EMIT batchActionChosen(label, card->batch()); });
    // Only the cards a window shows at first are worth a staggered entrance.
    if (index < StaffBatchList::firstCards)
        EntryEffect::play(card, tutorEntrance(index * staggerMs));
    return card;
}

void TutorOverviewPage::setWide(bool isWide)
{
    // Stops when the mode is unchanged; otherwise only the cards built so far are updated, and
    // cards built later read m_wide in makeCard.
    if (m_wide == isWide)
        return;
    m_wide = isWide;
    for (TutorBatchCard* card : cards())
        card->setWide(isWide);
}
