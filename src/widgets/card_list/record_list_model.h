#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QVariant>

// The list model of a card list whose rows are typed records, one each, in
// the order given: the rows are set all at once and handed out by position,
// and a subclass says only what a role reads of a record (`dataOf`).
//
//     class NoticeListModel : public RecordListModel<Notice> {
//         Q_OBJECT
//     public:
//         using RecordListModel::RecordListModel;
//     protected:
//         QVariant dataOf(const Notice& notice, int role) const override;
//     };
//
// A list whose rows are worked out from the records (texts read when first
// shown, cards opening and closing, a spinner row) keeps a model of its own.
template <typename T>
class RecordListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces every row.
    void setRecords(const QList<T>& records)
    {
        beginResetModel();
        m_records = records;
        endResetModel();
    }
    const QList<T>& records() const { return m_records; }
    const T& record(int row) const { return m_records.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_records.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() < 0 || index.row() >= m_records.size())
            return {};
        return dataOf(m_records.at(index.row()), role);
    }

protected:
    // What `role` reads of the row's record; none for a role it has nothing for.
    virtual QVariant dataOf(const T& record, int role) const = 0;

private:
    QList<T> m_records;
};
