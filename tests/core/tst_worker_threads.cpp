#include "core/async/shared_jobs.h"
#include "core/async/worker_threads.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>
#include <vector>

// The one owner of the worker threads: a stop drains every pool and runs
// every hook, newest first, refuses work meanwhile, and leaves the pools
// ready to be made again; the application's quit stops them too.
class WorkerThreadsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aStopDrainsTheWorkQueuedAndRunning()
    {
        WorkerPool pool(QStringLiteral("test"), 1);
        QSemaphore running;
        std::atomic<int> done{0};
        pool.start([&] {
            running.release();
            QThread::msleep(50);   // still running when the stop comes
            ++done;
        });
        for (int n = 0; n < 20; ++n)
            pool.start([&] { ++done; });
        running.acquire();
        QVERIFY(pool.isBusy());
        WorkerThreads::stopAll();
        QCOMPARE(done.load(), 21);
        QVERIFY(!pool.isBusy() && !WorkerThreads::isStopping());

        // Work after a stop makes the threads again.
        QSemaphore ranAgain;
        QVERIFY(pool.start([&] { ranAgain.release(); }));
        QVERIFY(ranAgain.tryAcquire(1, 10000));
    }

    void workGivenWhileStoppingIsRefusedAndHooksRunNewestFirst()
    {
        WorkerPool pool(QStringLiteral("test"), 2);
        std::vector<int> order;
        bool refused = false;
        bool keptWhole = false;
        std::atomic<bool> ranRefused{false};
        WorkerThreads::StopHook first([&] { order.push_back(1); });
        auto gone = std::make_unique<WorkerThreads::StopHook>([&] { order.push_back(2); });
        WorkerThreads::StopHook third([&] {
            order.push_back(3);
            refused = WorkerThreads::isStopping() && !pool.start([&] { ranRefused = true; });
            std::function<void()> job = [] {};
            keptWhole = !pool.tryStart(job) && job;
        });
        gone.reset();
        WorkerThreads::stopAll();
        QCOMPARE(order, (std::vector<int>{3, 1}));
        QVERIFY(refused && keptWhole);
        pool.waitForDone();
        QVERIFY(!ranRefused);
    }

    void theApplicationsQuitStopsTheThreads()
    {
        int stops = 0;
        WorkerThreads::StopHook hook([&] { ++stops; });
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        QCoreApplication::exec();
        QCOMPARE(stops, 1);
    }

    // Each job runs once, on a helper or on the thread that finishes; a
    // pool that refuses work (its threads being stopped) leaves every job
    // to that thread, which never waits for a helper that never began.
    void sharedJobsRunOnceAndNeverWaitForAHelperThatNeverBegan()
    {
        WorkerPool helpers(QStringLiteral("helpers"), 3);
        const auto runAll = [&helpers](int count) {
            std::vector<std::atomic<int>> runs(static_cast<size_t>(count));
            auto jobs = std::make_shared<SharedJobs>(helpers);
            for (std::atomic<int>& run : runs)
                jobs->add([&run] { ++run; });
            jobs->finish();
            bool once = true;
            for (const std::atomic<int>& run : runs)
                once = once && run == 1;
            return once;
        };
        QVERIFY(runAll(500));
        bool onceWhileStopping = false;
        WorkerThreads::StopHook stopping([&] { onceWhileStopping = runAll(50); });
        WorkerThreads::stopAll();
        QVERIFY(onceWhileStopping);

        std::atomic<int> ran{0};
        auto jobs = std::make_shared<SharedJobs>(helpers);
        WorkerThreads::StopHook abandoning([&] {
            for (int n = 0; n < 10; ++n)
                jobs->add([&ran] { ++ran; });
            jobs->abandon();
            jobs->finish();
        });
        WorkerThreads::stopAll();
        QCOMPARE(ran.load(), 0);
    }
};

QTEST_GUILESS_MAIN(WorkerThreadsTest)

#include "tst_worker_threads.moc"
