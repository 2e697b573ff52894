#pragma once

#include "core/async/task.h"

#include <QDialog>

class TextField;

// The confirmation asked before deleting a record that is hard to bring
// back (a user, a batch, a course): the administrator types the record's
// name. Titled "Delete NAME?", it says "Please type "NAME" to confirm
// deletion." above the field "Confirm Name", with "Cancel" and "Delete".
// "Delete" closes the dialog only when the typed text, trimmed, equals the
// name exactly (letter case included); otherwise the orange message bar
// "Name does not match!" shows and the dialog stays open with the text.
//
//     TypedNameDeleteDialog::ask(this, course.name()).then(this, [this, id](bool confirmed) {
//         if (confirmed)
//             deleteCourse(id);
//     });
class TypedNameDeleteDialog : public QDialog {
    Q_OBJECT

public:
    // Opens the confirmation for `name` over the window of `context`; the
    // task gives true once the name was typed and "Delete" pressed, false
    // for "Cancel" or Escape.
    static Task<bool> ask(const QWidget* context, const QString& name);

    // Whether `typed` confirms the deletion of `name`.
    static bool matches(const QString& typed, const QString& name) { return typed.trimmed() == name; }

    TypedNameDeleteDialog(const QWidget* context, const QString& name);

    TextField* field() const { return m_field; }
    // What "Delete" (and Enter in the field) does: closes the dialog,
    // accepted, on a match; warns otherwise.
    void confirm();

private:
    const QWidget* m_context;
    QString m_name;
    TextField* m_field;
};
