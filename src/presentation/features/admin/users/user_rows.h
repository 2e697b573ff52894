#pragma once

#include "domain/records/user_record.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/card_list/record_list_model.h"

#include <QPersistentModelIndex>

// The accounts of one role as rows of a CardListView, followed by a spinner
// row while more pages may follow. The rows follow the store's list record by
// record (RecordListModel::updateRecords): a next page is inserted at the end,
// an account edited or deleted changes or removes its row. At most one row is
// swiped open at a time, uncovering its "Edit" and "Delete"; it stays open
// while its account is listed.
class UserListModel : public RecordListModel<UserRecord> {
    Q_OBJECT

public:
    enum Roles { isSpinnerRole = Qt::UserRole + 1, isRevealedRole };

    using RecordListModel::RecordListModel;

    void setUsers(const QList<UserRecord>& users, bool showsSpinner);
    const QList<UserRecord>& users() const { return records(); }
    const UserRecord& userAt(int row) const { return record(row); }
    bool isUserRow(int row) const { return isRecordRow(row); }

    // The row whose actions are uncovered; -1 for none.
    int revealedRow() const { return m_revealed.isValid() ? m_revealed.row() : -1; }
    void setRevealedRow(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

protected:
    QVariant dataOf(const UserRecord& user, int role) const override;
    QString keyOf(const UserRecord& user) const override { return user.id().value_or(QString()); }

private:
    bool m_showsSpinner = false;
    QPersistentModelIndex m_revealed;
};

// The colour of an account's role: blue for students (and any other value),
// amber for tutors, green for mentors, red accent for administrators.
QColor roleColor(const UserRecord& user);

// The card of one account: a circle with the first letter of its role in
// the role's colour, the name, the phone number or "No phone number"; when
// swiped open, "Edit" and "Delete" over the card's end.
class UserRowDelegate : public CardDelegate {
    Q_OBJECT

public:
    enum Action { edit = 1, remove = 2 };

    using CardDelegate::CardDelegate;

    static constexpr int rowHeight = 96;
    // The share of the card the uncovered actions take.
    static constexpr qreal actionsShare = 0.45;

    QRect cardRect(const QRect& row) const override { return row.adjusted(0, 0, 0, -16); }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QList<CardAction> actions(const QRect& row, const QModelIndex& index) const override;
};
