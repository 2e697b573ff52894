#pragma once

#include "core/async/task.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <type_traits>
#include <utility>

// The threads that read large replies and other JSON of megabytes: few, so
// that the buffers each keeps for its JSON parser (Json::ThreadParser) stay
// bounded; a thread without work for 30 s ends and gives them back.
QThreadPool& readingThreads();

// Runs `work` on a thread of `pool` (the global pool unless told) and finishes the returned task
// with its result on the application's thread, where its continuations run
// as for any task. For pure computations over values that take long (reading
// a reply of megabytes): `work` owns what it reads, touches no QObject and
// nothing the application's thread changes meanwhile. Work whose task was
// abandoned still runs to its end; its result is dropped.
template <typename Work>
auto inBackground(Work work, QThreadPool& pool = *QThreadPool::globalInstance()) -> Task<std::invoke_result_t<Work&>>
{
    using Value = std::invoke_result_t<Work&>;
    Promise<Value> promise;
    Task<Value> task = promise.task();
    pool.start([promise = std::move(promise), work = std::move(work)]() mutable {
        Value value = work();
        QCoreApplication* application = QCoreApplication::instance();
        if (!application)
            return;
        // The promise goes back whole, so its state is let go on the application's thread.
        QMetaObject::invokeMethod(
            application,
            [promise = std::move(promise), value = std::move(value)]() mutable { promise.finish(std::move(value)); },
            Qt::QueuedConnection);
    });
    return task;
}
