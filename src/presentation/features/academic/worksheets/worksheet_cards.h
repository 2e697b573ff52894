#pragma once

#include "domain/records/worksheet.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/card_list/record_list_model.h"

// The worksheets of a batch as rows of a CardListView: the title and the due
// line, and whether the card carries the tutor's buttons.
class WorksheetListModel : public RecordListModel<Worksheet> {
    Q_OBJECT

public:
    enum Role { dueRole = Qt::UserRole + 1, hasFileRole, tutorRole };

    using RecordListModel::RecordListModel;

    void setWorksheets(const QList<Worksheet>& worksheets, bool isTutor);
    const Worksheet& worksheetAt(int row) const { return record(row); }

protected:
    QVariant dataOf(const Worksheet& worksheet, int role) const override;

private:
    bool m_isTutor = false;
};

// The card of one worksheet: a book icon, the title and "Due: <day>"; at the
// end the tutor's view button (when there is an attachment) and edit
// button, or for everyone else an arrow. It comes in faded and from below.
class WorksheetCardDelegate : public CardDelegate {
    Q_OBJECT

public:
    enum Action { view = 1, edit };

    using CardDelegate::CardDelegate;

    static constexpr int rowHeight = 92;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QList<CardAction> actions(const QRect& row, const QModelIndex& index) const override;
};
