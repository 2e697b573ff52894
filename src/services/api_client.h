#pragma once

#include "core/async/background.h"
#include "services/api_reply.h"

#include <QObject>

#include <deque>
#include <functional>
#include <memory>
#include <type_traits>

// Replies of one client handed on in the order they arrived, whichever of
// them was read first: a small reply that arrives while a large one is read
// on a worker thread waits for it.
class ReplyOrder {
public:
    struct Entry {
        bool ready = false;
        std::function<void()> handOn;   // empty for a reply nobody waits for any more
    };

    bool isEmpty() const { return m_entries.empty(); }
    // A place at the end of the line for a reply that has just arrived.
    std::shared_ptr<Entry> enter();
    // The reply of `entry` is read: hands it and those after it that are read on, in order.
    void ready(const std::shared_ptr<Entry>& entry, std::function<void()> handOn);
    // Nobody waits for the reply of `entry` any more: those after it need not wait for it.
    void drop(const std::shared_ptr<Entry>& entry);

private:
    void handOnReady();

    std::deque<std::shared_ptr<Entry>> m_entries;
    bool m_handingOn = false;
};

// Base of the resource clients: one small class per server resource owns its
// paths and records, sends through ApiService and reads every reply through
// `readReply`, the one way a reply is read (readRecord, readList, readBody and
// readDone are its common cases). A client reports what went wrong as an
// ApiError and words nothing: the screen or store that shows a failure does.
// A client is owned by the store or model that uses it; when the owner (and
// so the client) is destroyed, its requests still on their way are aborted,
// a reply still being read is dropped, and nothing is delivered.
//
// A reply of up to `offThreadFrom` bytes is read as it arrives, so its value
// reaches the caller's continuation at the next turn of the event loop, not
// one later. A larger one (a hostile server may send up to the size limit)
// is read on a worker thread, records and all, so the window never waits for
// it. Either way a client hands its replies on in the order they arrived.
//
//     class CoursesClient : public ApiClient {
//     public:
//         Task<ApiResult<QList<CourseRecord>>> courses()
//         {
//             return readList<CourseRecord>(ApiService::get(QStringLiteral("/courses")), ReplyRules::expecting({200}));
//         }
//     };
class ApiClient : public QObject {
    Q_OBJECT

public:
    explicit ApiClient(QObject* parent = nullptr) : QObject(parent) {}

    // From this size on, a reply is read on a worker thread.
    static constexpr qsizetype offThreadFrom = WorkerThreads::readOnReadingThreadsFrom;

protected:
    template <typename R>
    Task<ApiResult<R>> readRecord(const Task<ApiResponse>& call, const ReplyRules& rules)
    {
        return readReply(call, [rules](const ApiResponse& response) { return ApiReply::record<R>(response, rules); });
    }

    template <typename R>
    Task<ApiResult<QList<R>>> readList(const Task<ApiResponse>& call, const ReplyRules& rules)
    {
        return readReply(call, [rules](const ApiResponse& response) { return ApiReply::list<R>(response, rules); });
    }

    Task<ApiResult<JsonValue>> readBody(const Task<ApiResponse>& call, const ReplyRules& rules)
    {
        return readReply(call, [rules](const ApiResponse& response) { return ApiReply::body(response, rules); });
    }

    Task<ApiResult<Done>> readDone(const Task<ApiResponse>& call, const ReplyRules& rules)
    {
        return readReply(call, [rules](const ApiResponse& response) { return ApiReply::done(response, rules); });
    }

    // The reply as `read` reads it: a pure function of the response that
    // touches no object and reads nothing the window's thread changes (it
    // builds a JSON tree and records, and runs on a worker thread for a large
    // reply), and whose result needs no further reading of the reply.
    template <typename Read>
    auto readReply(const Task<ApiResponse>& call, Read read) -> Task<std::invoke_result_t<Read&, const ApiResponse&>>
    {
        using Value = std::invoke_result_t<Read&, const ApiResponse&>;
        Promise<Value> outcome;
        const Task<Done> arrival = call.map(this, [this, read, outcome](const ApiResponse& response) {
            take(response, read, outcome);
            return Done{};
        });
        // Until the reply arrives, abandoning the outcome aborts the request.
        if (!arrival.isFinished())
            outcome.setCanceller([arrival] { arrival.cancel(); });
        return outcome.task();
    }

private:
    template <typename Read, typename Value>
    void take(const ApiResponse& response, const Read& read, const Promise<Value>& outcome)
    {
        const bool large = response.body.size() >= offThreadFrom;
        if (!large && m_order->isEmpty()) {
            outcome.finish(read(response));
            return;
        }
        // The line is held while replies are handed on, whatever becomes of the client.
        const std::shared_ptr<ReplyOrder> order = m_order;
        const std::shared_ptr<ReplyOrder::Entry> entry = order->enter();
        if (!large) {
            order->ready(entry, [outcome, value = read(response)] { outcome.finish(value); });
            return;
        }
        outcome.setCanceller([line = std::weak_ptr<ReplyOrder>(order), entry] {
            if (const auto held = line.lock())
                held->drop(entry);
        });
        // Dropped with the client: a client destroyed meanwhile delivers nothing.
        inBackground([read, response] { return read(response); }, readingThreads()).map(this, [this, entry, outcome](const Value& value) {
            const std::shared_ptr<ReplyOrder> held = m_order;
            held->ready(entry, [outcome, value] { outcome.finish(value); });
            return Done{};
        });
    }

    std::shared_ptr<ReplyOrder> m_order = std::make_shared<ReplyOrder>();
};
