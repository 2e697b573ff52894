#pragma once

#include "domain/records/batch_record.h"
#include "widgets/page_scaffold.h"

class AsyncView;
class CardListView;
class FloatingActionButton;
class TutorTutorialsModel;
class TutorialListModel;

// A batch's tutorials for tutors and mentors: the cards with their delete
// bins, and "Add Tutorial", which opens the upload sheet. A tap on a card
// opens the tutorial as on the student's screen.
class TutorTutorialsScreen : public PageScaffold {
    Q_OBJECT

public:
    explicit TutorTutorialsScreen(const BatchRecord& batch, QWidget* parent = nullptr);

    TutorTutorialsModel& model() const { return *m_model; }
    CardListView* list() const { return m_list; }
    AsyncView* view() const { return m_view; }
    FloatingActionButton* addButton() const { return m_add; }
    // Opens the upload sheet, as "Add Tutorial" does.
    void showAddTutorialSheet();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();

    TutorTutorialsModel* m_model;
    TutorialListModel* m_rows;
    CardListView* m_list;
    AsyncView* m_view;
    FloatingActionButton* m_add;
};
