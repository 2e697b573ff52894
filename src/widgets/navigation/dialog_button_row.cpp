/*
 * A horizontal layout whose stretch pushes its buttons to the right. A flat cancel button wired to
 * the dialog's reject() comes first, and each added button follows it in its look.
 */
#include "widgets/navigation/dialog_button_row.h"

#include <QDialog>
#include <QPushButton>

DialogButtonRow::DialogButtonRow(QDialog* dialog, const QString& cancelName, const QString& cancelText)
    : m_cancel(new QPushButton(cancelText))
{
    // With an empty name, the cancel button keeps no object name.
    if (!cancelName.isEmpty())
        m_cancel->setObjectName(cancelName);
    m_cancel->setFlat(true);
    connect(m_cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    addStretch();
    addWidget(m_cancel);
}

QPushButton* DialogButtonRow::addButton(const QString& text, const QString& name, ButtonVariant variant,
                                        ButtonShape shape)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    return addButton(button, variant, shape);
}

QPushButton* DialogButtonRow::addButton(QPushButton* button, ButtonVariant variant, ButtonShape shape)
{
    Look::setButton(button, variant, shape);
    addWidget(button);
    return button;
}
