#pragma once

#include "domain/records/worksheet.h"
#include "widgets/page_scaffold.h"

class CardListBody;
class CardListView;
class WorksheetSubmissionListModel;
class WorksheetSubmissionsModel;

// "Submissions": the students' submissions of one worksheet, each with its
// score (green) or "Needs Grading" (orange); a card opens the grade dialog,
// from which the student's PDF is marked up in the annotation screen.
class WorksheetSubmissionsScreen : public PageScaffold {
    Q_OBJECT

public:
    explicit WorksheetSubmissionsScreen(const Worksheet& worksheet, QWidget* parent = nullptr);

    WorksheetSubmissionsModel& model() const { return *m_model; }
    CardListView* list() const { return m_list; }

    void fetchSubmissions();
    void showGradeDialog(const WorksheetSubmission& submission);

private:
    void render();

    WorksheetSubmissionsModel* m_model;
    WorksheetSubmissionListModel* m_rows;
    CardListView* m_list;
    CardListBody* m_body;
    bool m_wasLoading = false;
};
