/*
 * Turns modal dialogs into tasks. show() parents a dialog to the context's window, opens it
 * window-modal and finishes the task with its result code when it closes. confirm() builds a
 * dialog with a title, a message and two buttons, then maps show()'s result to whether it was
 * accepted.
 */
#include "widgets/navigation/dialogs.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Dialogs {

Task<int> show(const QWidget* context, QDialog* dialog)
{
    Promise<int> promise;
    // Keeps the dialog's own flags and adds Qt::Dialog, so it stays a separate window over the
    // context's window instead of becoming an embedded child widget.
    dialog->setParent(context->window(), dialog->windowFlags() | Qt::Dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    // The dialog is the connection's context, so the connection goes with it. open() returns at
    // once, unlike exec(), which runs a nested event loop.
    QObject::connect(dialog, &QDialog::finished, dialog, [promise](int result) { promise.finish(result); });
    dialog->open();
    return promise.task();
}

Task<bool> confirm(const QWidget* context, const Confirmation& confirmation)
{
    auto* dialog = new QDialog;
    dialog->setWindowTitle(confirmation.title);
    dialog->setMinimumWidth(360);

    auto* title = new QLabel(confirmation.title);
    title->setObjectName(QStringLiteral("title"));
    title->setTextFormat(Qt::PlainText);
    title->setFont(AppFonts::font(FontTokens::dialogTitle));
    // Only a confirmation that is both filled and destructive shows its title in the error colour.
    if (confirmation.filled && confirmation.destructive)
        Look::setTextColor(title, AppColors::error);
    auto* message = new QLabel(confirmation.message);
    message->setTextFormat(Qt::PlainText);   // may name a record from the server
    message->setWordWrap(true);

    auto* cancel = new QPushButton(confirmation.cancelLabel);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setFlat(true);
    auto* accept = new QPushButton(confirmation.confirmLabel);
    accept->setObjectName(QStringLiteral("confirm"));
    accept->setDefault(true);
    if (confirmation.filled)
        Look::setButton(accept, ButtonVariant::filled, ButtonShape::dialog,
                        confirmation.destructive ? Accent::error : Accent::primary);
    else if (confirmation.destructive)
        Look::setButton(accept, ButtonVariant::destructive);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(accept, &QPushButton::clicked, dialog, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(accept);

    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::lg);
    layout->setSpacing(Spacing::md);
    layout->addWidget(title);
    layout->addWidget(message);
    layout->addLayout(buttons);

    Promise<bool> promise;
    // Accepting gives true; rejecting, including by Escape, gives false.
    show(context, dialog).then(context, [promise](int result) { promise.finish(result == QDialog::Accepted); });
    return promise.task();
}

} // namespace Dialogs
