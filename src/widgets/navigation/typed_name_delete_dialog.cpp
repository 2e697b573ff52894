/*
 * Builds a dialog that accepts only when the typed name matches. `ask` constructs it, shows it
 * through `Dialogs::show` and turns its int result into a bool. "Delete" and Enter in the field
 * both run `confirm`, which calls accept() on a match and otherwise shows an orange message bar
 * over the window of `m_context`, leaving the dialog and its text as they are. `m_context` is the
 * widget the dialog was asked from, not the dialog itself.
 */
#include "widgets/navigation/typed_name_delete_dialog.h"

#include "widgets/navigation/dialog_button_row.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/text_field.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Task<bool> TypedNameDeleteDialog::ask(const QWidget* context, const QString& name)
{
    auto* dialog = new TypedNameDeleteDialog(context, name);
    Promise<bool> promise;
    // Only accept() in `confirm` yields Accepted; every other way of closing, Cancel or Escape,
    // gives false.
    Dialogs::show(context, dialog).then(context, [promise](int result) { promise.finish(result == QDialog::Accepted); });
    return promise.task();
}

TypedNameDeleteDialog::TypedNameDeleteDialog(const QWidget* context, const QString& name)
    : m_context(context), m_name(name), m_field(new TextField(QStringLiteral("Confirm Name")))
{
    setObjectName(QStringLiteral("typedNameDeleteDialog"));
    const QString title = QStringLiteral("Delete ") + name + QLatin1Char('?');
    setWindowTitle(title);
    setMinimumWidth(380);

    // The name is the server's: plain text only.
    auto* heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("title"));
    // Plain text, so any markup in the name is shown literally rather than rendered.
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    heading->setFont(AppFonts::font(FontTokens::dialogTitle));
    auto* message = new QLabel(QStringLiteral("Please type \"") + name + QStringLiteral("\" to confirm deletion."));
    message->setObjectName(QStringLiteral("message"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    m_field->setObjectName(QStringLiteral("confirmName"));

    auto* buttons = new DialogButtonRow(this);
    QPushButton* remove =
        buttons->addButton(QStringLiteral("Delete"), QStringLiteral("delete"), ButtonVariant::destructive, ButtonShape::standard);
    connect(remove, &QPushButton::clicked, this, &TypedNameDeleteDialog::confirm);
    // Enter in the field runs the same check as the button, so it cannot accept a wrong name.
    connect(m_field->lineEdit(), &QLineEdit::returnPressed, this, &TypedNameDeleteDialog::confirm);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::lg);
    layout->setSpacing(Spacing::md);
    layout->addWidget(heading);
    layout->addWidget(message);
    layout->addWidget(m_field);
    layout->addLayout(buttons);
    // The field has the focus when the dialog opens, ready for typing.
    m_field->lineEdit()->setFocus();
}

void TypedNameDeleteDialog::confirm()
{
    // Example: "  Physics " trims to "Physics" and matches; "physics" does not, since case counts.
    if (matches(m_field->text(), m_name)) {
        accept();
        return;
    }
    // Orange: the typed text is kept for correcting.
    MessageBar::show(m_context, QStringLiteral("Name does not match!"), AppColors::orange);
}
