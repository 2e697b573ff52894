#pragma once

#include "domain/records/batch_record.h"
#include "widgets/page_scaffold.h"

class AsyncView;
class CardListBody;
class CardListView;
class DropdownField;
class IconButton;
class StudentTutorialsModel;
class ThemedLabel;
class TutorialListModel;

// A batch's tutorials for students: the session and chapter filters (with a
// clear button while either is set), the count line and the cards; tapping
// a card plays a YouTube video on the video page and opens any other web
// address outside the application. Embedded in a dashboard it draws no
// background, and its back arrow runs `onBack` and shows only with one.
class StudentTutorialsScreen : public PageScaffold {
    Q_OBJECT

public:
    explicit StudentTutorialsScreen(const BatchRecord& batch, bool isEmbedded = false, std::function<void()> onBack = {},
                                    QWidget* parent = nullptr);

    StudentTutorialsModel& model() const { return *m_model; }
    CardListView* list() const { return m_list; }
    DropdownField* sessionFilter() const { return m_sessions; }
    DropdownField* chapterFilter() const { return m_chapters; }
    IconButton* clearButton() const { return m_clear; }
    ThemedLabel* countLabel() const { return m_count; }
    // Opens the tutorial of `row`, as a tap on its card does.
    void openTutorial(int row);

private:
    void render();

    StudentTutorialsModel* m_model;
    TutorialListModel* m_rows;
    CardListView* m_list;
    CardListBody* m_cards;
    AsyncView* m_view;
    DropdownField* m_sessions;
    DropdownField* m_chapters;
    IconButton* m_clear;
    ThemedLabel* m_count;
    bool m_entrancePlayed = false;
};
