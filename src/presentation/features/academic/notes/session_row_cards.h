#pragma once

#include "presentation/features/academic/notes/batch_notes_model.h"
#include "widgets/card_list/card_list_view.h"

#include <QAbstractListModel>

// The sessions of a batch's notes list as rows of a CardListView: each
// row's title and its summary for the signed-in role.
class SessionRowListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { summaryRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    void setRows(const QList<SessionNotesRow>& rows, bool isStudent);
    const SessionNotesRow& rowAt(int row) const { return m_rows.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<SessionNotesRow> m_rows;
    bool m_isStudent = false;
};

// The card of one session: a note icon, "Session: <day>", the summary line
// and an arrow. It comes in from the right as the list appears.
class SessionRowDelegate : public CardDelegate {
    Q_OBJECT

public:
    using CardDelegate::CardDelegate;

    static constexpr int rowHeight = 96;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
