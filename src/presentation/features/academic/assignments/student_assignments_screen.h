#pragma once

#include "widgets/page_scaffold.h"

class AssignmentListModel;
class CardListBody;
class CardListView;
class IconButton;
class StudentAssignmentsModel;

// The signed-in student's assignments: one card each, overdue ones in red,
// completed ones with their chip, open ones with "Start", which opens the
// video page, the slides (completed on the last one) or an assignment run.
// The list loads when the screen opens, after each completion, and on the
// refresh button or F5. Embedded in a dashboard it draws no title bar and
// no background.
class StudentAssignmentsScreen : public PageScaffold {
    Q_OBJECT

public:
    explicit StudentAssignmentsScreen(bool isEmbedded = false, QWidget* parent = nullptr);

    // Made when the screen is first shown (it reads the signed-in user).
    StudentAssignmentsModel* model() const { return m_model; }
    CardListView* list() const { return m_list; }
    CardListBody* listBody() const { return m_body; }
    // Starts the assignment of `row`, as its Start button does.
    void startAssignment(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void refresh();

    StudentAssignmentsModel* m_model = nullptr;
    AssignmentListModel* m_rows;
    CardListView* m_list;
    CardListBody* m_body;
    IconButton* m_refresh;
    bool m_entrancePlayed = false;
};
