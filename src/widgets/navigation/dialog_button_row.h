#pragma once

#include "widgets/theme/look.h"

#include <QHBoxLayout>
#include <QString>

class QDialog;
class QPushButton;

// The buttons at the foot of a dialog, at its lower right: a flat "Cancel"
// that rejects the dialog, then the buttons that act, each in the dialog
// shape (a filled one confirms). It is a layout, so it takes its spacing from
// the dialog's layout it is added to.
//
//     auto* buttons = new DialogButtonRow(this);
//     QPushButton* save = buttons->addButton(QStringLiteral("Save"), QStringLiteral("save"));
//     connect(save, &QPushButton::clicked, this, &MyDialog::save);
//     layout->addLayout(buttons);
class DialogButtonRow : public QHBoxLayout {
public:
    // `cancelName` names the cancel button (none when empty).
    explicit DialogButtonRow(QDialog* dialog, const QString& cancelName = QStringLiteral("cancel"),
                             const QString& cancelText = QStringLiteral("Cancel"));

    QPushButton* cancelButton() const { return m_cancel; }
    // A button `text` named `name`, right of the others.
    QPushButton* addButton(const QString& text, const QString& name, ButtonVariant variant = ButtonVariant::filled,
                           ButtonShape shape = ButtonShape::dialog);
    // `button` as it is made elsewhere, right of the others, in its look.
    QPushButton* addButton(QPushButton* button, ButtonVariant variant = ButtonVariant::filled,
                           ButtonShape shape = ButtonShape::dialog);

private:
    QPushButton* m_cancel;
};
