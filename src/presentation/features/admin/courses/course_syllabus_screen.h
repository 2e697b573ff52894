#pragma once

#include "core/async/task.h"
#include "widgets/page_scaffold.h"

#include <functional>
#include <optional>

class CourseBloc;
class FloatingActionButton;
class IconButton;
class QVBoxLayout;
class SyllabusChapterColumn;
class SyllabusEditorModel;
class SyllabusNode;
struct SyllabusPath;

// The syllabus editor of one course: chapters, their topics and the topics'
// sub-topics as expandable rows (the chapters' cards, and an open chapter's
// rows, built as they scroll into view), each renamed, removed or given children in
// place; every change is saved at once through `store` (the courses tab's
// `CourseBloc`). Leaving with unsaved changes asks first. Inside the courses
// tab `onBack` runs instead of closing the page.
class CourseSyllabusScreen : public PageScaffold {
    Q_OBJECT

public:
    CourseSyllabusScreen(CourseBloc& store, const QString& courseId, const QString& courseName,
                         std::function<void()> onBack = {}, QWidget* parent = nullptr);

    SyllabusEditorModel& model() const { return *m_model; }
    IconButton* saveButton() const { return m_save; }
    SyllabusChapterColumn* chapterColumn() const { return m_column; }

    // Answers true when the screen may be left (asking when changes are unsaved).
    Task<bool> handleBackPress();
    // The title dialog: the entered text trimmed, or nothing when cancelled.
    Task<std::optional<QString>> showInputDialog(const QString& label, const QString& initialValue = {});

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    QWidget* chapterCard(int chapter, const SyllabusNode& node, const std::optional<QList<int>>& openTopics);
    QWidget* nodeRow(const SyllabusPath& path, const QString& title, int depth, std::optional<bool> expanded);
    void leave();
    void manageResources(const SyllabusPath& path);

    SyllabusEditorModel* m_model;
    std::function<void()> m_onBack;
    IconButton* m_save;
    QWidget* m_progress;   // the thin moving bar shown while a save runs
    QWidget* m_tree;
    QVBoxLayout* m_rows;
    FloatingActionButton* m_add;
    // The chapters' cards, built as they come into view.
    SyllabusChapterColumn* m_column;
    bool m_showsEmpty = false;   // "No syllabus defined yet." is shown
};
