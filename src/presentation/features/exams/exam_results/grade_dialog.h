#pragma once

#include "presentation/features/exams/exam_results/grading_sheet.h"

#include <QDialog>
#include <QHash>

class QLineEdit;
class QPushButton;

// "Grade: <student>": the submission's automatic score, each short answer
// with a marks field, "Cancel" and, when there is something to mark, "Save
// Grades", which hands the grades to the screen; the dialog stays open with
// the marks as entered until the screen accepts it. The answers come in
// slices as the list scrolls; the marks are kept by question, so an answer
// never built keeps its starting marks.
class GradeDialog : public QDialog {
    Q_OBJECT

public:
    explicit GradeDialog(const GradingSheet& sheet, QWidget* parent = nullptr);

    const GradingSheet& sheet() const { return m_sheet; }
    // The marks field of `questionId`; null for a blank answer, which has none
    // on show, and for an answer not built yet.
    QLineEdit* marksField(const QString& questionId) const { return m_fields.value(questionId); }
    QPushButton* saveButton() const { return m_save; }
    void setSaving(bool saving);
    QList<std::pair<QString, JsonValue>> grades() const;

Q_SIGNALS:
    void saveRequested(const QList<std::pair<QString, JsonValue>>& grades);

private:
    GradingSheet m_sheet;
    QHash<QString, QLineEdit*> m_fields;   // the first built field of each question
    QHash<QString, QString> m_texts;       // question id -> the marks' text
    QPushButton* m_save = nullptr;
};
