#pragma once

#include "widgets/page_scaffold.h"

#include <functional>

class CardListBody;
class CardListView;
class DropdownField;
class FloatingActionButton;
class IconButton;
class QuestionBankBloc;
class QuestionCardDelegate;
class QuestionListModel;
class CourseQuestion;

// The tutor's course question bank: a course to choose, its questions as
// cards narrowed by chapter and topic, and the ways to add (form, bulk text),
// edit and delete them. A dashboard shows it embedded, with a back arrow
// that runs `onBack`; pushed as a page, its back arrow closes the page.
class QuestionBankScreen : public PageScaffold {
    Q_OBJECT

public:
    explicit QuestionBankScreen(bool isEmbedded = false, std::function<void()> onBack = {}, QWidget* parent = nullptr);

    QuestionBankBloc& bloc() const { return *m_bloc; }
    CardListView* list() const { return m_list; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void navigateToQuestionForm(const CourseQuestion* existingQuestion);
    void openBulkUpload();

    QuestionBankBloc* m_bloc;
    IconButton* m_bulkUpload;
    DropdownField* m_course;
    QWidget* m_filters;
    DropdownField* m_chapter;
    DropdownField* m_topic;
    CardListView* m_list;
    CardListBody* m_body;
    QuestionListModel* m_model;
    QuestionCardDelegate* m_delegate;
    FloatingActionButton* m_add;
    QList<QString> m_shownCourseIds;
    QStringList m_shownChapters;
    QStringList m_shownTopics;
};
