#pragma once

#include <QDialog>

// A spinner in a small modal dialog while an upload, an edit or the PDF of a
// scan is under way. Neither Escape nor a click outside closes it: only its
// owner, through close(), once the work has ended.
class NotesProgressDialog : public QDialog {
    Q_OBJECT

public:
    // Opens over the window of `context`; the dialog deletes itself once closed.
    static NotesProgressDialog* open(QWidget* context);

    // Closes it for good.
    void close();

public Q_SLOTS:
    void reject() override;

private:
    NotesProgressDialog();

    bool m_closing = false;
};
