/*
 * Hides `dialog`, pushes `page` on the navigator found from `screen`, and shows the dialog again
 * once the page's task completes, passing the page's result through unchanged.
 */
#include "widgets/navigation/page_over_dialog.h"

#include "widgets/navigation/navigator.h"

#include <QDialog>
#include <QPointer>

namespace PageOverDialog {

Task<QVariant> push(const QWidget* screen, QDialog* dialog, QWidget* page)
{
    Navigator* navigator = screen ? Navigator::find(screen) : nullptr;
    if (!navigator) {
        delete page;
        Promise<QVariant> promise;
        promise.finish(QVariant());
        return promise.task();
    }
    // A QPointer, so a dialog deleted while the page is up is not shown again.
    QPointer<QDialog> beneath = dialog;
    dialog->hide();
    return navigator->push(page).then(dialog, [beneath](const QVariant& result) {
        if (beneath)
            beneath->show();
        return result;
    });
}

} // namespace PageOverDialog
