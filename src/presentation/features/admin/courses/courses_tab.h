#pragma once

#include "domain/records/course_record.h"

#include <QWidget>

#include <optional>

class AsyncView;
class CourseCard;
class FloatingActionButton;
class QScrollArea;
class QVBoxLayout;

// The administrator's page of courses, over the `CourseBloc` of the nearest
// scope: the list with its add, edit and delete dialogs, a course's details,
// and the course's syllabus editor or learning path. In a window wider than
// 900 pixels those two replace the list inside the tab; narrower, they are
// pushed as pages. A failed load says why, with "Retry".
class CoursesTab : public QWidget {
    Q_OBJECT

public:
    explicit CoursesTab(QWidget* parent = nullptr);

    QList<CourseCard*> cards() const { return m_cards; }
    AsyncView* view() const { return m_view; }
    // The screen shown inside the tab instead of the list, if any.
    QWidget* inlineScreen() const { return m_inline; }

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
    void react();
    bool isWide() const;

    AsyncView* m_view;
    QWidget* m_listPage;
    QVBoxLayout* m_column;
    FloatingActionButton* m_add;
    QList<CourseCard*> m_cards;
    QWidget* m_inline = nullptr;
    // What the inline screen shows: the course's `id` and `name`.
    std::optional<std::pair<QString, QString>> m_syllabusCourse;
    std::optional<std::pair<QString, QString>> m_learningPathCourse;
    enum class Inline { none, syllabus, learningPath } m_inlineKind = Inline::none;
    QList<CourseRecord> m_shown;
    bool m_fetched = false;
};
