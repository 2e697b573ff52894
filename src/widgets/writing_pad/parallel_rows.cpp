/*
 * Spreads work over a shared worker pool: together() runs one callable on the caller and on up to
 * threads - 1 helpers and waits for the helpers that started, while forEachBand() hands out bands
 * of rows through an atomic counter, so that each band is done once by whichever thread claims it.
 */
#include "widgets/writing_pad/parallel_rows.h"

#include "core/async/worker_threads.h"

#include <QSemaphore>
#include <QThread>

#include <algorithm>
#include <atomic>

namespace {

WorkerPool& rowPool()
{
    // Built on first use, then shared by every call.
    static WorkerPool threads(QStringLiteral("ink rows"), QThread::idealThreadCount());
    return threads;
}

} // namespace

void ParallelRows::together(int threads, const std::function<void()>& work)
{
    if (threads <= 1) {
        work();
        return;
    }
    WorkerPool& workers = rowPool();
    workers.allowThreads(threads - 1);
    QSemaphore done;
    int helpers = 0;
    for (int index = 1; index < threads; ++index) {
        // A helper refused (the threads are being stopped) leaves its share to the others.
        helpers += workers.start([&work, &done] {
            work();
            done.release();
        }) ? 1 : 0;
    }
    work();
    // Waiting for every started helper keeps `work` and `done`, both captured by reference, alive
    // until their last use.
    done.acquire(helpers);
}

void ParallelRows::forEachBand(int rows, int bandRows, bool worthThreads,
                               const std::function<void(int first, int last)>& work)
{
    // For 1000 rows in bands of 64 there are 16 bands, the last one covering rows 960 to 999.
    const int bands = (rows + bandRows - 1) / bandRows;
    const int threads = worthThreads ? std::clamp(QThread::idealThreadCount(), 1, bands) : 1;
    std::atomic<int> next{0};
    together(threads, [&] {
        // Each next++ claims a distinct band, so threads take bands until all are gone.
        for (int band = next++; band < bands; band = next++)
            work(band * bandRows, std::min(rows, (band + 1) * bandRows) - 1);
    });
}
