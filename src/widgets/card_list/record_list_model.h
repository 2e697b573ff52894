#pragma once

#include "widgets/card_list/row_changes.h"

#include <QAbstractListModel>
#include <QList>
#include <QVariant>

// The list model of a card list whose rows are typed records, one each, in
// the order given: the rows are handed out by position, and a subclass says
// only what a role reads of a record (`dataOf`) and, for a list the server
// sends again after a change, which key names a record (`keyOf`).
//
//     class NoticeListModel : public RecordListModel<Notice> {
//         Q_OBJECT
//     public:
//         using RecordListModel::RecordListModel;
//     protected:
//         QVariant dataOf(const Notice& notice, int role) const override;
//         QString keyOf(const Notice& notice) const override { return notice.id(); }
//     };
//
// A list whose rows are worked out from the records (texts read when first
// shown, cards opening and closing) keeps a model of its own; rows after the
// records' (a spinner) are the subclass's, counted in its rowCount.
template <typename T>
class RecordListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces every row (a reset: the view starts the list anew).
    void setRecords(const QList<T>& records)
    {
        beginResetModel();
        m_records = records;
        endResetModel();
    }
    // Brings the rows to `records` as the view shows them: rows whose record
    // is gone are removed, new ones inserted where they stand, and rows whose
    // record changed (matched by `keyOf`) say so through dataChanged, so the
    // view keeps its place and every row shows what was sent (RowChanges).
    void updateRecords(const QList<T>& records)
    {
        const RowChanges changes = RowChanges::between(m_records, records, [this](const T& record) { return keyOf(record); });
        if (changes.replacesAll) {
            setRecords(records);
            return;
        }
        for (const RowRun& run : changes.removed) {
            beginRemoveRows({}, run.first, run.last());
            m_records.remove(run.first, run.count);
            endRemoveRows();
        }
        for (const RowRun& run : changes.inserted) {
            beginInsertRows({}, run.first, run.last());
            QList<T> rows;
            rows.reserve(m_records.size() + run.count);
            rows << m_records.mid(0, run.first) << records.mid(run.first, run.count) << m_records.mid(run.first);
            m_records = std::move(rows);
            endInsertRows();
        }
        // The rows stand where the caller's do now: its list is taken whole
        // (shared, not kept twice), and the rows whose content changed say so.
        m_records = records;
        for (const RowRun& run : changes.changed)
            Q_EMIT dataChanged(index(run.first), index(run.last()));
    }
    const QList<T>& records() const { return m_records; }
    const T& record(int row) const { return m_records.at(row); }
    bool isRecordRow(int row) const { return row >= 0 && row < m_records.size(); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_records.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || !isRecordRow(index.row()))
            return {};
        return dataOf(m_records.at(index.row()), role);
    }

protected:
    // What `role` reads of the row's record; none for a role it has nothing for.
    virtual QVariant dataOf(const T& record, int role) const = 0;
    // The key that names a record among the others (its id), by which
    // updateRecords tells a changed record from a new one; empty for none.
    virtual QString keyOf(const T& record) const
    {
        Q_UNUSED(record);
        return {};
    }

private:
    QList<T> m_records;
};
