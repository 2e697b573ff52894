#pragma once

#include <QStackedWidget>

class CardListView;
class Spinner;
class ThemedLabel;

// Where a screen's list goes: an indigo spinner while it loads, a centred
// text when it has no rows, the list otherwise. The spinner is "loading" and
// the text "emptyText" among its children.
class CardListBody : public QStackedWidget {
    Q_OBJECT

public:
    CardListBody(CardListView* list, const QString& emptyText, QWidget* parent = nullptr);

    CardListView* list() const { return m_list; }
    // The spinner while `loading`; then the list, or the text when the list has no rows.
    void showState(bool loading);

private:
    CardListView* m_list;
    QWidget* m_loading;
    ThemedLabel* m_empty;
};
