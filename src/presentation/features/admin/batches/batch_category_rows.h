#pragma once

#include "domain/records/batch_category_record.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/card_list/record_list_model.h"

// The batch categories as rows of a CardListView, in the store's order.
class BatchCategoryListModel : public RecordListModel<BatchCategoryRecord> {
    Q_OBJECT

public:
    using RecordListModel::RecordListModel;

    void setCategories(const QList<BatchCategoryRecord>& categories) { setRecords(categories); }
    const QList<BatchCategoryRecord>& categories() const { return records(); }
    const BatchCategoryRecord& categoryAt(int row) const { return record(row); }

protected:
    QVariant dataOf(const BatchCategoryRecord& category, int role) const override;
};

// The card of a category: a class icon in an indigo circle, the name,
// "Max Members: " and "Fees: ", and the edit and delete buttons at its end.
class BatchCategoryRowDelegate : public CardDelegate {
    Q_OBJECT

public:
    enum Action { edit = 1, remove = 2 };

    using CardDelegate::CardDelegate;

    static constexpr int rowHeight = 112;

    // The card's two figure lines, "Max Members: " and "Fees: " with the
    // record's figures (held to what they can mean), "–" for one that is no number.
    static QStringList figureLines(const BatchCategoryRecord& category);

    QRect cardRect(const QRect& row) const override { return row.adjusted(0, 0, 0, -16); }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QList<CardAction> actions(const QRect& row, const QModelIndex& index) const override;
};
