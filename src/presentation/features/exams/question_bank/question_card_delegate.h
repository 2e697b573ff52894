#pragma once

#include "widgets/card_list/card_list_view.h"

// The card of one bank question: its text in full, its type and marks, the
// chapter and topic it is filed under, and at its end an edit and a red
// delete icon. A card is `rowHeight` high, or taller when its text needs it;
// on a list with measured rows a card not yet seen counts as `rowHeight`, so
// a list of thousands is laid out at once.
class QuestionCardDelegate : public CardDelegate {
    Q_OBJECT

public:
    enum Action { edit = 1, remove = 2 };

    using CardDelegate::CardDelegate;

    static constexpr int rowHeight = 120;

    // "MCQ_SINGLE • 2 marks".
    static QString typeAndMarks(const QString& type, const QString& marks);
    // "Chapter: X • Topic: Y", "Chapter: X", or empty when the chapter is absent or empty.
    static QString filingLine(const std::optional<QString>& chapter, const std::optional<QString>& topic);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    int cardHeight(const QModelIndex& index, int width) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QList<CardAction> actions(const QRect& row, const QModelIndex& index) const override;
};
