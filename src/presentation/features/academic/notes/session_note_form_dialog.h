#pragma once

#include "presentation/features/academic/notes/note_form_model.h"
#include "presentation/features/academic/notes/photo_scan.h"

#include <QDialog>

class IconButton;
class QCheckBox;
class QPushButton;
class TextField;
class ThemedLabel;

// "Upload Note" and "Edit Note": the title and description (both required),
// the attachment row (the file's name, "Take Photo" and "Pick File" for an
// upload, "Change File" for an edit), staff's "Downloadable by Students",
// "Cancel" and "Upload" / "Save Changes".
//
// The main button checks the form, then sends it behind a progress dialog;
// the form closes (accepted) only once the server agreed. A failure, with a
// status or without one, closes the progress dialog and says "Failed to
// upload" / "Failed to update note"; the form keeps its inputs.
class SessionNoteFormDialog : public QDialog {
    Q_OBJECT

public:
    explicit SessionNoteFormDialog(NoteFormModel::Setup setup, const QString& title = {}, const QString& description = {},
                                   QWidget* parent = nullptr);

    NoteFormModel& model() const { return *m_model; }
    TextField* titleField() const { return m_title; }
    TextField* descriptionField() const { return m_description; }
    QCheckBox* downloadable() const { return m_downloadable; }
    // What the camera button's scan uses instead of the camera (tests).
    void setPhotoScanOptions(PhotoScan::Options options) { m_scanOptions = std::move(options); }

private:
    void takePhotos();
    void pickFile();
    void submit();
    void showAttachment();

    NoteFormModel* m_model;
    TextField* m_title;
    TextField* m_description;
    ThemedLabel* m_fileName;
    QCheckBox* m_downloadable = nullptr;
    QPushButton* m_submit;
    PhotoScan::Options m_scanOptions;
    bool m_sending = false;
};
