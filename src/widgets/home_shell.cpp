/*
 * Swaps a home screen between two frames by width. setBars builds one fixed layout holding both
 * bars and the content area; applyWidth, run by followWidth and each resize, shows one bar, hides
 * the other and calls layoutChanged only when the side of the breakpoint changes.
 */
#include "widgets/home_shell.h"

#include "widgets/backdrop.h"
#include "widgets/screen_title_bar.h"
#include "widgets/theme/breakpoints.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

HomeShell::HomeShell(Options options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)), m_contentArea(new QWidget), m_content(new QVBoxLayout(m_contentArea))
{
    m_contentArea->setObjectName(m_options.contentName);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(0);
}

bool HomeShell::isWideNow() const
{
    return Breakpoints::isWide(m_options.measure == Measure::window ? window()->width() : width());
}

// The app bar above, the side menu at the left, the content area in the rest.
void HomeShell::setBars(ScreenTitleBar* appBar, QWidget* sideMenu)
{
    // The shell must have no layout yet; setBars creates it.
    Q_ASSERT(!layout());
    m_appBar = appBar;
    m_sideMenu = sideMenu;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(appBar);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(sideMenu);
    // Stretch 1 gives the content area all the width the side menu leaves.
    row->addWidget(m_contentArea, 1);
    column->addLayout(row, 1);
    // Hidden until the first layout says which of the two shows.
    appBar->hide();
    sideMenu->hide();
}

void HomeShell::followWidth()
{
    m_following = true;
    applyWidth();
}

void HomeShell::applyWidth()
{
    // Resizes before followWidth change nothing.
    if (!m_following)
        return;
    const bool wide = isWideNow();
    // m_wide starts empty, so the first call always lays out; later calls act only when the
    // breakpoint is crossed.
    if (m_wide == wide)
        return;
    m_wide = wide;
    m_appBar->setVisible(!wide);
    m_sideMenu->setVisible(wide);
    layoutChanged(wide);
}

void HomeShell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyWidth();
}

void HomeShell::paintEvent(QPaintEvent*)
{
    // Background::page picks Backdrop::page; any other value Backdrop::accent.
    paintBackdrop(this, m_options.background == Background::page ? Backdrop::page : Backdrop::accent);
}
