#pragma once

#include "presentation/features/admin/batches/batches_tab_model.h"
#include "widgets/card_list/card_list_view.h"

#include <QAbstractListModel>

// The batches the search leaves, as rows of a CardListView.
class BatchListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setBatches(const QList<BatchSummary>& batches);
    const QList<BatchSummary>& batches() const { return m_batches; }
    const BatchRecord& batchAt(int row) const { return m_batches.at(row).batch; }
    const BatchSummary& summaryAt(int row) const { return m_batches.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<BatchSummary> m_batches;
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
