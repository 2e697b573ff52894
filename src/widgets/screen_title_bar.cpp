/*
 * Builds a page title bar as one horizontal row: a back arrow hidden until a handler is set, the
 * title stretched over the free room, and a nested row of actions at the far end. When the title
 * is centred, the bar recomputes the label's side margins on its own resizes and on the label's
 * resizes and moves, so the text sits at the bar's middle. Painting happens only for the glass
 * strip.
 */
#include "widgets/screen_title_bar.h"

#include "widgets/icon_button.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"
#include "widgets/themed_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>

ScreenTitleBar::ScreenTitleBar(const QString& title, Strip strip, QWidget* parent)
    : QWidget(parent), m_strip(strip), m_back(new IconButton(AppIcon::arrowBack)), m_title(new ThemedLabel(title)),
      m_actions(new QHBoxLayout)
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_back->setObjectName(QStringLiteral("back"));
    m_back->setToolTip(QStringLiteral("Back"));
    m_back->hide();
    // The handler is read at click time, so setBack can replace it after construction.
    connect(m_back, &IconButton::clicked, this, [this] {
        if (m_onBack)
            m_onBack();
    });
    m_title->setObjectName(QStringLiteral("screenTitle"));
    m_title->setFont(AppFonts::font(TextRole::title));
    // Ignored width lets a long title shrink instead of widening the bar.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    m_actions->setContentsMargins(0, 0, 0, 0);
    m_actions->setSpacing(Spacing::xxs);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::sm, 0, Spacing::md, 0);
    row->setSpacing(Spacing::xs);
    row->addWidget(m_back);
    row->addSpacing(Spacing::xxs);
    row->addWidget(m_title, 1);
    row->addLayout(m_actions);
}

void ScreenTitleBar::setBack(std::function<void()> onBack)
{
    m_onBack = std::move(onBack);
    // An empty function hides the arrow again.
    m_back->setVisible(bool(m_onBack));
}

void ScreenTitleBar::setBackOf(QWidget* page, bool isEmbedded, std::function<void()> onBack)
{
    // Embedded without a handler, nothing changes: the previous handler and the arrow's visibility
    // stay as they were.
    if (isEmbedded) {
        if (onBack)
            setBack(std::move(onBack));
        return;
    }
    // The navigator is looked up at each click. When it is missing or has nothing below the page,
    // the click does nothing.
    setBack([page] {
        if (Navigator* navigator = Navigator::find(page); navigator && navigator->canPop())
            navigator->pop();
    });
}

QString ScreenTitleBar::title() const { return m_title->text(); }

void ScreenTitleBar::setTitle(const QString& title) { m_title->setText(title); }

void ScreenTitleBar::setTitleAlignment(Qt::Alignment alignment)
{
    // Vertical centring is always added, whatever alignment is passed.
    m_title->setAlignment(alignment | Qt::AlignVCenter);
    m_centred = alignment.testFlag(Qt::AlignHCenter);
    // The label is watched only while centred, because only then do its moves and resizes change
    // the margins.
    if (m_centred)
        m_title->installEventFilter(this);
    else
        m_title->removeEventFilter(this);
    centreTitle();
}

void ScreenTitleBar::centreTitle()
{
    if (!m_centred) {
        m_title->setContentsMargins(0, 0, 0, 0);
        return;
    }
    // The title takes the room between the two sides; a margin on its
    // narrower side puts its middle at the bar's middle. The margins change
    // only where the text goes, not the room the layout gives the title.
    const QRect room = m_title->geometry();
    // Shift is the free room on the right minus the room on the left. For a bar 400 wide with the
    // title spanning 48 to 359, shift = 400 − 48 − 360 = −8. That gives a right margin of 8, so
    // the text runs from 48 to 352, centred at 200.
    const int shift = width() - room.left() - (room.right() + 1);
    m_title->setContentsMargins(std::max(0, shift), 0, std::max(0, -shift), 0);
}

void ScreenTitleBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    centreTitle();
}

bool ScreenTitleBar::eventFilter(QObject* watched, QEvent* event)
{
    // Forwarded to the base class, so no event is consumed.
    if (watched == m_title && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        centreTitle();
    return QWidget::eventFilter(watched, event);
}

void ScreenTitleBar::addAction(QWidget* action) { m_actions->addWidget(action); }

void ScreenTitleBar::paintEvent(QPaintEvent*)
{
    if (m_strip != Strip::glass)
        return;
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    // Three layers: the glass background, the sheen over it, then a one-pixel border along the
    // bottom row.
    painter.fillRect(rect(), theme.glassBg());
    // A faint sheen stands in for the blur of what scrolls beneath.
    painter.fillRect(rect(), ThemeTokens::titleBarSheen(theme));
    painter.fillRect(QRect(0, height - 1, width(), 1), theme.glassBorder());
}
