#pragma once

#include "widgets/card_list/card_list_view.h"

#include <QCoreApplication>
#include <QTest>

// Clicks the card action `id` of `row`, as the pointer would; false when the
// card shows no such action.
inline bool clickCardAction(CardListView* list, int row, int id)
{
    list->scrollTo(list->model()->index(row, 0));
    QCoreApplication::processEvents();
    const QRect place = list->actionRect(row, id);
    if (place.isEmpty())
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    return true;
}

// Clicks the card of `row` away from its actions.
inline void clickCard(CardListView* list, int row)
{
    list->scrollTo(list->model()->index(row, 0));
    QCoreApplication::processEvents();
    const QRect card = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(card.left() + 30, card.center().y()));
}
