#pragma once

#include <QHash>
#include <QList>
#include <QString>

// How a list of rows becomes another, in the steps a list model tells its
// views: the rows that went, the rows that came, and the rows that stayed
// but whose content changed. A refreshed list so shows what was sent while
// the view keeps its place: a next page is rows inserted at the end, an
// edited record one changed row, a deleted one a removed row.
//
// The common start and end of the two lists are found by comparing rows.
// When only rows came between them (a first or a next page) or only rows
// went, no key is read (a record's key may cost a decoding, and a page may
// hold 100,000 records). Otherwise rows between them are matched by their
// key (a record's id): rows of the same key are the same row, changed when
// they differ. A row without a key (an empty one), or whose key is not
// unique on its side, is never matched: it goes and a new one comes.
//
// When the rows that stayed come in another order, or the rows come and go
// in more than `maxRuns` places, every row is replaced at once (a reset);
// changes in more than `maxRuns` places are told as one run over them all.
struct RowRun {
    int first = 0;
    int count = 0;
    int last() const { return first + count - 1; }
    bool operator==(const RowRun&) const = default;
};

struct RowChanges {
    bool replacesAll = false;
    // Runs of rows of the old list, the last run first: removed one by one in
    // this order, each leaves the rows of the runs still to go where they were.
    QList<RowRun> removed;
    // Runs of rows of the new list, the first run first, inserted after the
    // removals: each lands at its place in the new list.
    QList<RowRun> inserted;
    // Runs of rows of the new list whose content changed, once the rows are
    // in place.
    QList<RowRun> changed;

    bool isEmpty() const { return !replacesAll && removed.isEmpty() && inserted.isEmpty() && changed.isEmpty(); }
    bool operator==(const RowChanges&) const = default;

    static constexpr int maxRuns = 64;

    // The changes from `before` to `after`; `keyOf(row)` gives a row's key
    // as a QString (empty for none), `T` compares by content.
    template <typename T, typename KeyOf>
    static RowChanges between(const QList<T>& before, const QList<T>& after, KeyOf keyOf);
};

namespace RowChangesDetail {

// Appends `row` to the runs, joining the last run when it follows it.
inline void extend(QList<RowRun>& runs, int row)
{
    if (!runs.isEmpty() && runs.last().first + runs.last().count == row)
        ++runs.last().count;
    else
        runs.append({row, 1});
}

// The keys of rows [from, to) of `rows`, read once each.
template <typename T, typename KeyOf>
QList<QString> keysOf(const QList<T>& rows, int from, int to, KeyOf& keyOf)
{
    QList<QString> keys;
    keys.reserve(to - from);
    for (int row = from; row < to; ++row)
        keys.append(keyOf(rows.at(row)));
    return keys;
}

// Of `keys`, the keys of rows from `from` on, those that name one row each:
// key to its row.
inline QHash<QString, int> uniqueKeys(const QList<QString>& keys, int from)
{
    QHash<QString, int> at;
    at.reserve(keys.size());
    for (int n = 0; n < keys.size(); ++n) {
        const QString& key = keys.at(n);
        if (key.isEmpty())
            continue;
        const auto found = at.find(key);
        if (found == at.end())
            at.insert(key, from + n);
        else
            *found = -1;   // more than one: matches nothing
    }
    return at;
}

} // namespace RowChangesDetail

template <typename T, typename KeyOf>
RowChanges RowChanges::between(const QList<T>& before, const QList<T>& after, KeyOf keyOf)
{
    using RowChangesDetail::extend;
    RowChanges changes;
    const int oldCount = int(before.size());
    const int newCount = int(after.size());
    // The common start and end, compared row by row.
    int head = 0;
    while (head < oldCount && head < newCount && before.at(head) == after.at(head))
        ++head;
    int tail = 0;
    while (tail < oldCount - head && tail < newCount - head && before.at(oldCount - 1 - tail) == after.at(newCount - 1 - tail))
        ++tail;
    const int oldEnd = oldCount - tail;
    const int newEnd = newCount - tail;
    if (head == oldEnd && head == newEnd)
        return changes;
    // Only rows that came, or only rows that went: no key to read (a record's
    // key may cost a decoding, and a first page can hold 100,000 records).
    if (head == oldEnd) {
        changes.inserted = {{head, newEnd - head}};
        return changes;
    }
    if (head == newEnd) {
        changes.removed = {{head, oldEnd - head}};
        return changes;
    }

    // Between them, rows are matched by key.
    const QList<QString> oldKeys = RowChangesDetail::keysOf(before, head, oldEnd, keyOf);
    const QHash<QString, int> oldAt = RowChangesDetail::uniqueKeys(oldKeys, head);
    const QHash<QString, int> newAt = RowChangesDetail::uniqueKeys(RowChangesDetail::keysOf(after, head, newEnd, keyOf), head);
    QList<int> matchOf(newEnd - head, -1);   // per new row of the middle: its old row, or -1
    QList<RowRun> removed;
    int lastMatch = -1;
    for (int row = head; row < oldEnd; ++row) {
        const QString& key = oldKeys.at(row - head);
        const int oldRow = key.isEmpty() ? -1 : oldAt.value(key, -1);
        const int newRow = oldRow == row ? newAt.value(key, -1) : -1;
        if (newRow < 0) {
            extend(removed, row);
            continue;
        }
        if (newRow < lastMatch) {
            // The rows that stay are in another order.
            changes.replacesAll = true;
            return changes;
        }
        lastMatch = newRow;
        matchOf[newRow - head] = row;
    }
    for (int row = head; row < newEnd; ++row) {
        const int oldRow = matchOf.at(row - head);
        if (oldRow < 0)
            extend(changes.inserted, row);
        else if (!(before.at(oldRow) == after.at(row)))
            extend(changes.changed, row);
    }
    if (removed.size() + changes.inserted.size() > maxRuns) {
        changes = RowChanges{};
        changes.replacesAll = true;
        return changes;
    }
    changes.removed = QList<RowRun>(removed.crbegin(), removed.crend());
    if (changes.changed.size() > maxRuns) {
        const RowRun first = changes.changed.first();
        const RowRun last = changes.changed.last();
        changes.changed = {{first.first, last.last() - first.first + 1}};
    }
    return changes;
}
