/*
 * Builds the add and edit dialogs for an account. Both factories share one private constructor,
 * which fills three text fields from a record, attaches their validators and wires the confirm
 * button to `submit`. `submit` runs every validator and, only if all pass, emits the trimmed
 * values and closes the dialog.
 */
#include "presentation/features/admin/users/user_dialog.h"

#include "widgets/navigation/dialog_button_row.h"
#include "widgets/text_field.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// "STUDENT" as "Student".
QString wordOf(const QString& role)
{
    // The first character is upper-cased and the rest lower-cased, so "tUTOR" gives "Tutor".
    return role.left(1).toUpper() + role.mid(1).toLower();
}

} // namespace

UserDialog* UserDialog::forAdding(const QString& role)
{
    // The role only shapes the title; the dialog does not keep it, so the caller must supply it
    // when creating.
    return new UserDialog(QStringLiteral("Add New ") + wordOf(role), QStringLiteral("Create"), UserRecord());
}

UserDialog* UserDialog::forEditing(const UserRecord& user)
{
    return new UserDialog(QStringLiteral("Edit User"), QStringLiteral("Save"), user);
}

std::optional<QString> UserDialog::phoneProblem(const QString& text)
{
    // The emptiness check uses the raw text, so "   " passes it but then fails the "+" check,
    // while " +44 20" passes both.
    if (text.isEmpty())
        return QStringLiteral("Required");
    if (!text.trimmed().startsWith(QLatin1Char('+')))
        return QStringLiteral("Must start with + and country code");
    return std::nullopt;
}

UserDialog::UserDialog(const QString& title, const QString& action, const UserRecord& user)
    : m_name(new TextField(QStringLiteral("Name"))), m_email(new TextField(QStringLiteral("Email"))),
      m_phone(new TextField(QStringLiteral("Phone Number")))
{
    setObjectName(QStringLiteral("userDialog"));
    setWindowTitle(title);
    setMinimumWidth(400);

    auto* heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("title"));
    heading->setFont(AppFonts::font(FontTokens::dialogTitle));

    m_name->setObjectName(QStringLiteral("name"));
    m_email->setObjectName(QStringLiteral("email"));
    m_phone->setObjectName(QStringLiteral("phone"));
    // A missing value shows as an empty field.
    m_name->setText(user.name().value_or(QString()));
    m_email->setText(user.email().value_or(QString()));
    m_phone->setText(user.phone().value_or(QString()));
    m_email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_phone->setHint(QStringLiteral("+1 234 567 8900"));
    m_phone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_name->setValidator(TextField::required);
    m_email->setValidator(TextField::required);
    m_phone->setValidator(phoneProblem);

    auto* buttons = new DialogButtonRow(this);
    QPushButton* confirm = buttons->addButton(action, QStringLiteral("confirm"));
    connect(confirm, &QPushButton::clicked, this, &UserDialog::submit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::lg);
    layout->setSpacing(Spacing::md);
    layout->addWidget(heading);
    layout->addWidget(m_name);
    layout->addWidget(m_email);
    layout->addWidget(m_phone);
    layout->addLayout(buttons);
}

void UserDialog::submit()
{
    // All three fields go to one validateAll call; nothing is emitted while any of them fails.
    if (!TextField::validateAll({m_name, m_email, m_phone}))
        return;
    // Trimming happens only here, after validation, so " +44 20 " is sent as "+44 20".
    Q_EMIT submitted({m_name->text().trimmed(), m_email->text().trimmed(), m_phone->text().trimmed()});
    // The dialog closes right after the signal, without waiting for any reply.
    accept();
}
