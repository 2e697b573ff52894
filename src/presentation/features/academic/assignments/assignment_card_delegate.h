#pragma once

#include "widgets/card_list/card_list_view.h"

// Paints the cards of an assignment list: the type's icon, the title, (on
// the tutor's list) to whom it was given, and the due line, red and bold
// with a red edge when overdue; on the right a green "Completed" chip, or
// (on the student's list) "Start". The tutor's cards end with "Edit Date"
// and "Delete" under a divider.
class AssignmentCardDelegate : public CardDelegate {
    Q_OBJECT

public:
    enum class Variant { student, tutor };
    enum Action { start = 1, editDate, remove };

    AssignmentCardDelegate(Variant variant, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QList<CardAction> actions(const QRect& row, const QModelIndex& index) const override;

private:
    Variant m_variant;
};
