#pragma once

// Shared by the start-up probes: the first complete frame of a window is
// reported on standard output as "first-frame NANOSECONDS cpu NANOSECONDS"
// (CLOCK_MONOTONIC, and the process's processor time until then); the probe
// quits once what was queued behind the frame has run. Options:
//   --phases  also print "phase NAME NANOSECONDS" at each step of start-up;
//   --stay    keep running after the report (for a watcher that looks at the
//             screen from outside and ends the probe itself).
// Both probes report the frame in the same way, so their times compare.

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace probe {

inline long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// Processor time of the whole process (all its threads) since it started.
inline long long processCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

struct Options {
    bool phases = false;
    bool stay = false;
};

inline Options& options()
{
    static Options read;
    return read;
}

// Reads --phases and --stay from the command line.
inline void readOptions(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--phases") == 0)
            options().phases = true;
        else if (std::strcmp(argv[i], "--stay") == 0)
            options().stay = true;
    }
}

inline void mark(const char* phase)
{
    if (options().phases)
        std::printf("phase %s %lld\n", phase, monotonicNs());
}

// Waits until the display has carried out every request sent so far, the
// frame's pictures included. Offscreen, a flushed frame is already complete.
inline void waitForDisplay()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    xcb_flush(connection);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Watches `window` for its first paint event. The window's paint event opens
// the frame, its children paint after it in the same pass, and the pass ends
// by handing the frame to the platform. A call queued from the paint event
// therefore runs after the whole pass; it then waits until the display has
// shown the frame, and takes the time.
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
                mark("frame-flushed");
                waitForDisplay();
                const long long at = monotonicNs();
                std::printf("first-frame %lld cpu %lld\n", at, processCpuNs());
                std::fflush(stdout);
                // What the program queued behind its first frame still runs
                // (and counts in its peak memory), then the probe ends.
                if (!options().stay)
                    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace probe
