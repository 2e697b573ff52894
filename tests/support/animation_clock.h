#pragma once

#include "support/settle.h"

#include <QAbstractAnimation>
#include <QTest>

// Animation time the test drives. While one exists, every animation of the
// process (QVariantAnimation, QPropertyAnimation, ...) advances only when
// advanceMs() is called, and by that much, however loaded the machine is.
// An animation joins on a later pass of the event loop: let it
// (waitForStarted()) before advancing. One that starts while others run may
// find up to 50 ms of real time already counted, so check "not yet done"
// with that much to spare.
//
//     AnimationClock time;
//     widget.startTheAnimation();
//     QVERIFY(time.waitForStarted());
//     time.advanceMs(150);   // the animation is 150 ms in
class AnimationClock : public QAnimationDriver {
public:
    AnimationClock() { install(); }
    ~AnimationClock() override { uninstall(); }

    qint64 elapsed() const override { return m_elapsed; }
    // Lets animations just started join and waits until the clock runs.
    [[nodiscard]] bool waitForStarted()
    {
        settle();
        return QTest::qWaitFor([this] { return isRunning(); }, 5000);
    }
    void advanceMs(qint64 milliseconds)
    {
        m_elapsed += milliseconds;
        advance();
    }

protected:
    // Each run of the animations counts from its own start.
    void start() override
    {
        m_elapsed = 0;
        QAnimationDriver::start();
    }

private:
    qint64 m_elapsed = 0;
};
