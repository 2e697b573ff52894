#pragma once

#include <QWidget>

class AssignmentListModel;
class CardListView;
class IconButton;
class QStackedWidget;
class ScreenTitleBar;
class Spinner;
class StudentAssignmentsModel;

// The signed-in student's assignments: one card each, overdue ones in red,
// completed ones with their chip, open ones with "Start", which opens the
// video page, the slides (completed on the last one) or an assignment run.
// The list loads when the screen opens, after each completion, and on the
// refresh button or F5. Embedded in a dashboard it draws no title bar and
// no background.
class StudentAssignmentsScreen : public QWidget {
    Q_OBJECT

public:
    explicit StudentAssignmentsScreen(bool isEmbedded = false, QWidget* parent = nullptr);

    // Made when the screen is first shown (it reads the signed-in user).
    StudentAssignmentsModel* model() const { return m_model; }
    CardListView* list() const { return m_list; }
    // Starts the assignment of `row`, as its Start button does.
    void startAssignment(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void refresh();

    bool m_isEmbedded;
    StudentAssignmentsModel* m_model;
    AssignmentListModel* m_rows;
    CardListView* m_list;
    QStackedWidget* m_body;
    QWidget* m_loading;
    QWidget* m_empty;
    IconButton* m_refresh;
    bool m_entrancePlayed = false;
};
