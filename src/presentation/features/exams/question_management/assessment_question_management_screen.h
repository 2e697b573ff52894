#pragma once

#include "domain/records/assessment_question.h"

#include "widgets/page_scaffold.h"

#include <functional>
#include <optional>

class AssessmentManagementBloc;
class AssessmentQuestionCardDelegate;
class AssessmentQuestionListModel;
class CardListBody;
class CardListView;
class DropdownField;
class FloatingActionButton;
class ManagementTabBar;
class QStackedWidget;
class SubmissionCardDelegate;
class SubmissionListModel;

// The tutors' assessments manager. "Questions": the assessment questions of
// one grade as cards that expand to their options and answers, with "Try",
// "Edit" and "Delete", and "+" for a new one. "Submissions": every finished
// placement test with its score. The refresh button (or F5) fetches the
// shown tab's list again. A dashboard shows it embedded, with a back arrow
// that runs `onBack`; pushed as a page, its back arrow closes the page.
class AssessmentQuestionManagementScreen : public PageScaffold {
    Q_OBJECT

public:
    enum Tab { questionsTab = 0, submissionsTab = 1 };

    explicit AssessmentQuestionManagementScreen(bool isEmbedded = false, std::function<void()> onBack = {},
                                                QWidget* parent = nullptr);

    AssessmentManagementBloc& bloc() const { return *m_bloc; }
    CardListView* questionList() const { return m_questionList; }
    CardListView* submissionList() const { return m_submissionList; }
    ManagementTabBar* tabs() const { return m_tabs; }

    // Fetches the shown tab's list again.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void render();
    void showTab(int index);
    void navigateToQuestionForm(const std::optional<AssessmentQuestion>& existingQuestion);
    void deleteQuestion(const QString& id);
    void tryQuestion(const AssessmentQuestion& question);

    AssessmentManagementBloc* m_bloc;
    ManagementTabBar* m_tabs;
    QStackedWidget* m_pages;
    DropdownField* m_grade;
    CardListView* m_questionList;
    CardListBody* m_questionBody;
    AssessmentQuestionListModel* m_questionModel;
    AssessmentQuestionCardDelegate* m_questionDelegate;
    CardListView* m_submissionList;
    CardListBody* m_submissionBody;
    SubmissionListModel* m_submissionModel;
    SubmissionCardDelegate* m_submissionDelegate;
    FloatingActionButton* m_add;
};
