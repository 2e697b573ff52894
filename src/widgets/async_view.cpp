/*
 * Shows one of four pages at a time (loading, error, empty or the caller's content) in a stacked
 * layout, and records which one in m_shown. showState chooses by priority: loading, then error,
 * then empty, then content. Setters customise the pages after construction: a replacement loading
 * page, icons, a retry action, the error as a single line, and a fixed drop for the empty text.
 * The stack can be switched to size itself by the shown page alone, and each page change then
 * invalidates it so the parent layout recomputes.
 */
#include "widgets/async_view.h"

#include "widgets/card.h"
#include "widgets/icon_view.h"
#include "widgets/spinner.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/themed_label.h"

#include <QGraphicsOpacityEffect>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// Builds the centred, word-wrapped label used for both the error text and the empty text; the
// object name lets each be found by name.
ThemedLabel* centredText(const QString& name, TextTone tone, const FontStyle& font)
{
    auto* label = new ThemedLabel(QString(), tone);
    label->setObjectName(name);
    label->setFont(AppFonts::font(font));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The states' pages, one shown at a time: as large as the largest page, or,
// `sizedByShown`, as the page shown (a hidden page counts for nothing).
class AsyncView::PageStack : public QStackedLayout {
public:
    using QStackedLayout::QStackedLayout;

    bool sizedByShown = false;

    QSize sizeHint() const override
    {
        if (!sizedByShown)
            return QStackedLayout::sizeHint();
        // With no current page, the stack asks for no space.
        return currentWidget() ? currentWidget()->sizeHint() : QSize(0, 0);
    }

    QSize minimumSize() const override
    {
        if (!sizedByShown)
            return QStackedLayout::minimumSize();
        const QWidget* page = currentWidget();
        if (!page)
            return {0, 0};
        // The page's own minimum where it has one, else what its layout needs.
        const QSize set = page->minimumSize();
        const QSize needed = page->minimumSizeHint();
        // Each dimension is taken separately: a page with a set minimum width of 200 and no set
        // height gives 200 by the height its layout needs.
        return {set.width() > 0 ? set.width() : needed.width(), set.height() > 0 ? set.height() : needed.height()};
    }

    Qt::Orientations expandingDirections() const override
    {
        if (!sizedByShown)
            return QStackedLayout::expandingDirections();
        // As the page's own: a widget with a layout grows as its layout does.
        const QWidget* page = currentWidget();
        if (!page)
            return {};
        const QSizePolicy policy = page->sizePolicy();
        // A page whose policy may grow in a direction also expands there when its layout expands
        // that way, even if its policy alone is not Expanding.
        Qt::Orientations directions = policy.expandingDirections();
        if (const QLayout* layout = page->layout()) {
            if ((policy.horizontalPolicy() & QSizePolicy::GrowFlag) && (layout->expandingDirections() & Qt::Horizontal))
                directions |= Qt::Horizontal;
            if ((policy.verticalPolicy() & QSizePolicy::GrowFlag) && (layout->expandingDirections() & Qt::Vertical))
                directions |= Qt::Vertical;
        }
        return directions;
    }

    bool hasHeightForWidth() const override
    {
        if (!sizedByShown)
            return QStackedLayout::hasHeightForWidth();
        return currentWidget() && currentWidget()->hasHeightForWidth();
    }

    int heightForWidth(int width) const override
    {
        if (!sizedByShown)
            return QStackedLayout::heightForWidth(width);
        // A result of -1 tells the parent there is no height-for-width.
        return currentWidget() ? currentWidget()->heightForWidth(width) : -1;
    }
};

AsyncView::AsyncView(QWidget* content, QWidget* parent)
    : QWidget(parent), m_content(content), m_pages(new PageStack(this)), m_loading(new QWidget),
      m_error(new QWidget),
      m_errorText(centredText(QStringLiteral("errorText"), TextTone::error, FontTokens::pageMessage)),
      m_retry(new QPushButton(QStringLiteral("Retry"))),
      m_emptyText(centredText(QStringLiteral("emptyText"), TextTone::text60, FontTokens::pageMessage)),
      m_empty(new QWidget), m_emptyLayout(new QVBoxLayout(m_empty))
{
    auto* spinner = new Spinner(36);
    spinner->setObjectName(QStringLiteral("loading"));
    spinner->setColor(AppColors::primary);
    spinner->setLineWidth(3);
    auto* loading = new QVBoxLayout(m_loading);
    loading->addWidget(spinner, 0, Qt::AlignCenter);

    m_retry->setObjectName(QStringLiteral("retry"));
    m_retry->setCursor(Qt::PointingHandCursor);
    m_retry->setFont(AppFonts::font(TextRole::button));
    Look::setButton(m_retry, ButtonVariant::tonal);
    // Hidden until setOnRetry supplies an action.
    m_retry->hide();
    // Calls whatever m_onRetry holds at click time, so a later setOnRetry takes effect without
    // reconnecting.
    connect(m_retry, &QPushButton::clicked, this, [this] {
        if (m_onRetry)
            m_onRetry();
    });
    auto* error = new QVBoxLayout(m_error);
    error->setSpacing(Spacing::md);
    // Stretches above and below centre the text vertically. setErrorAsLine relies on them being
    // the first and last items, and setErrorIcon inserts its icon after the first.
    error->addStretch(1);
    error->addWidget(m_errorText);
    error->addWidget(m_retry, 0, Qt::AlignHCenter);
    error->addStretch(1);

    // The empty text (and its icon, when it has one), centred unless a screen puts it lower from the top.
    m_emptyLayout->setContentsMargins(0, 0, 0, 0);
    m_emptyLayout->setSpacing(Spacing::sm);
    // placeEmptyText treats item 0 as the space above, and setEmptyIcon inserts at index 1,
    // between that stretch and the text.
    m_emptyLayout->addStretch(1);
    m_emptyLayout->addWidget(m_emptyText);
    m_emptyLayout->addStretch(1);

    // The pages are added once; showPage switches among them by widget.
    m_pages->addWidget(m_loading);
    m_pages->addWidget(m_error);
    m_pages->addWidget(m_empty);
    m_pages->addWidget(m_content);
}

void AsyncView::setEmptyTextDrop(std::function<int(const QWidget* window)> drop)
{
    m_emptyDrop = std::move(drop);
    // Applied at once, and again on every resize.
    placeEmptyText();
}

void AsyncView::placeEmptyText()
{
    if (!m_emptyDrop)
        return;
    // A fixed space above the text, the rest below it.
    QLayoutItem* above = m_emptyLayout->itemAt(0);
    if (above && above->spacerItem())
        above->spacerItem()->changeSize(0, qMax(0, m_emptyDrop(window())), QSizePolicy::Minimum, QSizePolicy::Fixed);
    m_emptyLayout->invalidate();
}

void AsyncView::resizeEvent(QResizeEvent* event)
{
    // Runs on every resize so that a drop depending on the window's size stays correct.
    placeEmptyText();
    QWidget::resizeEvent(event);
}

void AsyncView::setEmptyText(const QString& text) { m_emptyText->setText(text); }

void AsyncView::setEmptyIcon(AppIcon icon, qreal opacity)
{
    auto* view = new IconView(icon, 80);
    view->setObjectName(QStringLiteral("emptyIcon"));
    view->setTone(TextTone::text54);
    // An opacity below 1 adds an effect; at 1 or above, none is created.
    if (opacity < 1.0) {
        auto* faint = new QGraphicsOpacityEffect(view);
        faint->setOpacity(opacity);
        view->setGraphicsEffect(faint);
    }
    m_emptyLayout->insertWidget(1, view, 0, Qt::AlignHCenter);
}

void AsyncView::setOnRetry(std::function<void()> retry)
{
    m_onRetry = std::move(retry);
    // An empty function hides the button.
    m_retry->setVisible(bool(m_onRetry));
}

void AsyncView::setErrorIcon(AppIcon icon)
{
    // The view is created and inserted only on the first call; later calls only change its icon.
    if (!m_errorIcon) {
        m_errorIcon = new IconView(icon, 56);
        m_errorIcon->setObjectName(QStringLiteral("errorIcon"));
        m_errorIcon->setIconColor(AppColors::error);
        // Over the text: after the first stretch.
        static_cast<QVBoxLayout*>(m_error->layout())->insertWidget(1, m_errorIcon, 0, Qt::AlignHCenter);
    }
    m_errorIcon->setIcon(icon);
}

void AsyncView::setLoadingPlaceholder(const Placeholder& placeholder)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* spinner = new Spinner(placeholder.spinnerSize);
    if (placeholder.cardHeight > 0) {
        auto* card = new Card(Card::Fill::glass);
        card->setObjectName(QStringLiteral("loading"));
        card->setFixedHeight(placeholder.cardHeight);
        (new QVBoxLayout(card))->addWidget(spinner, 0, Qt::AlignCenter);
        layout->addWidget(card);
    } else {
        spinner->setObjectName(QStringLiteral("loading"));
        layout->addSpacing(placeholder.top);
        layout->addWidget(spinner, 0, Qt::AlignHCenter);
    }
    // In the old stand-in's place, shown if it was.
    const bool wasShown = m_pages->currentWidget() == m_loading;
    // The new page takes the old page's index in the stack. The old page is then deleted, and if
    // it was the one shown, the new page is shown in its place.
    m_pages->insertWidget(m_pages->indexOf(m_loading), page);
    delete m_loading;
    m_loading = page;
    if (wasShown)
        showPage(Shown::loading, m_loading);
}

void AsyncView::setErrorAsLine()
{
    auto* layout = static_cast<QVBoxLayout*>(m_error->layout());
    layout->setContentsMargins(0, 0, 0, 0);
    // Nothing above the text, nor below it.
    for (const int stretch : {0, layout->count() - 1})
        layout->itemAt(stretch)->spacerItem()->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
    // A label made with the line's font, in place of the other: under the
    // application's style sheet a label can fall back to the font it had
    // when first styled once it moves to another parent.
    ThemedLabel* line = centredText(QStringLiteral("errorText"), TextTone::danger, fontStyleOf(TextRole::bodyLarge));
    // The current message carries over, so an error already shown stays visible.
    line->setText(m_errorText->text());
    // replaceWidget returns the old layout item, which is freed here before the old label is
    // deleted.
    delete layout->replaceWidget(m_errorText, line);
    delete m_errorText;
    m_errorText = line;
}

void AsyncView::setSizedByShownState(bool sized)
{
    m_pages->sizedByShown = sized;
    // Invalidating applies the new sizing rule at once.
    m_pages->invalidate();
}

void AsyncView::showLoading() { showPage(Shown::loading, m_loading); }

void AsyncView::showError(const QString& message)
{
    m_errorText->setText(message);
    showPage(Shown::error, m_error);
}

void AsyncView::showEmpty() { showPage(Shown::empty, m_empty); }

void AsyncView::showContent() { showPage(Shown::content, m_content); }

// Loading wins over an error, and an error wins over emptiness.
void AsyncView::showState(bool loading, const std::optional<QString>& error, bool isEmpty)
{
    if (loading)
        showLoading();
    else if (error)
        showError(*error);
    else if (isEmpty)
        showEmpty();
    else
        showContent();
}

void AsyncView::showPage(Shown shown, QWidget* page)
{
    m_shown = shown;
    m_pages->setCurrentWidget(page);
    // Only when sizing by the shown page do the hints change with the current page, so only then
    // is the layout invalidated.
    if (m_pages->sizedByShown)
        m_pages->invalidate();
}
