#pragma once

#include "presentation/features/academic/notes/batch_notes_model.h"
#include "widgets/card_list/card_list_view.h"

#include <QAbstractListModel>
#include <QPointer>

// The sessions of a batch's notes list as rows of a CardListView: each
// row's title and its summary for the signed-in role. A row's notes are
// gathered from the batch's notes when the row is read, so a list of a
// hundred thousand sessions costs what is seen.
class SessionRowListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { summaryRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    // The sessions `notes` holds now; call again whenever it changes.
    void setRows(const BatchNotesModel* notes, bool isStudent);
    SessionNotesRow rowAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QPointer<const BatchNotesModel> m_notes;
    int m_count = 0;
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
