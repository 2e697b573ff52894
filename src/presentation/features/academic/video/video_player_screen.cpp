/*
 * Builds the widget side of the video page on top of VideoPageModel. The page is black, with a
 * scroll area that holds a centred column: the 16:9 player box first, then the completion area. A
 * title bar sits on a half-black strip laid over the top of it. The model's `changed` signal
 * drives render(), which picks the hint, the button or nothing in a stacked widget and cross-fades
 * only when that choice changes. `completed` shows a message, runs the opener's callback and pops
 * the page if it is on top. resizeEvent places the scroll area, strip and title bar by hand and
 * sets the player box's height from the page's width.
 */
#include "presentation/features/academic/video/video_player_screen.h"

#include "core/text/outside_text.h"
#include "presentation/features/academic/video/video_page_model.h"
#include "widgets/entry_effect.h"
#include "widgets/icon_view.h"
#include "widgets/icons.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/screen_title_bar.h"
#include "widgets/spinner.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/themed_label.h"
#include "widgets/video/embedded_video_player.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int maxBodyWidth = 850;
constexpr int bodyGap = 80;             // above and below the body
constexpr int completionGap = 32;       // between the player and the completion area
// crossFadeMs is the length of the entry effect played when the completion area switches;
// completedMessageMs is how long the success message stays up.
constexpr int crossFadeMs = 400;
constexpr int completedMessageMs = 3000;

// The player's box: as wide as the column; the page keeps its height at 16:9.
class AspectBox : public QWidget {
public:
    explicit AspectBox(QWidget* child)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(child);
        // The vertical policy is Fixed, so the height is only what layOutPlayer() sets with
        // setFixedHeight, and the column never stretches or squeezes the player.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
};

// The strip behind the title bar: black at 50 % over what scrolls beneath it.
class TitleStrip : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), withOpacity(AppColors::black, 0.5));
    }
};

} // namespace

// The model is built on the player that the same initializer list creates just before it, and is a
// child of the page.
VideoPlayerScreen::VideoPlayerScreen(const QString& videoId, const QString& title, std::optional<QString> assignmentId,
                                     std::function<void()> onCompleted, QWidget* parent)
    : QWidget(parent), m_onCompleted(std::move(onCompleted)), m_player(EmbeddedVideoPlayer::create()),
      m_model(new VideoPageModel(*m_player, std::move(assignmentId), this)),
      m_titleBar(new ScreenTitleBar(OutsideText::cut(title, OutsideText::lineChars))), m_column(new QWidget),
      m_playerBox(new AspectBox(m_player)), m_completion(new QStackedWidget), m_hint(new QWidget),
      m_hintText(new ThemedLabel(VideoPageModel::hintText, TextTone::text60)),
      m_complete(new QPushButton(VideoPageModel::buttonText)), m_marking(new Spinner(16)), m_nothing(new QWidget)
{
    setObjectName(QStringLiteral("videoPlayerScreen"));
    // A black page: the dark theme whatever the application's.
    AppTheme::applyTo(this, AppTheme::darkTheme());
    // A player that already has a name keeps it; only an unnamed player becomes videoPlayer.
    m_player->setObjectName(m_player->objectName().isEmpty() ? QStringLiteral("videoPlayer") : m_player->objectName());
    m_titleBar->setBackOf(this, false, {});

    // The completion area: the hint, the button, or nothing, cross-faded.
    auto* hintRow = new QHBoxLayout(m_hint);
    hintRow->setContentsMargins(0, 0, 0, 0);
    hintRow->addStretch();
    auto* info = new IconView(AppIcon::info, 20);
    info->setTone(TextTone::text60);
    hintRow->addWidget(info);
    m_hintText->setObjectName(QStringLiteral("watchHint"));
    m_hintText->setFont(AppFonts::font(TextRole::bodyLarge));
    hintRow->addWidget(m_hintText);
    hintRow->addStretch();
    m_complete->setObjectName(QStringLiteral("completeWatching"));
    m_complete->setFont(AppFonts::font(FontTokens::compactLabel));
    m_complete->setMinimumHeight(52);
    m_complete->setIcon(QIcon(Icons::pixmap(AppIcon::checkCircle, 20, AppColors::onAccent, 2)));
    m_complete->setIconSize(QSize(20, 20));
    m_complete->setCursor(Qt::PointingHandCursor);
    Look::setButton(m_complete, ButtonVariant::filled, ButtonShape::form, Accent::success);
    // The spinner is a child of the button, so render() places it in the button's coordinates; it
    // stays hidden until a completion is being sent.
    m_marking->setParent(m_complete);
    m_marking->setColor(AppColors::onAccent);
    m_marking->hide();
    // Clicks go straight to the model, which ignores them while a completion is on its way or
    // after one succeeded.
    connect(m_complete, &QPushButton::clicked, m_model, &VideoPageModel::markAsCompleted);
    m_completion->setObjectName(QStringLiteral("completionArea"));
    // The stack holds hint, button, nothing in that order; render() switches by widget, not by
    // index.
    m_completion->addWidget(m_hint);
    m_completion->addWidget(m_complete);
    m_completion->addWidget(m_nothing);
    // Without an assignment the whole area is hidden and the column holds only the player.
    m_completion->setVisible(m_model->hasAssignment());
    m_completion->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, bodyGap, 0, bodyGap);
    column->setSpacing(completionGap);
    column->addWidget(m_playerBox);
    column->addWidget(m_completion);
    column->addStretch();
    m_column->setMaximumWidth(maxBodyWidth);

    auto* centred = new QWidget;
    auto* row = new QHBoxLayout(centred);
    // 16 px on each side; layOutPlayer() takes these 32 px off the page width when it works out
    // the column's width.
    row->setContentsMargins(16, 0, 16, 0);
    row->addWidget(m_column);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("videoScroll"));
    scroll->setWidget(centred);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Nothing in the scroll fills a background, so the black that paintEvent draws shows through.
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    centred->setAutoFillBackground(false);
    // The title bar lies over the body, on its strip.
    auto* strip = new TitleStrip(this);
    strip->setObjectName(QStringLiteral("titleStrip"));
    m_titleBar->setParent(this);

    connect(m_model, &VideoPageModel::changed, this, &VideoPlayerScreen::render);
    connect(m_model, &VideoPageModel::completionFailed, this,
            [this](const QString& text) { MessageBar::show(this, text, AppColors::error); });
    connect(m_model, &VideoPageModel::completed, this, [this] {
        MessageBar::show(this, VideoPageModel::completedText, AppColors::success, completedMessageMs);
        if (m_onCompleted)
            m_onCompleted();
        // Pops only when this page is the one on top, so a completion that lands after another
        // page was pushed does not close that page.
        if (Navigator* navigator = Navigator::find(this); navigator && navigator->currentPage() == this)
            navigator->pop();
    });

    // The video loads first, the checks start, and render() sets the first state: the hint for an
    // assignment, nothing otherwise.
    m_player->load(videoId);
    m_model->start();
    render();
}

VideoPlayerScreen::~VideoPlayerScreen()
{
    // The checks go before the player they ask.
    delete m_model;
}

void VideoPlayerScreen::render()
{
    const bool marking = m_model->isMarking();
    m_complete->setText(marking ? VideoPageModel::markingText : VideoPageModel::buttonText);
    // While marking, the small spinner stands where the check was.
    m_complete->setIcon(marking ? QIcon() : QIcon(Icons::pixmap(AppIcon::checkCircle, 20, AppColors::onAccent, 2)));
    m_complete->setEnabled(!marking);
    m_marking->setVisible(marking);
    // Puts the spinner 10 px left of the centred text and centres it vertically. With a 400 px
    // button, 200 px of text and a 16 px spinner, the text starts at 100 and the spinner at 100 -
    // 16 - 10 = 74.
    const int textWidth = m_complete->fontMetrics().horizontalAdvance(m_complete->text());
    m_marking->move((m_complete->width() - textWidth) / 2 - m_marking->width() - 10,
                    (m_complete->height() - m_marking->height()) / 2);

    QWidget* wanted = m_nothing;
    switch (m_model->completionArea()) {
    case VideoPageModel::CompletionArea::hint:
        wanted = m_hint;
        break;
    case VideoPageModel::CompletionArea::button:
        wanted = m_complete;
        break;
    case VideoPageModel::CompletionArea::none:
        break;
    }
    // Only a real switch replays the cross-fade; changed() signals that leave the choice as it is,
    // such as marking going on and off, do not.
    if (m_completion->currentWidget() == wanted)
        return;
    m_completion->setCurrentWidget(wanted);
    EntryEffect::play(wanted, {.ms = crossFadeMs});
}

void VideoPlayerScreen::paintEvent(QPaintEvent*)
{
    // Paints the whole page black under the transparent scroll area.
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::black);
}

void VideoPlayerScreen::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first; then the children without layouts get their geometry from the
    // new size.
    QWidget::resizeEvent(event);
    layOutPlayer();
}

void VideoPlayerScreen::layOutPlayer()
{
    // The scroll area and the strip are found by object name because the page keeps no member for
    // them.
    if (auto* scroll = findChild<QScrollArea*>(QStringLiteral("videoScroll")))
        scroll->setGeometry(rect());
    const QRect bar(0, 0, width(), ScreenTitleBar::height);
    if (auto* strip = findChild<QWidget*>(QStringLiteral("titleStrip"))) {
        strip->setGeometry(bar);
        // The strip is raised first and then the bar, so the bar ends on top of the strip and both
        // lie over the scroll area.
        strip->raise();
    }
    m_titleBar->setGeometry(bar);
    m_titleBar->raise();
    // The player keeps 16:9 at the column's width.
    const int columnWidth = qMin(maxBodyWidth, width() - 32);
    m_playerBox->setFixedHeight(qMax(0, columnWidth) * 9 / 16);
}
