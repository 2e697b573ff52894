#pragma once

#include "domain/records/notice.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/card_list/record_list_model.h"

// The notices as rows of a CardListView, in reply order.
class NoticeListModel : public RecordListModel<Notice> {
    Q_OBJECT

public:
    using RecordListModel::RecordListModel;

    // Changes nothing when the notices are those shown.
    void setNotices(const QList<Notice>& notices);
    const Notice& noticeAt(int row) const { return record(row); }

protected:
    QVariant dataOf(const Notice& notice, int role) const override;
};

// The card of one notice: the title, the day it was posted, the first lines
// of its text, and the dismiss cross at the top right.
class NoticeCardDelegate : public CardDelegate {
    Q_OBJECT

public:
    enum Action { dismiss = 1 };

    using CardDelegate::CardDelegate;

    static constexpr int rowHeight = 136;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QList<CardAction> actions(const QRect& row, const QModelIndex& index) const override;
};
