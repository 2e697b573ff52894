#pragma once

#include "common/instant.h"

#include <QCoreApplication>
#include <QEvent>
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

    // Unset until the frame is done.
    Instant done;

    // Runs the event loop until the frame is done, for at most `timeoutMs`.
    bool wait(int timeoutMs) { return QTest::qWaitFor([this] { return done.isSet(); }, timeoutMs); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_armed && m_ready()) {
            m_armed = true;
            QTimer::singleShot(0, this, [this] { done = Instant::now(); });
        }
        return false;
    }

private:
    std::function<bool()> m_ready;
    bool m_armed = false;
};
