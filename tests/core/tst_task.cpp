#include "core/async/task.h"

#include <QTest>

#include <memory>

class TaskTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void continuationsRunOnceWithTheResult()
    {
        QObject context;
        Promise<int> promise;
        QList<int> seen;
        promise.task().then(&context, [&](int value) { seen.append(value); });
        promise.task().then(&context, [&](int value) { seen.append(value * 10); });
        QVERIFY(seen.isEmpty());

        promise.finish(4);
        promise.finish(5); // ignored
        QCOMPARE(seen, (QList<int>{4, 40}));

        // Attached after the result: runs at once.
        promise.task().then(&context, [&](int value) { seen.append(value + 1); });
        QCOMPARE(seen, (QList<int>{4, 40, 5}));
    }

    void continuationIsDroppedWhenItsContextIsGone()
    {
        Promise<void> promise;
        bool ran = false;
        {
            QObject context;
            promise.task().then(&context, [&] { ran = true; });
        }
        promise.finish();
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
        QTest::qWait(50);
        QVERIFY(!doomedRan);
    }
};

QTEST_GUILESS_MAIN(TaskTest)
#include "tst_task.moc"
