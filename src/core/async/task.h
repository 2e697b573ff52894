#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

// The one asynchronous idiom of the code base.
//
// Work that completes later (a request, a timer, a keychain job, a page that
// closes with a result) hands out a Task<T>; whoever does the work keeps the
// matching Promise<T> and finishes it once, on the UI thread. A continuation is
// always tied to a context object:
//
//     ApiService::get("/auth/profile").then(this, [this](const ApiResponse& r) { ... });
//
// When the context object has been destroyed by the time the result arrives,
// the continuation is dropped, so it never runs against a closed screen.
// Continuations attached after the result arrived run at once.
// Tasks are single-threaded: create, finish and continue them on one thread.

namespace task_detail {

template <typename T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <typename T>
struct State {
    struct Continuation {
        QPointer<const QObject> context;
        std::function<void(const Stored<T>&)> run;
    };

    std::optional<Stored<T>> result;
    std::vector<Continuation> continuations;

    void finish(Stored<T> value)
    {
        if (result)
            return;
        result = std::move(value);
        auto pending = std::move(continuations);
        continuations.clear();
        for (auto& continuation : pending) {
            if (continuation.context)
                continuation.run(*result);
        }
    }
};

} // namespace task_detail

template <typename T = void>
class Task {
public:
    using Value = task_detail::Stored<T>;

    Task() : m_state(std::make_shared<task_detail::State<T>>()) {}

    // A task that is finished already.
    static Task ready(Value value = {})
    {
        Task task;
        task.m_state->finish(std::move(value));
        return task;
    }

    bool isFinished() const { return m_state->result.has_value(); }

    // The result; only valid once finished.
    const Value& result() const { return *m_state->result; }

    // Runs `function` with the result once it is there, unless `context` is gone by then.
    // `function` takes the result (const T&) or, for Task<void>, nothing.
    template <typename Function>
    void then(const QObject* context, Function&& function) const
    {
        Q_ASSERT(context);
        std::function<void(const Value&)> run;
        if constexpr (std::is_void_v<T>)
            run = [f = std::forward<Function>(function)](const Value&) mutable { f(); };
        else
            run = [f = std::forward<Function>(function)](const Value& value) mutable { f(value); };

        if (m_state->result) {
            run(*m_state->result);
            return;
        }
        m_state->continuations.push_back({QPointer<const QObject>(context), std::move(run)});
    }

private:
    template <typename>
    friend class Promise;
    explicit Task(std::shared_ptr<task_detail::State<T>> state) : m_state(std::move(state)) {}

    std::shared_ptr<task_detail::State<T>> m_state;
};

template <typename T = void>
class Promise {
public:
    using Value = task_detail::Stored<T>;

    Promise() : m_state(std::make_shared<task_detail::State<T>>()) {}

    Task<T> task() const { return Task<T>(m_state); }
    bool isFinished() const { return m_state->result.has_value(); }

    // Finishes the task; later calls are ignored.
    void finish(Value value = {}) const { m_state->finish(std::move(value)); }

private:
    std::shared_ptr<task_detail::State<T>> m_state;
};

// Finishes after `milliseconds` on the event loop, unless `context` is destroyed first.
Task<void> delay(int milliseconds, const QObject* context);
