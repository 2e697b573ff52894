/*
 * Hides a dialog while a page is pushed over it, then shows it again and passes the page's result
 * through.
 */
#include "presentation/features/academic/worksheets/page_over_dialog.h"

#include "widgets/navigation/navigator.h"

#include <QDialog>
#include <QPointer>

namespace PageOverDialog {

Task<QVariant> push(const QWidget* screen, QDialog* dialog, QWidget* page)
{
    Navigator& navigator = Navigator::of(screen);
    // Guarded so a dialog destroyed while the page was open is not shown again.
    QPointer<QDialog> beneath = dialog;
    dialog->hide();
    return navigator.push(page).then(dialog, [beneath](const QVariant& result) {
        if (beneath)
            beneath->show();
        return result;
    });
}

} // namespace PageOverDialog
