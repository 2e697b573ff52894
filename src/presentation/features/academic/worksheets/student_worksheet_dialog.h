#pragma once

#include "domain/records/worksheet.h"

#include <QDialog>

#include <optional>

class QPushButton;

// A student's view of one worksheet: its title and description, "View
// Attachment", their own submission ("View Your Submission", "View Tutor
// Feedback", the status, and once graded the score and the remark) or "No
// submission yet." with "Upload PDF", and "Close". Files open in the file
// viewer over the dialog, which comes back when the viewer closes.
class StudentWorksheetDialog : public QDialog {
    Q_OBJECT

public:
    StudentWorksheetDialog(const QWidget* screen, Worksheet worksheet, std::optional<WorksheetSubmission> submission,
                           QWidget* parent = nullptr);

    // Asks for the PDF to hand in; a picked file closes the dialog (accepted)
    // and is announced, a cancelled pick leaves it open.
    void pickUpload();

Q_SIGNALS:
    void uploadPicked(const QString& fileName, const QByteArray& bytes);

private:
    QPushButton* fileButton(const QString& text, const QString& name, const QString& storedPath, bool isDownloadable);

    const QWidget* m_screen;
    Worksheet m_worksheet;
};
