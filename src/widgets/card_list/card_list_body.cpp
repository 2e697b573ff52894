/*
 * Shows a CardListView inside an AsyncView, deciding emptiness from the list's model.
 */
#include "widgets/card_list/card_list_body.h"

#include "widgets/card_list/card_list_view.h"

CardListBody::CardListBody(CardListView* list, const QString& emptyText, QWidget* parent)
    : AsyncView(list, parent), m_list(list)
{
    setEmptyText(emptyText);
}

void CardListBody::showState(bool loading) { showState(loading, std::nullopt); }

void CardListBody::showState(bool loading, const std::optional<QString>& error)
{
    // No model counts as empty, as does a model with no top-level rows.
    AsyncView::showState(loading, error, !m_list->model() || m_list->model()->rowCount() == 0);
}
