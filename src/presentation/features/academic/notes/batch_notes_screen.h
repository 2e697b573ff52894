#pragma once

#include "domain/records/batch_record.h"
#include "widgets/page_scaffold.h"

#include <functional>

class BatchNotesModel;
class CardListBody;
class CardListView;
class SessionRowListModel;

// "Notes: <batch>": the batch's sessions that have or may have notes, newest
// first, each summed up for the signed-in role; a row opens the session's
// notes page, whose changes reload this list. A dashboard shows it embedded
// (no background; the back arrow runs `onBack` and shows only with one).
class BatchNotesScreen : public PageScaffold {
    Q_OBJECT

public:
    explicit BatchNotesScreen(const BatchRecord& batch, bool isEmbedded = false, std::function<void()> onBack = {},
                              QWidget* parent = nullptr);

    BatchNotesModel& model() const { return *m_model; }
    CardListView* list() const { return m_list; }

private:
    void render();
    void openSession(int row);

    BatchNotesModel* m_model;
    SessionRowListModel* m_rows;
    CardListView* m_list;
    CardListBody* m_body;
    bool m_wasLoading = false;
};
