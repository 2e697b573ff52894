#pragma once

#include "common/first_paint.h"
#include "common/instant.h"
#include "common/median.h"
#include "common/ui_pause.h"

#include <QByteArray>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <vector>

// What the user waits for after a click: the time from the action (the
// click, or the screen's creation) to the first painted frame with content,
// the server's answers included, and the longest pause of the window's
// thread from the action until a while after that frame (work left for
// after the first frame counts too).
//
//   FromClick probe("performance-grid");
//   probe.start();                       // just before the click
//   ...click...
//   FirstPaint painted(...);
//   probe.finish(painted);               // waits for the frame, then settles
//   ...
//   probe.print();                       // from-click <screen> content_ms=<n> longest_pause_ms=<n>
//
// The pause is watched by a thread of its own that posts a tick to the
// window's thread every 2 ms (UiPauseWatch); the waits run the program's own
// kind of event loop, which wakes as soon as an event comes.
class FromClick {
public:
    // How long after the first frame pauses still count.
    static constexpr int settleMs = 500;

    explicit FromClick(QByteArray screen) : m_screen(std::move(screen)) {}

    void start()
    {
        m_watch.reset();
        m_started = Instant::now();
    }

    // Waits (at most `timeoutMs`) for `painted`'s frame and the settling
    // after it, and keeps the run's figures; false when the frame never came.
    bool finish(FirstPaint& painted, int timeoutMs = 60000)
    {
        if (!painted.waitAwake(timeoutMs))
            return false;
        QEventLoop settle;
        QTimer::singleShot(settleMs, &settle, &QEventLoop::quit);
        settle.exec();
        m_content.push_back(painted.done.wallMsSince(m_started));
        m_pause.push_back(m_watch.longestMs());
        return true;
    }

    double lastContentMs() const { return m_content.empty() ? 0 : m_content.back(); }
    double contentMs() const { return median(m_content); }
    double pauseMs() const { return median(m_pause); }

    // One line: the medians over the runs.
    void print(const char* note = "") const
    {
        std::printf("from-click %s content_ms=%.0f longest_pause_ms=%.0f%s\n", m_screen.constData(), contentMs(), pauseMs(), note);
    }

private:
    QByteArray m_screen;
    UiPauseWatch m_watch;
    Instant m_started;
    std::vector<double> m_content;
    std::vector<double> m_pause;
};
