/*
 * Picks a note's file and checks it. pick either asks the chooser set for tests, which answers at
 * once, or opens the file dialog and finishes a promise when that dialog closes. Both routes pass
 * the path to read, which checks the extension, the size and whether the file can be read. An
 * Outcome with neither a file nor an error means the user cancelled or the file was empty.
 */
#include "presentation/features/academic/notes/note_file_picking.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace NoteFilePicking {

namespace {

std::function<QString()>& chooser()
{
    // Empty until setChooser fills it, and then pick opens the file dialog.
    static std::function<QString()> chosen;
    return chosen;
}

// Compared with the lowercased suffix, so "PDF" is accepted too.
const QStringList extensions{QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};

} // namespace

void setChooser(std::function<QString()> choose) { chooser() = std::move(choose); }

Outcome read(const QString& path)
{
    const QFileInfo info(path);
    if (!extensions.contains(info.suffix().toLower()))
        return {std::nullopt, QStringLiteral("Only PDF, JPG and PNG files can be attached")};
    // A quick check from the file's metadata; the read below checks the size again.
    if (info.size() > maxBytes)
        return {std::nullopt, QStringLiteral("The file is larger than 10 MB")};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("The file could not be read")};
    // At most one byte past the limit is read, so a file that grew after the metadata check is
    // still refused without reading all of it.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        return {std::nullopt, QStringLiteral("The file is larger than 10 MB")};
    // An empty file gives neither a file nor an error, the same as a cancel.
    if (bytes.isEmpty())
        return {};
    return {NoteFile{info.fileName(), bytes}, {}};
}

Task<Outcome> pick(QWidget* context)
{
    if (chooser()) {
        const QString path = chooser()();
        // An empty path from the chooser counts as a cancel.
        return Task<Outcome>::ready(path.isEmpty() ? Outcome{} : read(path));
    }
    Promise<Outcome> promise;
    // The dialog opens over the context's window, deletes itself when closed, and finishes the
    // promise on every close. A rejected dialog or one with no selection gives an empty Outcome.
    auto* dialog = new QFileDialog(context->window(), QStringLiteral("Pick File"), QString(),
                                   QStringLiteral("Notes (*.pdf *.jpg *.jpeg *.png)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [promise, dialog](int result) {
        const QStringList files = dialog->selectedFiles();
        promise.finish(result == QDialog::Accepted && !files.isEmpty() ? read(files.first()) : Outcome{});
    });
    dialog->open();
    return promise.task();
}

} // namespace NoteFilePicking
