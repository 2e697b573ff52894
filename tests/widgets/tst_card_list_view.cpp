#include "support/card_list_clicks.h"
#include "support/settle.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/text/visible_text.h"

#include <QFontMetricsF>

#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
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

// Cards that paint their text on two lines through the list's kept lines,
// counting the wrappings they could not take from it.
class LineCards : public CardDelegate {
public:
    using CardDelegate::CardDelegate;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {100, 40}; }
    void paint(QPainter*, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const CardListView::LinesKey key{index.row(), 0, int(std::lround(option.rect.width() * 4.0)), 2};
        const auto* view = qobject_cast<const CardListView*>(option.widget);
        if (!view || !view->keptLines(key))
            ++wrapped;
        lines[index.row()] = rowLines(option, index, 0, index.data().toString(), option.rect.width(), option.font, 2);
    }
    QStringList wrapHere(const QString& text, qreal width, const QFont& font, int maxLines) const
    {
        return wrapLines(text, width, font, maxLines);
    }

    static constexpr int titleLines = maxTitleLines;
    mutable int wrapped = 0;
    mutable QHash<int, QStringList> lines;
};

// Cards of equal height, as wide as the size hint's rect, with one action
// (a square `margin` from the card's end) drawn darker under the pointer.
class ActionCards : public CardDelegate {
public:
    using CardDelegate::CardDelegate;
    enum Action { end = 1 };
    static constexpr int rowHeight = 96;
    static constexpr int margin = 8;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override { return {option.rect.width(), rowHeight}; }
    QList<CardAction> actions(const QRect& row, const QModelIndex&) const override
    {
        return {{end, QRect(row.right() - margin - 39, row.top() + 28, 40, 40)}};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        for (const CardAction& action : actions(option.rect, index))
            painter->fillRect(action.rect, hoveredAction(option, index) == action.id ? Qt::darkBlue : Qt::blue);
    }
};

// Counts the resizes of a widget from its making on.
struct ResizeCount : QObject {
    explicit ResizeCount(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Resize ? 1 : 0;
        return false;
    }
    int count = 0;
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

    // A text is flattened and cut to what could show: runs of white space are
    // one space, and "…" marks what was left out.
    void visibleTextTakesOnlyWhatCouldShow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxChars");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("short") << QStringLiteral("  a  b\n c ") << 10 << QStringLiteral("a b c");
        QTest::newRow("cut") << QStringLiteral("abcdef") << 3 << QStringLiteral("abc…");
        QTest::newRow("blanks before the cut") << QStringLiteral("ab\n\n\n\ncd") << 3 << QStringLiteral("ab…");
        QTest::newRow("whole surrogate pairs") << QStringLiteral("a\U0001F600b") << 2 << QStringLiteral("a…");
        QTest::newRow("only blanks") << QStringLiteral(" \n\t ") << 4 << QString();
    }
    void visibleTextTakesOnlyWhatCouldShow()
    {
        QFETCH(QString, text);
        QFETCH(int, maxChars);
        QFETCH(QString, prefix);
        QCOMPARE(VisibleText::flatPrefix(text, maxChars), prefix);
    }

    // A text of megabytes elides and wraps as its first part would: the same
    // lines, the last one ending in "…", within the width.
    void aHugeTextLaysOutLikeItsStart()
    {
        const QString word = QStringLiteral("Mathematics ");
        const QString huge = word.repeated(400000);   // 4.8 million characters
        const QString start = word.repeated(40);
        QFont font;
        font.setPixelSize(16);
        const QFontMetricsF metrics(font);
        const QString line = VisibleText::elided(huge, font, 200);
        QCOMPARE(line, metrics.elidedText(start, Qt::ElideRight, 200));
        QVERIFY(line.endsWith(QChar(0x2026)));
        QVERIFY(metrics.horizontalAdvance(line) <= 200);
        QVERIFY(VisibleText::elided(huge, font, 200, Qt::ElideMiddle).size() < 100);

        CardListView view;
        auto* cards = new LineCards(&view);
        const QStringList lines = cards->wrapHere(huge, 200, font, 3);
        QCOMPARE(lines, cards->wrapHere(start, 200, font, 3));
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
        // A title "in full" still ends: no more than its bound of lines.
        QCOMPARE(cards->wrapHere(huge, 200, font, LineCards::titleLines).size(), LineCards::titleLines);
    }

    // The lines of a row are kept by row and width, not by text, and
    // forgotten when that row, the rows or the width change.
    void keptLinesFollowTheirRow()
    {
        QStringListModel rows({QStringLiteral("first card"), QStringLiteral("second card")});
        CardListView list;
        auto* cards = new LineCards(&list);
        list.setCardDelegate(cards);
        list.setModel(&rows);
        list.resize(300, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QTRY_VERIFY(cards->lines.size() == 2);
        const int first = cards->wrapped;
        list.viewport()->repaint();
        QCOMPARE(cards->wrapped, first);   // painted again from the kept lines

        rows.setData(rows.index(1), QStringLiteral("changed"));
        list.viewport()->repaint();
        QCOMPARE(cards->wrapped, first + 1);
        QCOMPARE(cards->lines.value(1), QStringList{QStringLiteral("changed")});
        QCOMPARE(cards->lines.value(0), QStringList{QStringLiteral("first card")});

        rows.insertRows(0, 1);
        rows.setData(rows.index(0), QStringLiteral("new"));
        list.viewport()->repaint();
        QCOMPARE(cards->lines.value(0), QStringList{QStringLiteral("new")});
        QCOMPARE(cards->lines.value(1), QStringList{QStringLiteral("first card")});

        const int before = cards->wrapped;
        list.resize(250, 200);
        list.viewport()->repaint();
        QVERIFY(cards->wrapped > before);
    }

    // The room below the last card scrolls with the list.
    void theBottomPaddingScrolls()
    {
        QStringListModel rows(QStringList(30, QStringLiteral("card")));
        CardListView list;
        list.setCardDelegate(new ThinCards(&list));
        list.setModel(&rows);
        list.resize(200, 100);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QTRY_COMPARE(list.verticalScrollBar()->maximum(), 30 * 10 - list.viewport()->height());
        list.setBottomPadding(60);
        QTRY_COMPARE(list.verticalScrollBar()->maximum(), 30 * 10 + 60 - list.viewport()->height());
        list.scrollToBottom();
        list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
        QCOMPARE(list.visualRect(rows.index(29)).bottom() + 1, list.viewport()->height() - 60);
    }

    // Cards that fit the list but not with the room below them: the scroll
    // bar comes once and the list settles, rather than coming and going.
    void theRoomBelowSettlesTheScrollBar_data()
    {
        QTest::addColumn<int>("height");
        for (const int height : {300, 384, 400, 430, 483, 484, 600})
            QTest::addRow("%d", height) << height;
    }

    void theRoomBelowSettlesTheScrollBar()
    {
        QFETCH(int, height);
        QStringListModel rows(QStringList(4, QStringLiteral("card")));
        CardListView list;
        list.setCardDelegate(new ActionCards(&list));
        list.setModel(&rows);
        list.setBottomPadding(100);
        list.resize(400, height);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        settle();
        ResizeCount resizes(list.viewport());
        settle();
        QCOMPARE(resizes.count, 0);
        const int content = 4 * ActionCards::rowHeight + 100;
        QCOMPARE(list.verticalScrollBar()->isVisible(), content > height);
        QCOMPARE(list.verticalScrollBar()->maximum(), qMax(0, content - list.viewport()->height()));
    }

    // Rows laid out before the list had its width (equal rows are sized once,
    // from the first row's size hint at the list's first width) are painted,
    // hovered and clicked at the viewport's width: the action drawn at the
    // card's end answers a click on its centre.
    void rowsAreAsWideAsTheViewport()
    {
        QStringListModel rows(QStringList(3, QStringLiteral("card")));
        QWidget window;
        auto* list = new CardListView(&window);
        list->setUniformItemSizes(true);
        list->setCardDelegate(new ActionCards(list));
        list->setModel(&rows);
        list->resize(640, 300);
        list->doItemsLayout();   // as a sheet's size hint lays it out before the sheet has its width
        window.resize(700, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        list->setGeometry(0, 0, 592, 300);
        settle();
        QCOMPARE(list->visualRect(rows.index(1)).width(), list->viewport()->width());
        QSignalSpy clicked(list, &CardListView::actionTriggered);
        const QRect drawn = drawnActionRect(list, 1, ActionCards::end);
        QVERIFY(!drawn.isEmpty());
        QCOMPARE(drawn.right(), list->viewport()->width() - 1 - ActionCards::margin);
        QVERIFY(clickCardAction(list, 1, ActionCards::end));
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.first().at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(clicked.first().at(1).toInt(), int(ActionCards::end));
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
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
