#pragma once

#include "core/async/task.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <utility>

// "The latest request wins", for any state holder (a model, a store).
//
// A request handed to latest() delivers its answer only while no later
// request with the same key was made: the earlier one is abandoned (its
// transfer aborted) and its answer, should it still come, is dropped. So an
// answer for an earlier selection never lands under a newer one. Requests of
// different keys do not touch each other.
//
//     m_requests.latest(QStringLiteral("notices"), m_client.notices(),
//                       [this](const Result<QList<Notice>>& result) { ... });
//
// The holder keeps one as a member. Destroying it abandons every request
// still on its way, so no answer reaches a holder that is gone. Handlers run
// from the event loop, on the thread that made the request.
class LatestRequests {
public:
    LatestRequests() = default;
    ~LatestRequests() { dropAll(); }
    LatestRequests(const LatestRequests&) = delete;
    LatestRequests& operator=(const LatestRequests&) = delete;

    // Sends `request` as the latest of `key`; `handle` gets its result (or
    // nothing, for a Task<void>) unless a later request of `key` came first.
    template <typename T, typename Handler>
    void latest(const QString& key, const Task<T>& request, Handler&& handle)
    {
        const quint64 generation = ++m_generations[key];
        if (const auto superseded = m_pending.take(key))
            superseded();
        m_pending.insert(key, [request] { request.cancel(); });
        request.then(&m_context,
                     [this, key, generation, handle = std::forward<Handler>(handle)](const auto&... result) mutable {
                         if (m_generations.value(key) != generation)
                             return;
                         m_pending.remove(key);
                         handle(result...);
                     });
    }

    // Whether a request of `key` is still on its way.
    bool isPending(const QString& key) const { return m_pending.contains(key); }

    // Abandons the request of `key`, if one is on its way; its answer is dropped.
    void drop(const QString& key)
    {
        ++m_generations[key];
        if (const auto cancel = m_pending.take(key))
            cancel();
    }

    // Abandons every request still on its way.
    void dropAll()
    {
        for (auto& generation : m_generations)
            ++generation;
        const auto pending = std::exchange(m_pending, {});
        for (const auto& cancel : pending)
            cancel();
    }

private:
    // The context of the answers: it goes with this object, and with it any
    // answer already queued for delivery.
    QObject m_context;
    QHash<QString, quint64> m_generations;
    QHash<QString, std::function<void()>> m_pending;
};
