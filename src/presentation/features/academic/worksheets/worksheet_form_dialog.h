#pragma once

#include "domain/records/worksheet.h"
#include "services/worksheets_client.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>

#include <optional>

class BatchWorksheetsModel;
class QCheckBox;
class QPushButton;
class TextField;
class ThemedLabel;

// "Create Worksheet" and "Edit Worksheet": the title, the description and the
// maximum score (each "Required" when empty), the session day (one of the
// batch's past session days), the due day, the attachment (a PDF or a
// picture) and "Downloadable by Students". The main button checks the form
// in its order, each missing piece in an orange message bar, then sends it
// behind a progress dialog; the dialog closes (accepted) only once the
// server agreed. The form's state lives only as long as the dialog.
class WorksheetFormDialog : public QDialog {
    Q_OBJECT

public:
    // A create form when `editing` is none; an edit form prefilled from it otherwise.
    WorksheetFormDialog(BatchWorksheetsModel& model, std::optional<Worksheet> editing, QList<QDate> pastDays,
                        QWidget* parent = nullptr);

    bool isEdit() const { return m_editing.has_value(); }
    TextField* titleField() const { return m_title; }
    TextField* descriptionField() const { return m_description; }
    TextField* maxScoreField() const { return m_maxScore; }
    QCheckBox* downloadable() const { return m_downloadable; }
    const std::optional<QDateTime>& dueDate() const { return m_dueDate; }
    const std::optional<QDateTime>& sessionDate() const { return m_sessionDate; }
    const QList<QDate>& pastDays() const { return m_pastDays; }

    // The form as it would be sent now.
    WorksheetForm form() const;

    void pickSessionDate();
    void pickDueDate();
    void pickFile();
    void submit();

private:
    void showState();

    BatchWorksheetsModel& m_model;
    std::optional<Worksheet> m_editing;
    QList<QDate> m_pastDays;
    std::optional<QDateTime> m_dueDate;
    std::optional<QDateTime> m_sessionDate;
    std::optional<WorksheetFile> m_file;
    TextField* m_title;
    TextField* m_description;
    TextField* m_maxScore;
    ThemedLabel* m_sessionLabel;
    ThemedLabel* m_dueLabel;
    ThemedLabel* m_fileLabel;
    QCheckBox* m_downloadable;
    QPushButton* m_submit;
    bool m_sending = false;
};
