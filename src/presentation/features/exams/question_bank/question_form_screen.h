#pragma once

#include "presentation/features/exams/question_bank/course_question_draft.h"
#include "domain/records/course_record.h"
#include "presentation/features/exams/question_bank/question_form_model.h"

#include "widgets/page_scaffold.h"

#include <optional>

class ChoiceButton;
class DropdownField;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class Spinner;
class TextAreaField;
class TextField;

// The page on which a tutor adds a course question or edits one: its type,
// chapter and topic, text, marks, and the answer in the type's own form.
// It closes with true once the server has saved the question; its back
// arrow closes it with no result.
class QuestionFormScreen : public PageScaffold {
    Q_OBJECT

public:
    QuestionFormScreen(const QList<CourseRecord>& courses, const QString& courseId,
                       const std::optional<CourseQuestion>& existingQuestion, QWidget* parent = nullptr);

    bool isSaving() const { return m_model.isSaving(); }
    // The draft with what the fields hold now.
    CourseQuestionDraft draft();

private:
    void buildOptionRows();
    void showChapters();
    void showTopics();
    void showAnswerSection();
    void syncTicks();
    void saveQuestion();
    void showSaving(bool saving);

    QList<CourseRecord> m_courses;
    CourseQuestionDraft m_draft;
    QuestionFormModel m_model;

    QPushButton* m_save;
    Spinner* m_savingSpinner;
    DropdownField* m_type;
    DropdownField* m_chapter;
    DropdownField* m_topic;
    TextAreaField* m_text;
    TextField* m_marks;
    QStackedWidget* m_answers;
    QWidget* m_choicePage;
    QWidget* m_trueFalsePage;
    QWidget* m_shortAnswerPage;
    QWidget* m_noAnswerPage;
    QVBoxLayout* m_optionRows;
    QList<ChoiceButton*> m_tickBoxes;
    QList<TextField*> m_optionFields;
    ChoiceButton* m_true;
    ChoiceButton* m_false;
    TextField* m_shortAnswer;
};
