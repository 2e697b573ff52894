/*
 * Builds the two dialogs of handing in an exam. The confirmation shows three counts made by
 * summaryItem and holds its submit button disabled behind a single-shot timer; on timeout it
 * enables the button only if the form it was given still exists and is visible, and any close
 * stops the timer. The success dialog offers one button, which accepts.
 */
#include "presentation/features/exams/exam_taking/exam_dialogs.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/look.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/icon_view.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Shared heading of both dialogs, in the dialog title font.
ThemedLabel* titleLabel(const QString& text)
{
    auto* title = new ThemedLabel(text);
    title->setObjectName(QStringLiteral("dialogTitle"));
    title->setFont(AppFonts::font(FontTokens::dialogTitle));
    return title;
}

// One figure of the summary: the number over its label, in `color`.
QWidget* summaryItem(const QString& value, const QString& label, Accent accent, const QColor& color, const QString& name)
{
    auto* item = new QWidget;
    item->setObjectName(name);
    item->setAttribute(Qt::WA_StyledBackground);
    // The accent tints the tile's background and `color` sets its text, so callers pass a matching
    // pair.
    Look::setSurface(item, Surface::tint, accent);
    auto* number = new QLabel(value);
    number->setObjectName(QStringLiteral("value"));
    number->setFont(AppFonts::font(FontTokens::cardHeadline));
    number->setAlignment(Qt::AlignCenter);
    Look::setTextColor(number, color);
    auto* caption = new QLabel(label);
    caption->setTextFormat(Qt::PlainText);
    caption->setFont(AppFonts::font(TextRole::caption));
    caption->setAlignment(Qt::AlignCenter);
    Look::setTextColor(caption, color);
    auto* layout = new QVBoxLayout(item);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(2);
    layout->addWidget(number);
    layout->addWidget(caption);
    return item;
}

} // namespace

// The timer has the dialog as parent; the button gets one when the layout below is set on the
// dialog.
SubmitConfirmationDialog::SubmitConfirmationDialog(int answered, int total, QWidget* form, QWidget* parent)
    : QDialog(parent), m_form(form), m_submit(new QPushButton), m_wait(new QTimer(this))
{
    setObjectName(QStringLiteral("submitConfirmation"));
    setWindowTitle(QStringLiteral("Confirm Submission"));
    setMinimumWidth(400);

    auto* message = new ThemedLabel(QStringLiteral("Are you sure you want to submit the exam?"), TextTone::text70);
    message->setFont(AppFonts::font(TextRole::bodyLarge));
    message->setWordWrap(true);

    auto* summary = new QHBoxLayout;
    summary->setSpacing(10);
    summary->addWidget(summaryItem(QString::number(answered), QStringLiteral("Answered"), Accent::emerald, AppColors::emerald,
                                   QStringLiteral("answeredCount")));
    // Skipped is derived, not counted: 7 answered of 10 shows 3.
    summary->addWidget(summaryItem(QString::number(total - answered), QStringLiteral("Skipped"), Accent::orange, AppColors::orange,
                                   QStringLiteral("skippedCount")));
    summary->addWidget(summaryItem(QString::number(total), QStringLiteral("Total"), Accent::primary, AppColors::primary,
                                   QStringLiteral("totalCount")));

    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelSubmit"));
    cancel->setFlat(true);
    cancel->setCursor(Qt::PointingHandCursor);
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_wait->stop();
        reject();
    });
    m_submit->setObjectName(QStringLiteral("confirmSubmit"));
    m_submit->setCursor(Qt::PointingHandCursor);
    connect(m_submit, &QPushButton::clicked, this, &QDialog::accept);
    // The button starts as a disabled "Wait..." with the neutral accent.
    enableSubmit(false);

    m_wait->setSingleShot(true);
    m_wait->setInterval(waitMs);
    // On timeout the button is enabled only if the form still exists (m_form turns null once the
    // form is deleted) and is visible; otherwise it stays on "Wait...".
    connect(m_wait, &QTimer::timeout, this, [this] {
        if (m_form && m_form->isVisible())
            enableSubmit(true);
    });
    // Any close, by Cancel, Escape, Submit or another caller's reject, stops the timer, so no
    // timeout fires after the dialog is done.
    connect(this, &QDialog::finished, m_wait, &QTimer::stop);
    m_wait->start();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_submit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(Spacing::md);
    layout->addWidget(titleLabel(QStringLiteral("Confirm Submission")));
    layout->addWidget(message);
    layout->addLayout(summary);
    layout->addLayout(buttons);
}

// True from construction until the timeout or a close; it says nothing about whether the button
// was enabled.
bool SubmitConfirmationDialog::isWaiting() const { return m_wait->isActive(); }

void SubmitConfirmationDialog::enableSubmit(bool enabled)
{
    m_submit->setEnabled(enabled);
    m_submit->setText(enabled ? QStringLiteral("Submit") : QStringLiteral("Wait..."));
    // The accent follows the state: primary when enabled, neutral while waiting.
    Look::setButton(m_submit, ButtonVariant::filled, ButtonShape::dialog, enabled ? Accent::primary : Accent::neutral);
}

SubmittedDialog::SubmittedDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("submittedDialog"));
    setWindowTitle(QStringLiteral("Submitted!"));
    setMinimumWidth(360);
    auto* icon = new IconView(AppIcon::checkCircle, 28);
    icon->setIconColor(AppColors::emerald);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(10);
    heading->addWidget(icon);
    heading->addWidget(titleLabel(QStringLiteral("Submitted!")), 1);
    auto* message = new ThemedLabel(QStringLiteral("Your exam has been submitted successfully."), TextTone::text70);
    message->setFont(AppFonts::font(TextRole::bodyLarge));
    message->setWordWrap(true);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("submittedOk"));
    ok->setCursor(Qt::PointingHandCursor);
    Look::setButton(ok, ButtonVariant::filled, ButtonShape::dialog);
    // OK is the way out: this class's reject() does nothing, so Escape leaves the dialog open.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(Spacing::md);
    layout->addLayout(heading);
    layout->addWidget(message);
    layout->addLayout(buttons);
}
