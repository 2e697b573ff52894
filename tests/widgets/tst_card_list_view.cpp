#include "widgets/card_list/card_list_view.h"

#include <QScrollBar>
#include <QSet>
#include <QStringListModel>
#include <QTest>

#include <cmath>

namespace {

constexpr int estimate = 40;

// Cards 40 pixels high per started line of text, a line holding one
// character per 8 pixels of the list's width; it notes the rows it measured.
class TextCards : public CardDelegate {
public:
    using CardDelegate::CardDelegate;

    static int heightOf(const QString& text, int width)
    {
        const int perLine = qMax(1, width / 8);
        return estimate * qMax(1, int(std::ceil(double(text.size()) / perLine)));
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return measuredSize(option, index);
    }
    int cardHeight(const QModelIndex& index, int width) const override
    {
        measured.insert(index.row());
        return heightOf(index.data().toString(), width);
    }
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}

    mutable QSet<int> measured;
};

// Cards ten pixels high, so that forty of them are on screen at once.
class ThinCards : public CardDelegate {
public:
    using CardDelegate::CardDelegate;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {100, 10}; }
};

// Every fifth text runs over several lines.
QStringList texts(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list.append(i % 5 == 0 ? QStringLiteral("long ").repeated(30 + i % 7) : QStringLiteral("short"));
    return list;
}

struct Fixture {
    QStringListModel model{texts(5000)};
    CardListView view;
    TextCards* cards = new TextCards(&view);

    Fixture()
    {
        view.setModel(&model);
        view.setCardDelegate(cards);
        view.setMeasuredRows(estimate);
        view.resize(400, 300);
        view.show();
    }

    QList<int> rowsInView() const
    {
        QList<int> rows;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (view.visualRect(model.index(row)).intersects(view.viewport()->rect()))
                rows.append(row);
        }
        return rows;
    }

    // Every row in view is as tall as its card says at the list's width.
    bool rowsInViewFit() const
    {
        const QList<int> rows = rowsInView();
        return !rows.isEmpty() && std::all_of(rows.begin(), rows.end(), [this](int row) {
            const QModelIndex index = model.index(row);
            return view.isRowMeasured(row)
                && view.visualRect(index).height()
                       == TextCards::heightOf(index.data().toString(), view.viewport()->width());
        });
    }
};

} // namespace

// A list whose rows grow with their text measures only the rows that come
// into view, lays the rest out at an estimate, and measures again what a new
// width, a new text or new rows change.
class CardListViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void measuresOnlyTheRowsInView()
    {
        Fixture list;
        QVERIFY(QTest::qWaitForWindowExposed(&list.view));
        QTRY_VERIFY(list.rowsInViewFit());
        // The first row's long text takes several lines; a screenful of thousands was measured.
        QVERIFY(list.view.visualRect(list.model.index(0)).height() > 2 * estimate);
        const int lastInView = list.rowsInView().last();
        QVERIFY2(std::all_of(list.cards->measured.begin(), list.cards->measured.end(), [&](int row) { return row <= lastInView + 10; }),
                 qPrintable(QStringLiteral("%1 rows measured, %2 in view").arg(list.cards->measured.size()).arg(lastInView + 1)));
        QVERIFY(!list.view.isRowMeasured(4000));
        QCOMPARE(list.view.rowHeight(4000), estimate);

        // Scrolled far down, the rows that come into view are measured before they are shown.
        list.view.verticalScrollBar()->setValue(list.view.verticalScrollBar()->maximum() / 2);
        QVERIFY(list.rowsInViewFit());
        // Rows passed over are not measured; those measured earlier keep their height.
        QVERIFY(!list.view.isRowMeasured(500));
        QVERIFY(list.view.isRowMeasured(1));
        QVERIFY(list.cards->measured.size() < 40);
        list.view.scrollToBottom();
        QTRY_VERIFY(list.rowsInViewFit());
        QVERIFY(list.rowsInView().contains(4999));
    }

    void anotherWidthMeasuresAgainAndKeepsTheTopRow()
    {
        Fixture list;
        QVERIFY(QTest::qWaitForWindowExposed(&list.view));
        list.view.scrollTo(list.model.index(2500), QAbstractItemView::PositionAtTop);
        QTRY_VERIFY(list.rowsInViewFit());
        const int top = list.view.indexAt(QPoint(10, 0)).row();
        const int farAbove = 100;
        QVERIFY(!list.view.isRowMeasured(farAbove));

        list.view.resize(250, 300);
        QTRY_VERIFY(list.rowsInViewFit());
        QCOMPARE(list.view.indexAt(QPoint(10, 0)).row(), top);
        // A row measured at the old width only is measured again when it is next seen.
        QVERIFY(!list.view.isRowMeasured(2490));
    }

    void changedRowsAreMeasuredAgain()
    {
        Fixture list;
        QVERIFY(QTest::qWaitForWindowExposed(&list.view));
        QTRY_VERIFY(list.rowsInViewFit());
        const int shortRow = 1;
        QCOMPARE(list.view.visualRect(list.model.index(shortRow)).height(), estimate);

        // A longer text makes its card taller.
        list.model.setData(list.model.index(shortRow), QStringLiteral("longer ").repeated(40));
        QTRY_VERIFY(list.view.visualRect(list.model.index(shortRow)).height() > 2 * estimate);
        QVERIFY(list.rowsInViewFit());

        // A row put in front moves the heights down with their rows.
        list.model.insertRows(0, 1);
        list.model.setData(list.model.index(0), QStringLiteral("new"));
        QTRY_VERIFY(list.rowsInViewFit());
        QVERIFY(list.view.visualRect(list.model.index(shortRow + 1)).height() > 2 * estimate);
        list.model.removeRows(0, 2);
        QTRY_VERIFY(list.rowsInViewFit());

        // A whole new list starts unmeasured.
        list.model.setStringList(texts(3));
        QTRY_VERIFY(list.rowsInViewFit());
        QCOMPARE(list.rowsInView(), (QList<int>{0, 1, 2}));
    }

    // With a cycle of ten, the eleventh card comes in with the first, before the tenth.
    void listCardsComeInInCycles()
    {
        QStringListModel rows(QStringList(30, QStringLiteral("card")));
        CardListView list;
        list.setCardDelegate(new ThinCards(&list));
        list.setModel(&rows);
        list.resize(200, 400);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.playEntrance(50, 400, 10);
        QTRY_VERIFY(list.entranceProgress(0) > 0);
        QVERIFY(qAbs(list.entranceProgress(10) - list.entranceProgress(0)) < 0.05);
        QVERIFY(list.entranceProgress(9) < list.entranceProgress(10));
        QVERIFY(list.isEntrancePlaying());
        QTRY_VERIFY(!list.isEntrancePlaying());
        QCOMPARE(list.entranceProgress(29), 1.0);
    }
};

QTEST_MAIN(CardListViewTest)
#include "tst_card_list_view.moc"
