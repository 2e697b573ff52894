#pragma once

#include "presentation/features/academic/notes/note_review_model.h"

#include <QDialog>

class QPushButton;

// "Review: <student>": the link to the note's file, "Criteria Review (Y/N):"
// and one row per criterion with "Yes (Y)" and "No (N)", "Cancel" and "Save
// Review". Saving closes the dialog (accepted) once the server agreed; a
// failure says "Failed to save review" and keeps the dialog open.
class NoteReviewDialog : public QDialog {
    Q_OBJECT

public:
    NoteReviewDialog(const NoteSubmission& note, const QStringList& criteria, QWidget* parent = nullptr);

    NoteReviewModel& model() const { return *m_model; }

Q_SIGNALS:
    // The file link was clicked.
    void fileRequested();

private:
    void save();

    NoteReviewModel* m_model;
    QPushButton* m_save;
    bool m_saving = false;
};
