/*
 * Draws a row of tabs that reports the chosen index, and builds the narrow window's console, which
 * swaps one administration page under those tabs. ConsoleTabBar keeps the current index and splits
 * its padded inner rectangle evenly among the labels. It emits currentChanged only when the index
 * really changes, whether from a press, the Left or Right key or setCurrentIndex.
 * AdminConsoleScreen provides the administration stores into its own scope before any page exists,
 * links the bar to showPage and shows the Users page once at construction. showPage throws the
 * previous page away and makes a fresh one on every change.
 */
#include "presentation/features/admin/home/admin_console_screen.h"

#include "core/app_scope.h"
#include "presentation/features/admin/home/console_pages.h"
#include "presentation/features/admin/stores/admin_stores.h"
#include "widgets/entry_effect.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/themed_label.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

ConsoleTabBar::ConsoleTabBar(const QStringList& labels, QWidget* parent) : QWidget(parent), m_labels(labels)
{
    setObjectName(QStringLiteral("consoleTabs"));
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(48);
}

// 110 pixels per label: the console's four labels ask for 440 by 48.
QSize ConsoleTabBar::sizeHint() const { return {int(m_labels.size()) * 110, 48}; }

void ConsoleTabBar::setCurrentIndex(int index)
{
    // An index out of range is ignored, so the arrow keys stop at the first and last tab and never
    // wrap. Choosing the tab already shown emits nothing.
    if (index < 0 || index >= m_labels.size() || index == m_current)
        return;
    m_current = index;
    update();
    Q_EMIT currentChanged(index);
}

QRect ConsoleTabBar::tabRect(int index) const
{
    const QRect inner = rect().adjusted(Spacing::xxs, Spacing::xxs, -Spacing::xxs, -Spacing::xxs);
    // The floor of 1 keeps the division defined when the bar has no labels.
    const int count = std::max<int>(1, int(m_labels.size()));
    // Each edge is derived from its own index, so the rounding is spread over the tabs and the
    // last tab ends exactly at the inner right edge: an inner width of 430 with four tabs gives
    // edges 0, 107, 215, 322 and 430 from the inner left.
    const int left = inner.left() + inner.width() * index / count;
    const int right = inner.left() + inner.width() * (index + 1) / count;
    return QRect(left, inner.top(), right - left, inner.height());
}

void ConsoleTabBar::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // The half-pixel inset keeps the 1-pixel border inside the widget instead of half clipped.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radius::lg, Radius::lg);
    painter.fillPath(box, theme.glassBg());
    painter.setPen(QPen(theme.glassBorder(), 1));
    painter.drawPath(box);

    painter.setFont(AppFonts::font(FontTokens::compactLabel));
    for (int i = 0; i < m_labels.size(); ++i) {
        const QRect tab = tabRect(i);
        if (i == m_current) {
            QLinearGradient fill(tab.topLeft(), tab.bottomRight());
            fill.setColorAt(0, AppColors::primary);
            fill.setColorAt(1, AppColors::violet);
            QPainterPath shape;
            shape.addRoundedRect(tab, Radius::md, Radius::md);
            painter.fillPath(shape, fill);
            painter.setPen(AppColors::onAccent);
        } else {
            painter.setPen(theme.textColor70());
        }
        // The label is cut with an ellipsis a little short of the tab's width, so it never touches
        // the tab's edges.
        painter.drawText(tab, Qt::AlignCenter, painter.fontMetrics().elidedText(m_labels[i], Qt::ElideRight, tab.width() - Spacing::xs));
    }
    // The focus ring sits on the current tab, because the keys move only the current index.
    if (hasFocus()) {
        painter.setPen(QPen(withOpacity(AppColors::primary, 0.6), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(tabRect(m_current)).adjusted(2, 2, -2, -2), Radius::sm, Radius::sm);
    }
}

void ConsoleTabBar::mousePressEvent(QMouseEvent* event)
{
    for (int i = 0; i < m_labels.size(); ++i) {
        // A press in the padding or between tabs matches no rectangle and changes nothing.
        if (tabRect(i).contains(event->position().toPoint()))
            return setCurrentIndex(i);
    }
}

void ConsoleTabBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Left)
        return setCurrentIndex(m_current - 1);
    if (event->key() == Qt::Key_Right)
        return setCurrentIndex(m_current + 1);
    // Every other key goes to QWidget, so Tab still moves the focus on.
    QWidget::keyPressEvent(event);
}

AdminConsoleScreen::AdminConsoleScreen(QWidget* parent)
    : PageScaffold({.title = QStringLiteral("ADMIN CONSOLE"), .background = Background::page, .maxWidth = QWIDGETSIZE_MAX,
                    .sideMargin = 0},
                   parent),
      m_scope(new AppScope(this)),
      m_tabs(new ConsoleTabBar({QStringLiteral("Users"), QStringLiteral("Courses"), QStringLiteral("Batches"), QStringLiteral("Updates")})),
      m_area(new QWidget)
{
    setObjectName(QStringLiteral("adminConsoleScreen"));
    // The stores must be in this scope before showPage below creates the first page, which reads
    // them.
    AdminStores::provide(*m_scope);

    titleBar()->setTitleAlignment(Qt::AlignCenter);
    // The title fades in.
    EntryEffect::play(titleBar()->titleLabel(), {.ms = 500, .fadeEases = true});

    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* tabsRow = new QWidget;
    auto* tabsLayout = new QVBoxLayout(tabsRow);
    tabsLayout->setContentsMargins(Spacing::md, 0, Spacing::md, Spacing::xs);
    tabsLayout->addWidget(m_tabs);
    layout->addWidget(tabsRow);
    auto* areaLayout = new QVBoxLayout(m_area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_area, 1);
    setBody(body);
    connect(m_tabs, &ConsoleTabBar::currentChanged, this, &AdminConsoleScreen::showPage);
    // The first page is shown directly: the bar already starts at index 0, so setCurrentIndex(0)
    // would emit nothing.
    showPage(users);
}

int AdminConsoleScreen::currentTab() const { return m_tabs->currentIndex(); }

void AdminConsoleScreen::showTab(int index) { m_tabs->setCurrentIndex(index); }

void AdminConsoleScreen::showPage(int index)
{
    // On the first call there is no page yet.
    if (m_page) {
        m_area->layout()->removeWidget(m_page);
        m_page->deleteLater();
    }
    static constexpr ConsolePages::Page pages[] = {ConsolePages::Page::users, ConsolePages::Page::courses,
                                                   ConsolePages::Page::batches, ConsolePages::Page::desktopUpload};
    // The clamp keeps a bad index on a real page: -1 shows Users and 9 shows Updates, which maps
    // to the desktop-upload page.
    const ConsolePages::Page page = pages[std::clamp(index, 0, int(tabCount) - 1)];
    // Only the Updates page gets Spacing::md as the second argument; the others get 0.
    m_page = ConsolePages::create(page, page == ConsolePages::Page::desktopUpload ? Spacing::md : 0);
    m_page->setParent(m_area);
    m_area->layout()->addWidget(m_page);
}
