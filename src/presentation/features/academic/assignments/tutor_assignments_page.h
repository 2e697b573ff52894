#pragma once

#include <QWidget>

class AssignmentListModel;
class CardListBody;
class CardListView;
class TutorAssignmentsModel;

// The assignments the signed-in tutor created, as the tutor's dashboard
// shows them in its content area: only the list, never a title bar or a
// background of its own. Each card says to whom it was given and when it is
// due, and offers "Edit Date" (a day from today to a year ahead) and
// "Delete" (after a confirmation).
class TutorAssignmentsPage : public QWidget {
    Q_OBJECT

public:
    explicit TutorAssignmentsPage(bool isEmbedded = true, QWidget* parent = nullptr);

    TutorAssignmentsModel& model() const { return *m_model; }
    CardListView* list() const { return m_list; }
    CardListBody* listBody() const { return m_body; }
    // What the card's buttons do.
    void editDueDate(int row);
    void deleteAssignment(int row);

private:
    void render();

    TutorAssignmentsModel* m_model;
    AssignmentListModel* m_rows;
    CardListView* m_list;
    CardListBody* m_body;
};
