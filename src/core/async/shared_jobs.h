#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

class WorkerPool;

// Jobs that one thread shares with helpers on a pool: each job is offered to
// a helper as it is added, and runs once, on whichever thread takes it
// first. finish() runs on the calling thread, in order, every job no helper
// has taken, then waits for those being run, so the caller never waits for
// a helper that has not begun (nor for one the pool refused while
// WorkerThreads stops). Made with std::make_shared.
//
//     auto jobs = std::make_shared<SharedJobs>(WorkerThreads::checking());
//     for (Run& run : runs)
//         jobs->add([&run] { check(run); });
//     jobs->finish();   // every run checked
class SharedJobs : public std::enable_shared_from_this<SharedJobs> {
public:
    explicit SharedJobs(WorkerPool& helpers);

    void add(std::function<void()> job);
    // Runs the jobs nobody has taken, then waits for those being run.
    void finish();
    // The jobs nobody has taken are let go of, unrun; those being run go on.
    void abandon();

private:
    // Runs the oldest job nobody has taken; false when there is none.
    bool runNext();

    WorkerPool& m_helpers;
    std::mutex m_mutex;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_waiting;
    int m_running = 0;
};
