/*
 * Shows a node's slides in a themed dialog that builds only the slide on show. goToPage is the
 * single path for every way of turning a page: the side arrows, the arrow and page keys, a
 * horizontal wheel, and a drag caught by an event filter on the pager. goToPage swaps in a freshly
 * built page, plays an entrance and refreshes the footer. updateFooter keeps the counter, the
 * arrows' enabled state and the Complete/hint choice in step with m_current. open wraps the modal
 * result in a task that is true only for Accepted.
 */
#include "presentation/features/academic/coursework/slide_viewer.h"

#include "core/text/outside_text.h"
#include "domain/stored_files.h"
#include "platform/environment.h"
#include "widgets/entry_effect.h"
#include "widgets/icon_button.h"
#include "widgets/icon_view.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/network_image_loader.h"
#include "widgets/spinner.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// The entrance lasts 300 ms. A drag must cover at least 60 pixels horizontally to turn a page.
constexpr int pageEntranceMs = 300;
constexpr int dragThreshold = 60;

// A slide's picture, contain-fitted: a spinner while it loads, a broken
// picture when it cannot be had.
class SlidePicture : public QWidget {
public:
    explicit SlidePicture(const QString& address, QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("slidePicture"));
        setMinimumHeight(60);
        auto* spinner = new Spinner(28, this);
        spinner->setColor(AppColors::primary);
        m_spinner = spinner;
        // Whatever the outcome, the spinner goes away. m_failed is set only on failure, and the
        // widget repaints to show the picture or the broken icon.
        NetworkImageLoader::instance().load(address).then(this, [this](const PictureResult& result) {
            m_spinner->hide();
            if (result.ok())
                m_picture = result.value();
            m_failed = !result.ok();
            update();
        });
    }

    bool hasFailed() const { return m_failed; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // Keeps the spinner centred however the layout sizes the picture.
        m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // A loaded picture wins. The broken icon is a 48-pixel square in the middle, and nothing
        // at all is drawn while loading.
        if (!m_picture.isNull()) {
            m_picture.paint(painter, rect());
        } else if (m_failed) {
            const QRectF box(width() / 2.0 - 24, height() / 2.0 - 24, 48, 48);
            Icons::paint(painter, AppIcon::brokenImage, box, ThemeContextExtension(this).textColor54());
        }
    }

private:
    QWidget* m_spinner;
    Picture m_picture;
    bool m_failed = false;
};

// The viewer's heading: one line, cut with an ellipsis where it does not fit.
class OneLineHeading : public ThemedLabel {
public:
    using ThemedLabel::ThemedLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font());
        painter.setPen(colorOf(tone(), this));
        const QRect box = contentsRect();
        // The text is elided against the current contents width on every paint, so resizing the
        // dialog re-cuts the title without resetting it.
        painter.drawText(box, int(alignment()), fontMetrics().elidedText(text(), Qt::ElideRight, box.width()));
    }
};

// One slide: its title centred; then its picture and its text, which share
// the height three to two (the text takes it all without a picture).
QWidget* slidePage(const SyllabusSlide& slide)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("slidePage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 12, 24, 12);
    layout->setSpacing(12);
    auto* title = new ThemedLabel(OutsideText::cut(slide.title(), OutsideText::lineChars));
    title->setObjectName(QStringLiteral("slideTitle"));
    title->setFont(AppFonts::font(FontTokens::cardTitle));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    layout->addWidget(title);
    // An empty image path means no picture widget, and the text then takes the whole stretch of 5.
    const bool hasPicture = !slide.image().isEmpty();
    if (hasPicture) {
        const QString address = StoredFiles::address(Environment::instance().settings().serverOrigin(), slide.image());
        layout->addWidget(new SlidePicture(address), 3);
    }
    auto* content = new ThemedLabel(OutsideText::cut(slide.content()), TextTone::text70);
    content->setObjectName(QStringLiteral("slideContent"));
    content->setFont(AppFonts::font(TextRole::bodyLarge));
    content->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    content->setWordWrap(true);
    // The text scrolls vertically only. Resizable contents make word wrap follow the page's width.
    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both backgrounds are left unfilled so the dialog's surface colour shows behind the text.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    layout->addWidget(scroll, hasPicture ? 2 : 5);
    return page;
}

// A round arrow at the pager's side: a page back or forward.
IconButton* sideArrow(AppIcon icon, const QString& tip, QWidget* parent)
{
    auto* button = new IconButton(icon, IconButton::regular, tip, parent);
    // The arrows never take focus, so a click leaves focus on the dialog and the arrow keys keep
    // reaching keyPressEvent.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

SlideViewer::SlideViewer(const QString& title, QList<SyllabusSlide> slides, bool completable, QWidget* parent)
    : QDialog(parent), m_slides(std::move(slides)), m_completable(completable), m_pages(new QStackedWidget),
      m_footer(new ThemedLabel(QString(), TextTone::text60)), m_swipeHint(new IconView(AppIcon::swipe, 20)),
      m_complete(new QPushButton(QStringLiteral("Complete")))
{
    setObjectName(QStringLiteral("slideViewer"));
    setWindowTitle(title);

    auto* heading = new OneLineHeading(QString());
    heading->setObjectName(QStringLiteral("slideViewerTitle"));
    heading->setFont(AppFonts::font(FontTokens::sheetTitle));
    heading->setText(OutsideText::cut(title, OutsideText::lineChars));
    heading->setMinimumWidth(40);
    // An Ignored horizontal policy stops a long title from widening the dialog. The heading
    // shrinks to at least 40 pixels and elides instead.
    heading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* close = new IconButton(AppIcon::cross, IconButton::regular, QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("slideViewerClose"));
    connect(close, &QAbstractButton::clicked, this, &QDialog::reject);
    auto* top = new QHBoxLayout;
    top->addWidget(heading, 1);
    top->addWidget(close);

    m_pages->setObjectName(QStringLiteral("slidePages"));
    // The filter sees presses and releases on the pager for drag detection.
    m_pages->installEventFilter(this);
    auto* previous = sideArrow(AppIcon::chevronLeft, QStringLiteral("Previous slide"), this);
    auto* next = sideArrow(AppIcon::chevronRight, QStringLiteral("Next slide"), this);
    previous->setObjectName(QStringLiteral("previousSlide"));
    next->setObjectName(QStringLiteral("nextSlide"));
    connect(previous, &QAbstractButton::clicked, this, [this] { goToPage(m_current - 1); });
    connect(next, &QAbstractButton::clicked, this, [this] { goToPage(m_current + 1); });
    m_previous = previous;
    m_next = next;
    auto* middle = new QHBoxLayout;
    middle->setSpacing(4);
    middle->addWidget(previous, 0, Qt::AlignVCenter);
    middle->addWidget(m_pages, 1);
    middle->addWidget(next, 0, Qt::AlignVCenter);

    m_footer->setObjectName(QStringLiteral("slideFooter"));
    m_footer->setFont(AppFonts::font(FontTokens::detailMedium));
    m_swipeHint->setObjectName(QStringLiteral("swipeHint"));
    m_complete->setObjectName(QStringLiteral("completeSlides"));
    m_complete->setFont(AppFonts::font(FontTokens::compactLabel));
    m_complete->setCursor(Qt::PointingHandCursor);
    m_complete->setMinimumHeight(36);   // the stadium's height: a shorter button would lose its round ends
    Look::setButton(m_complete, ButtonVariant::filled, ButtonShape::stadium, Accent::success);
    // Complete ends the dialog with Accepted, while the close button rejects.
    connect(m_complete, &QPushButton::clicked, this, &QDialog::accept);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_footer);
    bottom->addStretch();
    bottom->addWidget(m_swipeHint);
    bottom->addWidget(m_complete);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(8);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);

    // With no slides no page is built, since slidePage would read past the empty list.
    if (!m_slides.isEmpty())
        showPage(0);
    updateFooter();
}

Task<bool> SlideViewer::open(QWidget* context, const QString& title, const QList<SyllabusSlide>& slides, bool completable)
{
    auto* viewer = new SlideViewer(title, slides, completable);
    Promise<bool> completed;
    // Any non-Accepted result counts as false, including the close button and Escape, which
    // QDialog turns into a reject.
    Dialogs::show(context, viewer).then(context, [completed](int result) { completed.finish(result == QDialog::Accepted); });
    return completed.task();
}

QWidget* SlideViewer::showPage(int index)
{
    // The new page is added and made current before the old one leaves, so the stack never has a
    // moment with no page.
    QWidget* page = slidePage(m_slides.at(index));
    m_pages->addWidget(page);
    m_pages->setCurrentWidget(page);
    if (m_shown) {
        // Later: a press on the page may be what turned it.
        m_pages->removeWidget(m_shown);
        // The old page is hidden at once but deleted later, since it may still be inside the event
        // that turned it.
        m_shown->hide();
        m_shown->deleteLater();
    }
    m_shown = page;
    return page;
}

void SlideViewer::goToPage(int page)
{
    // Out-of-range pages and the current page do nothing, so a turn at either end builds nothing
    // and plays no entrance.
    if (page < 0 || page >= m_slides.size() || page == m_current)
        return;
    // direction sets the sign of the slide. Forward pages enter from +0.1 of the width, backward
    // ones from -0.1.
    const int direction = page > m_current ? 1 : -1;
    m_current = page;
    QWidget* shown = showPage(page);
    updateFooter();
    // The page fades in over 300 ms, sliding in from a tenth of its width.
    EntryEffect::play(shown, {.ms = pageEntranceMs, .slideFrom = {direction * 0.1, 0}});
}

QString SlideViewer::footerText() const
{
    return QStringLiteral("Slide %1 of %2").arg(m_current + 1).arg(m_slides.size());
}

void SlideViewer::updateFooter()
{
    m_footer->setText(footerText());
    // For 5 slides, index 4 is last: Next is disabled, and a completable viewer shows Complete in
    // place of the swipe hint. Index 0 disables Previous.
    const bool last = m_current == m_slides.size() - 1;
    m_complete->setVisible(m_completable && last);
    m_swipeHint->setVisible(!(m_completable && last));
    m_previous->setEnabled(m_current > 0);
    m_next->setEnabled(!last);
}

void SlideViewer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Right || event->key() == Qt::Key_PageDown)
        goToPage(m_current + 1);
    else if (event->key() == Qt::Key_Left || event->key() == Qt::Key_PageUp)
        goToPage(m_current - 1);
    else
        QDialog::keyPressEvent(event);
}

void SlideViewer::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    // Only a mostly horizontal wheel turns pages. A delta of (-120, 10) gives a step of -120 and
    // moves to the next page, while (0, -120) gives 0 and does nothing.
    const int step = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : 0;
    if (step != 0)
        goToPage(m_current + (step < 0 ? 1 : -1));
    // The wheel event is accepted either way, so it is not passed on to the parent.
    event->accept();
}

bool SlideViewer::eventFilter(QObject* watched, QEvent* event)
{
    // A drag across the pages turns them, as a swipe would.
    if (watched == m_pages) {
        if (event->type() == QEvent::MouseButtonPress)
            m_dragStart = static_cast<QMouseEvent*>(event)->position().toPoint();
        else if (event->type() == QEvent::MouseButtonRelease && m_dragStart) {
            const int dx = static_cast<QMouseEvent*>(event)->position().toPoint().x() - m_dragStart->x();
            m_dragStart.reset();
            // Dragging left turns forward. A press at x 200 released at x 130 gives dx -70 and
            // moves to the next page, while a release at x 150 gives only -50 and stays.
            if (std::abs(dx) >= dragThreshold)
                goToPage(m_current + (dx < 0 ? 1 : -1));
        }
    }
    // The event is never swallowed here, so the pages still get their mouse events.
    return QDialog::eventFilter(watched, event);
}

void SlideViewer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The whole dialog is filled with the theme's surface, which the slide pages leave visible.
    painter.fillRect(rect(), ThemeContextExtension(this).surface());
}

void SlideViewer::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    fitToWindow();
    // Focus goes to the dialog so the arrow and page keys reach keyPressEvent at once.
    setFocus();
}

void SlideViewer::fitToWindow()
{
    const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    if (!window)
        return;
    // A 1000 by 800 window gives 900 by 560, placed 50 and 120 pixels in so the dialog is centred.
    // Without a parent widget, the dialog keeps its size.
    const QSize size(window->width() * 9 / 10, window->height() * 7 / 10);
    resize(size);
    move(window->mapToGlobal(QPoint((window->width() - size.width()) / 2, (window->height() - size.height()) / 2)));
}
