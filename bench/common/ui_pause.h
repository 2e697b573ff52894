#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

// The longest pause of the UI thread while it lives: a thread of its own posts
// a tick to the UI thread every `periodMs` (once the previous one was
// handled) and keeps the longest time a tick waited to be handled. A pause
// still going on counts as far as it has come.
class UiPauseWatch {
public:
    explicit UiPauseWatch(int periodMs = 2) : m_periodMs(periodMs)
    {
        m_thread = std::thread([this] { run(); });
    }
    ~UiPauseWatch()
    {
        m_stop = true;
        m_thread.join();
    }
    UiPauseWatch(const UiPauseWatch&) = delete;
    UiPauseWatch& operator=(const UiPauseWatch&) = delete;

    // The longest pause so far, in milliseconds.
    double longestMs() const
    {
        const qint64 posted = m_postedAt.load();
        const qint64 current = posted ? nowNs() - posted : 0;
        return std::max(m_longestNs.load(), current) / 1e6;
    }
    // Starts over, from the next tick.
    void reset() { m_longestNs = 0; }

private:
    static qint64 nowNs()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }

    void run()
    {
        while (!m_stop) {
            if (m_postedAt.load() == 0) {
                m_postedAt = nowNs();
                QMetaObject::invokeMethod(&m_receiver, [this] { handled(); }, Qt::QueuedConnection);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(m_periodMs));
        }
    }

    // On the UI thread.
    void handled()
    {
        const qint64 waited = nowNs() - m_postedAt.load();
        qint64 longest = m_longestNs.load();
        while (waited > longest && !m_longestNs.compare_exchange_weak(longest, waited)) {
        }
        m_postedAt = 0;
    }

    int m_periodMs;
    QObject m_receiver;   // made on the UI thread, so its calls run there
    std::atomic<qint64> m_postedAt{0};
    std::atomic<qint64> m_longestNs{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
