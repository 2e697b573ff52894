#pragma once

#include "widgets/card_list/card_list_view.h"

namespace QuestionCardText {
struct Content;
}

// The card of one assessment question. Collapsed: the question's text in
// full, its type tag and marks. Expanded: the same, the figure line, the
// options with the correct ones ticked in green, a short answer's accepted
// answers, and under a divider "Try", "Edit" and a red "Delete". A card is as
// tall as its text needs; on a list with measured rows, a card not yet seen
// counts as one of a short question, so thousands lay out at once.
class AssessmentQuestionCardDelegate : public CardDelegate {
    Q_OBJECT

public:
    enum Action { tryQuestion = 1, edit = 2, remove = 3 };

    using CardDelegate::CardDelegate;

    static constexpr int collapsedHeight = 118;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    int cardHeight(const QModelIndex& index, int width) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The three buttons, on an expanded card only.
    QList<CardAction> actions(const QRect& row, const QModelIndex& index) const override;

    // The height of the collapsed and of the expanded card of `content` in a row `width` wide.
    int collapsedCardHeight(const QuestionCardText::Content& content, int width) const;
    int expandedHeight(const QuestionCardText::Content& content, int width) const;
};
