/*
 * Keeps added jobs in a locked queue; helpers and finish() each pop the oldest, and a running
 * count tells finish() when helpers are done.
 */
#include "core/async/shared_jobs.h"

#include "core/async/worker_threads.h"

SharedJobs::SharedJobs(WorkerPool& helpers) : m_helpers(helpers) {}

void SharedJobs::add(std::function<void()> job)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_waiting.push_back(std::move(job));
    }
    // Holding a shared pointer keeps this object alive for helpers that start late.
    m_helpers.start([self = shared_from_this()] { self->runNext(); });
}

bool SharedJobs::runNext()
{
    std::function<void()> job;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_waiting.empty())
            return false;
        job = std::move(m_waiting.front());
        m_waiting.pop_front();
        ++m_running;
    }
    job();
    job = nullptr;
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (--m_running == 0)
        m_idle.notify_all();
    return true;
}

void SharedJobs::finish()
{
    while (runNext()) {
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_running == 0; });
}

void SharedJobs::abandon()
{
    // Destroyed after the lock is released, so no job is destroyed under the mutex.
    std::deque<std::function<void()>> dropped;
    const std::lock_guard<std::mutex> lock(m_mutex);
    dropped.swap(m_waiting);
}
