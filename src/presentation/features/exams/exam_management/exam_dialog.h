#pragma once

#include "domain/records/course_question.h"
#include "presentation/features/exams/exam_management/exam_dialog_model.h"

#include <QDialog>

#include <optional>

class CardListView;
class PrimaryButton;
class QuestionChecklistModel;
class TextField;

// The "Create Exam" and "Edit Exam" dialogs: title, description, duration,
// and the course's questions to tick. Its button sends nothing until there
// is a title and a ticked question; it closes (accepted) once the server has
// taken the exam, and stays open with its input when the server refuses.
class ExamDialog : public QDialog {
    Q_OBJECT

public:
    // Creating an exam of the batch `batchId`.
    static ExamDialog* forCreating(const QString& batchId, const QList<CourseQuestion>& questions);
    // Editing `exam`.
    static ExamDialog* forEditing(const Exam& exam, const QList<CourseQuestion>& questions);

    // Sized to the window of `context` and opened over it; the task gives
    // true when the exam was saved.
    static Task<bool> open(const QWidget* context, ExamDialog* dialog);

    // The draft with what the fields hold now.
    const ExamDraft& draft();
    CardListView* checklist() const { return m_checklist; }
    void submit();

private:
    ExamDialog(const QString& title, const QString& action, ExamDialogModel* model, const QList<CourseQuestion>& questions);

    ExamDialogModel* m_state;
    TextField* m_title;
    TextField* m_description;
    TextField* m_duration;
    CardListView* m_checklist;
    QuestionChecklistModel* m_model;
    PrimaryButton* m_submit;
};
