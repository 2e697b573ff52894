#include "widgets/async_view.h"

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

AsyncView::AsyncView(QWidget* content, QWidget* parent)
    : QWidget(parent), m_content(content), m_pages(new QStackedLayout(this)), m_loading(new QWidget),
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
    m_retry->hide();
    connect(m_retry, &QPushButton::clicked, this, [this] {
        if (m_onRetry)
            m_onRetry();
    });
    auto* error = new QVBoxLayout(m_error);
    error->setSpacing(Spacing::md);
    error->addStretch(1);
    error->addWidget(m_errorText);
    error->addWidget(m_retry, 0, Qt::AlignHCenter);
    error->addStretch(1);

    // The empty text (and its icon, when it has one), centred unless a screen puts it lower from the top.
    m_emptyLayout->setContentsMargins(0, 0, 0, 0);
    m_emptyLayout->setSpacing(Spacing::sm);
    m_emptyLayout->addStretch(1);
    m_emptyLayout->addWidget(m_emptyText);
    m_emptyLayout->addStretch(1);

    m_pages->addWidget(m_loading);
    m_pages->addWidget(m_error);
    m_pages->addWidget(m_empty);
    m_pages->addWidget(m_content);
}

void AsyncView::setEmptyTextDrop(std::function<int(const QWidget* window)> drop)
{
    m_emptyDrop = std::move(drop);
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
    placeEmptyText();
    QWidget::resizeEvent(event);
}

void AsyncView::setEmptyText(const QString& text) { m_emptyText->setText(text); }

void AsyncView::setEmptyIcon(AppIcon icon, qreal opacity)
{
    auto* view = new IconView(icon, 80);
    view->setObjectName(QStringLiteral("emptyIcon"));
    view->setTone(TextTone::text54);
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
    m_retry->setVisible(bool(m_onRetry));
}

void AsyncView::setErrorIcon(AppIcon icon)
{
    if (!m_errorIcon) {
        m_errorIcon = new IconView(icon, 56);
        m_errorIcon->setObjectName(QStringLiteral("errorIcon"));
        m_errorIcon->setIconColor(AppColors::error);
        // Over the text: after the first stretch.
        static_cast<QVBoxLayout*>(m_error->layout())->insertWidget(1, m_errorIcon, 0, Qt::AlignHCenter);
    }
    m_errorIcon->setIcon(icon);
}

void AsyncView::showLoading() { showPage(Shown::loading, m_loading); }

void AsyncView::showError(const QString& message)
{
    m_errorText->setText(message);
    showPage(Shown::error, m_error);
}

void AsyncView::showEmpty() { showPage(Shown::empty, m_empty); }

void AsyncView::showContent() { showPage(Shown::content, m_content); }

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
}
