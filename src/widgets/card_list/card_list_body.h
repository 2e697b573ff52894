#pragma once

#include "widgets/async_view.h"

class CardListView;

// Where a screen's list goes: an AsyncView over the list that tells "empty"
// from the list's rows. The spinner is "loading" and the text "emptyText"
// among its children.
class CardListBody : public AsyncView {
    Q_OBJECT

public:
    CardListBody(CardListView* list, const QString& emptyText, QWidget* parent = nullptr);

    CardListView* list() const { return m_list; }
    // The spinner while `loading`; then the list, or the text when the list has no rows.
    void showState(bool loading);
    // The same, with a failure shown (and "Retry", when set) in place of the list.
    void showState(bool loading, const std::optional<QString>& error);

private:
    CardListView* m_list;
};
