#pragma once

#include "domain/records/user_record.h"
#include "widgets/card_list/card_list_view.h"

#include <QAbstractListModel>

// The accounts of one role as rows of a CardListView, followed by a spinner
// row while more pages may follow. At most one row is swiped open at a time,
// uncovering its "Edit" and "Delete".
class UserListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Roles { isSpinnerRole = Qt::UserRole + 1, isRevealedRole };

    using QAbstractListModel::QAbstractListModel;

    void setUsers(const QList<UserRecord>& users, bool showsSpinner);
    const QList<UserRecord>& users() const { return m_users; }
    const UserRecord& userAt(int row) const { return m_users.at(row); }
    bool isUserRow(int row) const { return row >= 0 && row < m_users.size(); }

    // The row whose actions are uncovered; -1 for none.
    int revealedRow() const { return m_revealed; }
    void setRevealedRow(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<UserRecord> m_users;
    bool m_showsSpinner = false;
    int m_revealed = -1;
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
