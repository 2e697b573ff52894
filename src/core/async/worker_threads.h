#pragma once

#include <QString>

#include <functional>
#include <memory>

// The one owner of the program's worker threads. Every pool and thread that
// lives longer than one call is stopped here before the application object
// goes: stopAll() runs when the application is about to quit, from main()
// before it destroys the application, from the tests' TestApp as it goes,
// and, for a program that does none of these, as the application object is
// destroyed (a post routine). Nothing runs on a worker thread once the
// application and the libraries' own objects go.
//
// A stop drains: work queued or running is waited for (a long read gives up
// where it can, and its result is dropped), and the threads end. Work given
// to a pool afterwards makes its threads again, so a program (or a test)
// may go on after a stop.
namespace WorkerThreads {

// Stops every pool and thread, newest first; on the application's thread.
void stopAll();
// Whether stopAll() is draining the threads: long work gives up when it
// sees it, and its result is dropped.
bool isStopping();

// A stop for threads kept elsewhere (a pool of a layer above, an object with
// a thread of its own), run by stopAll() while this lives. Made and let go
// of on any thread.
class StopHook {
public:
    StopHook() = default;
    explicit StopHook(std::function<void()> stop);
    ~StopHook();
    StopHook(StopHook&& other) noexcept;
    StopHook& operator=(StopHook&& other) noexcept;
    StopHook(const StopHook&) = delete;
    StopHook& operator=(const StopHook&) = delete;

    struct Entry;

private:
    std::shared_ptr<Entry> m_entry;
};

} // namespace WorkerThreads

// A pool of worker threads under WorkerThreads: its threads are made when
// work comes, and stopAll() drains it and ends them.
class WorkerPool {
public:
    // At most `threads` at once; a thread without work for `keepMs` ends
    // (-1: it stays until the pool is stopped).
    WorkerPool(const QString& name, int threads, int keepMs = 30000);
    // Drains the pool.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Runs `job` on one of the threads. While stopAll() drains the threads
    // it is not run: start() lets go of it and answers false, tryStart()
    // leaves it as it was.
    bool start(std::function<void()> job);
    bool tryStart(std::function<void()>& job);
    // Waits until every job started so far has run (at most `msecs`, -1:
    // however long it takes); false when some are left.
    bool waitForDone(int msecs = -1);
    // Allows at least `threads` at once.
    void allowThreads(int threads);
    // Whether one of its threads is running a job.
    bool isBusy() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
    WorkerThreads::StopHook m_stop;
};

namespace WorkerThreads {

// From this size on (bytes of a reply, characters of a message), a text is
// read on the reading threads rather than on the application's thread.
inline constexpr qsizetype readOnReadingThreadsFrom = 256 * 1024;

// The threads that read large replies and other JSON of megabytes: two, so
// that the buffers each keeps for its JSON parser (Json::ThreadParser) stay
// bounded; a thread without work for 30 s ends and gives them back.
WorkerPool& reading();
// The threads that help a reading thread check a long list (three: with the
// reading thread, four at once), kept for 30 s so that their parsers' buffers
// stay warm from one read to the next.
WorkerPool& checking();
// Pure computations over values that take long (inBackground's default):
// as many threads as the processor runs at once.
WorkerPool& background();

} // namespace WorkerThreads
