#pragma once

#include "core/async/task.h"
#include "core/async/worker_threads.h"

#include <QCoreApplication>

#include <type_traits>
#include <utility>

// The threads that read large replies and other JSON of megabytes
// (WorkerThreads::reading()).
inline WorkerPool& readingThreads() { return WorkerThreads::reading(); }

// Runs `function` on the application's thread, at a later turn of its event
// loop; with no application left it is let go of where it is.
template <typename Function>
void onApplicationThread(Function function)
{
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, std::move(function), Qt::QueuedConnection);
}

// Runs `work` on a thread of `pool` (the background threads unless told) and
// finishes the returned task with its result on the application's thread,
// where its continuations run as for any task. For pure computations over
// values that take long (reading a reply of megabytes): `work` owns what it
// reads, touches no QObject and nothing the application's thread changes
// meanwhile. Work whose task was abandoned still runs to its end; its
// result is dropped. Work given while WorkerThreads stops never runs, and
// its task never finishes.
template <typename Work>
auto inBackground(Work work, WorkerPool& pool = WorkerThreads::background()) -> Task<std::invoke_result_t<Work&>>
{
    using Value = std::invoke_result_t<Work&>;
    Promise<Value> promise;
    Task<Value> task = promise.task();
    pool.start([promise = std::move(promise), work = std::move(work)]() mutable {
        Value value = work();
        // The promise goes back whole, so its state is let go on the application's thread.
        onApplicationThread([promise = std::move(promise), value = std::move(value)]() mutable { promise.finish(std::move(value)); });
    });
    return task;
}
