#include "widgets/entry_effect.h"

#include <QAnimationDriver>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QtTest>

namespace {

// A block filled with one colour, easy to find in a grab.
class Block : public QWidget {
public:
    explicit Block(QWidget* parent) : QWidget(parent) { setGeometry(10, 10, 80, 40); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
};

// The animations' clock, moved by the test: installed, it drives every
// animation until it goes.
class ManualClock : public QAnimationDriver {
public:
    ManualClock() { install(); }
    ~ManualClock() override { uninstall(); }

    void advanceTo(qint64 ms)
    {
        m_elapsed = ms;
        advance();
    }
    qint64 elapsed() const override { return m_elapsed; }

private:
    qint64 m_elapsed = 0;
};

bool showsTheBlock(QWidget& page, QPoint at = {50, 30})
{
    const QImage image = page.grab().toImage();
    return image.pixelColor(at * image.devicePixelRatio()) == QColor(Qt::red);
}

} // namespace

class TestEntryEffect : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aDelayedBlockIsNotDrawnUntilItsTurn()
    {
        QWidget page;
        page.resize(200, 100);
        auto* block = new Block(&page);
        EntryEffect::play(block, {.ms = 100, .delayMs = 60000, .slideFrom = {0, 0.1}});
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(EntryEffect::isPlaying(block));
        QVERIFY(!showsTheBlock(page));
    }

    void theEffectEndsAndLeavesTheBlockAsItWas()
    {
        QWidget page;
        page.resize(200, 100);
        auto* block = new Block(&page);
        EntryEffect::play(block, {.ms = 50, .slideFrom = {0.1, 0}});
        page.show();
        QTRY_VERIFY(!EntryEffect::isPlaying(block));
        QCOMPARE(block->graphicsEffect(), nullptr);
        QCOMPARE(block->geometry(), QRect(10, 10, 80, 40));
        QVERIFY(showsTheBlock(page));
    }

    // Built before its page is shown, a block still plays all of its entrance once on screen.
    void theClockStartsWhenTheBlockIsShown()
    {
        QWidget page;
        page.resize(200, 100);
        auto* block = new Block(&page);
        EntryEffect::play(block, {.ms = 50});
        QTest::qWait(200);
        QVERIFY(EntryEffect::isPlaying(block));
        page.show();
        QTRY_VERIFY(!EntryEffect::isPlaying(block));
        QVERIFY(showsTheBlock(page));
    }

    // A slide of so many pixels draws the block that far from its place at
    // the start, without moving it in the layout.
    void aSlideInPixelsMovesOnlyTheDrawing()
    {
        QWidget page;
        page.resize(200, 120);
        auto* block = new Block(&page);
        EntryEffect::play(block, {.ms = 60000, .fades = false, .slideBy = {0, 30}});
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(!showsTheBlock(page, {50, 20}));
        QVERIFY(showsTheBlock(page, {50, 65}));
        QCOMPARE(block->geometry(), QRect(10, 10, 80, 40));
    }

    // With an ease that overshoots, a block growing into place is drawn a
    // little larger than itself on the way and ends at its own size; the
    // plain ease never draws it larger. Time comes from the test's clock.
    void anOvershootingEaseGrowsPastTheBlockBeforeItSettles()
    {
        for (const bool overshoots : {true, false}) {
            ManualClock clock;
            QWidget page;
            page.resize(200, 100);
            auto* block = new Block(&page);
            page.show();
            QVERIFY(QTest::qWaitForWindowExposed(&page));
            EntryEffect::play(block, {.ms = 1000, .fades = false, .scaleFrom = 0,
                                      .ease = overshoots ? QEasingCurve::OutBack : QEasingCurve::OutCubic});
            // The animation joins the clock's timer through queued calls.
            for (int turn = 0; turn < 3; ++turn)
                QCoreApplication::processEvents();
            clock.advanceTo(700);   // where OutBack stands about 8 % past its end
            QCOMPARE(showsTheBlock(page, {8, 30}), overshoots);
            QVERIFY(showsTheBlock(page));
            clock.advanceTo(1100);
            QVERIFY(!EntryEffect::isPlaying(block));
            QVERIFY(!showsTheBlock(page, {8, 30}));
            QVERIFY(showsTheBlock(page, {11, 30}));
        }
    }

    void playingAgainOrClosingMidwayIsSafe()
    {
        QWidget page;
        page.resize(200, 100);
        auto* block = new Block(&page);
        page.show();
        EntryEffect::play(block, {.ms = 5000});
        EntryEffect::play(block, {.ms = 50});
        QTRY_VERIFY(!EntryEffect::isPlaying(block));
        QVERIFY(showsTheBlock(page));

        QPointer<Block> gone = new Block(&page);
        gone->show();
        EntryEffect::play(gone, {.ms = 200});
        QTest::qWait(20);
        delete gone;
        QTest::qWait(250);
        QVERIFY(showsTheBlock(page));
    }

};

QTEST_MAIN(TestEntryEffect)
#include "tst_entry_effect.moc"
