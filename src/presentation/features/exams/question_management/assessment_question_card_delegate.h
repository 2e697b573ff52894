#pragma once

#include "widgets/card_list/card_list_view.h"

namespace QuestionCardText {
struct Content;
}

// The card of one assessment question. Collapsed: the question's text (two
// lines at most), its type tag and marks. Expanded: the whole text, the
// figure line, the options with the correct ones ticked in green, a short
// answer's accepted answers, and under a divider "Try", "Edit" and a red
// "Delete". Collapsed cards all have one height, so thousands lay out at once.
class AssessmentQuestionCardDelegate : public CardDelegate {
    Q_OBJECT

public:
    enum Action { tryQuestion = 1, edit = 2, remove = 3 };

    using CardDelegate::CardDelegate;

    static constexpr int collapsedHeight = 118;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The three buttons, on an expanded card only.
    QList<CardAction> actions(const QRect& row, const QModelIndex& index) const override;

    // The height of the expanded card of `content` in a row `width` wide.
    int expandedHeight(const QuestionCardText::Content& content, int width) const;
};
