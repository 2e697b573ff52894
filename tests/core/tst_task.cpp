#include "core/async/background.h"
#include "core/async/task.h"
#include "support/settle.h"

#include <QTest>
#include <QThread>

#include <memory>

class TaskTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void continuationsRunOnceFromTheEventLoop()
    {
        QObject context;
        Promise<int> promise;
        QList<int> seen;
        promise.task().then(&context, [&](int value) { seen.append(value); });
        promise.task().then(&context, [&](int value) { seen.append(value * 10); });

        promise.finish(4);
        promise.finish(5); // ignored
        QVERIFY(seen.isEmpty()); // never inside the call that finished the task
        QTRY_COMPARE(seen, (QList<int>{4, 40}));

        // Attached after the result: also from the event loop.
        promise.task().then(&context, [&](int value) { seen.append(value + 1); });
        QCOMPARE(seen.size(), 2);
        QTRY_COMPARE(seen, (QList<int>{4, 40, 5}));
    }

    void continuationIsDroppedWhenItsContextIsGone()
    {
        Promise<void> promise;
        bool ran = false;
        auto context = std::make_unique<QObject>();
        promise.task().then(context.get(), [&] { ran = true; });
        promise.finish();
        context.reset(); // gone after the result, before the loop ran it
        settle();
        QVERIFY(!ran);
    }

    void thenChainsAndUnwrapsTasks()
    {
        QObject context;
        Promise<int> first;
        Promise<QString> inner;
        QString seen;
        first.task()
            .then(&context, [](int value) { return value * 2; })
            .then(&context, [&inner](int value) {
                Q_UNUSED(value);
                return inner.task();
            })
            .then(&context, [&](const QString& text) { seen = text; });
        first.finish(21);
        settle();
        QVERIFY(seen.isEmpty()); // waits for the inner task
        inner.finish(QStringLiteral("done"));
        QTRY_COMPARE(seen, QStringLiteral("done"));
    }

    // A pure step over the value runs as the task finishes: what follows it
    // hears the value at the next turn of the event loop, not one later.
    void mapMakesItsValueAsTheTaskFinishes()
    {
        QObject context;
        Promise<int> work;
        QList<int> seen;
        const Task<QString> mapped = work.task().map(&context, [](int value) { return QString::number(value * 2); });
        mapped.then(&context, [&](const QString& text) { seen.append(text.toInt()); });
        work.task().then(&context, [&](int value) { seen.append(value); });
        QVERIFY(!mapped.isFinished());
        work.finish(21);
        QVERIFY(mapped.isFinished());
        QCOMPARE(mapped.result(), QStringLiteral("42"));
        QVERIFY(seen.isEmpty()); // continuations still wait for the event loop
        QCoreApplication::sendPostedEvents();
        QCOMPARE(seen, (QList<int>{42, 21})); // the same turn as a plain continuation

        // On a finished task: at once.
        QCOMPARE(work.task().map(&context, [](int value) { return value + 1; }).result(), 22);
    }

    void mapIsDroppedAndAbandonedLikeAContinuation()
    {
        // Its context gone before the result: the step never runs, and the work nobody else waits for is given up.
        Promise<int> work;
        bool cancelled = false;
        work.setCanceller([&] { cancelled = true; });
        bool ran = false;
        auto client = std::make_unique<QObject>();
        QObject screen;
        const Task<int> mapped = work.task().map(client.get(), [&](int value) {
            ran = true;
            return value;
        });
        mapped.then(&screen, [](int) {});
        client.reset();
        QVERIFY(cancelled);
        work.finish(1);
        QVERIFY(!ran);
        QVERIFY(!mapped.isFinished());

        // Everyone after it gone: the work behind it is given up.
        Promise<int> other;
        bool otherCancelled = false;
        other.setCanceller([&] { otherCancelled = true; });
        QObject owner;
        auto waiting = std::make_unique<QObject>();
        other.task().map(&owner, [](int value) { return value; }).then(waiting.get(), [](int) {});
        waiting.reset();
        QVERIFY(otherCancelled);
    }

    void workIsAbandonedWhenEveryoneWhoWaitedIsGone()
    {
        Promise<int> work;
        int cancelled = 0;
        work.setCanceller([&] { ++cancelled; });

        auto first = std::make_unique<QObject>();
        auto second = std::make_unique<QObject>();
        work.task().then(first.get(), [](int) {});
        work.task().then(second.get(), [](int) {}).then(second.get(), [] {});
        first.reset();
        QCOMPARE(cancelled, 0); // someone still waits
        second.reset();
        QCOMPARE(cancelled, 1);
        QVERIFY(work.isAbandoned());
        work.finish(1); // too late: ignored
        QVERIFY(!work.isFinished());
    }

    void abandoningAChainedTaskReachesTheWorkBehindIt()
    {
        Promise<int> work;
        bool cancelled = false;
        work.setCanceller([&] { cancelled = true; });
        QObject client;
        auto screen = std::make_unique<QObject>();
        // A client turns the work into its own result; a screen waits for that.
        work.task().then(&client, [](int value) { return value + 1; }).then(screen.get(), [](int) {});
        screen.reset();
        QVERIFY(cancelled);
    }

    // The owner's state is settled by the owner's continuation though the
    // screen that waited is gone; only the owner's own end abandons the work.
    void workKeptByItsOwnerOutlivesThoseWhoWait()
    {
        Promise<int> work;
        bool cancelled = false;
        work.setCanceller([&] { cancelled = true; });
        auto owner = std::make_unique<QObject>();
        bool settled = false;
        const Task<int> kept = work.task().then(owner.get(), [&](int value) {
            settled = true;
            return value + 1;
        }).keptBy(owner.get());
        QVERIFY(!kept.isFinished());
        auto screen = std::make_unique<QObject>();
        kept.then(screen.get(), [](int) {});
        screen.reset();
        QVERIFY(!cancelled);

        work.finish(1);
        QTRY_VERIFY(settled);
        // Whoever waits still hears the result.
        int heard = 0;
        work.task().then(owner.get(), [](int value) { return value * 10; }).keptBy(owner.get()).then(owner.get(), [&](int value) {
            heard = value;
        });
        QTRY_COMPARE(heard, 10);

        Promise<void> later;
        later.setCanceller([&] { cancelled = true; });
        later.task().keptBy(owner.get()).then(owner.get(), [] {});
        owner.reset();
        QVERIFY(cancelled);
    }

    void workNobodyWaitsForIsNotAbandoned()
    {
        Promise<int> work;
        bool cancelled = false;
        work.setCanceller([&] { cancelled = true; });
        work.finish(3);
        QVERIFY(work.isFinished());
        QVERIFY(!cancelled);
    }

    void cancelGivesUpTheWork()
    {
        Promise<int> work;
        bool cancelled = false;
        work.setCanceller([&] { cancelled = true; });
        QObject context;
        bool ran = false;
        const Task<int> task = work.task();
        task.then(&context, [&](int) { ran = true; });
        task.cancel();
        work.finish(1);
        settle();
        QVERIFY(cancelled);
        QVERIFY(!ran);
    }

    void delayFinishesOnTheEventLoopUnlessItsContextGoes()
    {
        QObject context;
        bool done = false;
        delay(10, &context).then(&context, [&] { done = true; });
        QVERIFY(!done);
        QTRY_VERIFY(done);

        auto doomed = std::make_unique<QObject>();
        bool doomedRan = false;
        delay(10, doomed.get()).then(&context, [&] { doomedRan = true; });
        doomed.reset();
        // A delay as long, started later, ends later: by its end the doomed one's time has come.
        bool laterDone = false;
        delay(10, &context).then(&context, [&] { laterDone = true; });
        QTRY_VERIFY(laterDone);
        settle();
        QVERIFY(!doomedRan);
    }

    void backgroundWorkRunsOffTheThreadAndFinishesOnIt()
    {
        QObject context;
        QThread* workedOn = nullptr;
        QThread* continuedOn = nullptr;
        int seen = 0;
        inBackground([&workedOn] {
            workedOn = QThread::currentThread();
            return 42;
        }).then(&context, [&](int value) {
            continuedOn = QThread::currentThread();
            seen = value;
        });
        QTRY_COMPARE(seen, 42);
        QVERIFY(workedOn != QThread::currentThread());
        QCOMPARE(continuedOn, QThread::currentThread());

        // A continuation whose context went away meanwhile never runs.
        auto doomed = std::make_unique<QObject>();
        bool doomedRan = false;
        inBackground([] {
            QThread::msleep(20);
            return 1;
        }).then(doomed.get(), [&](int) { doomedRan = true; });
        doomed.reset();
        WorkerThreads::background().waitForDone();   // the work has ended and handed its result over
        settle();
        QVERIFY(!doomedRan);
    }
};

QTEST_GUILESS_MAIN(TaskTest)
#include "tst_task.moc"
