#include "core/async/worker_threads.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

struct WorkerThreads::StopHook::Entry {
    std::mutex mutex;             // held while the stop runs
    std::function<void()> stop;   // empty once the hook is let go of
};

namespace {

using Entry = WorkerThreads::StopHook::Entry;

// Lives as long as the process (never destroyed), so a pool or a hook let
// go of at the very end still finds it.
struct Owner {
    std::mutex mutex;
    std::vector<std::weak_ptr<Entry>> entries;   // oldest first
    QPointer<QCoreApplication> hooked;           // the application whose end stops the threads
    std::atomic<bool> stopping{false};
};

Owner& owner()
{
    static Owner* const theOwner = new Owner;
    return *theOwner;
}

// The application's quit and its end stop the threads (once for each application object).
void hookApplication()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    Owner& threads = owner();
    {
        const std::lock_guard<std::mutex> lock(threads.mutex);
        if (threads.hooked == application)
            return;
        threads.hooked = application;
    }
    QObject::connect(application, &QCoreApplication::aboutToQuit, application, &WorkerThreads::stopAll);
    qAddPostRoutine(&WorkerThreads::stopAll);
}

} // namespace

namespace WorkerThreads {

void stopAll()
{
    Owner& threads = owner();
    if (threads.stopping.exchange(true))
        return;
    std::vector<std::shared_ptr<Entry>> newestFirst;
    {
        const std::lock_guard<std::mutex> lock(threads.mutex);
        std::erase_if(threads.entries, [](const std::weak_ptr<Entry>& entry) { return entry.expired(); });
        for (auto entry = threads.entries.rbegin(); entry != threads.entries.rend(); ++entry) {
            if (std::shared_ptr<Entry> held = entry->lock())
                newestFirst.push_back(std::move(held));
        }
    }
    for (const std::shared_ptr<Entry>& entry : newestFirst) {
        const std::lock_guard<std::mutex> lock(entry->mutex);
        if (entry->stop)
            entry->stop();
    }
    threads.stopping = false;
}

bool isStopping() { return owner().stopping.load(); }

StopHook::StopHook(std::function<void()> stop) : m_entry(std::make_shared<Entry>())
{
    m_entry->stop = std::move(stop);
    Owner& threads = owner();
    {
        const std::lock_guard<std::mutex> lock(threads.mutex);
        threads.entries.push_back(m_entry);
    }
    hookApplication();
}

StopHook::~StopHook()
{
    if (!m_entry)
        return;
    // Waits for its stop if it is running.
    const std::lock_guard<std::mutex> lock(m_entry->mutex);
    m_entry->stop = nullptr;
}

StopHook::StopHook(StopHook&& other) noexcept : m_entry(std::move(other.m_entry)) {}

StopHook& StopHook::operator=(StopHook&& other) noexcept
{
    if (this != &other) {
        StopHook gone(std::move(*this));
        m_entry = std::move(other.m_entry);
    }
    return *this;
}

} // namespace WorkerThreads

struct WorkerPool::State {
    QString name;
    int threads = 1;
    int keepMs = 30000;
    mutable std::mutex mutex;
    std::shared_ptr<QThreadPool> pool;   // none until work comes, and after a stop

    // Waits for every job given so far and ends the threads.
    void drain()
    {
        std::shared_ptr<QThreadPool> drained;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            drained = std::move(pool);
        }
        if (drained)
            drained->waitForDone();
    }
};

WorkerPool::WorkerPool(const QString& name, int threads, int keepMs) : m_state(std::make_shared<State>())
{
    m_state->name = name;
    m_state->threads = std::max(threads, 1);
    m_state->keepMs = keepMs;
    m_stop = WorkerThreads::StopHook([state = m_state.get()] { state->drain(); });
}

WorkerPool::~WorkerPool()
{
    m_stop = WorkerThreads::StopHook();
    m_state->drain();
}

bool WorkerPool::start(std::function<void()> job) { return tryStart(job); }

bool WorkerPool::tryStart(std::function<void()>& job)
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    // Checked under the lock: a pool drained by a stop under way takes no more work.
    if (WorkerThreads::isStopping())
        return false;
    if (!m_state->pool) {
        m_state->pool = std::make_shared<QThreadPool>();
        m_state->pool->setObjectName(m_state->name);
        m_state->pool->setMaxThreadCount(m_state->threads);
        m_state->pool->setExpiryTimeout(m_state->keepMs);
        hookApplication();
    }
    m_state->pool->start(std::move(job));
    return true;
}

bool WorkerPool::waitForDone(int msecs)
{
    std::shared_ptr<QThreadPool> pool;
    {
        const std::lock_guard<std::mutex> lock(m_state->mutex);
        pool = m_state->pool;
    }
    return !pool || pool->waitForDone(msecs);
}

void WorkerPool::allowThreads(int threads)
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->threads = std::max(m_state->threads, threads);
    if (m_state->pool)
        m_state->pool->setMaxThreadCount(m_state->threads);
}

bool WorkerPool::isBusy() const
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->pool && m_state->pool->activeThreadCount() > 0;
}

namespace WorkerThreads {

WorkerPool& reading()
{
    static WorkerPool pool(QStringLiteral("reading threads"), 2);
    return pool;
}

WorkerPool& checking()
{
    static WorkerPool pool(QStringLiteral("checking threads"), 3);
    return pool;
}

WorkerPool& background()
{
    static WorkerPool pool(QStringLiteral("background threads"), QThread::idealThreadCount());
    return pool;
}

} // namespace WorkerThreads
