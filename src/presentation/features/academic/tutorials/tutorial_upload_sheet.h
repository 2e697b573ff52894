#pragma once

#include <QWidget>

class DropdownField;
class PrimaryButton;
class TextAreaField;
class TextField;
class TutorTutorialsModel;

// The sheet "Upload Tutorial": title, video address, session date, chapter
// and description. It starts empty each time, stays open with its values
// while the upload is on its way or refused, and closes once the tutorial
// is created.
class TutorialUploadSheet : public QWidget {
    Q_OBJECT

public:
    explicit TutorialUploadSheet(TutorTutorialsModel* model, QWidget* parent = nullptr);

    TextField* titleField() const { return m_title; }
    TextField* addressField() const { return m_address; }
    DropdownField* sessionField() const { return m_session; }
    DropdownField* chapterField() const { return m_chapter; }
    TextAreaField* descriptionField() const { return m_description; }
    PrimaryButton* uploadButton() const { return m_upload; }

    QSize sizeHint() const override;

private:
    TutorTutorialsModel* m_model;
    TextField* m_title;
    TextField* m_address;
    DropdownField* m_session;
    DropdownField* m_chapter;
    TextAreaField* m_description;
    PrimaryButton* m_upload;
};
