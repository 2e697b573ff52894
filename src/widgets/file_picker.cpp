/*
 * Picks one file through the environment's chooser, answered at once, or through a window-modal
 * file dialog that answers later. Both roads end in the same finish lambda, which turns an empty
 * path into an empty PickedFile and any other path into PickedFile::read against the request.
 */
#include "widgets/file_picker.h"

#include "platform/environment.h"

#include <QFileDialog>

namespace FilePicker {

Task<PickedFile> pick(QWidget* context, const FilePickRequest& request)
{
    Promise<PickedFile> promise;
    const auto finish = [promise, request](const QString& path) {
        promise.finish(path.isEmpty() ? PickedFile{} : PickedFile::read(path, request));
    };
    // With a chooser set, the task is already finished when it is returned.
    if (const auto& chooser = Environment::instance().fileChooser()) {
        finish(chooser(request));
        return promise.task();
    }
    auto* dialog = new QFileDialog(context ? context->window() : nullptr, request.title, QString(), request.nameFilter());
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // The dialog deletes itself on closing, and both connections use it as context, so they go
    // with it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    // Exactly one of the two ends the pick.
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, finish);
    QObject::connect(dialog, &QDialog::rejected, dialog, [finish] { finish(QString()); });
    // open() does not block; pick returns the pending task at once.
    dialog->open();
    return promise.task();
}

} // namespace FilePicker
