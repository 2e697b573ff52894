/*
 * Checks RowChanges::between, which compares an old and a new row list by key and reports runs of
 * removed, inserted and changed rows, or a full replacement. It also checks that
 * RecordListModel::updateRecords turns the same comparison into matching model signals. Rows are
 * written as short specs such as "a b* c -" and parsed by rowsOf, and runs are printed as
 * "first+count" by textOf, so one data table drives both the diff checks and the model checks.
 * QAbstractItemModelTester watches every signal for consistency, and QSignalSpy counts confirm one
 * signal per reported run.
 */
#include "widgets/card_list/record_list_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

// A row: its key and what it shows.
struct Row {
    // The matching key; an empty key means the row cannot be matched with any other.
    QString key;
    QString text;
    // Equality compares both the key and the text, so "b" and "b*" share a key but are different
    // rows.
    bool operator==(const Row&) const = default;
};

// "a b* c -" : rows a, b, c and one without a key; a star marks content other than the plain one.
QList<Row> rowsOf(const QString& spec)
{
    QList<Row> rows;
    for (const QString& word : spec.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The star is removed only from the key, while the text keeps it, so "b*" matches "b" by
        // key but shows different content. A lone "-" gives an empty key and the text "-".
        const QString key = word == QLatin1String("-") ? QString() : QString(word).remove(QLatin1Char('*'));
        rows.append({key, word});
    }
    return rows;
}

// An empty run list prints as an empty string, which is what the data rows write for "no runs".
QString textOf(const QList<RowRun>& runs)
{
    QStringList words;
    for (const RowRun& run : runs)
        words.append(QStringLiteral("%1+%2").arg(run.first).arg(run.count));
    return words.join(QLatin1Char(' '));
}

class RowListModel : public RecordListModel<Row> {
public:
    using RecordListModel::RecordListModel;

protected:
    // Only the display role carries data, which is the row text shown by shown().
    QVariant dataOf(const Row& row, int role) const override { return role == Qt::DisplayRole ? QVariant(row.text) : QVariant(); }
    QString keyOf(const Row& row) const override { return row.key; }
};

// Joins the display text of every row with spaces, so the result can be compared directly with an
// "after" spec.
QString shown(const QAbstractItemModel& model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, 0).data().toString());
    return texts.join(QLatin1Char(' '));
}

} // namespace

// A list sent again is brought up to date row by row: what went is removed,
// what came is inserted where it stands, what changed says so, and only a new
// order (or changes everywhere) starts the list anew.
class RecordListModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aListSentAgainChangesOnlyWhatDiffers_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("changed");
        QTest::addColumn<bool>("replacesAll");
        QTest::newRow("the same list") << "a b c" << "a b c" << "" << "" << "" << false;
        // The added rows d and e form one inserted run that starts at index 3 and is 2 long.
        QTest::newRow("a next page") << "a b c" << "a b c d e" << "" << "3+2" << "" << false;
        QTest::newRow("the first page") << "" << "a b c" << "" << "0+3" << "" << false;
        QTest::newRow("a middle row edited, the ends kept") << "a b c" << "a b* c" << "" << "" << "1+1" << false;
        QTest::newRow("the ends edited") << "a b c" << "a* b c*" << "" << "" << "0+1 2+1" << false;
        QTest::newRow("every row edited") << "a b c" << "a* b* c*" << "" << "" << "0+3" << false;
        QTest::newRow("a middle row deleted") << "a b c d" << "a c d" << "1+1" << "" << "" << false;
        QTest::newRow("rows added at the start and in between") << "b d" << "a b c d" << "" << "0+1 2+1" << "" << false;
        QTest::newRow("an edit and a next page") << "a b c" << "a b* c d" << "" << "3+1" << "1+1" << false;
        // The tail d e f is removed as one run of 3 starting at index 3, and b is reported as
        // changed in place.
        QTest::newRow("page 1 again after an edit") << "a b c d e f" << "a b* c" << "3+3" << "" << "1+1" << false;
        // Removal runs are listed from the last to the first, 3+1 before 1+1, so the index of each
        // run still holds after the runs before it in the list have been applied.
        QTest::newRow("rows gone in two places, last first") << "a b c d e" << "a c e" << "3+1 1+1" << "" << "" << false;
        // A different key is not a change: b is removed and x is inserted at the same index.
        QTest::newRow("one row for another") << "a b c" << "a x c" << "1+1" << "1+1" << "" << false;
        QTest::newRow("rows without a key go and come") << "a - c" << "a -* c" << "1+1" << "1+1" << "" << false;
        // Keys that appear twice are never matched, so both b rows are removed and both new ones
        // are inserted.
        QTest::newRow("keys twice match nothing") << "a b b" << "a b* b*" << "1+2" << "1+2" << "" << false;
        QTest::newRow("everything gone") << "a b" << "" << "0+2" << "" << "" << false;
        // A new order of rows cannot be described as removals and insertions, so the whole list is
        // replaced.
        QTest::newRow("another order") << "a b c" << "c b a" << "" << "" << "" << true;
        QTest::newRow("two rows swapped and edited") << "a b c d" << "a c* b d" << "" << "" << "" << true;
    }

    void aListSentAgainChangesOnlyWhatDiffers()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, removed);
        QFETCH(QString, inserted);
        QFETCH(QString, changed);
        QFETCH(bool, replacesAll);
        // The key function given here is the same one RowListModel's keyOf uses.
        const RowChanges changes = RowChanges::between(rowsOf(before), rowsOf(after), [](const Row& row) { return row.key; });
        QCOMPARE(changes.replacesAll, replacesAll);
        QCOMPARE(textOf(changes.removed), removed);
        QCOMPARE(textOf(changes.inserted), inserted);
        QCOMPARE(textOf(changes.changed), changed);

        // The model tells its views exactly these steps, each leaving it consistent, and ends showing `after`.
        RowListModel model;
        model.setRecords(rowsOf(before));
        // Attached after the initial setRecords, so the checks that follow are about the update.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removals(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy insertions(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy dataChanges(&model, &QAbstractItemModel::dataChanged);
        // Persistent indexes on the rows that stay follow them.
        QList<QPersistentModelIndex> kept;
        for (int row = 0; row < model.rowCount(); ++row)
            kept.append(model.index(row));
        model.updateRecords(rowsOf(after));
        QCOMPARE(model.records(), rowsOf(after));
        QCOMPARE(shown(model), after);
        // A reset is expected exactly when replacesAll is set; after a reset there are no
        // row-level signals to count.
        QCOMPARE(resets.size(), replacesAll ? 1 : 0);
        if (replacesAll)
            return;
        QCOMPARE(removals.size(), changes.removed.size());
        QCOMPARE(insertions.size(), changes.inserted.size());
        QCOMPARE(dataChanges.size(), changes.changed.size());
        const QList<Row> old = rowsOf(before);
        const QList<Row> now = rowsOf(after);
        for (int row = 0; row < old.size(); ++row) {
            // Only rows that have a key and appear exactly once in each list with the same text
            // are followed. Edited, duplicated and keyless rows are left out.
            const bool unique = !old.at(row).key.isEmpty() && old.count(old.at(row)) == 1 && now.count(old.at(row)) == 1;
            if (unique)
                QCOMPARE(kept.at(row).row(), int(now.indexOf(old.at(row))));
        }
    }

    // Changes in more places than a handful are one reset (rows coming and
    // going) or one run of changed rows: a list of thousands is not told row
    // by row.
    void changesEverywhereAreToldAtOnce()
    {
        QStringList before;
        QStringList comeAndGo;
        QStringList edited;
        for (int i = 0; i < 1000; ++i) {
            before.append(QStringLiteral("k%1").arg(i));
            // Odd rows get new keys such as n1, so 500 rows go and 500 come.
            comeAndGo.append(i % 2 ? QStringLiteral("n%1").arg(i) : QStringLiteral("k%1").arg(i));
            // Odd rows keep their key but gain a star, so 500 rows change in place.
            edited.append(i % 2 ? QStringLiteral("k%1*").arg(i) : QStringLiteral("k%1").arg(i));
        }
        const auto key = [](const Row& row) { return row.key; };
        // 500 separate removal and insertion places are reported as a single reset.
        QVERIFY(RowChanges::between(rowsOf(before.join(' ')), rowsOf(comeAndGo.join(' ')), key).replacesAll);
        const RowChanges changes = RowChanges::between(rowsOf(before.join(' ')), rowsOf(edited.join(' ')), key);
        QVERIFY(!changes.replacesAll);
        // The edits at rows 1, 3, …, 999 are reported as one run from row 1 that is 999 rows long,
        // including the unchanged even rows in between.
        QCOMPARE(textOf(changes.changed), QStringLiteral("1+999"));
    }
};

QTEST_MAIN(RecordListModelTest)
#include "tst_record_list_model.moc"
