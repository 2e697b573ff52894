#pragma once

#include "support/settle.h"

#include <QAbstractAnimation>
#include <QTest>
#include <QVariantAnimation>

// Animation time the test drives. While one exists, every animation of the
// process (QVariantAnimation, QPropertyAnimation, ...) advances only when
// advanceMs() is called, and by that much, however loaded the machine is.
// An animation joins on a later pass of the event loop: let it
// (waitForStarted()) before advancing. Qt times pauses (QPauseAnimation) by
// the real clock while nothing else runs, so the clock keeps an endless
// animation of its own running: pauses go by its time too.
//
//     AnimationClock time;
//     widget.startTheAnimation();
//     QVERIFY(time.waitForStarted());
//     time.advanceMs(150);   // the animation is 150 ms in
class AnimationClock : public QAnimationDriver {
public:
    AnimationClock()
    {
        install();
        m_keepRunning.setStartValue(0.0);
        m_keepRunning.setEndValue(1.0);
        m_keepRunning.setDuration(1000);
        m_keepRunning.setLoopCount(-1);
        m_keepRunning.start();
    }
    ~AnimationClock() override
    {
        m_keepRunning.stop();
        uninstall();
    }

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
    QVariantAnimation m_keepRunning;
};
