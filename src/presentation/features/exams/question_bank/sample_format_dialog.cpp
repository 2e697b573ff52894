/*
 * Shows the bulk-upload sample text in a read-only monospace box with two ways to copy it: the
 * title's copy icon, which leaves the dialog open, and the Copy Format button, which copies and
 * then closes it with accept. Each copy puts the sample on the system clipboard and shows a
 * success bar. open creates the dialog, sizes it to the calling window and hands it to
 * Dialogs::show.
 */
#include "presentation/features/exams/question_bank/sample_format_dialog.h"

#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "presentation/features/exams/question_bank/bulk_question_parser.h"
#include "widgets/icon_button.h"
#include "widgets/icons.h"
#include "widgets/themed_label.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

SampleFormatDialog::SampleFormatDialog(QWidget* parent) : QDialog(parent), m_sample(new QPlainTextEdit)
{
    setObjectName(QStringLiteral("sampleFormatDialog"));
    setWindowTitle(QStringLiteral("Sample Format"));

    auto* title = new ThemedLabel(QStringLiteral("Sample Format"));
    title->setFont(AppFonts::font(FontTokens::dialogHeading));
    auto* copyIcon = new IconButton(AppIcon::copy);
    copyIcon->setObjectName(QStringLiteral("copyFormatIcon"));
    copyIcon->setToolTip(QStringLiteral("Copy Format"));
    copyIcon->setIconColor(AppColors::primary);
    connect(copyIcon, &IconButton::clicked, this, &SampleFormatDialog::copy);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(title, 1);
    titleRow->addWidget(copyIcon);

    m_sample->setObjectName(QStringLiteral("sampleText"));
    m_sample->setReadOnly(true);
    // Every line as it is: a wrapped line would read as two.
    m_sample->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Text can be selected and copied by hand, but not edited.
    m_sample->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_sample->setPlainText(BulkQuestionText::sample());
    m_sample->setFont(AppFonts::font(TextRole::mono));
    Look::setSurface(m_sample, Surface::code);

    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("closeFormat"));
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* copyButton = new QPushButton(QStringLiteral("Copy Format"));
    copyButton->setObjectName(QStringLiteral("copyFormat"));
    copyButton->setCursor(Qt::PointingHandCursor);
    // The icon pixmap is drawn at the dialog's device pixel ratio so it stays sharp on
    // high-density screens.
    copyButton->setIcon(QIcon(Icons::pixmap(AppIcon::copy, 18, AppColors::onAccent, devicePixelRatioF())));
    Look::setButton(copyButton, ButtonVariant::filled, ButtonShape::stadium);
    copyButton->setFixedHeight(36);
    connect(copyButton, &QPushButton::clicked, this, [this] {
        // Copy runs before accept, so the clipboard holds the sample when the dialog closes.
        copy();
        accept();
    });
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(close);
    actions->addWidget(copyButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::xl, Spacing::lg, Spacing::xl, Spacing::lg);
    layout->setSpacing(14);
    layout->addLayout(titleRow);
    layout->addWidget(m_sample, 1);
    layout->addLayout(actions);
}

SampleFormatDialog* SampleFormatDialog::open(const QWidget* context)
{
    // Created without a parent widget.
    auto* dialog = new SampleFormatDialog;
    const QWidget* window = context->window();
    // At most 560 by 620, and 48 px smaller than the window when that is less: a 500 by 600 window
    // gives 452 by 552.
    dialog->resize(qMin(560, window->width() - 48), qMin(620, window->height() - 48));
    Dialogs::show(context, dialog);
    return dialog;
}

void SampleFormatDialog::copy()
{
    // The text comes from BulkQuestionText::sample(), the same text the box shows.
    QGuiApplication::clipboard()->setText(BulkQuestionText::sample());
    // On the window below, where it stays when the dialog closes.
    const QWidget* window = parentWidget() ? parentWidget() : this;
    MessageBar::showSuccess(window, QStringLiteral("Sample format copied to clipboard!"));
}
