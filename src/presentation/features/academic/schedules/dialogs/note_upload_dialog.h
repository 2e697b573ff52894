#pragma once

#include "platform/picked_file.h"

#include <QDialog>

class QPushButton;
class TextField;
class ThemedLabel;

// "Upload Session Note": the title, the description and one file (pdf, jpg,
// jpeg or png). "Upload" checks the form: an empty field says "Required"
// under it, and without a file the screen's red bar says "Please select a
// file" (complaint()); the dialog stays open until both fields are filled
// and a file is chosen, then it is accepted.
class NoteUploadDialog : public QDialog {
    Q_OBJECT

public:
    explicit NoteUploadDialog(QWidget* parent = nullptr);

    QString title() const;
    QString description() const;
    // The chosen file (its name and bytes); none picked yet: cancelled() is true.
    const PickedFile& file() const { return m_file; }

    TextField* titleField() const { return m_title; }
    TextField* descriptionField() const { return m_description; }
    QPushButton* pickButton() const { return m_pick; }
    QPushButton* uploadButton() const { return m_upload; }

Q_SIGNALS:
    // A complaint for the screen's red bar.
    void complaint(const QString& text);

private:
    void pickFile();
    void upload();

    TextField* m_title;
    TextField* m_description;
    ThemedLabel* m_fileName;
    QPushButton* m_pick;
    QPushButton* m_upload;
    PickedFile m_file;
};
