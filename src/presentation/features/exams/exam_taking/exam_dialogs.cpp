#include "presentation/features/exams/exam_taking/exam_dialogs.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/icon_view.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

ThemedLabel* titleLabel(const QString& text)
{
    auto* title = new ThemedLabel(text);
    title->setObjectName(QStringLiteral("dialogTitle"));
    title->setFont(AppFonts::outfit(20, QFont::Bold));
    return title;
}

QString filledButton(const QColor& fill, const QColor& hover)
{
    return QStringLiteral("QPushButton { color: %1; background-color: %2; border: none; border-radius: 10px; padding: 9px 22px; font-weight: 600; }"
                          "QPushButton:hover { background-color: %3; }")
        .arg(cssColor(AppColors::onAccent), cssColor(fill), cssColor(hover));
}

// One figure of the summary: the number over its label, in `color`.
QWidget* summaryItem(const QString& value, const QString& label, const QColor& color, const QString& name)
{
    auto* item = new QWidget;
    item->setObjectName(name);
    item->setAttribute(Qt::WA_StyledBackground);
    item->setStyleSheet(QStringLiteral("#%1 { background-color: %2; border-radius: 12px; }")
                            .arg(name, cssColor(withOpacity(color, 0.12))));
    auto* number = new QLabel(value);
    number->setObjectName(QStringLiteral("value"));
    number->setFont(AppFonts::spaceGrotesk(24, QFont::Bold));
    number->setAlignment(Qt::AlignCenter);
    number->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(color)));
    auto* caption = new QLabel(label);
    caption->setTextFormat(Qt::PlainText);
    caption->setFont(AppFonts::outfit(12, QFont::DemiBold));
    caption->setAlignment(Qt::AlignCenter);
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(color)));
    auto* layout = new QVBoxLayout(item);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(2);
    layout->addWidget(number);
    layout->addWidget(caption);
    return item;
}

} // namespace

SubmitConfirmationDialog::SubmitConfirmationDialog(int answered, int total, QWidget* form, QWidget* parent)
    : QDialog(parent), m_form(form), m_submit(new QPushButton), m_wait(new QTimer(this))
{
    setObjectName(QStringLiteral("submitConfirmation"));
    setWindowTitle(QStringLiteral("Confirm Submission"));
    setMinimumWidth(400);

    auto* message = new ThemedLabel(QStringLiteral("Are you sure you want to submit the exam?"), TextTone::text70);
    message->setFont(AppFonts::outfit(15));
    message->setWordWrap(true);

    auto* summary = new QHBoxLayout;
    summary->setSpacing(10);
    summary->addWidget(summaryItem(QString::number(answered), QStringLiteral("Answered"), AppColors::emerald,
                                   QStringLiteral("answeredCount")));
    summary->addWidget(summaryItem(QString::number(total - answered), QStringLiteral("Skipped"), AppColors::orange,
                                   QStringLiteral("skippedCount")));
    summary->addWidget(summaryItem(QString::number(total), QStringLiteral("Total"), AppColors::primary,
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
    enableSubmit(false);

    m_wait->setSingleShot(true);
    m_wait->setInterval(waitMs);
    connect(m_wait, &QTimer::timeout, this, [this] {
        if (m_form && m_form->isVisible())
            enableSubmit(true);
    });
    connect(this, &QDialog::finished, m_wait, &QTimer::stop);
    m_wait->start();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_submit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(16);
    layout->addWidget(titleLabel(QStringLiteral("Confirm Submission")));
    layout->addWidget(message);
    layout->addLayout(summary);
    layout->addLayout(buttons);
}

bool SubmitConfirmationDialog::isWaiting() const { return m_wait->isActive(); }

void SubmitConfirmationDialog::enableSubmit(bool enabled)
{
    m_submit->setEnabled(enabled);
    m_submit->setText(enabled ? QStringLiteral("Submit") : QStringLiteral("Wait..."));
    m_submit->setStyleSheet(enabled ? filledButton(AppColors::primary, AppColors::primaryHover)
                                    : filledButton(AppColors::darkGrey, AppColors::darkGrey));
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
    message->setFont(AppFonts::outfit(15));
    message->setWordWrap(true);
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("submittedOk"));
    ok->setCursor(Qt::PointingHandCursor);
    ok->setStyleSheet(filledButton(AppColors::primary, AppColors::primaryHover));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(16);
    layout->addLayout(heading);
    layout->addWidget(message);
    layout->addLayout(buttons);
}
