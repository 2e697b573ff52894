/*
 * Builds a parentless dialog with a title, a message and two buttons, each of which ends the
 * dialog with its own result code. It hands the dialog to `Dialogs::show` and maps the integer it
 * yields onto a three-way answer. That answer is delivered through a promise whose task the caller
 * awaits.
 */
#include "widgets/navigation/sign_out_confirmation.h"

#include "widgets/navigation/dialogs.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace SignOutConfirmation {

namespace {

// Result codes of the dialog beside QDialog::Rejected (closed).
constexpr int loggedOut = 1;
// Both codes differ from QDialog::Rejected (0), so a dialog closed any other way is told apart
// from "Cancel".
constexpr int cancelled = 2;

} // namespace

Task<std::optional<bool>> ask(const QWidget* context)
{
    auto* dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("signOutConfirmation"));
    dialog->setWindowTitle(QStringLiteral("Confirm Logout"));
    dialog->setMinimumWidth(360);

    auto* title = new QLabel(QStringLiteral("Confirm Logout"));
    title->setObjectName(QStringLiteral("title"));
    title->setFont(AppFonts::font(FontTokens::dialogTitle));
    auto* message = new QLabel(QStringLiteral("Are you sure you want to sign out?"));
    message->setWordWrap(true);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setFlat(true);
    auto* logout = new QPushButton(QStringLiteral("Logout"));
    logout->setObjectName(QStringLiteral("logout"));
    // Enter in the dialog presses "Logout".
    logout->setDefault(true);
    Look::setButton(logout, ButtonVariant::filled, ButtonShape::dialog, Accent::error);
    // done(code) closes the dialog with that code as its result.
    QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(cancelled); });
    QObject::connect(logout, &QPushButton::clicked, dialog, [dialog] { dialog->done(loggedOut); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(logout);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::lg);
    layout->setSpacing(Spacing::md);
    layout->addWidget(title);
    layout->addWidget(message);
    layout->addLayout(buttons);

    // The promise turns the dialog's int result into the optional answer the caller gets.
    Promise<std::optional<bool>> promise;
    Dialogs::show(context, dialog).then(context, [promise](int result) {
        // Example: 1 gives true, 2 gives false, 0 (Escape or the close box) gives nullopt.
        promise.finish(result == loggedOut ? std::optional(true) : result == cancelled ? std::optional(false) : std::nullopt);
    });
    return promise.task();
}

} // namespace SignOutConfirmation
