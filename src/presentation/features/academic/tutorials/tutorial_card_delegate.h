#pragma once

#include "widgets/card_list/card_list_view.h"

// Paints the tutorial cards of both screens: the thumbnail with a play
// symbol (and, for students, "Watch"), a neutral video picture when the
// thumbnail cannot be had, or a camera for a link that is not YouTube; the
// title, the description (two lines for students, whole for tutors), the
// chapter and session tags, and for students the author. The tutor's cards
// end with a red bin.
class TutorialCardDelegate : public CardDelegate {
    Q_OBJECT

public:
    enum class Variant { student, tutor };
    enum Action { remove = 1 };

    explicit TutorialCardDelegate(Variant variant, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QList<CardAction> actions(const QRect& row, const QModelIndex& index) const override;

private:
    Variant m_variant;
};
