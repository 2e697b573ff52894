#pragma once

#include <QElapsedTimer>

#include <ctime>

// A moment of a benchmark: the wall clock, and the processor time the UI
// thread and the whole program had used by then. On a machine busy with
// other work the wall clock also counts the time a thread waited for a core;
// the processor times do not.
struct Instant {
    qint64 wallNs = 0;
    qint64 threadCpuNs = 0;
    qint64 programCpuNs = 0;

    static Instant now()
    {
        return {clock().nsecsElapsed(), cpuNs(CLOCK_THREAD_CPUTIME_ID), cpuNs(CLOCK_PROCESS_CPUTIME_ID)};
    }
    bool isSet() const { return wallNs != 0; }

    // Milliseconds from `earlier` to this moment, in each of the three.
    double wallMsSince(const Instant& earlier) const { return (wallNs - earlier.wallNs) / 1e6; }
    double threadCpuMsSince(const Instant& earlier) const { return (threadCpuNs - earlier.threadCpuNs) / 1e6; }
    double programCpuMsSince(const Instant& earlier) const { return (programCpuNs - earlier.programCpuNs) / 1e6; }

private:
    // Started when first read, before any moment is taken, so no moment reads 0.
    static QElapsedTimer& clock()
    {
        static QElapsedTimer timer = [] {
            QElapsedTimer started;
            started.start();
            return started;
        }();
        return timer;
    }
    static qint64 cpuNs(clockid_t id)
    {
        timespec now{};
        clock_gettime(id, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }
};
