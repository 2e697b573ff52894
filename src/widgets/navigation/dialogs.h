#pragma once

#include "core/async/task.h"

#include <QString>

class QDialog;
class QWidget;

// Modal dialogs over the window of `context`. The dialog is deleted when it
// closes; the task gives QDialog's result code.
namespace Dialogs {

Task<int> show(const QWidget* context, QDialog* dialog);

// A question with a flat cancel button and a confirm button. The confirm
// button is framed, its text in the accent or, when `destructive`, in the
// error colour; `filled` fills it with its colour and writes its text in
// white instead (indigo, or red accent when `destructive`, when the title is
// in red accent too):
//
//     Dialogs::confirm(this, {.title = QStringLiteral("Delete Account"), .message = ...,
//                             .confirmLabel = QStringLiteral("Delete"), .destructive = true, .filled = true});
struct Confirmation {
    QString title;
    QString message;
    QString confirmLabel = QStringLiteral("OK");
    QString cancelLabel = QStringLiteral("Cancel");
    bool destructive = false;   // the confirm button in the error colour
    bool filled = false;        // the confirm button filled with its colour
};

// True when the user confirmed.
Task<bool> confirm(const QWidget* context, const Confirmation& confirmation);

} // namespace Dialogs
