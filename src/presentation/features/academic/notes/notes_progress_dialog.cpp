/*
 * Runs a modal spinner that Escape cannot dismiss. reject() only passes through after close() has
 * set `m_closing`, so the owner decides when it ends.
 */
#include "presentation/features/academic/notes/notes_progress_dialog.h"

#include "widgets/navigation/dialogs.h"
#include "widgets/spinner.h"
#include "widgets/theme/metrics.h"

#include <QVBoxLayout>

NotesProgressDialog::NotesProgressDialog()
{
    setObjectName(QStringLiteral("notesProgress"));
    // Removing the window's close button leaves close() as the only way out.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::xl);
    layout->addWidget(new Spinner(36), 0, Qt::AlignCenter);
}

NotesProgressDialog* NotesProgressDialog::open(QWidget* context)
{
    auto* dialog = new NotesProgressDialog;
    Dialogs::show(context, dialog);
    return dialog;
}

void NotesProgressDialog::close()
{
    m_closing = true;
    // The flag is set first so that any later reject is let through.
    done(QDialog::Accepted);
}

void NotesProgressDialog::reject()
{
    if (m_closing)
        QDialog::reject();
}
