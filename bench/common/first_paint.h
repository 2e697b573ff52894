#pragma once

#include "common/instant.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

// Notes when the first paint pass of a widget that starts once `ready` holds
// is over: the moment a call queued behind that pass runs.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* widget, std::function<bool()> ready = [] { return true; }) : m_ready(std::move(ready))
    {
        widget->installEventFilter(this);
    }

    // The same for the first paint of any widget of the application for
    // which `picks` holds, such as one not made yet.
    explicit FirstPaint(std::function<bool(QObject* painted)> picks) : m_picks(std::move(picks))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~FirstPaint() override
    {
        if (m_picks)
            QCoreApplication::instance()->removeEventFilter(this);
    }

    // Unset until the frame is done.
    Instant done;

    // Runs the event loop until the frame is done, for at most `timeoutMs`
    // (QTest's loop, which sleeps 10 ms whenever a turn ends before the frame).
    bool wait(int timeoutMs) { return QTest::qWaitFor([this] { return done.isSet(); }, timeoutMs); }

    // The same in an event loop as the program's own, which waits for the
    // next event and wakes at once when it comes.
    bool waitAwake(int timeoutMs)
    {
        if (done.isSet())
            return true;
        QEventLoop loop;
        m_loop = &loop;
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
        m_loop = nullptr;
        return done.isSet();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_armed && (m_picks ? m_picks(watched) : m_ready())) {
            m_armed = true;
            QTimer::singleShot(0, this, [this] {
                done = Instant::now();
                if (m_loop)
                    m_loop->quit();
            });
        }
        return false;
    }

private:
    std::function<bool()> m_ready;
    std::function<bool(QObject*)> m_picks;
    bool m_armed = false;
    QEventLoop* m_loop = nullptr;
};
