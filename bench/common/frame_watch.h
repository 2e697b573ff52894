#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

// The first paint of `widget`; the frame counts as done when a call queued
// behind that paint pass runs.
class FrameWatch : public QObject {
public:
    explicit FrameWatch(QWidget& widget) { widget.installEventFilter(this); }
    bool done = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, this, [this] { done = true; });
        }
        return false;
    }

private:
    bool m_seen = false;
};

// Runs the event loop, without sleeping between its turns, until `until`
// holds (true) or `timeoutMs` have passed (false).
inline bool runEvents(const std::function<bool()>& until, int timeoutMs = 5000)
{
    QElapsedTimer guard;
    guard.start();
    while (!until()) {
        if (guard.elapsed() >= timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}
