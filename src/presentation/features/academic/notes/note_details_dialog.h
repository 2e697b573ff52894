#pragma once

#include "domain/records/note_submission.h"
#include "domain/records/teacher_note.h"

#include <QDialog>

class QVBoxLayout;

// The details of one note, closed by "Close":
// - a teacher note: its title, its description (or "No description") and,
//   when it has a file, "View Attachment";
// - a student's own note ("My Note Submission"): title, description, "View
//   Attachment", the status as sent, and either the review of each
//   criterion of the session (a green check for "Y", a red cross for "N", a
//   question mark otherwise) or "Waiting for review...".
class NoteDetailsDialog : public QDialog {
    Q_OBJECT

public:
    static NoteDetailsDialog* forTeacherNote(const TeacherNote& note);
    static NoteDetailsDialog* forSubmission(const NoteSubmission& note, const QStringList& criteria);

Q_SIGNALS:
    // "View Attachment" was clicked.
    void attachmentRequested();

private:
    explicit NoteDetailsDialog(const QString& title);
    void addText(const QString& text, const QString& name);
    void addAttachmentLink();
    void finish();

    QVBoxLayout* m_content;
};
