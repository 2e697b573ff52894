#pragma once

#include "domain/records/worksheet.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TextAreaField;
class WorksheetSubmissionsModel;

// "Grade: <student>": the student's file (the marked copy when there is one)
// with "Annotate" beside it, "✓ Annotated PDF exists", the score over the
// worksheet's maximum and the "Overall Remark". "Save Grade" sends a score
// only when it is a number ("Enter a number for the score." otherwise) and
// sends once however often it is pressed while the request runs; the dialog
// closes (accepted) once the server agreed.
class WorksheetGradeDialog : public QDialog {
    Q_OBJECT

public:
    WorksheetGradeDialog(const QWidget* screen, WorksheetSubmissionsModel& model, WorksheetSubmission submission,
                         QWidget* parent = nullptr);

    QLineEdit* scoreField() const { return m_score; }
    TextAreaField* remarkField() const { return m_remark; }
    QPushButton* saveButton() const { return m_save; }

    void saveGrade();
    void annotate();
    void openFile();

Q_SIGNALS:
    // The annotation screen saved a marked copy.
    void annotated();

private:
    const QWidget* m_screen;
    WorksheetSubmissionsModel& m_model;
    WorksheetSubmission m_submission;
    QLineEdit* m_score;
    TextAreaField* m_remark;
    QPushButton* m_save;
    bool m_saving = false;
};
