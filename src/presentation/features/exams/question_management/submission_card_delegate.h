#pragma once

#include "presentation/features/exams/question_management/management_cards.h"
#include "widgets/card_list/card_list_view.h"

// The card of one finished placement test: the grade in a round badge, the
// taker's name, WhatsApp number and the time of the test, and the score in a
// small box, badge and score in the colour of the score's band.
class SubmissionCardDelegate : public CardDelegate {
    Q_OBJECT

public:
    using CardDelegate::CardDelegate;

    static constexpr int rowHeight = 104;

    // Green, indigo or orange.
    static QColor bandColor(SubmissionCardText::Band band);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
