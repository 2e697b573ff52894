#pragma once

#include "domain/records/notice.h"
#include "widgets/card_list/card_list_view.h"

#include <QAbstractListModel>

// The notices as rows of a CardListView, in reply order.
class NoticeListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setNotices(const QList<Notice>& notices);
    const Notice& noticeAt(int row) const { return m_notices.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Notice> m_notices;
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
