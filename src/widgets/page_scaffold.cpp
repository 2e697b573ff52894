/*
 * Builds a screen's frame: a vertical layout with the title bar on top and, once setBody is
 * called, the body centred in a row below it, optionally inside a horizontally fixed scroll area,
 * with the background painted here unless embedded.
 */
#include "widgets/page_scaffold.h"

#include "widgets/backdrop.h"
#include "widgets/theme/look.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

PageScaffold::PageScaffold(Options options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)), m_titleBar(new ScreenTitleBar(m_options.title, m_options.strip))
{
    // The title bar decides from `isEmbedded` and `onBack` what its back arrow does and whether it
    // shows.
    m_titleBar->setBackOf(this, m_options.isEmbedded, m_options.onBack);
    // Only the window background is left to Qt's auto-fill; the two gradients are painted in
    // paintEvent, and an embedded page fills nothing.
    setAutoFillBackground(!m_options.isEmbedded && m_options.background == Background::window);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
}

void PageScaffold::setBody(QWidget* body)
{
    // A second call would add a second row below the first.
    Q_ASSERT(!m_body);
    m_body = body;
    body->setMaximumWidth(m_options.maxWidth);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(m_options.sideMargin, 0, m_options.sideMargin, 0);
    // The stretches take the width past `maxWidth`, half on each side.
    row->addStretch(0);
    row->addWidget(body, 1);
    row->addStretch(0);

    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // Without scrolling, the row itself takes all the height left under the title bar.
    if (!m_options.scrolls) {
        layout->addLayout(row, 1);
        return;
    }
    auto* centred = new QWidget;
    centred->setLayout(row);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // A resizable widget is kept as wide as the scroll area, so the row's stretches can still
    // centre the body; with the horizontal bar off, only vertical scrolling remains.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(centred);
    Look::setSurface(m_scroll, Surface::clear);   // the page's background shows through
    layout->addWidget(m_scroll, 1);
}

void PageScaffold::paintEvent(QPaintEvent*)
{
    // An embedded page lets its container's background show.
    if (m_options.isEmbedded)
        return;
    if (m_options.background == Background::backdrop)
        paintBackdrop(this);
    else if (m_options.background == Background::page)
        paintBackdrop(this, Backdrop::page);
}
