#pragma once

#include "presentation/features/admin/batches/batches_tab_model.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/card_list/record_list_model.h"

// The batches the search leaves, as rows of a CardListView.
class BatchListModel : public RecordListModel<BatchSummary> {
    Q_OBJECT

public:
    using RecordListModel::RecordListModel;

    void setBatches(const QList<BatchSummary>& batches) { setRecords(batches); }
    const QList<BatchSummary>& batches() const { return records(); }
    const BatchRecord& batchAt(int row) const { return record(row).batch; }
    const BatchSummary& summaryAt(int row) const { return record(row); }

protected:
    QVariant dataOf(const BatchSummary& batch, int role) const override;
};

// The card of a batch: its name on one line and, when it has a category, a
// chip with the category's name; "Course: ", "Days: " and "Time: "; the
// menu button at the top right. An absent value shows as nothing. It paints
// the summary's texts, cut to a line when the list arrived.
class BatchCardDelegate : public CardDelegate {
    Q_OBJECT

public:
    enum Action { menu = 1 };

    using CardDelegate::CardDelegate;

    static constexpr int rowHeight = 150;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QList<CardAction> actions(const QRect& row, const QModelIndex& index) const override;

private:
    // A card's background (its shadow, fill and edge), drawn once and kept:
    // its antialiased rounded outlines were most of a card's painting, and
    // every card of a width looks the same.
    static QPixmap cardPicture(QSize size, const QWidget* context, bool hovered);
};
