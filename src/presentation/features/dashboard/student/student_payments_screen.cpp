/*
 * Builds the student's fee page from the payments store, and sends pay requests through a fee
 * model that the screen owns. On its first showing the screen subscribes to the store's state
 * changes, renders what the store holds and asks for a fresh fetch. Every state change calls
 * `render`, which rebuilds the whole card column: a due card for each pending item, then the paid
 * history. A due card's "Pay Now" calls `payNow`, which keeps a progress overlay open while the
 * model is paying. The model's `finished` signal shows the result and, on success, fetches the
 * list again so the page reflects the payment.
 */
#include "presentation/features/dashboard/student/student_payments_screen.h"

#include "core/app_scope.h"
#include "core/text/outside_text.h"
#include "presentation/features/dashboard/student/fee_payment_model.h"
#include "presentation/features/dashboard/student/record_widgets.h"
#include "presentation/features/dashboard/student_payments_bloc.h"
#include "widgets/async_view.h"
#include "widgets/card.h"
#include "widgets/entry_effect.h"
#include "widgets/icon_view.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/progress_overlay.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/themed_label.h"
#include "widgets/tinted_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace {

// "Pay Now" on indigo with the payment sign; a light band sweeps across it
// for 2 seconds when it first shows, and back and forth for as long as it is
// shown when the item is overdue.
class PayNowButton : public QAbstractButton {
public:
    // The animation is parented to the button, so it lives and dies with it. With `repeats` the
    // loop count of -1 makes it run for as long as the button exists, with an ease at both ends.
    // Otherwise it runs once over 2000 ms at the default linear pace and then stops.
    PayNowButton(bool repeats, QWidget* parent = nullptr) : QAbstractButton(parent), m_shimmer(new QVariantAnimation(this))
    {
        setObjectName(QStringLiteral("payNow"));
        setText(QStringLiteral("Pay Now"));
        setCursor(Qt::PointingHandCursor);
        setFont(AppFonts::font(FontTokens::strongText));
        // Fixed only after the font and text are set, because `sizeHint` measures the text in the
        // current font.
        setFixedSize(sizeHint());
        m_shimmer->setStartValue(0.0);
        m_shimmer->setEndValue(1.0);
        m_shimmer->setDuration(2000);
        if (repeats) {
            m_shimmer->setLoopCount(-1);
            m_shimmer->setEasingCurve(QEasingCurve::InOutSine);
        }
        // Each new animation value triggers a repaint, so `paintEvent` draws the band at its new
        // position.
        connect(m_shimmer, &QVariantAnimation::valueChanged, this, [this] { update(); });
        m_shimmer->start();
    }

    QSize sizeHint() const override
    {
        // The width follows `paintEvent`'s layout: left margin, 18 px icon, gap, text width and
        // right margin. The height is fixed at 40.
        return {Spacing::md + 18 + Spacing::xs + QFontMetrics(font()).horizontalAdvance(text()) + Spacing::md, 40};
    }
    // A negative loop count is set only by the constructor when `repeats` is true.
    bool shimmerRepeats() const { return m_shimmer->loopCount() < 0; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QRectF box = QRectF(rect());
        // The pressed colour wins over hover, and hover wins over the plain colour.
        painter.setBrush(isDown() ? AppColors::primaryDeep : underMouse() ? AppColors::primaryHover : AppColors::primary);
        painter.drawRoundedRect(box, Radius::md, Radius::md);
        // After the single sweep ends, the state is no longer Running, so the band stops being
        // drawn.
        if (m_shimmer->state() == QAbstractAnimation::Running) {
            const qreal t = m_shimmer->currentValue().toReal();
            // The band is 0.4 of the width, and its left edge runs from -0.4w to w. For a 150 px
            // button: t=0 gives x=-60 (band fully off the left edge), t=0.5 gives 45, and t=1
            // gives 150 (fully off the right edge).
            const qreal x = -box.width() * 0.4 + t * box.width() * 1.4;
            // The band fades from clear to 35% sheen at its middle and back to clear. It is
            // painted as a second rounded rect, so it keeps the button's shape.
            QLinearGradient band(x, 0, x + box.width() * 0.4, 0);
            band.setColorAt(0, withOpacity(AppColors::sheen, 0));
            band.setColorAt(0.5, withOpacity(AppColors::sheen, 0.35));
            band.setColorAt(1, withOpacity(AppColors::sheen, 0));
            painter.setBrush(band);
            painter.drawRoundedRect(box, Radius::md, Radius::md);
        }
        // The icon is drawn as an 18 px square at the left margin, centred vertically, matching
        // the space reserved in `sizeHint`.
        Icons::paint(painter, AppIcon::payment, QRectF(Spacing::md, (height() - 18) / 2.0, 18, 18), AppColors::onAccent);
        painter.setPen(AppColors::onAccent);
        painter.setFont(font());
        painter.drawText(QRect(Spacing::md + 18 + Spacing::xs, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    QVariantAnimation* m_shimmer;
};

// Puts a dollar sign before the amount text as given, cut to 40 characters; no number formatting
// is applied.
QString money(const QString& amount) { return u'$' + OutsideText::cut(amount, 40); }

// A label in the 70% text tone, with the detail font unless another style is passed.
QLabel* muted(const QString& text, const FontStyle& style = FontTokens::detail)
{
    auto* label = new ThemedLabel(text, TextTone::text70);
    label->setFont(AppFonts::font(style));
    return label;
}

} // namespace

// The card layout is installed on the AsyncView's content widget, so error, loading and content
// all share one view. `render` fills `m_cards`.
StudentPaymentsScreen::StudentPaymentsScreen(bool isEmbedded, QWidget* parent)
    : PageScaffold({.title = QStringLiteral("My Payments"), .isEmbedded = isEmbedded, .strip = ScreenTitleBar::Strip::glass,
                    .maxWidth = 760, .sideMargin = 16, .scrolls = true},
                   parent),
      m_payment(new FeePaymentModel(this)), m_view(new AsyncView(new QWidget)), m_cards(new QVBoxLayout)
{
    setObjectName(QStringLiteral("studentPaymentsScreen"));
    titleBar()->setTitleAlignment(Qt::AlignCenter);
    if (isEmbedded)
        titleBar()->hide();
    m_cards->setContentsMargins(0, Spacing::md, 0, Spacing::xxl);
    m_cards->setSpacing(Spacing::md);
    m_view->content()->setLayout(m_cards);
    // Retry only queues a fetch. The resulting states reach `render` through the connection made
    // in `showEvent`.
    m_view->setOnRetry([this] { AppScope::read<StudentPaymentsBloc>(this).add(FetchStudentPayments{}); });
    setBody(m_view);

    // On failure only the error message shows, and the cards already on the page stay. On success
    // the list is fetched again.
    connect(m_payment, &FeePaymentModel::finished, this, [this](const QString& text, bool isSuccess) {
        if (isSuccess) {
            MessageBar::showSuccess(this, text);
            AppScope::read<StudentPaymentsBloc>(this).add(FetchStudentPayments{});
        } else {
            MessageBar::showError(this, text);
        }
    });
}

// The store is reached through the window, so once on screen; each opening loads the list again.
void StudentPaymentsScreen::showEvent(QShowEvent* event)
{
    PageScaffold::showEvent(event);
    if (m_attached)
        return;
    m_attached = true;
    auto& bloc = AppScope::read<StudentPaymentsBloc>(this);
    connect(&bloc, &BlocBase::stateChanged, this, &StudentPaymentsScreen::render);
    // Rendering before the fetch shows whatever state the store already holds. The fetch's own
    // state changes then arrive through the connection above.
    render();
    bloc.add(FetchStudentPayments{});
}

QString StudentPaymentsScreen::dateText(const QDateTime& date)
{
    // A fixed US English locale keeps month abbreviations in English whatever the system locale
    // is. "dd" pads the day to two digits.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(date.date(), QStringLiteral("MMM dd, yyyy"));
}

void StudentPaymentsScreen::payNow(const QString& paymentId)
{
    // A second tap while a payment is in progress does nothing, so no second overlay or request is
    // started.
    if (m_payment->isPaying())
        return;
    // QPointer turns null if the overlay is destroyed elsewhere. The connection uses the overlay
    // as its context, so it ends with the overlay.
    QPointer<ProgressOverlay> overlay = ProgressOverlay::open(this);
    // `changed` may fire several times. The overlay closes only once the model reports it is no
    // longer paying.
    connect(m_payment, &FeePaymentModel::changed, overlay, [this, overlay] {
        if (!m_payment->isPaying() && overlay)
            overlay->close();
    });
    // Paying starts after the connection is made, so no change from the request can be missed.
    m_payment->pay(paymentId);
}

void StudentPaymentsScreen::render()
{
    const StudentPaymentsState& state = AppScope::read<StudentPaymentsBloc>(this).state();
    // An error, or any state that is neither error nor loaded, returns before the cards are
    // cleared. The previous cards stay in the hidden content.
    if (const auto* error = std::get_if<StudentPaymentsError>(&state)) {
        m_view->showError(OutsideText::cut(error->message, OutsideText::pageChars));
        return;
    }
    const auto* loaded = std::get_if<StudentPaymentsLoaded>(&state);
    if (!loaded) {
        m_view->showLoading();
        return;
    }
    // This removes every item, including the stretch added by the last render. For a spacer item
    // `widget()` is null, and deleting null does nothing.
    while (QLayoutItem* item = m_cards->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Taken once, so every due card judges "overdue" against the same instant.
    const QDateTime now = QDateTime::currentDateTime();
    bool anyDue = false, anyPaid = false;
    // Every block comes in as it is built: the cards rise slightly, the history's heading comes from the left.
    const auto addEntering = [this](QWidget* block, const EntryEffect::Motion& motion) {
        m_cards->addWidget(block);
        EntryEffect::play(block, motion);
    };
    const QPointF rise(0, 0.1);
    // Two passes over the list: pending items first, then paid ones, each in list order. An item
    // with any other status appears in neither pass.
    for (const Payment& payment : loaded->payments) {
        if (payment.status() == Payment::Status::pending) {
            addEntering(dueCard(payment, now), {.slideFrom = rise});
            anyDue = true;
        }
    }
    // With no pending item, the "All Good!" card takes the due cards' place.
    if (!anyDue)
        addEntering(upToDateCard(), {.slideFrom = rise});
    auto* history = RecordWidgets::text(QStringLiteral("Payment History"), fontStyleOf(TextRole::heading));
    history->setContentsMargins(Spacing::xxs, Spacing::md, 0, 0);
    addEntering(history, {.delayMs = 200, .slideFrom = {-0.1, 0}});
    int paidIndex = 0;
    for (const Payment& payment : loaded->payments) {
        if (payment.status() == Payment::Status::paid) {
            // Paid cards are staggered 100 ms apart; for example, the third paid card starts after
            // 200 ms.
            addEntering(historyCard(payment), {.delayMs = paidIndex++ * 100, .slideFrom = rise});
            anyPaid = true;
        }
    }
    if (!anyPaid) {
        auto* empty = new QWidget;
        empty->setObjectName(QStringLiteral("noHistory"));
        auto* column = new QVBoxLayout(empty);
        column->setContentsMargins(0, Spacing::xl, 0, Spacing::xl);
        auto* icon = new IconView(AppIcon::history, 64);
        icon->setTone(TextTone::text54);
        column->addWidget(icon, 0, Qt::AlignHCenter);
        auto* text = new ThemedLabel(QStringLiteral("No payment history found."), TextTone::text54);
        text->setFont(AppFonts::font(TextRole::bodyLarge));
        text->setAlignment(Qt::AlignCenter);
        column->addWidget(text);
        // The empty placeholder fades in over 600 ms with no slide.
        addEntering(empty, {.ms = 600});
    }
    // The stretch keeps the cards packed at the top of a tall page.
    m_cards->addStretch();
    m_view->showContent();
}

// An overdue item, as judged by `isOverdueAt(now)`, gets the error colour, a warning icon,
// "Payment Overdue", a red due date and a repeating shimmer. A pending item that is not yet
// overdue gets amber and a single sweep.
QWidget* StudentPaymentsScreen::dueCard(const Payment& payment, const QDateTime& now)
{
    const bool overdue = payment.isOverdueAt(now);
    const QColor accent = overdue ? AppColors::error : AppColors::amber;
    auto* card = new TapCard(TapCard::Fill::glass);
    card->setObjectName(overdue ? QStringLiteral("overdueCard") : QStringLiteral("dueCard"));
    // Only the Pay Now button is connected to an action, so the card gets a plain arrow cursor.
    card->setCursor(Qt::ArrowCursor);
    card->setTint(accent);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(Spacing::lg, Spacing::lg, Spacing::lg, Spacing::lg);
    column->setSpacing(Spacing::sm);

    auto* top = new QHBoxLayout;
    top->setSpacing(Spacing::sm);
    top->addWidget(new TintedIcon(overdue ? AppIcon::warning : AppIcon::pendingActions, accent, 44));
    auto* title = RecordWidgets::coloredText(overdue ? QStringLiteral("Payment Overdue") : QStringLiteral("Payment Due"),
                                             FontTokens::cardTitle, accent);
    title->setObjectName(QStringLiteral("dueTitle"));
    top->addWidget(title, 1);
    auto* amount = RecordWidgets::text(money(payment.amountDue()), FontTokens::cardHeadline);
    amount->setObjectName(QStringLiteral("amountDue"));
    top->addWidget(amount);
    column->addLayout(top);

    // A missing batch name shows as "Unknown". The name is cut to one line's length.
    auto* batch = RecordWidgets::text(QStringLiteral("Batch: ") + OutsideText::cut(payment.batchName().value_or(QStringLiteral("Unknown")), OutsideText::lineChars),
                                      FontTokens::strongText);
    batch->setObjectName(QStringLiteral("dueBatch"));
    column->addWidget(batch);
    column->addWidget(muted(QStringLiteral("Month: ") + OutsideText::cut(payment.monthYear(), OutsideText::lineChars)));
    auto* sessions = muted(QStringLiteral("Sessions: ") + OutsideText::cut(payment.sessionsCount(), 40) + QStringLiteral(" @ ")
                           + money(payment.feePerSession()) + QStringLiteral("/session"));
    sessions->setObjectName(QStringLiteral("dueSessions"));
    column->addWidget(sessions);

    auto* bottom = new QHBoxLayout;
    auto* dates = new QVBoxLayout;
    dates->setSpacing(2);
    dates->addWidget(muted(QStringLiteral("Due by"), FontTokens::smallPrint));
    const QDateTime due = payment.dueDate();
    // An invalid due date shows a dash. A valid one is red only when the item is overdue.
    auto* dueText = due.isValid() ? (overdue ? RecordWidgets::coloredText(dateText(due), FontTokens::strongText, AppColors::error)
                                             : RecordWidgets::text(dateText(due), FontTokens::strongText))
                                  : RecordWidgets::text(QStringLiteral("—"), FontTokens::strongText);
    dueText->setObjectName(QStringLiteral("dueDate"));
    dates->addWidget(dueText);
    bottom->addLayout(dates, 1);
    auto* pay = new PayNowButton(overdue);
    // The id is copied into the lambda, so the click does not depend on the `Payment`, which
    // belongs to the store's state.
    const QString id = payment.id();
    connect(pay, &QAbstractButton::clicked, this, [this, id] { payNow(id); });
    bottom->addWidget(pay);
    column->addLayout(bottom);
    return card;
}

// The card shows the batch name ("Unknown Batch" if absent) and the month. A "Paid on" line
// appears only when `paidAt` has a value. The amount, from `amountDue`, is shown in green with a
// "Paid" mark.
QWidget* StudentPaymentsScreen::historyCard(const Payment& payment)
{
    QVBoxLayout* column = nullptr;
    Card* card = RecordWidgets::glassCard(&column, Spacing::md, 0);
    card->setObjectName(QStringLiteral("historyCard"));
    auto* row = new QHBoxLayout;
    row->setSpacing(Spacing::md);
    row->addWidget(new TintedIcon(AppIcon::receipt, AppColors::success, 44));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = RecordWidgets::text(OutsideText::cut(payment.batchName().value_or(QStringLiteral("Unknown Batch")), OutsideText::lineChars),
                                     FontTokens::strongText);
    name->setObjectName(QStringLiteral("historyBatch"));
    texts->addWidget(name);
    texts->addWidget(muted(QStringLiteral("Month: ") + OutsideText::cut(payment.monthYear(), OutsideText::lineChars), FontTokens::smallPrint));
    if (const auto paid = payment.paidAt()) {
        auto* paidOn = muted(QStringLiteral("Paid on ") + dateText(*paid), FontTokens::smallPrint);
        paidOn->setObjectName(QStringLiteral("paidOn"));
        texts->addWidget(paidOn);
    }
    row->addLayout(texts, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(2);
    auto* amount = RecordWidgets::coloredText(money(payment.amountDue()), FontTokens::cardScore, AppColors::success);
    amount->setObjectName(QStringLiteral("paidAmount"));
    amount->setAlignment(Qt::AlignRight);
    right->addWidget(amount);
    auto* paidRow = new QHBoxLayout;
    paidRow->addStretch();
    auto* check = new IconView(AppIcon::checkCircle, 14);
    check->setIconColor(AppColors::success);
    paidRow->addWidget(check);
    paidRow->addWidget(RecordWidgets::coloredText(QStringLiteral("Paid"), FontTokens::smallNote, AppColors::success));
    right->addLayout(paidRow);
    row->addLayout(right);
    column->addLayout(row);
    return card;
}

// The centred check, "All Good!" and note shown when no item is pending.
QWidget* StudentPaymentsScreen::upToDateCard()
{
    QVBoxLayout* column = nullptr;
    Card* card = RecordWidgets::glassCard(&column, Spacing::xl, Spacing::xs);
    card->setObjectName(QStringLiteral("upToDate"));
    column->addWidget(new TintedIcon(AppIcon::check, AppColors::success, 56), 0, Qt::AlignHCenter);
    auto* good = RecordWidgets::coloredText(QStringLiteral("All Good!"), FontTokens::cardTitle, AppColors::success);
    good->setAlignment(Qt::AlignCenter);
    column->addWidget(good);
    auto* text = muted(QStringLiteral("Your payments are up to date."), FontTokens::detail);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    return card;
}
