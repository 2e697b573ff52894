#include "widgets/writing_pad/parallel_rows.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>

namespace {

QThreadPool& rowPool()
{
    static QThreadPool threads;
    return threads;
}

} // namespace

void ParallelRows::together(int threads, const std::function<void()>& work)
{
    if (threads <= 1) {
        work();
        return;
    }
    QThreadPool& workers = rowPool();
    workers.setMaxThreadCount(std::max(workers.maxThreadCount(), threads - 1));
    QSemaphore done;
    for (int index = 1; index < threads; ++index) {
        workers.start([&work, &done] {
            work();
            done.release();
        });
    }
    work();
    done.acquire(threads - 1);
}

void ParallelRows::forEachBand(int rows, int bandRows, bool worthThreads,
                               const std::function<void(int first, int last)>& work)
{
    const int bands = (rows + bandRows - 1) / bandRows;
    const int threads = worthThreads ? std::clamp(QThread::idealThreadCount(), 1, bands) : 1;
    std::atomic<int> next{0};
    together(threads, [&] {
        for (int band = next++; band < bands; band = next++)
            work(band * bandRows, std::min(rows, (band + 1) * bandRows) - 1);
    });
}
