#pragma once

#include "domain/records/assessment_question.h"

#include "widgets/page_scaffold.h"

#include <optional>

class QComboBox;
class QPushButton;
class QVBoxLayout;
class QuestionEditorModel;
class QuestionFigureSection;
class Spinner;
class TextArea;
class TextField;

// The full-page editor of one assessment question, a view over
// QuestionEditorModel: the title bar with "Save" (a spinner while saving),
// the grade and type pickers, the descriptive and question texts, the marks,
// the figure section and the answer editor of the question's type; in
// practice mode, the AI section below it.
//
// Pushed as a page. Outside practice mode a successful save closes it with
// true; in practice mode it closes with the questions (a
// QList<AssessmentQuestion>) and sends nothing; the back arrow closes it with
// nothing. Messages show in the window's message bar.
class AssessmentQuestionFormScreen : public PageScaffold {
    Q_OBJECT

public:
    AssessmentQuestionFormScreen(int initialGrade, const std::optional<AssessmentQuestion>& existingQuestion, bool practiceMode,
                                 QWidget* parent = nullptr);

    QuestionEditorModel& model() const { return *m_model; }
    QWidget* answerSection() const { return m_answerSection; }
    QuestionFigureSection* figureSection() const { return m_figure; }

    // The message bar of the editor: green for success, red otherwise.
    void showSnackBar(const QString& message, int seconds = 3, bool isSuccess = false);

private:
    void buildAnswerSection();
    void showFormErrors();
    void updateSaveAction();

    QuestionEditorModel* m_model;
    QPushButton* m_save;
    Spinner* m_spinner;
    QVBoxLayout* m_content;
    QComboBox* m_grade = nullptr;
    QComboBox* m_type;
    TextArea* m_descriptive;
    TextArea* m_text;
    TextField* m_marks;
    QuestionFigureSection* m_figure;
    QWidget* m_answerSection = nullptr;
    int m_answerIndex = 0;
};
