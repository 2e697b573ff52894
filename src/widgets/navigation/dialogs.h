#pragma once

#include "core/async/task.h"

#include <QString>

class QDialog;
class QWidget;

// Modal dialogs over the window of `context`. The dialog is deleted when it
// closes; the task gives QDialog's result code.
namespace Dialogs {

Task<int> show(const QWidget* context, QDialog* dialog);

struct Confirmation {
    QString title;
    QString message;
    QString confirmLabel = QStringLiteral("OK");
    QString cancelLabel = QStringLiteral("Cancel");
    bool destructive = false;   // the confirm button in the error colour
};

// True when the user confirmed.
Task<bool> confirm(const QWidget* context, const Confirmation& confirmation);

} // namespace Dialogs
