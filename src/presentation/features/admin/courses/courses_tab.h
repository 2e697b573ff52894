#pragma once

#include "domain/records/course_record.h"
#include "presentation/features/admin/stores/course_bloc.h"

#include <QWidget>

#include <optional>

class CardListBody;
class CardListView;
class CourseListModel;
class FloatingActionButton;

// The administrator's page of courses, over the `CourseBloc` of the nearest
// scope: the list with its add, edit and delete dialogs, a course's details,
// and the course's syllabus editor or learning path. In a window wider than
// 900 pixels those two replace the list inside the tab; narrower, they are
// pushed as pages. A failed load says why, with "Retry". The courses are
// cards painted in a CardListView, so a catalogue of any length, or a course
// with a name of any size, costs what the cards in view cost.
class CoursesTab : public QWidget {
    Q_OBJECT

public:
    explicit CoursesTab(QWidget* parent = nullptr);

    CardListView* list() const { return m_list; }
    CourseListModel* rows() const { return m_rows; }
    CardListBody* view() const { return m_view; }

    void showAddCourseDialog();
    void showEditCourseDialog(const CourseRecord& course);
    void confirmDelete(const CourseRecord& course);
    void showCourseDetails(const CourseRecord& course);
    void openSyllabus(const CourseRecord& course, bool wide);
    void openLearningPath(const CourseRecord& course, bool wide);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void renderList();
    // Reacts to the state the store published: a change's outcome is a bar,
    // and a success fetches the list again.
    void react(const CourseState& state);
    void runAction(int row, int action);
    bool isWide() const;

    CourseListModel* m_rows;
    CardListView* m_list;
    CardListBody* m_view;
    QWidget* m_listPage;
    FloatingActionButton* m_add;
    QWidget* m_inline = nullptr;
    // What the inline screen shows: the course's `id` and `name`.
    std::optional<std::pair<QString, QString>> m_syllabusCourse;
    std::optional<std::pair<QString, QString>> m_learningPathCourse;
    enum class Inline { none, syllabus, learningPath } m_inlineKind = Inline::none;
    QList<CourseRecord> m_shown;
    bool m_fetched = false;
};
