/*
 * Holds the two leave dialogs. LeaveRequestDialog is a single reason field whose text reason()
 * runs through SessionActions::leaveReason. LeaveDecisionsDialog lists the pending requests as
 * cards, built in slices as the list nears its end, as in the attendance dialog. A card's approve
 * or reject button records a Decision with the request's id and accepts at once, so one opening
 * yields at most one decision; Close rejects.
 */
#include "presentation/features/academic/schedules/dialogs/leave_dialogs.h"

#include "core/text/outside_text.h"
#include "presentation/features/academic/schedules/dialogs/dialog_parts.h"
#include "presentation/features/academic/schedules/session_actions.h"
#include "widgets/icon_button.h"
#include "widgets/text_area_field.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The rounded card of one request.
class RequestCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ThemeContextExtension theme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(theme.glassBorder(), 1));
        painter.setBrush(theme.glassBg());
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }
};

} // namespace

LeaveRequestDialog::LeaveRequestDialog(QWidget* parent) : QDialog(parent), m_reason(new TextAreaField(QStringLiteral("Reason for leave"), 3))
{
    setObjectName(QStringLiteral("leaveRequestDialog"));
    setWindowTitle(QStringLiteral("Apply for Leave"));
    m_reason->setObjectName(QStringLiteral("reason"));
    auto* submit = DialogParts::primaryButton(QStringLiteral("Submit"), QStringLiteral("submit"));
    connect(submit, &QPushButton::clicked, this, &QDialog::accept);
    DialogParts::layOut(this, QStringLiteral("Apply for Leave"), m_reason, {DialogParts::cancelButton(this), submit});
    m_reason->editor()->setFocus();
}

// Computed from the field's text at the time of the call.
std::optional<QString> LeaveRequestDialog::reason() const { return SessionActions::leaveReason(m_reason->text()); }

LeaveDecisionsDialog::LeaveDecisionsDialog(const QList<LeaveRequest>& pending, QWidget* parent) : QDialog(parent), m_pending(pending)
{
    setObjectName(QStringLiteral("leaveDecisionsDialog"));
    setWindowTitle(QStringLiteral("Pending Leave Requests"));

    auto* list = new QWidget;
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(10);
    m_rows->addStretch();
    m_scroll = DialogParts::scrollArea(list);
    // Builds the first slice before the scroll bar is connected; rangeChanged then keeps adding
    // slices while the list is too short to scroll past the threshold.
    addCardsNearEnd();
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &LeaveDecisionsDialog::addCardsNearEnd);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &LeaveDecisionsDialog::addCardsNearEnd);

    DialogParts::layOut(this, QStringLiteral("Pending Leave Requests"), m_scroll,
                        {DialogParts::cancelButton(this, QStringLiteral("Close"))});
    // Cancel is the only child named "cancel" at this point, so it is renamed "close" to match its
    // label.
    findChild<QPushButton*>(QStringLiteral("cancel"))->setObjectName(QStringLiteral("close"));
}

void LeaveDecisionsDialog::addCardsNearEnd()
{
    if (m_shown >= m_pending.size())
        return;
    const QScrollBar* bar = m_scroll->verticalScrollBar();
    // The same gate as the attendance panels: later slices come only within sliceDistance pixels
    // of the end.
    if (m_shown > 0 && bar->value() < bar->maximum() - sliceDistance)
        return;
    // With 70 requests and 60 shown, end is 70, so the last slice holds 10 cards.
    const qsizetype end = qMin(m_pending.size(), m_shown + cardsPerSlice);
    for (; m_shown < end; ++m_shown)
        m_rows->insertWidget(m_rows->count() - 1, buildCard(int(m_shown)));   // before the stretch
}

QWidget* LeaveDecisionsDialog::buildCard(int i)
{
    const LeaveRequest& request = m_pending.at(i);
    auto* card = new RequestCard;
    card->setObjectName(QStringLiteral("request%1").arg(i));
    // The name is cut to one line's worth of characters, while the reason is cut with the default
    // limit and wrapped.
    auto* name = new ThemedLabel(OutsideText::cut(request.studentName(), OutsideText::lineChars));
    name->setFont(AppFonts::font(FontTokens::cardTitle));
    auto* reason = new ThemedLabel(OutsideText::cut(request.reason()), TextTone::text70);
    reason->setFont(AppFonts::font(TextRole::body));
    reason->setWordWrap(true);
    auto* approve = new IconButton(AppIcon::checkCircle);
    approve->setObjectName(QStringLiteral("approve"));
    approve->setToolTip(QStringLiteral("Approve"));
    approve->setIconColor(AppColors::success);
    auto* reject = new IconButton(AppIcon::cancel);
    reject->setObjectName(QStringLiteral("reject"));
    reject->setToolTip(QStringLiteral("Reject"));
    reject->setIconColor(AppColors::danger);
    // The id is copied out so the buttons keep the value rather than a reference into m_pending.
    const QString id = request.id();
    connect(approve, &IconButton::clicked, this, [this, id] {
        // The decision is stored before accept(), so it is already set when the caller reads it
        // after the dialog closes.
        m_decision = Decision{id, ScheduleStatuses::leaveDecisionText(true)};
        accept();
    });
    connect(reject, &IconButton::clicked, this, [this, id] {
        m_decision = Decision{id, ScheduleStatuses::leaveDecisionText(false)};
        accept();
    });

    auto* text = new QVBoxLayout;
    text->setSpacing(4);
    text->addWidget(name);
    text->addWidget(reason);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 8, 12);
    row->addLayout(text, 1);
    row->addWidget(approve, 0, Qt::AlignVCenter);
    row->addWidget(reject, 0, Qt::AlignVCenter);
    return card;
}
