#pragma once

#include "records/assessment_question.h"
#include "services/assessment_questions_client.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QVBoxLayout;

// TEMPORARY: the tutor's first way to the question editor, until the
// assessment question management screen replaces it: the questions of one
// grade in a plain list, "+" for a new one and "Edit" on each. A save that
// closes the editor with true loads the list again.
class QuestionListPage : public QWidget {
    Q_OBJECT

public:
    explicit QuestionListPage(int grade = 8, QWidget* parent = nullptr);

    const QList<AssessmentQuestion>& questions() const { return m_questions; }
    // Loads the questions of the chosen grade.
    void reload();
    // Opens the editor on a new question, or on `question`.
    void openEditor(const std::optional<AssessmentQuestion>& question);

Q_SIGNALS:
    void loaded();

private:
    void showList();

    QComboBox* m_grade;
    QLabel* m_status;
    QVBoxLayout* m_list;
    QList<AssessmentQuestion> m_questions;
    AssessmentQuestionsClient m_client;
};
