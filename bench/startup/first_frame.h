#pragma once

// Shared by the start-up probes: the first complete frame of a window is
// reported on standard output as "first-frame NANOSECONDS" (CLOCK_MONOTONIC),
// then the probe quits. With --phases the probe also prints
// "phase NAME NANOSECONDS" at each step of its start-up.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace probe {

inline long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

inline bool& phasesEnabled()
{
    static bool enabled = false;
    return enabled;
}

// Reads --phases from the command line.
inline void readOptions(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--phases") == 0)
            phasesEnabled() = true;
    }
}

inline void mark(const char* phase)
{
    if (phasesEnabled())
        std::printf("phase %s %lld\n", phase, monotonicNs());
}

// Watches `window` for its first paint event. The window's paint event opens
// the frame and its children paint after it in the same pass, so the time is
// taken from a call queued behind that pass: when the whole frame is drawn
// and handed to the platform.
class FirstFrameReporter : public QObject {
public:
    explicit FirstFrameReporter(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            mark("first-paint-event");
            QTimer::singleShot(0, [] {
                std::printf("first-frame %lld\n", monotonicNs());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace probe
