/*
 * Shows the platform's figures from the scope's AdminStatsBloc inside an AsyncView. The view shows
 * a spinner until the figures arrive, the error with Retry after a failure, and otherwise a
 * scrolling column of count cards, a registration chart and, in the narrow version, the console
 * button. The page listens to the store's stateChanged and builds the whole column again on each
 * loaded state, discarding the previous one. StatGrid places its cards by hand: it takes the
 * column count from the top-level window's width and the height from the width it is given.
 */
#include "presentation/features/admin/home/admin_stats_page.h"

#include "core/app_scope.h"
#include "presentation/features/admin/home/admin_stats_bloc.h"
#include "presentation/features/admin/home/registration_chart.h"
#include "presentation/features/admin/home/stat_card.h"
#include "widgets/async_view.h"
#include "widgets/bar_chart.h"
#include "widgets/card.h"
#include "widgets/entry_effect.h"
#include "widgets/primary_button.h"
#include "widgets/themed_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The four count cards in a grid: four columns when the window is wider than
// 600 pixels, else two; each cell 1.3 times as wide as high, 16 pixels apart.
class StatGrid : public QWidget {
public:
    explicit StatGrid(const AdminStats& stats)
    {
        m_cards = {new StatCard(QStringLiteral("TOTAL STUDENTS"), stats.students(), AppColors::primary, AppIcon::people, this),
                   new StatCard(QStringLiteral("TOTAL TUTORS"), stats.tutors(), AppColors::success, AppIcon::person, this),
                   new StatCard(QStringLiteral("TOTAL COURSES"), stats.courses(), AppColors::warning, AppIcon::closedBook, this),
                   new StatCard(QStringLiteral("TOTAL BATCHES"), stats.batches(), AppColors::pink, AppIcon::classroom, this)};
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // With height-for-width set, the column's layout asks heightForWidth for the grid's height
        // instead of using a fixed one.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        const int columns = columnCount();
        // Rows are rounded up: four cards in two columns need two rows.
        const int rows = (int(m_cards.size()) + columns - 1) / columns;
        // At width 800 and four columns: (800 - 48) / 4 = 188, divided by 1.3 gives 144, so one
        // row is 144 high. At width 400 and two columns: (400 - 16) / 2 = 192, giving 147 per row,
        // so the grid is 147 * 2 + 16 = 310.
        return rows * cellHeight(width) + (rows - 1) * Spacing::md;
    }
    QSize sizeHint() const override { return {800, heightForWidth(800)}; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        const int columns = columnCount();
        const int cellWidth = (width() - (columns - 1) * Spacing::md) / columns;
        const int height = cellHeight(width());
        for (int i = 0; i < m_cards.size(); ++i)
            m_cards[i]->setGeometry((i % columns) * (cellWidth + Spacing::md), (i / columns) * (height + Spacing::md), cellWidth, height);
    }

private:
    // The window's width decides the columns, not the grid's own width, so a grid in a window 601
    // pixels wide still uses four columns.
    int columnCount() const { return window()->width() > 600 ? 4 : 2; }
    int cellHeight(int width) const
    {
        const int columns = columnCount();
        // The cell width is divided as a double and the height truncated only at the end.
        return int(((width - (columns - 1) * Spacing::md) / double(columns)) / 1.3);
    }

    QList<StatCard*> m_cards;
};

// A column at most `maxWidth` wide, centred in the width it is given.
QWidget* centred(QWidget* content, int maxWidth)
{
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    // With the width capped, the row gives the column at most `maxWidth` and leaves the extra
    // width around it.
    content->setMaximumWidth(maxWidth);
    row->addWidget(content);
    return holder;
}

} // namespace

AdminStatsPage::AdminStatsPage(bool narrow, QWidget* parent)
    : QWidget(parent), m_narrow(narrow), m_content(new QWidget), m_contentLayout(new QVBoxLayout(m_content)),
      m_view(new AsyncView(m_content))
{
    setObjectName(QStringLiteral("adminStatsPage"));
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // After a failure the page loads again on "Retry" (the console button
    // belongs to the loaded page, so without it a narrow window could not
    // reach the console until the next sign-in).
    m_view->setOnRetry([this] { AppScope::read<AdminStatsBloc>(this).add(FetchAdminStats{}); });
    // The page subscribes first and then renders at once, so it shows the state the store is
    // already in.
    connect(&AppScope::read<AdminStatsBloc>(this), &BlocBase::stateChanged, this, &AdminStatsPage::render);
    render();
}

void AdminStatsPage::render()
{
    const AdminStatsState& state = AppScope::read<AdminStatsBloc>(this).state();
    // An error comes first; the initial and loading states both show the spinner.
    if (const auto* error = std::get_if<AdminStatsError>(&state))
        return m_view->showError(error->message);
    if (!std::holds_alternative<AdminStatsLoaded>(state))
        return m_view->showLoading();
    // The previous column is removed and deleted, so a second load, after Retry, replaces it
    // instead of adding a second one.
    if (m_loaded) {
        m_contentLayout->removeWidget(m_loaded);
        m_loaded->deleteLater();
    }
    m_loaded = loadedPage();
    m_contentLayout->addWidget(m_loaded);
    m_view->showContent();
}

QWidget* AdminStatsPage::loadedPage()
{
    // Only render calls this, after it has checked for the loaded state, so std::get finds
    // AdminStatsLoaded.
    const AdminStats stats = std::get<AdminStatsLoaded>(AppScope::read<AdminStatsBloc>(this).state()).stats;
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, Spacing::md, Spacing::xl);
    layout->setSpacing(Spacing::md);
    layout->addWidget(new StatGrid(stats));

    auto* heading = new ThemedLabel(QStringLiteral("Registration Trends"));
    heading->setFont(AppFonts::font(TextRole::heading));
    layout->addSpacing(Spacing::md);
    layout->addWidget(heading);

    auto* box = new Card(Card::Fill::glass);
    box->setObjectName(QStringLiteral("registrationBox"));
    box->setFixedHeight(300);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(Spacing::md, Spacing::xl, Spacing::xl, Spacing::md);
    // With no trend points, a centred message stands in the box instead of the chart.
    if (stats.registrationTrends().isEmpty()) {
        auto* empty = new ThemedLabel(QStringLiteral("No registration data available"), TextTone::text60);
        empty->setObjectName(QStringLiteral("noRegistrations"));
        empty->setAlignment(Qt::AlignCenter);
        boxLayout->addWidget(empty);
    } else {
        boxLayout->addWidget(new RegistrationChartView(stats));
    }
    layout->addWidget(box);

    if (m_narrow) {
        // The form's filled button, its height and rounded shape, as wide as its label needs and at least 260 pixels.
        auto* enter = new PrimaryButton(QStringLiteral("ENTER ADMIN CONSOLE"));
        enter->setObjectName(QStringLiteral("enterConsole"));
        // The Minimum policy lets the button grow to fit its label but never below 260 pixels.
        enter->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        enter->setMinimumWidth(260);
        connect(enter, &QPushButton::clicked, this, &AdminStatsPage::openConsole);
        // It fades in and rises 16 pixels into place after 600 ms.
        auto* holder = new QWidget;
        auto* holderLayout = new QVBoxLayout(holder);
        holderLayout->setContentsMargins(0, Spacing::xs, 0, 0);
        holderLayout->addWidget(enter, 0, Qt::AlignHCenter);
        EntryEffect::play(enter, {.ms = 400, .delayMs = 600, .slideBy = {0, Spacing::md}, .fadeEases = true});
        layout->addWidget(holder);
    }
    layout->addStretch();

    auto* scroll = new QScrollArea;
    // Clear surfaces let the page's own background show through the scroll area.
    Look::setSurface(scroll, Surface::clear);
    scroll->setFrameShape(QFrame::NoFrame);
    // A resizable widget follows the viewport's width, so the grid's heightForWidth sets the
    // column's height.
    scroll->setWidgetResizable(true);
    // The column is at most 1000 pixels wide and centred in wider windows.
    auto* content = centred(column, 1000);
    Look::setSurface(content, Surface::clear);
    scroll->setWidget(content);
    return scroll;
}
