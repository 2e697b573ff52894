#pragma once

#include "core/async/task.h"

#include <QVariant>

class QDialog;
class QWidget;

// Opens `page` on the navigator from a dialog that stays open beneath it:
// the dialog steps aside while the page is shown and comes back, with what
// it held, once the page is closed. The task gives the page's result.
namespace PageOverDialog {

// `screen` is the page the dialog was opened from. When it is gone, or on no
// navigator's page, the page is not shown: it is deleted, the dialog stays
// and the task gives an empty result.
Task<QVariant> push(const QWidget* screen, QDialog* dialog, QWidget* page);

} // namespace PageOverDialog
