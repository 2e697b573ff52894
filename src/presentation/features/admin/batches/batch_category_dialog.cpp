/*
 * Shows a dialog for creating or editing a batch category. A regex validator limits the two number
 * fields to digits, and each TextField gets a check that validateAll runs on submit. In edit mode
 * the fields start with the category's values. submit sends the trimmed name and the parsed
 * numbers through submitted, then accepts the dialog.
 */
#include "presentation/features/admin/batches/batch_category_dialog.h"

#include "widgets/navigation/dialog_button_row.h"
#include "widgets/text_field.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Only empty text fails this check.
std::optional<QString> required(const QString& text)
{
    return text.isEmpty() ? std::optional(QStringLiteral("Required")) : std::nullopt;
}

// The fields accept digits only, so once the text is non-empty toLongLong fails only on overflow.
// "99999999999999999999" is above 9223372036854775807 and so gets "Too large".
std::optional<QString> wholeNumber(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("Required");
    bool ok = false;
    text.trimmed().toLongLong(&ok);
    return ok ? std::nullopt : std::optional(QStringLiteral("Too large"));
}

// "[0-9]*" also accepts empty text, so an empty field is left to the Required check. The validator
// has the line edit as parent, so it is deleted along with it.
void digitsOnly(TextField* field)
{
    field->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field->lineEdit()));
    field->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
}

} // namespace

BatchCategoryDialog::BatchCategoryDialog(const std::optional<BatchCategoryRecord>& category, QWidget* parent)
    : QDialog(parent), m_name(new TextField(QStringLiteral("Category Name"))),
      m_maxMembers(new TextField(QStringLiteral("Max Members"))), m_fees(new TextField(QStringLiteral("Fees")))
{
    setObjectName(QStringLiteral("batchCategoryDialog"));
    const QString title = category ? QStringLiteral("Edit Category") : QStringLiteral("Create Category");
    setWindowTitle(title);
    setMinimumWidth(400);
    auto* heading = new QLabel(title);
    heading->setObjectName(QStringLiteral("title"));
    heading->setFont(AppFonts::font(FontTokens::dialogTitle));

    m_name->setObjectName(QStringLiteral("categoryName"));
    m_maxMembers->setObjectName(QStringLiteral("maxMembers"));
    m_fees->setObjectName(QStringLiteral("fees"));
    digitsOnly(m_maxMembers);
    digitsOnly(m_fees);
    m_name->setValidator(required);
    m_maxMembers->setValidator(wholeNumber);
    m_fees->setValidator(wholeNumber);
    if (category) {
        m_name->setText(category->name().value_or(QString()));
        // A missing figure leaves its field empty, and it shows "Required" until the user fills
        // it.
        if (const auto members = category->maxMembers())
            m_maxMembers->setText(QString::number(*members));
        if (const auto fees = category->fees())
            m_fees->setText(QString::number(*fees));
    }

    auto* buttons = new DialogButtonRow(this);
    QPushButton* confirm =
        buttons->addButton(category ? QStringLiteral("Save") : QStringLiteral("Create"), QStringLiteral("confirm"));
    connect(confirm, &QPushButton::clicked, this, &BatchCategoryDialog::submit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::lg);
    layout->setSpacing(Spacing::md);
    layout->addWidget(heading);
    layout->addWidget(m_name);
    layout->addWidget(m_maxMembers);
    layout->addWidget(m_fees);
    layout->addLayout(buttons);
}

void BatchCategoryDialog::submit()
{
    // If any field fails, nothing is sent and the dialog stays open.
    if (!TextField::validateAll({m_name, m_maxMembers, m_fees}))
        return;
    // Validation has already passed, so each toLongLong here parses cleanly.
    Q_EMIT submitted({m_name->text().trimmed(), m_maxMembers->text().trimmed().toLongLong(),
                      m_fees->text().trimmed().toLongLong()});
    accept();
}
