/*
 * A helper owned by the window watches its events. On the first paint it queues the work on the
 * window, then removes and deletes itself.
 */
#include "app/after_first_frame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWidget& window, std::function<void()> work) : QObject(&window), m_work(std::move(work))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_work) {
            watched->removeEventFilter(this);
            // With zero delay, the work runs after the current paint pass; using the window as
            // context drops it if the window goes first.
            QTimer::singleShot(0, watched, std::move(m_work));
            // Emptied so the `m_work` check ignores any later paint before deleteLater takes
            // effect.
            m_work = nullptr;
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_work;
};

} // namespace

void afterFirstFrame(QWidget& window, std::function<void()> work)
{
    new FirstFrameWatch(window, std::move(work));
}
