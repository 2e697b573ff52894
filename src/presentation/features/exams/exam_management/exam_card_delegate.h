#pragma once

#include "widgets/card_list/card_list_view.h"

// The card of one exam: a quiz icon and the title, the subject, duration and
// question count, and at the lower right the role's buttons ("Edit", then
// "Start Exam" or "View Results") or the green "Completed" badge.
class ExamCardDelegate : public CardDelegate {
    Q_OBJECT

public:
    enum Action { edit = 1, open = 2 };

    using CardDelegate::CardDelegate;

    static constexpr int rowHeight = 168;

    // Rows are measured as they come into view (CardListView::setMeasuredRows):
    // taller by the lines the title takes beyond its first.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    int cardHeight(const QModelIndex& index, int width) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QList<CardAction> actions(const QRect& row, const QModelIndex& index) const override;
};
