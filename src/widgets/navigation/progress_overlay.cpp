/*
 * Builds a modal-layer overlay that dims the whole window and centres a rounded card with a
 * spinner. `open` ties the overlay's life to its owner's. A mouse press anywhere, or Escape, emits
 * `dismissed` and then closes. `close` marks the overlay closed, hides it and deletes it later.
 */
#include "widgets/navigation/progress_overlay.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/spinner.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Used both for the card's fixed size and for centring it in `place`.
constexpr int cardSize = 88;

class SpinnerCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ThemeContextExtension(this).surface());
        painter.drawRoundedRect(QRectF(rect()), Radius::xl, Radius::xl);
    }
};

} // namespace

ProgressOverlay* ProgressOverlay::open(QWidget* owner)
{
    auto* overlay = new ProgressOverlay(owner);
    // The owner's destruction closes the overlay through `close`, which emits no `dismissed`.
    connect(owner, &QObject::destroyed, overlay, &ProgressOverlay::close);
    return overlay;
}

ProgressOverlay::ProgressOverlay(const QWidget* owner) : WindowOverlay(owner, Layer::modal), m_card(new SpinnerCard(this)), m_spinner(new Spinner(36))
{
    setObjectName(QStringLiteral("progressOverlay"));
    // Strong focus plus setFocus below let Escape reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    m_spinner->setColor(AppColors::primary);
    m_spinner->setLineWidth(3);
    auto* layout = new QVBoxLayout(m_card);
    layout->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_card->setFixedSize(cardSize, cardSize);
    // Called after the card is built, because `place` moves the card.
    openOverWindow();
    setFocus();
}

void ProgressOverlay::close()
{
    // Cleared before deletion, so `isOpen` already reads false while the object waits for
    // deleteLater.
    m_open = false;
    hide();
    deleteLater();
}

void ProgressOverlay::place(const QRect& window)
{
    setGeometry(window);
    // Example: a window 800×600 puts the card at (356, 256).
    m_card->move((window.width() - cardSize) / 2, (window.height() - cardSize) / 2);
}

void ProgressOverlay::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), withOpacity(AppColors::shadow, 0.54));
}

// Any press, on the card too, dismisses; `dismissed` goes out before close(), so isOpen() is still
// true in its slots.
void ProgressOverlay::mousePressEvent(QMouseEvent*)
{
    Q_EMIT dismissed();
    close();
}

void ProgressOverlay::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape) {
        // Keys other than Escape get the base handling.
        QWidget::keyPressEvent(event);
        return;
    }
    Q_EMIT dismissed();
    close();
}
